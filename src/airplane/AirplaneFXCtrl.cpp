#include "airplane/AirplaneFXCtrl.h"

#include "engine/core/Transform.h"
#if __has_include("foundation/FXController.h")  // until the effects join the build
#include "foundation/FXController.h"
#define QUORVEL_HAS_FX 1
#endif

namespace Quorvel {

namespace {
#ifdef QUORVEL_HAS_FX
void PlayAttached(AirplaneFXCtrl& fx, const char* name, engine::Transform* at, std::vector<engine::Ref<FXItemCtrl>>& list) {
  if (!at || !FXController::instance) return;
  // Attached to the airplane, with the effect's own lifetime.
  if (FXItemCtrl* item = FXController::instance->Play(name, at->position(), fx.transform(), -1)) list.emplace_back(item);
}
#endif
}  // namespace

void AirplaneFXCtrl::Init() {
  ClearAllFX();
  _fxInstances.clear();
}

void AirplaneFXCtrl::ShowEngineFire() {
#ifdef QUORVEL_HAS_FX
  PlayAttached(*this, "FXSmokeFire", EngineFirePos.get(), _fxInstances);
#endif
}

void AirplaneFXCtrl::ShowRocketFire() {
#ifdef QUORVEL_HAS_FX
  PlayAttached(*this, "FXRocketFire", RocketFirePos.get(), _fxInstances);
#endif
}

void AirplaneFXCtrl::ClearAllFX() {
#ifdef QUORVEL_HAS_FX
  for (auto& item : _fxInstances)
    if (item) item->Destroy();
#endif
  _fxInstances.clear();
}

}  // namespace Quorvel
