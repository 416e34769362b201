// A mission with two player slots, headless: each slot's airplane takes off, flies, lands or is lost
// on its own, the mission ends when both have, and the camera follows the chosen slot.
#include <gtest/gtest.h>

#include "airplane/AirplaneDamageCtrl.h"
#include "airplane/AutopilotCtrl.h"
#include "airplane/CameraSolverCtrl.h"
#include "airplane/FlightFixture.h"
#include "airplane/BaseAirplaneInputCtrl.h"
#include "app/StateChecksum.h"
#include "engine/input/Input.h"
#include "foundation/KeyBindings.h"
#include "mission/PlayerShootBaseCtrl.h"
#include "engine/render/FollowCamera.h"
#include "progression/UpgradesController.h"

using namespace Quorvel;

namespace {

class TwoSlots : public airplanetest::FlightTest {
 protected:
  // Loads mission 1 with the selected airplane 88 in the first slot and `second` in the other,
  // both flown by the test pilot.
  void LoadTwo(int second, bool pilots = true) {
    sc->slotCount = 2;
    sc->slotAirplaneIds = {second};
    Load(88);
    ASSERT_EQ(sc->slotAirplanes.size(), 2u);
    if (pilots)
      for (const auto& plane : sc->slotAirplanes) plane->gameObject()->AddComponent<AutopilotCtrl>();
  }
  AirplaneCtrl* Slot(int i) const { return sc->slotAirplanes[i].get(); }
  // Runs until the mission's result, at most `seconds`; false when there was none.
  bool FlyUntilResult(int seconds) {
    for (int i = 0; i < 60 * seconds && results.empty(); ++i) Frames(1);
    return !results.empty();
  }
};

TEST_F(TwoSlots, BothTakeOffFlyAndLandEachWithItsOwnAirplaneAndInput) {
  LoadTwo(134);
  EXPECT_EQ(Slot(0), sc->player.get());
  EXPECT_EQ(static_cast<int>(Slot(1)->itemId), 134);
  EXPECT_EQ(Slot(1)->slot(), 1);
  EXPECT_NE(Slot(0)->Input.get(), Slot(1)->Input.get());
  ASSERT_EQ(sc->missionContext().inputs.size(), 2u);
  float highest[2] = {0, 0};
  for (int i = 0; i < 60 * 150 && results.empty(); ++i) {
    Frames(1);
    for (int s = 0; s < 2; ++s) highest[s] = std::max(highest[s], Slot(s)->transform()->position().y);
  }
  ASSERT_FALSE(results.empty()) << "no result within 150 s";
  EXPECT_TRUE(results[0]);
  for (int s = 0; s < 2; ++s) {
    EXPECT_TRUE(Slot(s)->isTookOff) << s;
    EXPECT_GT(highest[s], 10) << s << " flew";
    EXPECT_TRUE(Slot(s)->IsLanded()) << s;
    EXPECT_EQ(Slot(s)->GetCurrentRunwayIndex(), 1) << s;
    EXPECT_FALSE(Slot(s)->isFailed) << s;
  }
}

TEST_F(TwoSlots, OneLostAirplaneLeavesTheOtherFlyingAndTheMissionEndsWithIt) {
  struct Case {
    int lost;       // the slot whose airplane is lost in the air
    bool bothLost;  // and then the other one too
  } cases[] = {{1, false}, {0, false}, {0, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE("lost slot " + std::to_string(c.lost) + (c.bothLost ? ", then the other" : ""));
    LoadTwo(88);
    results.clear();
    for (int i = 0; i < 60 * 30 && !Slot(c.lost)->isTookOff; ++i) Frames(1);
    ASSERT_TRUE(Slot(c.lost)->isTookOff);
    Frames(60);
    Slot(c.lost)->Kill();
    EXPECT_TRUE(Slot(c.lost)->isFailed);
    EXPECT_TRUE(sc->missionStarted) << "the other slot still flies";
    Frames(60 * 3);
    EXPECT_TRUE(results.empty());
    const int other = 1 - c.lost;
    EXPECT_FALSE(Slot(other)->isFailed);
    if (c.bothLost) {
      Slot(other)->Kill();
      ASSERT_TRUE(FlyUntilResult(5));
      EXPECT_FALSE(results[0]) << "nobody landed";
    } else {
      ASSERT_TRUE(FlyUntilResult(150));
      EXPECT_TRUE(results[0]) << "one landed";
      EXPECT_TRUE(Slot(other)->IsLanded());
    }
    sc->UnloadMission();
    Frames(1);
  }
}

// The slots stand in a row on one runway: the one behind takes off through the one still standing
// ahead, and neither is lost for it.
TEST_F(TwoSlots, TheAirplaneBehindTakesOffThroughTheOneAhead) {
  LoadTwo(88, false);
  Slot(0)->gameObject()->AddComponent<AutopilotCtrl>();
  const float ahead = Slot(1)->transform()->position().x;
  ASSERT_GT(ahead, Slot(0)->transform()->position().x);
  for (int i = 0; i < 60 * 60 && Slot(0)->transform()->position().x < ahead + 40; ++i) Frames(1);
  EXPECT_GT(Slot(0)->transform()->position().x, ahead + 40) << "the first airplane went past";
  EXPECT_FALSE(Slot(0)->isFailed);
  EXPECT_FALSE(Slot(1)->isFailed);
}

TEST_F(TwoSlots, EachSlotFliesAndFiresFromItsOwnKeyboardSet) {
  engine::InputModule keys;
  engine::InputBindings bindings = engine::InputBindings::Defaults();
  KeyBindings::AddSecondSeat(bindings);
  keys.SetBindings(bindings);
  E().AddModule(&keys);
  LoadTwo(88, false);
  Frames(1);
  auto fired = [this](int s) { return Slot(s)->PlayerShoot->firedCount(); };
  struct Case {
    engine::Key key;
    int slot;  // whose guns fire
  } cases[] = {{engine::Key::G, 0}, {engine::Key::O, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(engine::KeyName(c.key));
    const long before[2] = {fired(0), fired(1)};
    E().time().unscaledTime += 5;  // past the guns' rate gate
    keys.PressKey(c.key);
    Frames(1);
    keys.ReleaseKey(c.key);
    Frames(1);
    EXPECT_GT(fired(c.slot), before[c.slot]);
    EXPECT_EQ(fired(1 - c.slot), before[1 - c.slot]);
  }
  // The second set's throttle and nose keys move the second airplane's controls only, and stay
  // where the keys leave them.
  keys.PressKey(engine::Key::U);
  keys.PressKey(engine::Key::I);
  Frames(30);
  keys.ReleaseKey(engine::Key::U);
  keys.ReleaseKey(engine::Key::I);
  Frames(30);
  EXPECT_NEAR(Slot(1)->Input->Throttle(), 0.5f, 0.05f);
  EXPECT_NEAR(Slot(1)->Input->Pitch(), 0.5f, 0.05f);
  EXPECT_FLOAT_EQ(Slot(0)->Input->Throttle(), 0);
  EXPECT_FLOAT_EQ(Slot(0)->Input->Pitch(), 0);
  E().RemoveModule(&keys);
}

TEST_F(TwoSlots, EnemiesGoForTheNearestAirplaneStillFlying) {
  LoadTwo(88, false);
  auto place = [this](int s, float x) {
    auto* rb = Slot(s)->GetRB();
    rb->set_position({x, 20});
    Slot(s)->transform()->set_position({x, 20, 0});
  };
  place(0, 100);
  place(1, 300);
  MissionContext& context = sc->missionContext();
  auto nearest = [&context](float x) {
    MissionAirplane* a = context.NearestAirplane({x, 0});
    return a ? a->AirplaneObject() : nullptr;
  };
  EXPECT_EQ(nearest(120), Slot(0)->gameObject());
  EXPECT_EQ(nearest(280), Slot(1)->gameObject());
  Slot(1)->isFailed = true;
  EXPECT_EQ(nearest(280), Slot(0)->gameObject()) << "a lost airplane is left alone while the other flies";
  Slot(0)->isFailed = true;
  EXPECT_EQ(nearest(280), Slot(1)->gameObject()) << "with none flying, the nearest";
}

TEST_F(TwoSlots, EachSlotWearsTheUpgradesOfItsOwnAirplane) {
  const int body = static_cast<int>(Data::DamageablePartIDs::BODY_FRONT);
  store->SetData(StoreKeys::UpgradeLevel(134, static_cast<int>(Data::UpgradableTypeIDs::ARMOR)), 3);
  engine::GameObject::Create("Progression")->AddComponent<UpgradesController>();
  LoadTwo(134);
  ASSERT_TRUE(Slot(0)->Damage && Slot(1)->Damage);
  // Two armour levels more: two more points on every plate (the first slot's 88 is at level 1).
  EXPECT_EQ(Slot(1)->Damage->GetHealth(body), Slot(0)->Damage->GetHealth(body) + 2 * 2);
}

TEST_F(TwoSlots, TheCameraFollowsTheChosenSlotAndThenOneStillFlying) {
  auto* rigObject = engine::GameObject::Create("CameraRig");
  auto* rig = rigObject->AddComponent<engine::FollowCamera>();
  rig->targets.resize(2);
  sc->CameraTargetGroup = rigObject;
  sc->cameraSlot = 1;
  LoadTwo(88);
  auto* solver = Slot(1)->GetComponent<CameraSolverCtrl>();
  ASSERT_TRUE(solver);
  EXPECT_EQ(rig->targets[0].target.get(), solver->ClampPointLeft.get());
  EXPECT_EQ(rig->targets[1].target.get(), solver->ClampPointRight.get());
  EXPECT_NE(rig->targets[0].target.get(), Slot(0)->GetComponent<CameraSolverCtrl>()->ClampPointLeft.get());

  // Its airplane lost, the view goes over to the one still flying.
  for (int i = 0; i < 60 * 30 && !Slot(1)->isTookOff; ++i) Frames(1);
  Slot(1)->Kill();
  EXPECT_EQ(sc->followedSlot(), 0);
  EXPECT_EQ(rig->targets[0].target.get(), Slot(0)->GetComponent<CameraSolverCtrl>()->ClampPointLeft.get());
}

TEST_F(TwoSlots, TheStateChecksumCoversEverySlot) {
  LoadTwo(88);
  Frames(1);
  const uint64_t before = app::GameStateChecksum();
  auto* rb = Slot(1)->GetRB();
  rb->set_position({rb->position().x + 1, rb->position().y});
  EXPECT_NE(app::GameStateChecksum(), before);
}

}  // namespace
