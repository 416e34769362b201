#include "foundation/ObjectPooler.h"

#include "engine/core/Log.h"
#include "foundation/SceneUtils.h"

namespace Quorvel {

engine::Ref<ObjectPooler> ObjectPooler::instance;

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
    std::deque<engine::Ref<engine::GameObject>> queue;
    if (engine::GameObject* tmpl = pool.template_.get()) {
      for (int i = 0; i < pool.size; ++i) queue.emplace_back(Utils::CreateInstance(*tmpl, gameObject(), false));
    } else {
      engine::Log::Error("ObjectPooler: pool '" + pool.tag + "' has no template");
    }
    poolDictionary[pool.tag] = std::move(queue);
    _poolDataDictionary[pool.tag] = &pool;
  }
  built_ = true;
}

engine::GameObject* ObjectPooler::SpawnFromPool(const std::string& tag, engine::Vec3 pos, engine::Transform* parent) {
  if (!built_) return nullptr;
  auto it = poolDictionary.find(tag);
  if (it == poolDictionary.end() || it->second.empty()) return nullptr;
  engine::Ref<engine::GameObject> ref = it->second.front();
  it->second.pop_front();
  engine::GameObject* obj = ref.get();
  if (!obj) return nullptr;  // destroyed elsewhere: the pool is one smaller from now on
  obj->SetActive(true);
  obj->transform()->SetParent(parent, true);
  obj->transform()->set_position(pos);
  for (auto& c : obj->components())
    if (auto* pooled = dynamic_cast<IPooledObject*>(c.get())) {
      pooled->OnObjectSpawn();
      break;
    }
  it->second.push_back(ref);
  return obj;
}

void ObjectPooler::ReturnToPool(engine::GameObject* obj) {
  if (!obj) return;
  obj->transform()->SetParent(transform(), true);
  obj->SetActive(false);
}

void ObjectPooler::ReturnAllToPool() {
  for (auto& [tag, queue] : poolDictionary) {
    size_t n = queue.size();
    for (size_t i = 0; i < n; ++i) {
      engine::Ref<engine::GameObject> ref = queue.front();
      queue.pop_front();
      if (!ref) continue;
      ReturnToPool(ref.get());
      queue.push_back(ref);
    }
  }
}

}  // namespace Quorvel
