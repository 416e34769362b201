#pragma once
#include <functional>
#include <string>

#include "engine/core/Math.h"

namespace engine {
class GameObject;
}

namespace Quorvel {

class EnemyBaseCtrl;

// What the fighting parts read from the running mission and its player airplane. The mission fills
// these in when it has both; an empty hook means "no such manager" and the caller skips the step.
// Tests fill them with small fakes.
struct CombatWorld {
  std::function<engine::GameObject*()> player;  // the player airplane's object, nullptr without one
  std::function<bool()> playerTookOff;
  std::function<bool()> playerFailed;
  std::function<float()> playerAltitude;
  std::function<engine::Vec2()> playerVelocity;
  std::function<int()> gunMachineAmount;
  std::function<void()> killPlayer;
  std::function<void(float intensity, float time)> shakeCamera;
  std::function<void()> showEngineFire;
  // Mission controller.
  std::function<bool()> missionExists;
  std::function<float()> maxHeight;
  std::function<int()> defeatCount;
  std::function<int()> currentMission;
  std::function<int()> weekIndex;
  std::function<void(EnemyBaseCtrl*)> onKilledEnemy;
  // Upgrade levels of the flying airplane (level, and the highest level of that upgrade).
  std::function<int(int upgradeType)> upgradeLevel;
  std::function<int(int upgradeType)> maxUpgradeLevel;
  // Overlay.
  std::function<void(const std::string& text, float seconds)> showInstantMessage;
  // Fires a projectile copy that carries a BulletBaseCtrl (false when it has none).
  std::function<bool(engine::GameObject* projectile, engine::Vec2 direction, bool isEnemyShoot)> fireProjectile;

  static CombatWorld& Get();
  // Projectiles meet only what they can hurt: never each other, the player's never the airplane, the
  // enemy's never the ground or their own side. Applied to the current physics world once.
  static void ApplyLayerRules();
  // Fills the hooks from the game's mission controller and player airplane.
  static void InstallGameHooks();
  void Reset() { *this = CombatWorld{}; }

  engine::GameObject* Player() const { return player ? player() : nullptr; }
  bool HasMission() const { return missionExists && missionExists(); }
};

}  // namespace Quorvel
