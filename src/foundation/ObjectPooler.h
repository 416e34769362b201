#pragma once
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/serial/Field.h"

namespace Quorvel {

namespace Data {
// One pool of the main scene: copies of `template` handed out by `tag`.
struct Pool {
  std::string tag;
  engine::Ref<engine::GameObject> template_;
  int size = 0;
  template <class T>
  static void Fields(engine::FieldTable<T>& f) {
    f.Add("tag", &Pool::tag).Add("template", &Pool::template_).Add("size", &Pool::size);
  }
};
}  // namespace Data

// A first-in-first-out queue of pooled objects kept as a ring, so that taking the head and putting
// it back at the tail (the pool's rotation) never allocates.
class PoolQueue {
 public:
  void push_back(engine::Ref<engine::GameObject> obj) { items_.push_back(std::move(obj)); }
  size_t size() const { return items_.size(); }
  bool empty() const { return items_.empty(); }
  // The object handed out longest ago.
  const engine::Ref<engine::GameObject>& front() const { return items_[head_]; }
  const engine::Ref<engine::GameObject>& back() const { return items_[(head_ + items_.size() - 1) % items_.size()]; }
  // Head to tail and back on again: the one rotation step.
  void Rotate() { head_ = (head_ + 1) % items_.size(); }
  // Drops the head for good (its object was destroyed).
  void DropFront();
  // Head to tail.
  std::vector<engine::Ref<engine::GameObject>> InOrder() const;

 private:
  std::vector<engine::Ref<engine::GameObject>> items_;
  size_t head_ = 0;
};

// Implemented by a component of a pooled object.
class IPooledObject {
 public:
  virtual ~IPooledObject() = default;
  virtual void OnObjectSpawn() = 0;
  // The object gives itself back.
  virtual void Destroy() = 0;
};

// Fixed-size rings of objects per tag: a request hands out the object handed out longest ago,
// in use or not, so nothing is created after start.
class ObjectPooler : public engine::Component {
 public:
  static engine::Ref<ObjectPooler> instance;

  std::vector<Data::Pool> pools;
  // Transparent lookup: a request by name allocates nothing.
  std::map<std::string, PoolQueue, std::less<>> poolDictionary;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  engine::GameObject* SpawnFromPool(std::string_view tag, engine::Vec3 pos, engine::Transform* parent);
  void ReturnToPool(engine::GameObject* obj);
  void ReturnAllToPool();
  bool built() const { return built_; }

  template <class T>
  static void Fields(engine::FieldTable<T>& f) {
    f.Add("pools", &ObjectPooler::pools);
  }

 private:
  std::map<std::string, const Data::Pool*, std::less<>> _poolDataDictionary;
  bool built_ = false;
};

}  // namespace Quorvel
