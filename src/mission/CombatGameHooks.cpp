// The combat hooks filled from the mission controller and its player airplane.
#include "airplane/AirplaneCtrl.h"
#include "airplane/AirplaneFXCtrl.h"
#include "airplane/BulletBaseCtrl.h"
#include "airplane/CameraController.h"
#include "engine/core/GameObject.h"
#include "hud/overlay/GameOverlayWindowCtrl.h"
#include "mission/CombatWorld.h"
#include "mission/EnemyBaseCtrl.h"
#include "mission/SceneController.h"
#include "progression/UpgradesController.h"

namespace Quorvel {

namespace {
SceneController* Controller() { return SceneController::instance.get(); }
AirplaneCtrl* Plane() {
  SceneController* sc = Controller();
  return sc ? sc->player.get() : nullptr;
}
}  // namespace

void CombatWorld::InstallGameHooks() {
  CombatWorld& w = Get();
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
  w.missionExists = [] { return Controller() != nullptr; };
  w.maxHeight = [] { return Controller() ? Controller()->maxHeight : 0.0f; };
  w.defeatCount = [] { return Controller() ? Controller()->GetDefeatCount() : 0; };
  w.currentMission = [] { return Controller() ? Controller()->currentMission : 0; };
  w.weekIndex = [] {
    SceneController* sc = Controller();
    const Data::MissionConfig* m = sc ? sc->GetCurrentMissionConfig() : nullptr;
    return m ? m->weekIndex : 0;
  };
  w.onKilledEnemy = [](EnemyBaseCtrl* e) {
    if (SceneController* sc = Controller()) sc->OnKilledEnemy(static_cast<int>(e->configId));
  };
  w.upgradeLevel = [](int type) {
    AirplaneCtrl* p = Plane();
    if (!p || !UpgradesController::instance) return 1;
    return UpgradesController::instance->GetUpgradeLevel(static_cast<int>(p->itemId), static_cast<Data::UpgradableTypeIDs>(type), -1);
  };
  w.maxUpgradeLevel = [](int type) {
    AirplaneCtrl* p = Plane();
    return p ? Utils::GetMaxUpgradeLevel(static_cast<Data::UpgradableTypeIDs>(type), static_cast<int>(p->itemId)) : 1;
  };
  w.fireProjectile = [](engine::GameObject* projectile, engine::Vec2 direction, bool isEnemyShoot) {
    BulletBaseCtrl* b = projectile ? projectile->GetComponent<BulletBaseCtrl>() : nullptr;
    if (b) b->Fire(direction, isEnemyShoot);
    return b != nullptr;
  };
  w.showInstantMessage = [](const std::string& text, float seconds) {
    if (GameOverlayWindowCtrl* overlay = GameOverlayWindowCtrl::instance.get()) overlay->ShowInstantMessage(text, seconds);
  };
}

}  // namespace Quorvel
