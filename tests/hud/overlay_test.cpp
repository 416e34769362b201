// The game overlay over a loaded mission, from the shipped window layout: dials, counters,
// messages, switches, boost, boosters, roadmap, damage picture and the on-screen controls.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "airplane/AirplaneCharacteristicsCtrl.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "airplane/AirplaneCtrl.h"
#include "airplane/AirplaneDamageCtrl.h"
#include "airplane/BaseAirplaneInputCtrl.h"
#include "airplane/DamageablePartCtrl.h"
#include "airplane/FlightFixture.h"
#include "engine/platform/KeyValueStore.h"
#include "mission/PlayerShootBaseCtrl.h"
#include "airplane/TouchControls.h"
#include "engine/input/Input.h"
#include "engine/serial/Instantiate.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "foundation/Config.h"
#include "foundation/LocalStore.h"
#include "hud/HudTestAccess.h"
#include "hud/overlay/GameOverlayWindowCtrl.h"
#include "hud/overlay/HoldButtonCtrl.h"
#include "mission/SeatColours.h"
#include "ui/AirplaneUICtrl.h"
#include "ui/UIController.h"
#include "ui/WindowManager.h"

using namespace Quorvel;

namespace {

constexpr const char* kLayout = "prefabs/ui/windows/GameOverlayWindow.json";

// Fixture that runs the real window inside a loaded mission. SetUp builds the interface and
// registers two scripted input sources, Open loads a mission and picks up the window it opened,
// and the tests then press through pointer or keys and step the engine with Frames so that the
// input is worked. The plane and overlay pointers belong to the latest Open; a test that reloads
// the mission has to fetch them again.
class Overlay : public airplanetest::FlightTest {
 protected:
  // Order matters here: the flight fixture provides the engine the modules are added to, and the
  // root object stays inactive until the manager has its containers and the controller its
  // templates. A failed ASSERT leaves SetUp early, and gtest then skips the test body.
  void SetUp() override {
    FlightTest::SetUp();
    events = std::make_unique<engine::ui::EventSystem>();
    events->SetInput(&pointer);
    // The engine gets the bare address of both modules while the fixture keeps owning them, so
    // TearDown has to take them out again before the flight fixture shuts down.
    E().AddModule(events.get());
    E().AddModule(&keys);
    // The interface: a canvas with the window layer, the controller and its manager, the overlay's
    // shipped template and a stand-in pause window.
    auto* root = engine::GameObject::Create("UI");
    root->SetActive(false);
    root->AddComponent<engine::ui::Canvas>();
    auto* layer = engine::GameObject::Create("WindowsContainer", root->transform());
    // Anchors at opposite corners with a zero size delta stretch the layer over the whole canvas,
    // so the windows inside it are laid out against the full screen.
    layer->AddComponent<engine::ui::RectTransform>()->SetAnchors({0, 0}, {1, 1});
    layer->GetComponent<engine::ui::RectTransform>()->set_sizeDelta({0, 0});
    manager = root->AddComponent<WindowManager>();
    manager->WindowsContainer = layer->transform();
    manager->TopWindowsContainer = layer->transform();
    ui = root->AddComponent<UIController>();
    ui->WindowManager = manager;
    std::string error;
    engine::GameObject* tmpl = engine::Assets::LoadPrefab(kLayout, error);
    ASSERT_TRUE(tmpl) << error;
    ui->GameOverlayWindow = tmpl->GetComponent<GameOverlayWindowCtrl>();
    // The fixture owns this template and the controller's field refers to it, so it has to live as
    // long as a test may open the pause window.
    pauseTemplate = engine::GameObject::CreateTemplate("Pause");
    ui->PauseWindow = pauseTemplate->AddComponent<ClosableWindowCtrl>();
    root->SetActive(true);
  }
  // Undoes SetUp from the inside out: the modules leave in the reverse of the order they were
  // added, and the event system is destroyed after the engine has been torn down.
  void TearDown() override {
    pauseTemplate.reset();
    E().RemoveModule(&keys);
    E().RemoveModule(events.get());
    FlightTest::TearDown();
    events.reset();
  }

  // Loads the mission; the mission load opens the overlay.
  GameOverlayWindowCtrl* Open(int mission = 3) {
    // Two-player tests set sc->slotCount before calling Open, because the airplanes are made
    // during this load.
    plane = Load(88, mission);
    overlay = GameOverlayWindowCtrl::instance.get();
    // One frame lets the window do its first refresh, which among other things hides the message
    // line.
    Frames(1);
    return overlay;
  }
  // A wrong path is recorded as a failure and gives null, but the test runs on; use ASSERT_TRUE on
  // the result where the path comes from data rather than from a literal.
  engine::GameObject* Find(const std::string& path) const {
    engine::Transform* t = overlay->transform()->Find(path);
    EXPECT_TRUE(t) << path;
    return t ? t->gameObject() : nullptr;
  }
  // Middle of the element in world bounds, the same coordinates the scripted pointer and touches
  // are given in.
  static engine::Vec2 Centre(engine::GameObject* g) {
    engine::Rect r = g->GetComponent<engine::ui::RectTransform>()->worldBounds();
    return {r.x + r.width / 2, r.y + r.height / 2};
  }
  // Press and release fall in separate frames, so the event system sees both edges. The game moves
  // on by two frames with each click, which counts when a test watches timers.
  void Click(engine::GameObject* g) {
    pointer.Mouse(Centre(g), true);
    Frames(1);
    pointer.Mouse(Centre(g), false);
    Frames(1);
  }
  // Looks at the text object's own active flag; Message reads the text whether or not the line is
  // shown, so a test of visibility needs this one.
  bool MessageShown() const { return overlay->InstantMessageText->gameObject()->activeSelf(); }
  std::string Message() const { return overlay->InstantMessageText->text; }

