// The combat hooks that show the mission its player airplane and the camera that follows it.
#include "airplane/CombatPlayerHooks.h"

#include "airplane/AirplaneCtrl.h"
#include "airplane/AirplaneFXCtrl.h"
#include "airplane/CameraController.h"
#include "engine/core/GameObject.h"
#include "mission/CombatWorld.h"
#include "mission/SceneController.h"
#include "progression/UpgradesController.h"

namespace Quorvel {

namespace {
// Finds the airplane through the current scene controller on each call, so no hook holds on to an
// airplane that has since been replaced.
AirplaneCtrl* Plane() {
  SceneController* sc = SceneController::instance.get();
  return sc ? sc->player.get() : nullptr;
}

// The lambdas capture nothing and look things up when called, so they can be installed before a
// player exists. Without an airplane, queries fall back to null, false, zero or 1, and the actions
// on it do nothing.
void FillPlayerHooks(CombatWorld& w) {
  w.player = []() -> engine::GameObject* {
    AirplaneCtrl* p = Plane();
    return p ? p->gameObject() : nullptr;
  };
  w.playerTookOff = [] { return Plane() && Plane()->isTookOff; };
  w.playerFailed = [] { return Plane() && Plane()->isFailed; };
  w.playerAltitude = [] { return Plane() ? Plane()->altitude : 0.0f; };
  w.playerVelocity = [] { return Plane() ? Plane()->GetVelocity() : engine::Vec2{0, 0}; };
  w.gunMachineAmount = [] { return Plane() ? Plane()->GetGunMachineAmount() : 1; };
  w.killPlayer = [] {
    if (AirplaneCtrl* p = Plane()) p->Kill();
  };
  w.shakeCamera = [](float intensity, float time) {
    if (CameraController::instance) CameraController::instance->ShakeCamera(intensity, time);
  };
  w.showEngineFire = [] {
    if (AirplaneCtrl* p = Plane(); p && p->FX) p->FX->ShowEngineFire();
  };
  // Needs both the airplane, whose itemId selects the upgrades, and the upgrades controller; level
  // 1 is the answer if either is absent. The type comes as a plain int, so callers must pass a
  // value of UpgradableTypeIDs.
  w.upgradeLevel = [](int type) {
    AirplaneCtrl* p = Plane();
    if (!p || !UpgradesController::instance) return 1;
    return UpgradesController::instance->GetUpgradeLevel(static_cast<int>(p->itemId), static_cast<Data::UpgradableTypeIDs>(type), -1);
  };
  w.maxUpgradeLevel = [](int type) {
    AirplaneCtrl* p = Plane();
    return p ? Utils::GetMaxUpgradeLevel(static_cast<Data::UpgradableTypeIDs>(type), static_cast<int>(p->itemId)) : 1;
  };
}
}  // namespace

// Only hands the filler over, so neither a scene nor an airplane has to exist yet.
void RegisterCombatPlayerHooks() { CombatWorld::SetHookInstaller("airplane", FillPlayerHooks); }

}  // namespace Quorvel
