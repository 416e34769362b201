#pragma once
#include <deque>
#include <map>
#include <string>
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
  std::map<std::string, std::deque<engine::Ref<engine::GameObject>>> poolDictionary;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  engine::GameObject* SpawnFromPool(const std::string& tag, engine::Vec3 pos, engine::Transform* parent);
  void ReturnToPool(engine::GameObject* obj);
  void ReturnAllToPool();
  bool built() const { return built_; }

  template <class T>
  static void Fields(engine::FieldTable<T>& f) {
    f.Add("pools", &ObjectPooler::pools);
  }

 private:
  std::map<std::string, const Data::Pool*> _poolDataDictionary;
  bool built_ = false;
};

}  // namespace Quorvel