  // The event system holds the address of this object, so it must outlive events.
  engine::ui::ScriptedUIInput pointer;
  std::unique_ptr<engine::ui::EventSystem> events;
  engine::InputModule keys;
  WindowManager* manager = nullptr;
  UIController* ui = nullptr;
  std::unique_ptr<engine::GameObject> pauseTemplate;
  AirplaneCtrl* plane = nullptr;
  GameOverlayWindowCtrl* overlay = nullptr;
};

// The angle and readout functions need no scene, so this is a plain TEST on a window object that
// was never opened.
TEST(OverlayDials, NeedleAnglesAndReadouts) {
  GameOverlayWindowCtrl dials;
  dials.fuelIndicatorMaxAngle = 120;  // as the layout has it
  struct Case {
    float kmh, speedAngle;
  };
  // The speed needle starts at 130 degrees and turns back 0.42 degrees per km/h: 250 km/h gives
  // 130 - 105 = 25. The 600 km/h case shows that it goes on past 500 without a stop, to 130 - 252
  // = -122.
  for (Case c : {Case{0, 130}, Case{250, 25}, Case{500, -80}, Case{600, -122}})
    EXPECT_NEAR(dials.SpeedNeedleAngle(c.kmh), c.speedAngle, 1e-3f) << c.kmh << " km/h";
  struct Height {
    float altitude;
    int shown;
    float angle;
  };
  // Altitude turns 210 degrees over 700 m, or 0.3 per metre. The needle follows the whole metres
  // of the readout: 350.9 m is expected at 130 - 105 = 25, where the unrounded height would give
  // 24.73 and fail the tolerance. Below zero both the number and the needle stay at the zero mark.
  for (Height h : {Height{-3, 0, 130}, Height{0, 0, 130}, Height{350.9f, 350, 130 - 350 * 210 / 700.0f},
                   Height{700, 700, -80}}) {
    EXPECT_EQ(GameOverlayWindowCtrl::AltitudeReadout(h.altitude), h.shown) << h.altitude;
    EXPECT_NEAR(dials.AltitudeNeedleAngle(h.altitude), h.angle, 1e-3f) << h.altitude;
  }
  // The readout drops the fraction instead of rounding, so 249.99 is still 249.
  EXPECT_EQ(GameOverlayWindowCtrl::SpeedReadout(249.99f), 249);
  EXPECT_NEAR(dials.FuelNeedleAngle(1), 0, 1e-4f);
  EXPECT_NEAR(dials.FuelNeedleAngle(0), 90, 1e-4f);  // the dial's E mark
  EXPECT_NEAR(dials.FuelNeedleAngle(0.5f), 45, 1e-4f);
}

TEST_F(Overlay, EachMissionLoadOpensAFreshOverlayAndUnloadClosesIt) {
  ASSERT_TRUE(Open());
  EXPECT_EQ(manager->GetOpenWindow(ui->GameOverlayWindow.get()), overlay);
  sc->RestartMission();
  Frames(1);
  GameOverlayWindowCtrl* second = GameOverlayWindowCtrl::instance.get();
  ASSERT_TRUE(second);
  // The pointer saved by Open is compared here and not followed, since its window was closed by
  // the restart.
  EXPECT_NE(second, overlay);
  // Exactly one open window proves that the restart closed the old overlay instead of stacking a
  // new one on top.
  EXPECT_EQ(manager->OpenWindows().size(), 1u);

  Click(second->PauseButton.get());
  ClosableWindowCtrl* pause = manager->GetOpenWindow(ui->PauseWindow.get());
  ASSERT_TRUE(pause);
  // The cast is to a reference, so options of another type throw std::bad_cast and fail the test
  // rather than being read wrongly.
  EXPECT_EQ(dynamic_cast<PauseWindowOptions&>(*pause->GetOptions()).seconds, -1);

  sc->UnloadMission();
  Frames(1);
  EXPECT_FALSE(GameOverlayWindowCtrl::instance);
}

TEST_F(Overlay, InstrumentsFollowTheAirplaneEachStep) {
  ASSERT_TRUE(Open());
  // The speed is the airplane's own: falling straight down, the part along the nose is nothing.
  plane->Characteristics->kmh = 0;
  // Dividing by the two conversion factors turns 250.7 km/h into the body's velocity units. The
  // kmh field was set to 0 just before, so a reading of 250 can come only from the rigidbody.
  plane->GetRB()->set_velocity({0, -250.7f / (AirplaneCharacteristicsCtrl::mpsToMph * AirplaneCharacteristicsCtrl::mphToKmh)});
  plane->altitude = -3;
  // Called directly instead of through Frames, so no physics step changes the velocity or altitude
  // set above before they are read.
  overlay->FixedUpdate();
  EXPECT_EQ(overlay->SpeedText->text, "250");
  // Unlike the altitude needle, this one uses the unrounded speed: 250.7 km/h stands at about
  // 24.71 degrees, while the shown 250 would stand at 25.
  EXPECT_NEAR(overlay->SpeedIndicatorParent->localRotation(), overlay->SpeedNeedleAngle(250.7f), 1e-3f);
  EXPECT_EQ(overlay->HeightText->text, "0");
  EXPECT_FLOAT_EQ(overlay->HeightIndicatorParent->localRotation(), 130);
  // Full tank at the start: needle at F, bar full.
  EXPECT_NEAR(overlay->FuelIndicatorParent->localRotation(), 0, 1e-3f);
  auto* filler = Find("Instruments/Fuel/FuelBar/Filler")->GetComponent<engine::ui::RectTransform>();
  auto* bar = Find("Instruments/Fuel/FuelBar")->GetComponent<engine::ui::RectTransform>();
  // The filler's width is compared with the bar's own width, so the check holds if the layout
  // makes the bar longer or shorter.
  EXPECT_NEAR(filler->rect().width, bar->rect().width, 0.5f);

  // Nothing moves once the mission is over.
  sc->missionStarted = false;
  // A fall of 40 would read about 144 km/h, so the unchanged 250 below shows that the step was
  // skipped.
  plane->GetRB()->set_velocity({0, -40});
  overlay->FixedUpdate();
  EXPECT_EQ(overlay->SpeedText->text, "250");
}

// With two players the instruments show the airplane the view follows: the second once the first is down.
TEST_F(Overlay, InstrumentsGoOverToTheSecondAirplaneOnceTheFirstIsDown) {
  // Has to be set before Open, since the load creates one airplane for each slot; the test puts it
  // back to 1 at its end.
  sc->slotCount = 2;
  ASSERT_TRUE(Open());
  ASSERT_EQ(sc->slotAirplanes.size(), 2u);
  AirplaneCtrl* second = sc->slotAirplanes[1].get();
  // Straight down, as the speed test above: the readout is the speed in km/h.
  const float kmh = AirplaneCharacteristicsCtrl::mpsToMph * AirplaneCharacteristicsCtrl::mphToKmh;
  // Half a km/h is added so that the dropped fraction cannot tip the reading: 100.5 shows as 100
  // even if the conversion loses a little, where exactly 100 might show as 99.
  auto fall = [kmh](AirplaneCtrl* a, float speed) { a->GetRB()->set_velocity({0, -(speed + 0.5f) / kmh}); };
  fall(plane, 100);
  fall(second, 250);
  overlay->FixedUpdate();
  EXPECT_EQ(overlay->SpeedText->text, "100");
  plane->Kill();
  Frames(1);
  // The frame stepped after the kill also moved the second airplane, so its speed is set afresh
  // right before the reading.
  fall(second, 250);
  overlay->FixedUpdate();
  EXPECT_EQ(overlay->SpeedText->text, "250");
  sc->slotCount = 1;
}

// An empty bomb rack or gun says where more comes from.
TEST_F(Overlay, EmptyWeaponsSayWhereMoreComesFrom) {
  ASSERT_TRUE(Open());
  // A count of 0 means empty. Unlimited is -1, so the two must not be treated alike.
  plane->MissileLauncher->totalCount = 0;
  overlay->OnClickLaunchMissileButton();
  Frames(1);  // the airplane works the press with its next input
  EXPECT_TRUE(MessageShown());
  EXPECT_EQ(Message(), "NO BOMBS: UPGRADE BOMBS IN THE HANGAR");
  plane->PlayerShoot->totalCount = 0;
  overlay->OnClickShootButton();
  Frames(1);
  EXPECT_EQ(Message(), "OUT OF ROUNDS: UPGRADE AMMUNITION IN THE HANGAR");
  // The keys say it too.
  overlay->ShowInstantMessage("", 3);
  // The line was blanked just above, so the bomb text can only have come from this key press.
  keys.PressKey(engine::Key::M);
  Frames(1);
  keys.ReleaseKey(engine::Key::M);
  EXPECT_EQ(Message(), "NO BOMBS: UPGRADE BOMBS IN THE HANGAR");
}

TEST_F(Overlay, AmmunitionCountersAndTheirButtons) {
  ASSERT_TRUE(Open());
  // A limited count is shown as a number, while -1 hides the counter altogether.
  plane->PlayerShoot->totalCount = 50;
  plane->MissileLauncher->totalCount = -1;  // unlimited bombs
  Frames(1);
  EXPECT_TRUE(overlay->BulletCountText->gameObject()->activeSelf());
  EXPECT_EQ(overlay->BulletCountText->text, "50");
  EXPECT_FALSE(overlay->MissileCountText->gameObject()->activeSelf());

  // The guns' rate gate counts real time.
  E().time().unscaledTime += 5;
  Click(overlay->ShootButton.get());
  // The click lasts two frames and still costs one round, 50 to 49.
  EXPECT_EQ(plane->PlayerShoot->totalCount, 49);
  EXPECT_EQ(overlay->BulletCountText->text, "49");
  // Each shot or bomb in this test is preceded by a jump of the unscaled clock, since the few
  // frames between two presses are too short to open the rate gate again.
  E().time().unscaledTime += 5;
  keys.PressKey(engine::Key::G);
  Frames(1);
  keys.ReleaseKey(engine::Key::G);
  EXPECT_EQ(plane->PlayerShoot->totalCount, 48) << "G is the shoot button";

  plane->MissileLauncher->totalCount = 3;
  E().time().unscaledTime += 5;
  Click(overlay->LaunchMissileButton.get());
  EXPECT_EQ(overlay->MissileCountText->text, "2");
  // The counter was hidden while the bombs were unlimited and has to come back once the count is a
  // real number: 3, less the one just dropped.
  EXPECT_TRUE(overlay->MissileCountText->gameObject()->activeSelf());
  E().time().unscaledTime += 5;
  keys.PressKey(engine::Key::M);
  Frames(1);
  EXPECT_EQ(plane->MissileLauncher->totalCount, 1) << "M is the bomb button";
}

TEST_F(Overlay, ANewMessageReplacesTheOldAndRestartsItsTime) {
  ASSERT_TRUE(Open());
  EXPECT_FALSE(MessageShown()) << "the first refresh hides the line";
  overlay->ShowInstantMessage("first", 3);
  Frames(60);  // 1 s
  overlay->ShowInstantMessage("second", 3);
  // These 150 frames are 2.5 s at 60 a second. Had the first message's 3 s timer survived, it
  // would have hidden the line half a second before this check.
  Frames(150);  // 3.5 s after the first
  EXPECT_TRUE(MessageShown());
  EXPECT_EQ(Message(), "second");
  Frames(40);  // 3.17 s after the second
  EXPECT_FALSE(MessageShown());

  // What the airplane reports comes through its mission context.
  sc->missionContext().ShowInstantMessage("OUT OF FUEL", 3);
  EXPECT_TRUE(MessageShown());
  EXPECT_EQ(Message(), "OUT OF FUEL");
}

TEST_F(Overlay, SwitchesCommandTheAirplaneAndFollowTheKeys) {
  ASSERT_TRUE(Open(3));
  ASSERT_TRUE(overlay->LandingGearButton->gameObject()->activeSelf()) << "mission 3 has the gear switch";
  EXPECT_EQ(overlay->BrakeButton->isOn(), plane->IsBrakeActivated());
  EXPECT_EQ(overlay->LandingGearButton->isOn(), plane->IsLandingGearActivated());
  EXPECT_FALSE(MessageShown()) << "setting the switches at opening commands nothing";

  // The starting state is read rather than assumed, so the expected state and message hold
  // whichever way the mission begins. The gear below is handled the same way.
  const bool brakes = plane->IsBrakeActivated();
  Click(overlay->BrakeButton->gameObject());
  EXPECT_EQ(plane->IsBrakeActivated(), !brakes);
  EXPECT_EQ(Message(), brakes ? "Brakes Disengaged" : "Brakes Activated");

  const bool gear = plane->IsLandingGearActivated();
  Click(overlay->LandingGearButton->gameObject());
  EXPECT_EQ(plane->IsLandingGearActivated(), !gear);
  EXPECT_EQ(Message(), gear ? "Landing Gear Retracted" : "Landing Gear Extended");

  // The key flips the airplane; the switch shows it.
  keys.PressKey(engine::Key::B);
  Frames(1);
  keys.ReleaseKey(engine::Key::B);
  // The click had turned the brakes to the opposite of the starting state, so the key brings them
  // back to it; this further frame gives the switch time to follow the airplane.
  Frames(1);
  EXPECT_EQ(plane->IsBrakeActivated(), brakes);
  EXPECT_EQ(overlay->BrakeButton->isOn(), brakes);
}

// The accessibility page's toggles: a press of the guns key starts the guns (the rate gate paces
// them) and the next stops them; a press of the boost key boosts until the next; larger HUD text.
TEST_F(Overlay, TogglesForTheGunsAndTheBoostAndLargerText) {
  ASSERT_TRUE(Open());
  // These settings live in the process-wide store, which other tests share, so the last line of
  // the test deletes them.
  engine::ProcessStore().SetInt("fire_toggles", 1);
  engine::ProcessStore().SetInt("boost_toggles", 1);
  plane->PlayerShoot->totalCount = 50;
  // A full press and release with a frame for each, leaving the key up afterwards. Whatever goes
  // on after a tap is therefore the toggle's doing and not a held key.
  auto tap = [&](engine::Key k) {
    keys.PressKey(k);
    Frames(1);
    keys.ReleaseKey(k);
    Frames(1);
  };
  E().time().unscaledTime += 5;
  tap(engine::Key::G);
  for (int i = 0; i < 3; ++i) {
    E().time().unscaledTime += 5;  // past the rate gate
    Frames(1);
  }
  // Starting from 50, a count of 47 or less needs at least three rounds, more than the single tap
  // could fire.
  EXPECT_LE(plane->PlayerShoot->totalCount, 47) << "firing on without the key held";
  tap(engine::Key::G);
  // Read after the second tap, so a round that left during that tap does not disturb the
  // comparison.
  const int left = plane->PlayerShoot->totalCount;
  // The gate is opened once more on purpose; without this jump the count could stand still merely
  // because the guns were waiting.
  E().time().unscaledTime += 5;
  Frames(2);
  EXPECT_EQ(plane->PlayerShoot->totalCount, left) << "the second press stopped the guns";

  // A charge of 5 is full and lasts 2.5 s, so the twelve frames up to the check use about 0.4 of
  // it and cannot end the boost by themselves.
  plane->Input->boostCharge().current = 5;
  tap(engine::Key::F);
  Frames(10);
  EXPECT_TRUE(plane->IsBoosterActivated());
  tap(engine::Key::F);
  EXPECT_FALSE(plane->IsBoosterActivated());

  const float size = overlay->SpeedText->fontSize;
  engine::ProcessStore().SetInt("large_hud_text", 1);
  Frames(1);
  // The setting is picked up while the window is open, and turning it off must give back the exact
  // first size instead of scaling again from the enlarged one.
  EXPECT_FLOAT_EQ(overlay->SpeedText->fontSize, size * 1.25f);
  engine::ProcessStore().SetInt("large_hud_text", 0);
  Frames(1);
  EXPECT_FLOAT_EQ(overlay->SpeedText->fontSize, size);
  for (const char* k : {"fire_toggles", "boost_toggles", "large_hud_text"}) engine::ProcessStore().DeleteKey(k);
}

TEST_F(Overlay, HoldToBoostRunsDownAndRecharges) {
  ASSERT_TRUE(Open());
  // The charge is the airplane's; the overlay shows it.
  float& charge = plane->Input->boostCharge().current;
  charge = 5;
  engine::GameObject* button = overlay->BoosterButton.get();
  pointer.Mouse(Centre(button), true);
  Frames(1);
  EXPECT_TRUE(plane->IsBoosterActivated());
  // Boosting uses 2 units a second. With the frame above, 141 frames use 4.7 of the 5, so the
  // boost is still on with about 0.3 left.
  Frames(140);  // about 2.35 s held
  EXPECT_TRUE(plane->IsBoosterActivated());
  EXPECT_NEAR(overlay->BoosterFiller->fillAmount, charge / 5, 1e-5f);
  // Now 153 frames, or 2.55 s, have passed and the charge has run out although the button is still
  // pressed.
  Frames(12);  // past 2.5 s: empty, it lets go by itself
  EXPECT_FALSE(plane->IsBoosterActivated());
  EXPECT_LT(charge, 0.05f);
  pointer.Mouse(Centre(button), false);
  Frames(1);
  EXPECT_FALSE(plane->IsBoosterActivated()) << "releasing afterwards leaves it off";

  // Ten seconds refill it from empty, and no further.
  charge = 0;
  // Recharging gives 0.5 a second: 300 frames bring 2.5. The next 330 would bring it to 5.25, so
  // the exact 5 expected afterwards shows the upper limit at work.
  Frames(300);
  EXPECT_NEAR(charge, 2.5f, 0.05f);
  Frames(330);
  EXPECT_FLOAT_EQ(charge, 5);
  EXPECT_FLOAT_EQ(overlay->BoosterFiller->fillAmount, 1);
}

TEST_F(Overlay, WhatEachMissionShows) {
  struct Case {
    int mission;
    bool shootIntroduced;
    bool shoot, gear, pause;
  };
  ASSERT_TRUE(Open(1));
  // The first two rows follow the introduced flag; mission 3 shows the shoot button without it,
  // and mission -1 hides it in spite of it. The gear switch appears in mission 3 alone among
  // these.
  for (Case c : {Case{1, true, true, false, true}, Case{2, false, false, false, true}, Case{3, false, true, true, true},
                 Case{-1, true, false, false, false}}) {
    SCOPED_TRACE(c.mission);
    store->SetData(StoreKeys::SHOOT_BUTTON_INTRODUCED, c.shootIntroduced);
    sc->currentMission = c.mission;
    // Mission 1 stays loaded throughout. Init is run again on the same window after the stored
    // flag and the mission number change, so it must both show and hide what the previous row
    // left.
    overlay->Init(std::make_shared<ClosableWindowOptions>());
    EXPECT_EQ(overlay->ShootButton->activeSelf(), c.shoot);
    EXPECT_EQ(overlay->LandingGearButton->gameObject()->activeSelf(), c.gear);
    EXPECT_EQ(overlay->PauseButton->activeSelf(), c.pause);
    EXPECT_EQ(overlay->DamageVisualRepContainer->activeSelf(), c.mission >= 0);
    EXPECT_FALSE(overlay->FlapButton->activeSelf());
  }
}

TEST_F(Overlay, HideKeyWorksOnlyInDevelopmentBuilds) {
  ASSERT_TRUE(Open());
  // The environment is a global that outlasts the test, so it is saved here and restored at the
  // end.
  const Data::ENVIRONMENT saved = __Config::env;
  // Production comes first because the development pass leaves the overlay hidden; the other way
  // round, the hidden state would carry over into the production check.
  for (Data::ENVIRONMENT env : {Data::ENVIRONMENT::PRODUCTION, Data::ENVIRONMENT::DEVELOPMENT}) {
    __Config::env = env;
    keys.PressKey(engine::Key::H);
    Frames(1);
    keys.ReleaseKey(engine::Key::H);
    Frames(1);
    EXPECT_FLOAT_EQ(overlay->cv->alpha, env == Data::ENVIRONMENT::DEVELOPMENT ? 0.0f : 1.0f);
  }
  __Config::env = saved;
}

TEST_F(Overlay, EquippedBoostersShowTheirButtonsUntilUsedUp) {
  ASSERT_TRUE(Open());
  EXPECT_FALSE(overlay->BoosterRocketEngineButton->activeSelf());
  sc->EquipBooster(static_cast<int>(Data::BoosterItemIDs::BOOSTER_ROCKET_ENGINE));
  Frames(1);
  ASSERT_TRUE(overlay->BoosterRocketEngineButton->activeSelf());
  EXPECT_FALSE(overlay->BoosterRocketEngineEnableImage->activeSelf());
  Click(overlay->BoosterRocketEngineButton.get());
  EXPECT_TRUE(sc->IsUsingRocketEngineBooster());
  EXPECT_TRUE(overlay->BoosterRocketEngineEnableImage->activeSelf()) << "marked while in use";
  // 1800 frames are 30 s of game time, enough for the booster to run out.
  Frames(60 * 30);  // past the booster's time
  EXPECT_FALSE(sc->IsUsingRocketEngineBooster());
  EXPECT_FALSE(overlay->BoosterRocketEngineButton->activeSelf()) << "used up for this mission";
}

TEST_F(Overlay, RoadmapMarksRunwaysOnceAndTracksTheAirplane) {
  ASSERT_TRUE(Open());
  overlay->Refresh();  // a second refresh must not pile up markers
  RoadmapComponentCtrl* road = overlay->RoadmapComponent.get();
  int stations = 0, runways = 0;
  // The marker positions are measured along this width, so 0 is the starting runway, the full
  // width the next one, and half of it the fuel station.
  const float width = RoadmapComponentCtrlTestAccess::initialWidth(*road);
  for (auto& child : road->gameObject()->children()) {
    // Markers replaced by the second refresh may still be listed as children until they are really
    // destroyed, so those and the inactive ones are left out of the count.
    if (!child->activeSelf() || child->destroyRequested()) continue;
    const float x = child->GetComponent<engine::ui::RectTransform>()->anchoredPosition().x;
    if (child->name() == RoadmapComponentCtrl::kFuelStationInstanceName) {
      ++stations;
      EXPECT_NEAR(x, width / 2, 0.5f) << "the fuel station is half way";
    } else if (child->name() == RoadmapComponentCtrl::kRunwayInstanceName) {
      ++runways;
      EXPECT_TRUE(std::fabs(x) < 0.5f || std::fabs(x - width) < 0.5f) << x;
    }
  }
  EXPECT_EQ(stations, 1);
  EXPECT_EQ(runways, 2);
  // The original indicators stay hidden; what shows on the road are the instances counted above
  // under their own names.
  EXPECT_FALSE(road->FuelStationIndicator->activeSelf());
  EXPECT_FALSE(road->RunwayIndicator->activeSelf());

  plane->transform()->set_position({1000, 40, 0});
  Frames(1);
  EXPECT_NEAR(road->PathSlider->value(), 0.25f, 0.01f);
}

TEST_F(Overlay, DestroyedPartTurnsRedAndHatchedAtOnce) {
  ASSERT_TRUE(Open());
  DamageablePartCtrl* wing = nullptr;
  for (auto& p : plane->Damage->damageableParts)
    if (p && p->itemId == Data::DamageablePartIDs::WING_LEFT) wing = p.get();
  ASSERT_TRUE(wing);
  DamageVisualComponentCtrl* shown = nullptr;
  for (auto& d : overlay->damageVisualComponents)
    if (d && d->itemId == Data::DamageablePartIDs::WING_LEFT) shown = d.get();
  ASSERT_TRUE(shown);
  auto* image = shown->GetComponent<engine::ui::Image>();
  const engine::Color healthy = image->color;
  // Guards the checks below: if the healthy colour were already the destroyed one, they would pass
  // without any change.
  ASSERT_NE(healthy, DamageVisualComponentCtrl::kDestroyedColor);

  // Damage far beyond what a part can take, given straight to the damage controller. No frame is
  // stepped before the checks, so the picture must change within this call.
  plane->Damage->OnDamagePart(*wing, 100000);
  EXPECT_EQ(image->color, DamageVisualComponentCtrl::kDestroyedColor);
  ASSERT_TRUE(image->sprite);
  EXPECT_EQ(image->sprite->name, "dmg_wing_left_destroyed");
  EXPECT_TRUE(MessageShown()) << "the airplane names the lost part";

  // A refresh (a booster button) keeps the picture as it is.
  overlay->Refresh();
  EXPECT_EQ(image->color, DamageVisualComponentCtrl::kDestroyedColor);
}

TEST_F(Overlay, ScreenStickAndLeverFlyTheAirplaneBesideTheKeys) {
  ASSERT_TRUE(Open());
  Frames(2);
  // Thumb down in the stick's zone and up by the ring's radius: full nose up, kept after lifting.
  engine::GameObject* zone = overlay->Joystick->gameObject();
  // Both the place to touch and the ring's radius come from the layout, so the gesture scales with
  // it if the stick is resized.
  const engine::Vec2 at = Centre(zone);
  const float r = overlay->Joystick->BackgroundRect->rect().width / 2;
  pointer.Touch(1, at);
  Frames(1);
  // The thumb travels twice the radius, yet the pitch expected is 1: the stick's travel is limited
  // to the ring.
  pointer.Touch(1, at + engine::Vec2{0, r * 2});
  Frames(2);
  pointer.Lift(1);
  Frames(2);
  EXPECT_NEAR(plane->Input->Pitch(), 1, 1e-3f);

  // The arrow keys trim the stick, 1 a second, and the airplane holds what they leave.
  keys.PressKey(engine::Key::DownArrow);
  // Half a second at 1 a second takes the pitch from 1 to 0.5. The 60 idle frames after it show
  // that the stick does not drift back to the middle.
  Frames(30);
  keys.ReleaseKey(engine::Key::DownArrow);
  Frames(60);
  EXPECT_NEAR(overlay->Joystick->GetInputValue(), 0.5f, 0.03f);
  EXPECT_NEAR(plane->Input->Pitch(), overlay->Joystick->GetInputValue(), 1e-3f);
  keys.PressKey(engine::Key::DownArrow);
  // A whole second this time, which carries 0.5 through level to -0.5.
  Frames(60);
  keys.ReleaseKey(engine::Key::DownArrow);
  Frames(30);
  EXPECT_NEAR(plane->Input->Pitch(), -0.5f, 0.03f) << "below level, and held";
  // The stick again: a new touch commands from where the thumb lands.
  pointer.Touch(1, at);
  Frames(1);
  // Half the radius from where the thumb landed means 0.5, with nothing left of the -0.5 the keys
  // had set.
  pointer.Touch(1, at + engine::Vec2{0, r / 2});
  Frames(2);
  pointer.Lift(1);
  Frames(2);
  EXPECT_NEAR(plane->Input->Pitch(), 0.5f, 1e-3f);
  // A gamepad's stick commands while it is deflected; let go, the screen stick's command is back.
  keys.SetPadAxis(engine::PadAxis::LeftY, 1);
  Frames(30);
  EXPECT_NEAR(plane->Input->Pitch(), engine::Input::GetAxis("Vertical"), 1e-3f);
  // Without this bound the comparison above would also pass if the axis and the pitch were both
  // still near zero.
  EXPECT_LT(plane->Input->Pitch(), -0.5f);
  keys.SetPadAxis(engine::PadAxis::LeftY, 0);
  // A second is allowed for the axis to settle back to zero before the pitch is expected to be the
  // screen stick's 0.5 again.
  Frames(60);
  EXPECT_NEAR(plane->Input->Pitch(), 0.5f, 1e-3f);

  // Lever dragged past its top end: full throttle.
  ThrottleSliderCtrl* lever = overlay->ThrottleLever.get();
  const engine::Vec2 hub = lever->BackgroundRect->position();
  // The drag has to begin on the lever itself; the target is then given from the hub, the middle
  // of the lever's background.
  pointer.Touch(2, lever->rt->position());
  Frames(1);
  pointer.Touch(2, hub + engine::Vec2{0, 400});
  Frames(2);
  pointer.Lift(2);
  Frames(1);
  EXPECT_NEAR(overlay->ThrottleSlider->value(), 1, 1e-3f);
  EXPECT_NEAR(plane->Input->Throttle(), 1, 1e-3f);

  // The throttle keys move the airplane's throttle and the lever with it.
  keys.PressKey(engine::Key::LeftControl);
  Frames(30);
  EXPECT_NEAR(overlay->ThrottleSlider->value(), 0.5f, 0.02f) << "from where the lever was, 1 a second";
  // Together with the 30 frames before, this is about 1.17 s, longer than the full range needs, so
  // the throttle must stop at 0 and not go negative.
  Frames(40);
  keys.ReleaseKey(engine::Key::LeftControl);
  Frames(1);
  EXPECT_NEAR(plane->Input->Throttle(), 0, 1e-3f);
  EXPECT_NEAR(overlay->ThrottleSlider->value(), 0, 1e-3f);

  // A gamepad trigger sets the throttle outright, and the lever shows it.
  keys.SetPadAxis(engine::PadAxis::RightTrigger, 0.6f);
  Frames(2);
  // The processed axis value is what the airplane and the lever are compared with, not the raw 0.6
  // set on the pad. The bound below makes sure it has clearly left the 0 the keys ended on.
  const float trigger = engine::Input::GetAxis("Throttle");
  EXPECT_GT(trigger, 0.3f);
  EXPECT_NEAR(plane->Input->Throttle(), trigger, 1e-3f);
  EXPECT_NEAR(overlay->ThrottleSlider->value(), trigger, 1e-3f);
}

TEST_F(Overlay, LayoutKeepsEveryPanelAndButtonOnScreenAndApart) {
  ASSERT_TRUE(Open());
  std::vector<std::string> parts = {"Instruments", "Top/Roadmap", "Top/Clock", "PauseButton", "DamagePicture",
                                    "InstantMessage", "Throttle", "JoystickZone"};
  // The buttons are taken from the layout itself, so a newly added one is checked without touching
  // this test. FlapButton is left out; the missions tried above all keep it hidden.
  for (auto& b : Find("Buttons")->children())
    if (b->name() != "FlapButton") parts.push_back("Buttons/" + b->name());
  std::vector<engine::Rect> boxes;
  for (const auto& path : parts) {
    engine::GameObject* g = Find(path);
    ASSERT_TRUE(g);
    engine::Rect r = g->GetComponent<engine::ui::RectTransform>()->worldBounds();
    EXPECT_TRUE(r.x >= 0 && r.y >= 0 && r.x + r.width <= 1920 && r.y + r.height <= 1080) << path;
    // Each box is held against those before it, so every pair is compared once. The boxes and
    // parts lists grow in step, which is why parts[i] names the other one.
    for (size_t i = 0; i < boxes.size(); ++i) {
      const engine::Rect& o = boxes[i];
      // Two boxes are apart if one lies wholly to the right of, left of, above or below the other.
      // Sharing an edge counts as apart.
      const bool apart = r.x >= o.x + o.width || o.x >= r.x + r.width || r.y >= o.y + o.height || o.y >= r.y + r.height;
      EXPECT_TRUE(apart) << path << " overlaps " << parts[i];
    }
    boxes.push_back(r);
  }
}

// Two seats, co-op and versus: each seat's strip (its longest reading too) stays clear of every
// panel shown; versus shows the score at the top middle and in the strips instead of what belongs to
// a leg (the roadmap, the runway marker, the glide guide), keeps the pause button, and its empty
// weapons point to a landing rather than the hangar.
TEST_F(Overlay, TwoSeatsKeepTheirStripsClearAndVersusShowsTheScoreInsteadOfTheLeg) {
  // The runway marker goes by the mission's camera.
  sc->MainCamera = engine::Ref<engine::OrthographicCamera>(engine::GameObject::Create("Camera")->AddComponent<engine::OrthographicCamera>());
  for (const bool versus : {false, true}) {
    SCOPED_TRACE(versus ? "versus" : "co-op");
    if (versus) {
      // The co-op mission has to go first, and the arena has to be in place before its mission is
      // loaded. Both the airplane and the overlay are then new ones and are fetched again.
      sc->UnloadMission();
      UseArena();
      plane = Load(88, SceneController::kArenaMission);
      ASSERT_TRUE(sc->versus());
      overlay = GameOverlayWindowCtrl::instance.get();
      Frames(1);
    } else {
      sc->slotCount = 2;
      ASSERT_TRUE(Open());
    }
    ASSERT_EQ(sc->slotAirplanes.size(), 2u);
    // The first airplane in the air short of the next runway, where a leg's guide would show.
    plane->transform()->set_position({2000 - 300, 30, 0});
    plane->GetRB()->set_velocity({30, 0});
    plane->isTookOff = true;
    Frames(2);
    EXPECT_EQ(Find("Top/Roadmap")->activeInHierarchy(), !versus);
    EXPECT_EQ(Find("SeatHuds/Huds/Score")->activeInHierarchy(), versus);
    EXPECT_TRUE(Find("PauseButton")->activeInHierarchy());
    if (versus) {
      EXPECT_FALSE(Find("ApproachGuide/RunwayMarker")->activeInHierarchy());
      EXPECT_FALSE(Find("ApproachGuide/Guide")->activeInHierarchy());
    } else {
      EXPECT_TRUE(Find("ApproachGuide/RunwayMarker")->activeInHierarchy()) << "the leg's marker stays in co-op";
    }
    std::vector<std::string> panels = {"Top/Clock", "PauseButton", "InstantMessage"};
    panels.push_back(versus ? "SeatHuds/Huds/Score" : "Top/Roadmap");
    for (const char* seat : {"SeatHuds/Huds/Seat1", "SeatHuds/Huds/Seat2"}) {
      // The strips are tested only against panels shown in the current mode: the score takes the
      // roadmap's place in versus.
      const engine::Rect r = Find(seat)->GetComponent<engine::ui::RectTransform>()->worldBounds();
      for (const auto& path : panels) {
        const engine::Rect o = Find(path)->GetComponent<engine::ui::RectTransform>()->worldBounds();
        const bool apart = r.x >= o.x + o.width || o.x >= r.x + r.width || r.y >= o.y + o.height || o.y >= r.y + r.height;
        EXPECT_TRUE(apart) << seat << " overlaps " << path;
      }
      auto* text = Find(std::string(seat) + "/Text")->GetComponent<engine::ui::Text>();
      const std::string shown = text->text;
      // The longest reading is put in just to measure it against the strip's width, and the real
      // text is restored below because the score checks read it.
      text->text = "P2  9999 KM/H  9999 M  FUEL 100%\nGUNS 9999  BOMBS 99  DMG 11  SCORE 5";
      EXPECT_LE(text->PreferredSize().x, text->GetComponent<engine::ui::RectTransform>()->worldBounds().width) << seat;
      text->text = shown;
      // The last character of the path is the seat's number, counted from 1, while the colours
      // count from 0: Seat2 gives '2' - '1' = 1.
      EXPECT_EQ(text->color, SeatColour(seat[std::string(seat).size() - 1] - '1')) << "the seat's own colour";
    }
    auto strip = [this](int seat) {
      return Find("SeatHuds/Huds/Seat" + std::to_string(seat) + "/Text")->GetComponent<engine::ui::Text>()->text;
    };
    if (!versus) {
      EXPECT_EQ(strip(1).find("SCORE"), std::string::npos);
      continue;
    }
    auto* score = Find("SeatHuds/Huds/Score/Text")->GetComponent<engine::ui::Text>();
    EXPECT_EQ(score->text, "P1 0 - 0 P2");
    // Index 1 is the second seat, so its loss is a point for the first and the score reads 1 - 0.
    sc->slotAirplanes[1]->Kill();
    Frames(1);
    EXPECT_EQ(score->text, "P1 1 - 0 P2");
    EXPECT_NE(strip(1).find("SCORE 1"), std::string::npos) << strip(1);
    EXPECT_NE(strip(2).find("SCORE 0"), std::string::npos) << strip(2);
    plane->PlayerShoot->totalCount = 0;
    overlay->OnClickShootButton();
    Frames(1);
    // The same empty guns name the hangar in a mission with a leg, but a landing here, since the
    // versus fight goes on.
    EXPECT_EQ(Message(), "OUT OF ROUNDS: LAND TO REARM");
  }
  sc->slotCount = 1;
}

TEST_F(Overlay, KeyCapsNameTheBoundKeysAndThePadButtonsOnceAPadIsUsed) {
  ASSERT_TRUE(Open());
  keys.PressKey(engine::Key::X);  // the keyboard is the last device, whatever ran before
  Frames(2);
  // Reads the text of a cap's label. A missing one gives a question mark, which matches none of
  // the expected names, so the case fails with its path shown.
  auto cap = [&](const std::string& path) {
    engine::GameObject* g = Find(path + "/Label");
    return g ? g->GetComponent<engine::ui::Text>()->text : std::string("?");
  };
  struct Case {
    const char* path;
    const char* key;
    const char* pad;
  };
  // One row per cap: its place in the window, the name expected while the keyboard was used last,
  // and the one expected after a pad.
  const Case cases[] = {{"Buttons/ShootButton/Key", "G", "A"},        {"Buttons/LaunchMissileButton/Key", "M", "B"},
                        {"Buttons/BoosterButton/Key", "F", "RB"},     {"Buttons/BrakeButton/Key", "B", "Y"},
                        {"Buttons/LandingGearButton/Key", "L", "X"},  {"Throttle/KeyUp", "SHIFT", "RT"},
                        {"Throttle/KeyDown", "CTRL", "LT"},             {"JoystickZone/KeyUp", "\u2191", "LS"},
                        {"PauseButton/Key", "ESC", "START"}};
  for (const Case& c : cases) EXPECT_EQ(cap(c.path), c.key) << c.path;
  // A key nothing works hides its cap's plate.
  EXPECT_TRUE(Find("Throttle/KeyDown")->GetComponent<engine::ui::Image>()->enabled());

  // A changed binding shows at once.
  engine::InputBindings b = keys.bindings();
  // Only the positive side of the throttle axis is changed, in a copy that is then set back as a
  // whole, so the other bindings stay as they were.
  for (engine::AxisBinding& a : b.axes)
    if (a.name == "Throttle") a.positive = {engine::Key::PageUp};
  keys.SetBindings(b);
  Frames(1);
  EXPECT_EQ(cap("Throttle/KeyUp"), "PG\u2191");

  keys.PressPad(engine::PadButton::Start);
  Frames(1);
  keys.ReleasePad(engine::PadButton::Start);
  Frames(2);
  // A single pad button is enough to switch all the caps together, and the key pressed below
  // switches them back.
  for (const Case& c : cases) EXPECT_EQ(cap(c.path), c.pad) << c.path << " with a pad";
  keys.PressKey(engine::Key::X);
  Frames(1);
  EXPECT_EQ(cap("Buttons/ShootButton/Key"), "G") << "a key brings the keyboard's names back";
}

TEST_F(Overlay, NumberKeysFireTheEquippedBoostersOnly) {
  ASSERT_TRUE(Open());
  sc->EquipBooster(static_cast<int>(Data::BoosterItemIDs::BOOSTER_ROCKET_ENGINE));
  Frames(2);
  ASSERT_TRUE(overlay->BoosterRocketEngineButton->activeInHierarchy());
  EXPECT_EQ(Find("Buttons/BoosterRocketEngineButton/Key/Label")->GetComponent<engine::ui::Text>()->text, "1");
  // Both number keys go down together, so the test shows that the unequipped one does nothing and
  // does not get in the way of the other.
  keys.PressKey(engine::Key::Alpha2);  // the missile strike is not equipped
  keys.PressKey(engine::Key::Alpha1);
  Frames(2);
  EXPECT_TRUE(sc->IsUsingRocketEngineBooster());
  EXPECT_FALSE(sc->IsUsingMissileStrikeBooster());
}

// Runs the layout generator in its check mode against the assets directory and expects exit code
// 0. It needs python3 on the path; a missing interpreter fails the test just as a differing layout
// does.
TEST(OverlayLayout, GeneratorMatchesTheShippedWindow) {
  const std::string cmd = std::string("python3 ") + SKYREND_ASSETS_DIR + "/../tools/gen_ui_overlay.py --check --out " +
                          SKYREND_ASSETS_DIR + " > /dev/null";
  EXPECT_EQ(std::system(cmd.c_str()), 0) << "run python3 tools/gen_ui_overlay.py";
}

}  // namespace

