#pragma once
// A mission over a flat test stage (runways at x = 0, 2000 (a fuel station) and 4000, ground at
// y = 0) with the shipped airplane templates, loaded through the mission controller as a real
// mission is.

#include <string>

#include "airplane/AirplaneCharacteristicsCtrl.h"
#include "airplane/AirplaneCtrl.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/serial/Assets.h"
#include "mission/MissionFixture.h"

namespace airplanetest {

class FlightTest : public missiontest::MissionTest {
 protected:
  void SetUp() override {
    MissionTest::SetUp();
    sc->maxHeight = 400;  // as the main scene has it
    auto ground = engine::GameObject::CreateTemplate("Platform");
    ground->set_layer(engine::Layers::FromName("Ground"));
    auto* edge = ground->AddComponent<engine::EdgeCollider2D>();
    edge->set_points({{-600, 0}, {4600, 0}});
    stageTemplate->AdoptChild(std::move(ground));
    for (const char* name : {"1", "2", "2s", "3", "4", "4s", "5", "6", "6s", "7", "8"}) {
      std::string error;
      engine::GameObject* tmpl = engine::Assets::LoadPrefab(std::string("prefabs/airplanes/airplane_") + name + ".json", error);
      ASSERT_TRUE(tmpl) << error;
      sc->AirplaneItems.push_back(engine::Ref<Quorvel::AirplaneCtrl>(tmpl->GetComponent<Quorvel::AirplaneCtrl>()));
    }
  }

  // Loads mission 1 with the airplane of that id.
  Quorvel::AirplaneCtrl* Load(int airplaneId = 88, int mission = 1) {
    store->selectedAirplane(airplaneId);
    sc->LoadMission(mission, false);
    return sc->player.get();
  }

  float Speed() const { return sc->player->GetRB()->velocity().Length(); }
  engine::Vec3 Where() const { return sc->player->transform()->position(); }
};

}  // namespace airplanetest
