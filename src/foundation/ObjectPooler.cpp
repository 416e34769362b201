/*
 * Builds pools of a set size from templates and hands their objects out in turn by tag. Each pool
 * is a ring: a spawn takes the front object and moves it to the back, so when all are in use the
 * one handed out longest ago is used again. A return deactivates the object and puts it under the
 * pooler without changing its place in the ring. Spawning gives null until Start has run.
 */
#include "foundation/ObjectPooler.h"

#include "engine/core/Log.h"
#include "foundation/SceneUtils.h"

namespace Quorvel {

engine::Ref<ObjectPooler> ObjectPooler::instance;

// The next object slides into the erased slot, so head_ moves only when the last slot went: with
// three objects and head_ 2, two remain and head_ becomes 0.
void PoolQueue::DropFront() {
  items_.erase(items_.begin() + static_cast<long>(head_));
  if (head_ >= items_.size()) head_ = 0;
}

std::vector<engine::Ref<engine::GameObject>> PoolQueue::InOrder() const {
  std::vector<engine::Ref<engine::GameObject>> out;
  for (size_t i = 0; i < items_.size(); ++i) out.push_back(items_[(head_ + i) % items_.size()]);
  return out;
}

void ObjectPooler::Awake() { instance = engine::Ref<ObjectPooler>(this); }

void ObjectPooler::OnDestroy() {
  if (instance.get() == this) instance.reset();
}

// Filled at the first frame, once every object of the scene exists.
void ObjectPooler::Start() {
  for (const Data::Pool& pool : pools) {
    if (poolDictionary.count(pool.tag)) {
      engine::Log::Error("ObjectPooler: two pools are tagged '" + pool.tag + "'; the pools after it are not built");
      break;
    }
    PoolQueue queue;
    if (engine::GameObject* tmpl = pool.template_.get()) {
      for (int i = 0; i < pool.size; ++i) queue.push_back(engine::Ref<engine::GameObject>(Utils::CreateInstance(*tmpl, gameObject(), false)));
    } else {
      engine::Log::Error("ObjectPooler: pool '" + pool.tag + "' has no template");
    }
    poolDictionary[pool.tag] = std::move(queue);
    // Points into pools, so that list must not be changed after this.
    _poolDataDictionary[pool.tag] = &pool;
  }
  built_ = true;
}

engine::GameObject* ObjectPooler::SpawnFromPool(std::string_view tag, engine::Vec3 pos, engine::Transform* parent) {
  if (!built_) return nullptr;
  auto it = poolDictionary.find(tag);
  if (it == poolDictionary.end() || it->second.empty()) return nullptr;
  PoolQueue& queue = it->second;
  engine::GameObject* obj = queue.front().get();
  if (!obj) {  // destroyed elsewhere: the pool is one smaller from now on
    queue.DropFront();
    return nullptr;
  }
  queue.Rotate();
  obj->SetActive(true);
  obj->transform()->SetParent(parent, true);
  obj->transform()->set_position(pos);
  for (auto& c : obj->components())
    if (auto* pooled = dynamic_cast<IPooledObject*>(c.get())) {
      // Only the first component that is an IPooledObject is told.
      pooled->OnObjectSpawn();
      break;
    }
  return obj;
}

void ObjectPooler::ReturnToPool(engine::GameObject* obj) {
  if (!obj) return;
  obj->transform()->SetParent(transform(), true);
  obj->SetActive(false);
}

void ObjectPooler::ReturnAllToPool() {
  for (auto& [tag, queue] : poolDictionary) {
    // The size is taken beforehand because DropFront shrinks the queue; n steps visit each object
    // once and leave the order as it was.
    size_t n = queue.size();
    for (size_t i = 0; i < n; ++i) {
      if (!queue.front()) {
        queue.DropFront();
        continue;
      }
      ReturnToPool(queue.front().get());
      queue.Rotate();
    }
  }
}

}  // namespace Quorvel