namespace {

TEST(AirplaneUIPicture, ElementsShowTheirLevelSpriteAndNameTheirUpgrade) {
  // This test uses no fixture, so it has to create the engine before any game object.
  engine::Engine engine;
  auto* root = engine::GameObject::Create("Airplane");
  auto* picture = root->AddComponent<AirplaneUICtrl>();
  picture->itemId = Data::AirplaneIDs::AIRPLANE_1;
  auto* part = engine::GameObject::Create("Engine", root->transform());
  auto* element = part->AddComponent<AirplaneUIElementCtrl>();
  element->Image = part->AddComponent<engine::ui::Image>();
  element->upgradableId = Data::UpgradableTypeIDs::ENGINE;
  EXPECT_EQ(element->GetUpgradeID(), "") << "no parent yet";
  for (int i = 0; i < 3; ++i) {
    auto s = std::make_shared<engine::Sprite>();
    s->name = "engine_" + std::to_string(i + 1);
    // The sprites are stored from index 0 but named from 1, matching levels that count from 1:
    // level 3 shows the sprite at index 2.
    element->levelSprites.push_back(s);
  }
  // Being listed here is not enough by itself; Init on the picture is what ties its elements to
  // it, after which the element can build its upgrade name.
  picture->elements.emplace_back(element);
  picture->Init();
  EXPECT_EQ(element->GetUpgradeID(), "102_88");
  struct Case {
    int level;
    const char* shown;  // what stays shown after SetLevel
  };
  // The order of the rows matters, since each starts from the sprite the last one left. Levels 0
  // and 4 lie outside the three sprites and must leave engine_3 in place, and level 2 then shows
  // that a valid level still works after them.
  for (Case c : {Case{1, "engine_1"}, Case{3, "engine_3"}, Case{0, "engine_3"}, Case{4, "engine_3"}, Case{2, "engine_2"}}) {
    element->SetLevel(c.level);
    ASSERT_TRUE(element->Image->sprite);
    EXPECT_EQ(element->Image->sprite->name, c.shown) << "level " << c.level;
  }
}

}  // namespace
