#include "foundation/FXController.h"

#include "engine/core/GameObject.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/time/Time.h"
#include "foundation/Accessibility.h"

namespace Quorvel {

engine::Ref<FXController> FXController::instance;

void FXItemCtrl::Awake() { emitters_ = gameObject()->GetComponentsInChildren<engine::ParticleEmitter>(true); }

void FXItemCtrl::OnObjectSpawn() {
  _spawnTime = static_cast<float>(engine::Time::time());
  // A pooled effect may be handed out again while it still shows: start its particles afresh.
  // The accessibility page can leave out the bright flash of an explosion (its emitter "Flash").
  const bool noFlash = Accessibility::FlashesOff();
  for (auto* emitter : emitters_) {
    emitter->Clear();
    if (noFlash && emitter->gameObject()->name() == "Flash") emitter->Stop(true);
    else emitter->Play();
  }
}

void FXItemCtrl::Destroy() {
  // The object is only deactivated, so the item and its emitter list serve the next request.
  if (ObjectPooler::instance) ObjectPooler::instance->ReturnToPool(gameObject());
}

void FXItemCtrl::Update() {
  // Spawned at 10 with a lifetime of 2, it goes back at the first update from 12 on.
  if (time <= static_cast<float>(engine::Time::time()) - _spawnTime) Destroy();
}

void FXController::Awake() { instance = engine::Ref<FXController>(this); }

void FXController::OnDestroy() {
  if (instance.get() == this) instance.reset();
}

FXItemCtrl* FXController::Play(std::string_view name, engine::Vec3 pos, engine::Transform* parent, float time) {
  if (name.empty() || !ObjectPooler::instance) return nullptr;
  if (!parent) parent = transform();
  engine::GameObject* obj = ObjectPooler::instance->SpawnFromPool(name, pos, parent);
  if (!obj) return nullptr;
  auto* item = obj->GetComponent<FXItemCtrl>();
  if (!item) return nullptr;
  if (time > -1) item->time = time;
  return item;
}

}  // namespace Quorvel
