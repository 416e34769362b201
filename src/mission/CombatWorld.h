#pragma once
#include <functional>
#include <string>

#include "engine/core/Math.h"

namespace engine {
class GameObject;
}

namespace Quorvel {

class EnemyBaseCtrl;

// What the fighting parts of the mission (enemies, targets, projectiles, moving scenery) read from the
// running mission and from what sits above the mission: the player airplane, its camera and the
// overlay's message line. The mission fills its own hooks; the airplane and overlay folders register
// how they fill theirs. Airplane code reads the mission through SceneController, never through these.
// An empty hook means "no such manager" and the caller skips the step. Tests fill them with fakes.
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

  static CombatWorld& Get();
  // Projectiles meet only what they can hurt: never each other, the player's never the airplane, the
  // enemy's never the ground or their own side. Applied to the current physics world once.
  static void ApplyLayerRules();
  // Fills the hooks from the game's mission controller and runs every registered installer.
  static void InstallGameHooks();
  // How a folder above the mission fills its hooks, kept under a name (registering again replaces
  // it) and run at once and on every InstallGameHooks.
  static void SetHookInstaller(const std::string& name, std::function<void(CombatWorld&)> installer);
  void Reset() { *this = CombatWorld{}; }

  engine::GameObject* Player() const { return player ? player() : nullptr; }
  bool HasMission() const { return missionExists && missionExists(); }
};

}  // namespace Quorvel
