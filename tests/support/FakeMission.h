#pragma once
// A mission context with a hand-moved airplane object, for fights without a mission controller:
// objects made under `root` (or below a FakeContextHolder) reach it as they would a stage.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "mission/MissionContext.h"

namespace fakemission {

struct FakeAirplane final : Quorvel::MissionAirplane {
  engine::Ref<engine::GameObject> object;
  bool tookOff = true, failed = false;
  float altitude = 1;
  engine::Vec2 velocity{0, 0};
  int gunMachineAmount = 1, level = 1, maxLevel = 5;
  int kills = 0, shakes = 0, engineFires = 0;

  engine::GameObject* AirplaneObject() override { return object.get(); }
  bool HasTookOff() const override { return tookOff; }
  bool HasFailed() const override { return failed; }
  float Altitude() const override { return altitude; }
  engine::Vec2 Velocity() const override { return velocity; }
  int GunMachineAmount() const override { return gunMachineAmount; }
  void KillAirplane() override { ++kills; }
  void ShakeCamera(float, float) override { ++shakes; }
  void ShowEngineFire() override { ++engineFires; }
  int UpgradeLevel(int) const override { return level; }
  int MaxUpgradeLevel(int) const override { return maxLevel; }
};

struct FakeContext final : Quorvel::MissionContext {
  float height = 2;
  int mission = 5, week = 2, defeats = 0;
  int killsReported = 0;
  std::vector<std::string> messages;

  float maxHeight() const override { return height; }
  int currentMission() const override { return mission; }
  int weekIndex() const override { return week; }
  int defeatCount() const override { return defeats; }
  void OnKilledEnemy(int) override { ++killsReported; }
  void ShowInstantMessage(const std::string& text, float) override { messages.push_back(text); }
};

class FakeContextHolder final : public engine::Component, public Quorvel::MissionContextHolder {
 public:
  Quorvel::MissionContext* context = nullptr;
  Quorvel::MissionContext* missionContext() const override { return context; }
};

// The fake context and airplane, and a root object whose children reach them.
struct FakeMission {
  FakeContext context;
  FakeAirplane* airplane = nullptr;
  engine::GameObject* root = nullptr;

  // `player` is the object the fake airplane stands for.
  void Install(engine::GameObject* player) {
    auto a = std::make_unique<FakeAirplane>();
    a->object = engine::Ref<engine::GameObject>(player);
    airplane = a.get();
    context.airplanes.clear();
    context.airplanes.push_back(std::move(a));
    root = engine::GameObject::Create("Mission");
    root->AddComponent<FakeContextHolder>()->context = &context;
    if (player) player->AddComponent<FakeContextHolder>()->context = &context;
  }
};

}  // namespace fakemission
