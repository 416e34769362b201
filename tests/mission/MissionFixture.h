/*
 * Builds a scene controller by hand, without loading a scene, so that mission tests can work with
 * round numbers. SetUp creates the containers and the spawn point, then registers one stage
 * template and twelve mission configurations. Each finished mission adds its outcome to results
 * through the session's resultDue signal. The fixture owns the stage templates, and the controller
 * only refers to them.
 */
#pragma once
// A mission controller over the shipped content with small hand-built stages:
// week 1's stage has runways at x = 0, 2000 (a fuel station) and 4000.

#include <memory>
#include <vector>

#include "mission/ArenaCtrl.h"
#include "mission/RunwayCtrl.h"
#include "mission/SceneController.h"
#include "mission/StageItemCtrl.h"
#include "progression/ProgressionFixture.h"

namespace missiontest {

class MissionTest : public ShippedContentTest {
 protected:
  void SetUp() override {
    ShippedContentTest::SetUp();
    auto* managers = engine::GameObject::Create("Managers");
    sc = managers->AddComponent<Quorvel::SceneController>();
    sc->StageContainer = engine::Ref<engine::GameObject>(engine::GameObject::Create("StageContainer"));
    sc->PlayerContainer = engine::Ref<engine::GameObject>(engine::GameObject::Create("PlayerContainer"));
    sc->PlayerSpawnPosition = engine::Ref<engine::Transform>(engine::GameObject::Create("Spawn")->transform());
    stageTemplate = MakeStage("Week1", {{0, 40, false}, {2000, 40, true}, {4000, 40, false}});
    sc->StageItems.push_back(engine::Ref<Quorvel::StageItemCtrl>(stageTemplate->GetComponent<Quorvel::StageItemCtrl>()));
    // Configurations are stored in mission order, so mission m is at index m - 1. Mission 2 alone
    // starts on runway 1, the fuel station.
    for (int m = 1; m <= 12; ++m) {
      Quorvel::Data::MissionConfig c;
      c.mission = m;
      c.weekIndex = m == 12 ? 5 : 1;  // no stage for week 5
      c.runwayIndex = m == 2 ? 1 : 0;
      c.fuelPercentage = 110;
      c.rewards = {{112, 45}};
      sc->missionConfigs.push_back(c);
    }
    sc->tutorialMissionConfig.mission = -1;
    sc->tutorialMissionConfig.weekIndex = 0;
    sc->session().resultDue.Add([this](const Quorvel::MissionSession::ResultDue& due) { results.push_back(due.victory); });
  }
  void TearDown() override {
    // Templates are destroyed before the base teardown; left to the member's destructor, they
    // would outlive it.
    templates.clear();
    ShippedContentTest::TearDown();
  }

  struct RunwaySpec {
    // The range runs from the runway's centre to one end: a range of 40 at x = 0 covers -40 to 40.
    float x, range;
    bool fuel;
  };
  engine::GameObject* MakeStage(const std::string& name, const std::vector<RunwaySpec>& runways) {
    auto root = engine::GameObject::CreateTemplate(name);
    auto* stage = root->AddComponent<Quorvel::StageItemCtrl>();
    for (size_t i = 0; i < runways.size(); ++i) {
      auto child = engine::GameObject::CreateTemplate("Runway_" + std::to_string(i));
      child->transform()->set_localPosition({runways[i].x, 0, 0});
      auto* r = child->AddComponent<Quorvel::RunwayCtrl>();
      // A runway's index is its place in the list, so specs must be given in flight order.
      r->index = static_cast<int>(i);
      r->range = runways[i].range;
      r->isFuelStation = runways[i].fuel;
      // The reference stays good after the move below, which hands over ownership but leaves the
      // object where it is.
      stage->Runways.push_back(engine::Ref<Quorvel::RunwayCtrl>(r));
      root->AdoptChild(std::move(child));
    }
    templates.push_back(std::move(root));
    // The pointer is borrowed and is valid until templates is cleared; adding more stages does not
    // move the object.
    return templates.back().get();
  }

  // The test stage as the versus arena (a ring 4000 long, the first and second runways the seats'),
  // flown with the configuration of mission `like`, and a two-seat versus plan set.
  void UseArena(size_t like = 0) {
    auto* arena = stageTemplate->AddComponent<Quorvel::ArenaCtrl>();
    arena->period = 4000;
    sc->ArenaStage = engine::Ref<Quorvel::StageItemCtrl>(stageTemplate->GetComponent<Quorvel::StageItemCtrl>());
    // Here like is an index, not a mission number: 0 copies mission 1. It must be below the number
    // of configurations, as nothing checks it. The copied mission number is replaced afterwards,
    // so the copy has to come first.
    sc->arenaMissionConfig = sc->missionConfigs[like];
    sc->arenaMissionConfig.mission = Quorvel::SceneController::kArenaMission;
    Quorvel::SeatPlan plan;
    plan.mode = Quorvel::PlayMode::Versus;
    plan.seats.assign(2, Quorvel::Seat{});
    sc->SetSeatPlan(plan);
  }

  Quorvel::SceneController* sc = nullptr;
  engine::GameObject* stageTemplate = nullptr;
  std::vector<std::unique_ptr<engine::GameObject>> templates;
  std::vector<bool> results;
};

}  // namespace missiontest
