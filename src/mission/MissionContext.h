#pragma once
// What a mission hands the parts that fight in it when they are set up: the stage and what stands
// on it (enemies, targets, moving scenery), the weapons and their projectiles, and the airplane's
// parts reach the running mission only through it, never through a manager's `instance`.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class Component;
class GameObject;
class Random;
}  // namespace engine

namespace Quorvel {

class MissionScreens;
class MissionSession;
class SceneController;
class StageItemCtrl;
class VersusMatch;

// What the fighting parts see of an airplane of the mission; the airplane folder implements it.
class MissionAirplane {
 public:
  virtual ~MissionAirplane() = default;
  virtual engine::GameObject* AirplaneObject() = 0;
  virtual bool HasTookOff() const = 0;
  virtual bool HasFailed() const = 0;
  virtual float Altitude() const = 0;
  virtual engine::Vec2 Velocity() const = 0;
  virtual int GunMachineAmount() const = 0;
  virtual void KillAirplane() = 0;
  virtual void ShakeCamera(float intensity, float time) = 0;
  virtual void ShowEngineFire() = 0;
  // The flying airplane's level of an upgrade type, and the highest level of that type.
  virtual int UpgradeLevel(int upgradeType) const = 0;
  virtual int MaxUpgradeLevel(int upgradeType) const = 0;
};

// What feeds the airplane of a slot its controls (the keyboard set with the on-screen controls, the
// test pilot, a replay); the airplane folder gives the kinds.
class SlotInput {
 public:
  virtual ~SlotInput() = default;
};

class MissionContext {
 public:
  virtual ~MissionContext() = default;

  SceneController* mission = nullptr;
  MissionSession* session = nullptr;
  MissionScreens* screens = nullptr;
  engine::Random* gameplayRandom = nullptr;
  engine::Random* presentationRandom = nullptr;
  // The airplanes of the mission; the first is the one the enemies look for. An airplane that is
  // gone answers no object.
  std::vector<std::unique_ptr<MissionAirplane>> airplanes;
  // The input source of each slot; kept across loads, so that the overlay and each new airplane
  // of a slot meet at the same one.
  std::vector<std::unique_ptr<SlotInput>> inputs;

  // The airplane of a slot while it is there, nullptr otherwise.
  MissionAirplane* Airplane(size_t slot) const;
  MissionAirplane* Player() const;
  // The airplane the enemies at `from` go for: the nearest one still flying, or, when none is, the
  // nearest there is (with one slot, always that slot's); in versus only the other seat's.
  MissionAirplane* NearestAirplane(engine::Vec2 from) const;
  // The airplane `object` is or belongs to, nullptr when none.
  MissionAirplane* AirplaneOf(const engine::GameObject* object) const;
  // The slot of an airplane of the mission, -1 for none.
  int SlotOf(const MissionAirplane* airplane) const;
  // The running versus match, nullptr in the campaign. In versus the enemies at a place are the
  // guns of the seat whose stretch it is, and they go for the other seat's airplane only.
  VersusMatch* versus() const;
  // The player airplane's object, nullptr without one.
  engine::GameObject* PlayerObject() const;
  StageItemCtrl* stage() const;

  // What the mission controller says; tests answer for it.
  virtual float maxHeight() const;
  virtual int currentMission() const;
  virtual int weekIndex() const;
  virtual int defeatCount() const;
  virtual void OnKilledEnemy(int configId);
  // The overlay's message line.
  virtual void ShowInstantMessage(const std::string& text, float seconds);
};

// Implemented by what holds a context for the objects below it: the stage and the airplane.
class MissionContextHolder {
 public:
  virtual ~MissionContextHolder() = default;
  virtual MissionContext* missionContext() const = 0;
};

// The context handed to the stage or airplane that `object` belongs to; nullptr outside a mission.
MissionContext* ContextOf(const engine::GameObject* object);

}  // namespace Quorvel
