/*
 * Starts named effects at marker transforms, parents them to the airplane and remembers them so
 * that ClearAllFX can destroy them together.
 */
#include "airplane/AirplaneFXCtrl.h"

#include "engine/core/Transform.h"
#include "foundation/FXController.h"

namespace Quorvel {

namespace {
void PlayAttached(AirplaneFXCtrl& fx, const char* name, engine::Transform* at, std::vector<engine::Ref<FXItemCtrl>>& list) {
  // An unset marker or an absent FXController simply means no effect.
  if (!at || !FXController::instance) return;
  // Attached to the airplane, with the effect's own lifetime.
  if (FXItemCtrl* item = FXController::instance->Play(name, at->position(), fx.transform(), -1)) list.emplace_back(item);
}
}  // namespace

void AirplaneFXCtrl::Init() {
  ClearAllFX();
  _fxInstances.clear();
}

void AirplaneFXCtrl::ShowEngineFire() {
  PlayAttached(*this, "FXSmokeFire", EngineFirePos.get(), _fxInstances);
}

void AirplaneFXCtrl::ShowRocketFire() {
  PlayAttached(*this, "FXRocketFire", RocketFirePos.get(), _fxInstances);
}

void AirplaneFXCtrl::ClearAllFX() {
  // References are tested first because an entry may no longer point to an effect.
  for (auto& item : _fxInstances)
    if (item) item->Destroy();
  _fxInstances.clear();
}

}  // namespace Quorvel
