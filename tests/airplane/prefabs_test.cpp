// The shipped airplane templates: generated from their tool, every one readable, and each one
// heavier and faster than the one before it in its line.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/serial/Assets.h"

namespace {

TEST(AirplanePrefabs, MatchTheirGenerator) {
  const std::string cmd = std::string("python3 ") + SKYREND_ASSETS_DIR + "/../tools/gen_airplanes_prefabs.py --check --out " +
                          SKYREND_ASSETS_DIR + " > /dev/null";
  EXPECT_EQ(std::system(cmd.c_str()), 0) << "run python3 tools/gen_airplanes_prefabs.py";
}

}  // namespace

#include "airplane/AirplaneCharacteristicsCtrl.h"
#include "airplane/AirplaneCtrl.h"
#include "airplane/AirplaneEngineCtrl.h"
#include "engine/core/GameObject.h"

namespace {

TEST(AirplanePrefabs, EveryTemplateReadsAndLaterOnesAreFasterAndStronger) {
  engine::Assets::SetRoot(SKYREND_ASSETS_DIR);
  engine::Assets::ClearCache();
  // The campaign line, without the special schemes.
  float lastMph = 0, lastForce = 0;
  for (const char* name : {"1", "2", "2s", "3", "4", "4s", "5", "6", "6s", "7", "8"}) {
    std::string error;
    engine::GameObject* tmpl = engine::Assets::LoadPrefab(std::string("prefabs/airplanes/airplane_") + name + ".json", error);
    ASSERT_TRUE(tmpl) << error;
    auto* plane = tmpl->GetComponent<Quorvel::AirplaneCtrl>();
    ASSERT_TRUE(plane) << name;
    EXPECT_TRUE(plane->Input && plane->Characteristics && plane->TestCharacteristics && plane->Fuel && plane->GroundCheck &&
                plane->WheelJointFront && plane->PropellerAnimator)
        << name;
    EXPECT_EQ(plane->Wheels.size(), 2u) << name;
    EXPECT_NE(plane->frontWheelAnchorYLandingGear, plane->frontWheelAnchorYNotLandingGear) << name;
    float force = 0;
    for (auto& e : plane->Engines) force += e->maxForce;
    const float mph = plane->Characteristics->maxMph;
    if (std::string(name).find('s') == std::string::npos) {
      EXPECT_GT(mph, lastMph) << name;
      EXPECT_GT(force, lastForce) << name;
      lastMph = mph;
      lastForce = force;
    }
    // Top speed well inside what the physics steps can carry (100 units per second).
    EXPECT_LT(mph / Quorvel::AirplaneCharacteristicsCtrl::mpsToMph, 75) << name;
  }
  engine::Assets::ClearCache();
}

}  // namespace
