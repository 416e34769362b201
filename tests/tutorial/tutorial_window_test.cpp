// The tutorials window over the shipped overlay: lifting and putting back the real controls,
// completing a panel by touch, by key and by gamepad, the action buttons on real time while the
// game is paused, the instruction mode, and the one-time tooltip.
#include <gtest/gtest.h>

#include "TutorialFixture.h"
#include "airplane/BaseAirplaneInputCtrl.h"
#include "mission/PlayerShootBaseCtrl.h"
#include "airplane/TouchControls.h"
#include "engine/serial/Instantiate.h"
#include "hud/HudTestAccess.h"
#include "tutorial/TutorialHandCtrl.h"
#include "tutorial/TutorialTooltipCtrl.h"
#include "ui/ToolTipComponentCtrl.h"

using namespace Quorvel;

namespace {

// Works the tutorials window as a player would, by pointer, key and gamepad, and checks what that
// does to the window, the pause and the real controls of the overlay. SetUp gives each test a
// running mission with no panel open and the overlay's controls at hand. A test then opens a
// panel, acts on the lifted control and reads Window(), which is null once the panel has closed.
// Input needs frames to take effect, so presses and releases are spread over separate frames.
class TutorialWindow : public tutorialtest::TutorialTest {
 protected:
  void SetUp() override {
    TutorialTest::SetUp();
    // A failed ASSERT in the base SetUp only returns from that function, so without this check the
    // lines below would run on a half-built fixture.
    if (HasFatalFailure()) return;
    Frames(200);  // the start: mission -1 and its intro panel
    if (Window()) Window()->Close();
    overlay = Overlay();
    ASSERT_TRUE(overlay);
    // Taken once, so a test that loads another mission has to fetch the overlay and its controls
    // again.
    controls = overlay->GetTutorialControls();
  }
  TutorialsWindowCtrl* Show(TutorialID id) {
    ui->ShowTutorialsWindow(id);
    Frames(1);
    return Window();
  }
  // A drag on the throttle lever's knob, as a finger would.
  void DragThrottle(float dy) {
    // Read before the press, because the knob moves with the drag: both later positions count from
    // where the finger went down. A positive dy pushes the lever up.
    const engine::Vec2 from = Centre(controls.ThrottleKnob->gameObject());
    pointer.Mouse(from, true);
    Frames(1);
    pointer.Mouse(from + engine::Vec2{0, dy}, true);
    Frames(1);
    pointer.Mouse(from + engine::Vec2{0, dy}, false);
    Frames(1);
  }
  GameOverlayWindowCtrl* overlay = nullptr;
  TutorialControls controls;
};

TEST_F(TutorialWindow, TheIntroGoesOnToTheThrottleInTheSameWindowAndTheThrottleClosesIt) {
  // The place of each control is noted before the panel opens, since opening it moves the control
  // under the window's container.
  engine::Transform* brake = controls.BrakeButton->transform();
  engine::Transform* parent = brake->parent();
  const int sibling = brake->GetSiblingIndex();
  const engine::Rect where = controls.BrakeButton->GetComponent<engine::ui::RectTransform>()->worldBounds();
  engine::Transform* leverParent = controls.ThrottleLever->transform()->parent();
  TutorialsWindowCtrl* w = Show(TutorialID::Intro);
  ASSERT_TRUE(w);
  EXPECT_TRUE(Paused());
  // Lifted above the dim, in the same place on the screen, with the pointer on it.
  EXPECT_TRUE(brake->IsChildOf(w->Container.get()));
  EXPECT_EQ(controls.BrakeButton->GetComponent<engine::ui::RectTransform>()->worldBounds(), where);
  EXPECT_TRUE(where.Contains(w->TutorialPanel_Intro_Marker->position()));

  // One tap does three things: it works the real switch, sends it back to its old parent and
  // sibling index, and moves the same window on to the next panel without ending the pause.
  Tap(controls.BrakeButton->gameObject());
  EXPECT_FALSE(sc->player->IsBrakeActivated());
  EXPECT_EQ(brake->parent(), parent);
  EXPECT_EQ(brake->GetSiblingIndex(), sibling);
  EXPECT_EQ(Window(), w);
  EXPECT_EQ(w->currentTutorialId(), TutorialID::Throttle);
  EXPECT_TRUE(Paused());

  DragThrottle(120);
  EXPECT_GT(controls.ThrottleSlider->value(), 0);
  EXPECT_FALSE(Window());
  EXPECT_FALSE(Paused());
  // The window is gone with its close; the lever is back where it was.
  EXPECT_EQ(controls.ThrottleLever->transform()->parent(), leverParent);
}

TEST_F(TutorialWindow, TheLandingPanelCompletesOnEitherControlAndThenListensNoMore) {
  // The controls may have listeners besides the tutorial's, so the counts are compared with those
  // from before the panel, not with zero.
  const size_t sliderListeners = controls.ThrottleSlider->onValueChanged.size();
  const size_t stickListeners = controls.Joystick->onInteract.size();
  // The second round also starts from the original counts, so a listener left behind by the first
  // would show there.
  for (bool byStick : {false, true}) {
    SCOPED_TRACE(byStick ? "the pitch stick" : "the throttle");
    // Opened before the panel listens, and far enough that the lever has room to be dragged down
    // by 60.
    overlay->ShowThrottle(0.8f);  // on the approach, with the engine open
    ASSERT_TRUE(Show(TutorialID::Landing));
    EXPECT_EQ(controls.ThrottleSlider->onValueChanged.size(), sliderListeners + 1);
    if (byStick) Tap(controls.Joystick->gameObject());
    else DragThrottle(-60);
    EXPECT_FALSE(Window());
    EXPECT_EQ(controls.ThrottleSlider->onValueChanged.size(), sliderListeners);
    EXPECT_EQ(controls.Joystick->onInteract.size(), stickListeners);
  }
}

TEST_F(TutorialWindow, TheRevivePanelShowsItsButtonsHalfASecondLaterWhilePausedAndRetryRevives) {
  ASSERT_TRUE(Show(TutorialID::Revive));
  EXPECT_TRUE(Paused());
  Frames(5);
  EXPECT_FALSE(Shown(Button("SkipButton")));
  // The game is paused, so a delay counted in game time would never run out. After 6 frames the
  // buttons are still hidden, after 36 they are there.
  Frames(30);
  EXPECT_TRUE(Shown(Button("SkipButton")));
  EXPECT_TRUE(Shown(Button("RetryButton")));
  EXPECT_FALSE(Shown(Button("NextButton")));
  Tap(Button("RetryButton"));
  EXPECT_TRUE(sc->isRevivedMission);
  // Revived 150 units before the runway, past 70 %: the landing panel comes again at once.
  ASSERT_TRUE(Window());
  EXPECT_EQ(Window()->currentTutorialId(), TutorialID::Landing);
  // The -1 is the fallback handed to the read: getting it back means that retrying stored no
  // finished tutorial.
  EXPECT_EQ(store->GetDataInt(StoreKeys::TUTORIAL_FINISHED, -1), -1);
}

TEST_F(TutorialWindow, AnInstructionShowsOnlyThePointerAndTheGameRuns) {
  ui->ShowInstructionTutorialsWindow(TutorialID::Intro);
  // Long enough for a full panel to have revealed its buttons, so their absence below means they
  // never come, not that they are late.
  Frames(40);
  TutorialsWindowCtrl* w = Window();
  ASSERT_TRUE(w);
  EXPECT_FALSE(Paused());
  EXPECT_FALSE(Shown(w->BG.get()));
  EXPECT_FALSE(Shown(w->RaycastBlocker.get()));
  engine::Transform* panel = w->transform()->Find("Panels/TutorialPanel_Intro");
  ASSERT_TRUE(panel);
  EXPECT_TRUE(Shown(panel->gameObject()));
  EXPECT_FALSE(Shown(panel->Find("TitleText")->gameObject()));
  EXPECT_FALSE(Shown(panel->Find("DescriptionText")->gameObject()));
  EXPECT_TRUE(Shown(w->TutorialPanel_Intro_Marker->gameObject()));
  EXPECT_FALSE(Shown(Button("SkipButton")));
  // Used, the brake switch goes back and the pointer stays until another panel replaces it.
  Tap(controls.BrakeButton->gameObject());
  EXPECT_EQ(Window(), w);
  EXPECT_FALSE(controls.BrakeButton->transform()->IsChildOf(w->transform()));
  EXPECT_EQ(w->currentTutorialId(), TutorialID::Intro);
}

TEST_F(TutorialWindow, KeysAndPadButtonsWorkTheWatchedControlAsATouchWould) {
  // Intro: B releases the brakes through the airplane, and the throttle panel follows.
  ASSERT_TRUE(Show(TutorialID::Intro));
  // No pointer is involved here: the key has to reach both the airplane and the panel that waits
  // for the switch.
  Key(engine::Key::B);
  EXPECT_FALSE(sc->player->IsBrakeActivated());
  ASSERT_TRUE(Window());
  EXPECT_EQ(Window()->currentTutorialId(), TutorialID::Throttle);
  Key(engine::Key::LeftShift);
  EXPECT_FALSE(Window());

  // PadButton::Count marks a case without a pad button; its pad round is skipped, which leaves
  // five rounds for the three cases.
  struct Case {
    TutorialID id;
    engine::Key key;
    engine::PadButton pad;
  };
  const Case cases[] = {
      {TutorialID::Joystick, engine::Key::UpArrow, engine::PadButton::DPadUp},
      {TutorialID::ApplyBrake, engine::Key::B, engine::PadButton::Y},
      {TutorialID::ThrottleDown, engine::Key::PageDown, engine::PadButton::Count},
  };
  for (const Case& c : cases) {
    for (bool pad : {false, true}) {
      if (pad && c.pad == engine::PadButton::Count) continue;
      // The last digit tells the device: an id of 3 gives 30 for the key and 31 for the pad.
      SCOPED_TRACE(static_cast<int>(c.id) * 10 + pad);
      ASSERT_TRUE(Show(c.id));
      if (pad) {
        keys.PressPad(c.pad);
        Frames(1);
        keys.ReleasePad(c.pad);
        Frames(1);
      } else {
        Key(c.key);
      }
      EXPECT_FALSE(Window());
    }
  }
}

TEST_F(TutorialWindow, WeaponKeysPressTheLiftedButtonOnceWhilePaused) {
  Load(-2);
  overlay = Overlay();
  controls = overlay->GetTutorialControls();
  PlayerShootBaseCtrl* guns = sc->player->PlayerShoot.get();
  PlayerShootBaseCtrl* bombs = sc->player->MissileLauncher.get();
  ASSERT_TRUE(guns && bombs);
  tc->ShowTutorialAnotherGroup();
  Frames(1);
  ASSERT_TRUE(Paused());
  // The key must fire through the lifted button and not a second time by itself. With 4 guns and
  // 100 bullets, 96 to 99 may be left; 92 would be two bursts.
  const int bullets = guns->totalCount;
  Key(engine::Key::G);
  EXPECT_FALSE(Window());
  EXPECT_LT(guns->totalCount, bullets);
  EXPECT_GE(guns->totalCount, bullets - sc->player->GetGunMachineAmount());  // one burst, not two

  tc->ShowTutorialAttention();  // 15 bombs, pad B for the bomb key
  Frames(1);
  ASSERT_EQ(bombs->totalCount, 15);
  keys.PressPad(engine::PadButton::B);
  Frames(1);
  keys.ReleasePad(engine::PadButton::B);
  Frames(1);
  EXPECT_FALSE(Window());
  EXPECT_EQ(bombs->totalCount, 14);

  tc->ShowTutorialBurner();  // F holds the boost, also once the game runs again
  // Filled up so that the boost cannot fail for want of charge.
  sc->player->Input->boostCharge().current = sc->player->Input->boostCharge().max;
  Frames(1);
  // Held, not tapped: the press closes the panel, and the boost has to last until the key is let
  // go.
  keys.PressKey(engine::Key::F);
  Frames(2);
  EXPECT_FALSE(Window());
  EXPECT_TRUE(sc->player->IsBoosterActivated());
  keys.ReleaseKey(engine::Key::F);
  Frames(1);
  EXPECT_FALSE(sc->player->IsBoosterActivated());
}

TEST_F(TutorialWindow, AThrottleKeyHeldWhenThePanelOpensHasToBePressedAgain) {
  keys.PressKey(engine::Key::LeftShift);
  Frames(2);
  ASSERT_TRUE(Show(TutorialID::ThrottleDown));
  // Neither holding the old key nor letting it go counts as an answer; only the fresh press
  // further down closes the panel.
  Frames(3);
  EXPECT_TRUE(Window());
  keys.ReleaseKey(engine::Key::LeftShift);
  Frames(1);
  EXPECT_TRUE(Window());
  Key(engine::Key::LeftControl);
  EXPECT_FALSE(Window());
}

TEST_F(TutorialWindow, APanelWhoseControlIsMissingGoesOnAtAnyKey) {
  // With the overlay gone there is no lever to lift, and the paused game would be stuck if the
  // panel waited for it.
  overlay->Close();
  Frames(1);
  ASSERT_TRUE(Show(TutorialID::Throttle));
  EXPECT_TRUE(Paused());
  Key(engine::Key::Space);
  EXPECT_FALSE(Window());
  EXPECT_FALSE(Paused());
}

TEST_F(TutorialWindow, TheHandsPlayTheirAnimationsAlsoWhilePaused) {
  TutorialsWindowCtrl* w = Show(TutorialID::Landing);
  ASSERT_TRUE(w);
  auto* hand = w->TutorialPanel_Throttle_Marker_Reduce->gameObject()->GetComponentInChildren<TutorialHandCtrl>();
  ASSERT_TRUE(hand && hand->Animator);
  EXPECT_EQ(hand->type, TutorialHandCtrl::Type::DragDown);
  EXPECT_EQ(hand->Animator->currentState(), "drag_down");
  // The panel pauses the game, so the hand can only sink below this height if its animation runs
  // on while game time stands still.
  const float y0 = hand->transform()->localPosition().y;
  Frames(20);
  EXPECT_LT(hand->transform()->localPosition().y, y0);
}

TEST_F(TutorialWindow, ATooltipTappedOnceNeverShowsAgainAlsoAfterARestart) {
  // The holder stays inactive until the id and position are set, so the tooltip starts with them
  // in place. Each call builds a new component that knows of an earlier tap only through the
  // store.
  auto make = [this] {
    auto* holder = engine::GameObject::Create("Holder", ui->transform());
    holder->AddComponent<engine::ui::RectTransform>();
    holder->SetActive(false);
    auto* button = engine::GameObject::Create("Button", holder->transform());
    button->AddComponent<engine::ui::RectTransform>();
    button->AddComponent<engine::ui::Button>();
    auto* tip = button->AddComponent<TutorialTooltipCtrl>();
    tip->tutorialToolTipId = "hangar";
    tip->toolTipMessage = "Upgrade here";
    tip->tooltipPosition = button->GetComponent<engine::ui::RectTransform>();
    holder->SetActive(true);
    return tip;
  };
  TutorialTooltipCtrl* tip = make();
  ASSERT_TRUE(TutorialTooltipCtrlTestAccess::toolTipInstance(*tip));
  EXPECT_TRUE(Shown(TutorialTooltipCtrlTestAccess::toolTipInstance(*tip)->gameObject()));
  const float y0 = TutorialTooltipCtrlTestAccess::toolTipInstance(*tip)->transform()->localPosition().y;
  Frames(10);
  EXPECT_NE(TutorialTooltipCtrlTestAccess::toolTipInstance(*tip)->transform()->localPosition().y, y0);  // it bobs
  tip->GetComponent<engine::ui::Button>()->Press();
  EXPECT_FALSE(TutorialTooltipCtrlTestAccess::toolTipInstance(*tip));
  // The store again from the same place, as after a restart.
  store = std::make_unique<LocalStore>(kv);
  // The new store shares nothing with the old one but kv, so the tap must have been written there.
  EXPECT_FALSE(TutorialTooltipCtrlTestAccess::toolTipInstance(*make()));
  // Without an id the tooltip never shows.
  kv.DeleteAll();
  // With the earlier tap wiped, only the missing id can keep the next tooltip away.
  store = std::make_unique<LocalStore>(kv);
  auto* holder = engine::GameObject::Create("Holder2", ui->transform());
  holder->SetActive(false);
  auto* bare = holder->AddComponent<TutorialTooltipCtrl>();
  bare->tooltipPosition = holder->AddComponent<engine::ui::RectTransform>();
  holder->SetActive(true);
  EXPECT_FALSE(TutorialTooltipCtrlTestAccess::toolTipInstance(*bare));
}

}  // namespace
