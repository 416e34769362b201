/*
 * Connects the in-flight overlay with the airplane being followed. Awake and Init wire the
 * on-screen controls; fire, bomb, booster and boost presses are handed to the input source of slot
 * 0, while the gear and brake switches command the airplane directly. FixedUpdate drives the
 * dials, and Update polls the airplane and the mission, so changes made elsewhere also reach the
 * buttons and counters. _isInitialised, set near the end of Init, holds back the switches and
 * their messages until the first Refresh is done.
 */
#include "hud/overlay/GameOverlayWindowCtrl.h"

#include <algorithm>
#include <cmath>

#include "airplane/AirplaneCharacteristicsCtrl.h"
#include "airplane/AirplaneCtrl.h"
#include "airplane/AirplaneFXCtrl.h"
#include "airplane/AirplaneFuelCtrl.h"
#include "airplane/BaseAirplaneInputCtrl.h"
#include "airplane/KeysAndScreenInput.h"
#include "mission/PlayerShootBaseCtrl.h"
#include "airplane/TouchControls.h"
#include "data/Enums.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "foundation/Accessibility.h"
#include "foundation/Config.h"
#include "foundation/LocalStore.h"
#include "foundation/SoundController.h"
#include "hud/overlay/ControlKeys.h"
#include "hud/overlay/HoldButtonCtrl.h"
#include "mission/SceneController.h"
#include "mission/StageItemCtrl.h"
#include "ui/ProgressPanelCtrl.h"
#include "ui/TextEffects.h"
#include "ui/UIController.h"

namespace Quorvel {

// Set by Init, not by Awake, and cleared when the window it points to is destroyed.
engine::Ref<GameOverlayWindowCtrl> GameOverlayWindowCtrl::instance;

namespace {
constexpr int kRocketEngine = static_cast<int>(Data::BoosterItemIDs::BOOSTER_ROCKET_ENGINE);
constexpr int kMissileStrike = static_cast<int>(Data::BoosterItemIDs::BOOSTER_MISSILE_STRIKE);
constexpr float kSwitchMessageTime = 3;
// The dials' full scale: 500 km/h and an altitude of 700.
constexpr float kSpeedFullScale = 500;
constexpr float kAltitudeFullScale = 700;
// A share of a full tank, compared with the normalised fuel value.
constexpr float kLowFuel = 0.2f;
constexpr engine::Color kLowFuelTint{1, 0.3f, 0.25f, 1};

// Several callers run every frame, so SetActive is called only on a real change; a null object is
// ignored.
void SetShown(engine::GameObject* g, bool shown) {
  if (g && g->activeSelf() != shown) g->SetActive(shown);
}
// Shows or hides the component's whole game object, not the component alone.
void SetShown(engine::Component* c, bool shown) {
  if (c) SetShown(c->gameObject(), shown);
}
void TurnNeedle(engine::Transform* needle, float degrees) {
  if (needle) needle->set_localRotation(degrees);
}
int CurrentMission() {
  SceneController* sc = SceneController::instance.get();
  // Without a scene controller the mission counts as 0, which in Refresh still shows the weapon
  // buttons but not the landing gear switch.
  return sc ? sc->currentMission : 0;
}
}  // namespace

// ---- dial arithmetic ----

float GameOverlayWindowCtrl::SpeedNeedleAngle(float kmh) const {
  // The two reversed signs cancel out: the needle goes from indicatorMinAngle at 0 to
  // indicatorMaxAngle at full scale. 250 km/h lands halfway. Nothing is clamped, so a higher speed
  // turns it past the end.
  return indicatorMinAngle + kmh / -kSpeedFullScale * (indicatorMinAngle - indicatorMaxAngle);
}

float GameOverlayWindowCtrl::AltitudeNeedleAngle(float altitude) const {
  // The needle uses the rounded readout so that it agrees with the number beside it: 350.7 reads
  // 350 and stands halfway, and a height below zero stands at the start.
  const float a = static_cast<float>(AltitudeReadout(altitude));
  return indicatorMinAngle + a / -kAltitudeFullScale * (indicatorMinAngle - indicatorMaxAngle);
}

float GameOverlayWindowCtrl::FuelNeedleAngle(float f) const {
  // A full tank is at 0 degrees and an empty one at minus the whole span. With a span of 180, a
  // quarter tank gives -135.
  return -((1 - f) * (fuelIndicatorMaxAngle - fuelIndicatorMinAngle));
}

int GameOverlayWindowCtrl::SpeedReadout(float kmh) { return static_cast<int>(std::floor(kmh)); }

int GameOverlayWindowCtrl::AltitudeReadout(float altitude) {
  // Flooring alone would show -1 for a height of -0.5, hence the lower limit of 0.
  return std::max(0, static_cast<int>(std::floor(altitude)));
}

// ---- lifecycle ----

AirplaneCtrl* GameOverlayWindowCtrl::_Airplane() const {
  SceneController* sc = SceneController::instance.get();
  if (!sc) return nullptr;
  // With two players, the airplane the view follows: the other one once the first is down.
  const size_t followed = static_cast<size_t>(std::max(sc->followedSlot(), 0));
  // Slot 0, a slot outside the list and an empty slot all fall back to the player's airplane. The
  // lower limit of 0 above keeps a negative slot from turning into a huge index in the cast.
  if (followed > 0 && followed < sc->slotAirplanes.size() && sc->slotAirplanes[followed])
    return sc->slotAirplanes[followed].get();
  return sc->player.get();
}

void GameOverlayWindowCtrl::Awake() {
  ClosableWindowCtrl::Awake();
  _WireControls();
}

void GameOverlayWindowCtrl::_WireControls() {
  // Both Awake and Init come here, whichever runs first. A second pass would add each handler
  // again, and one press would then act twice.
  if (_wired) return;
  _wired = true;
  // The handlers hold this reference and not a bare this, so an event that arrives after the
  // window is destroyed does nothing.
  engine::Ref<GameOverlayWindowCtrl> self(this);
  auto click = [&self](engine::GameObject* g, void (GameOverlayWindowCtrl::*handler)()) {
    auto* b = g ? g->GetComponent<engine::ui::Button>() : nullptr;
    if (!b) return;
    b->onClick.Add([self, handler] {
      if (auto* s = self.get()) (s->*handler)();
    });
  };
  click(ShootButton.get(), &GameOverlayWindowCtrl::OnClickShootButton);
  click(LaunchMissileButton.get(), &GameOverlayWindowCtrl::OnClickLaunchMissileButton);
  click(BoosterRocketEngineButton.get(), &GameOverlayWindowCtrl::OnClickBoosterRocketEngineButton);
  click(BoosterMissileStrikeButton.get(), &GameOverlayWindowCtrl::OnClickBoosterMissileStrikeButton);
  click(PauseButton.get(), &GameOverlayWindowCtrl::OnClickPauseButton);
  click(FlapButton.get(), &GameOverlayWindowCtrl::OnClickFlapButton);
  click(RestartButton.get(), &GameOverlayWindowCtrl::OnClickRestartButton);
  click(HideUIButton.get(), &GameOverlayWindowCtrl::OnClickHideUIButton);
  // Boost lasts as long as the button is held, so it needs both the press and the release, unlike
  // the click buttons above.
  if (auto* hold = BoosterButton ? BoosterButton->GetComponent<HoldButtonCtrl>() : nullptr) {
    hold->onDown.Add([self] {
      if (auto* s = self.get()) s->OnBoosterButtonDown();
    });
    hold->onUp.Add([self] {
      if (auto* s = self.get()) s->OnBoosterButtonUp();
    });
  }
  // The switches report player changes here. Code that merely mirrors the airplane uses
  // SetIsOnWithoutNotify, which keeps it from coming back as a command.
  if (LandingGearButton) {
    LandingGearButton->onValueChanged.Add([self](bool on) {
      if (auto* s = self.get()) s->OnValueChangeLandingGearButton(on);
    });
  }
  if (BrakeButton) {
    BrakeButton->onValueChanged.Add([self](bool on) {
      if (auto* s = self.get()) s->OnValueChangedBrakeButton(on);
    });
  }
}

void GameOverlayWindowCtrl::Init(std::shared_ptr<ClosableWindowOptions> options) {
  ClosableWindowCtrl::Init(std::move(options));
  _WireControls();
  instance = this;
  // The stick, the lever and the buttons feed the input of the slot on screen.
  if (KeysAndScreenInput* source = _Source()) source->PlugScreenControls(this);
  Refresh();
  // Set after Refresh, which therefore skips its own tutorial step this first time; Init runs that
  // step itself at the end.
  _isInitialised = true;
  if (Quorvel::TimerUI* clock = TimerUI.get()) clock->StartTimer();
  // Starts with the screen's boost released, whatever was held before.
  if (KeysAndScreenInput* source = _Source()) source->HoldScreenBoost(false);
  InitForInstructionTutorial();
}

void GameOverlayWindowCtrl::OnDestroy() {
  // Another window may have taken over instance through its own Init; that one must stay
  // registered.
  if (instance.get() == this) instance.reset();
  // A message may still be waiting to be hidden when the window goes.
  if (_instantMessageTimer) engine::CancelTimer(_instantMessageTimer);
  _instantMessageTimer = 0;
  ClosableWindowCtrl::OnDestroy();
}

// Brings the whole overlay in line with the mission and airplane. The tutorial step comes last
// because it hides buttons that the mission test here has just shown.
void GameOverlayWindowCtrl::Refresh() {
  SceneController* sc = SceneController::instance.get();
  const int m = CurrentMission();
  AirplaneCtrl* airplane = _Airplane();
  if (RoadmapComponent && sc && sc->stage) RoadmapComponent->Init(sc->stage.get());
  for (auto& d : damageVisualComponents)
    if (d) d->Init();
  // Remembered so that Update can tell when the followed airplane changes and set up the damage
  // visuals again.
  _shownAirplane = airplane;
  // Quietly: the switches show the airplane's state, they do not command it here.
  if (airplane && BrakeButton) BrakeButton->SetIsOnWithoutNotify(airplane->IsBrakeActivated());
  if (airplane && LandingGearButton) LandingGearButton->SetIsOnWithoutNotify(airplane->IsLandingGearActivated());
  SetShown(FlapButton.get(), false);
  for (engine::GameObject* g : {DamageVisualRepContainer.get(), ShootButton.get(), LaunchMissileButton.get(),
                                BoosterButton.get(), PauseButton.get()})
    SetShown(g, m >= 0);
  _RefreshBoosterButtons();
  // The landing gear switch appears from mission 3 on.
  SetShown(LandingGearButton.get(), m > 2);
  _RefreshAmmoCounter(BulletCountText.get(), false);
  _RefreshAmmoCounter(MissileCountText.get(), true);
  SetShown(InstantMessageText.get(), false);
  // A later refresh (a booster button) must not bring back buttons the tutorial has not introduced.
  if (_isInitialised) InitForInstructionTutorial();
}

void GameOverlayWindowCtrl::InitForInstructionTutorial() {
  const int m = CurrentMission();
  // Missions other than 1 and 2 keep what Refresh has shown.
  if (m != 1 && m != 2) return;
  // All three buttons must be there, or none of them is touched.
  if (!BoosterButton || !ShootButton || !LaunchMissileButton) return;
  LocalStore* store = LocalStore::instance;
  // A button without a stored flag, or with no store at all, counts as not introduced and stays
  // hidden.
  auto introduced = [store](std::string_view key) { return store && store->GetDataBool(key, false); };
  SetShown(BoosterButton.get(), introduced(StoreKeys::BOOSTER_BUTTON_INTRODUCED));
  SetShown(ShootButton.get(), introduced(StoreKeys::SHOOT_BUTTON_INTRODUCED));
  SetShown(LaunchMissileButton.get(), introduced(StoreKeys::LAUNCH_MISSILE_BUTTON_INTRODUCED));
}

// A button shows while its booster is equipped, and its enable image while the booster is in use.
// Update repeats this each frame, so a booster that runs out needs no event.
void GameOverlayWindowCtrl::_RefreshBoosterButtons() {
  SceneController* sc = SceneController::instance.get();
  SetShown(BoosterMissileStrikeButton.get(), sc && sc->IsEquipBooster(kMissileStrike));
  SetShown(BoosterRocketEngineButton.get(), sc && sc->IsEquipBooster(kRocketEngine));
  SetShown(BoosterMissileStrikeEnableImage.get(), sc && sc->IsUsingMissileStrikeBooster());
  SetShown(BoosterRocketEngineEnableImage.get(), sc && sc->IsUsingRocketEngineBooster());
}

void GameOverlayWindowCtrl::_RefreshAmmoCounter(engine::ui::Text* label, bool bombs) {
  AirplaneCtrl* airplane = _Airplane();
  if (!label || !airplane) return;
  PlayerShootBaseCtrl* launcher = bombs ? airplane->MissileLauncher.get() : airplane->PlayerShoot.get();
  if (!launcher) return;
  label->SetNumber(launcher->totalCount);
  // Unlimited ammunition counts below zero.
  SetShown(label, launcher->totalCount >= 0);
}

// ---- per step and per frame ----

void GameOverlayWindowCtrl::FixedUpdate() {
  SceneController* sc = SceneController::instance.get();
  AirplaneCtrl* airplane = _Airplane();
  // Until the mission starts the instruments keep their last reading.
  if (!sc || !airplane || !sc->missionStarted) return;
  // The instruments read the airplane's own speed (a fall counts, not only the part along the nose)
  // and its height over the ground straight below, in the flight model's scales.
  const float kmh = airplane->GetVelocity().Length() * AirplaneCharacteristicsCtrl::mpsToMph *
                    AirplaneCharacteristicsCtrl::mphToKmh;
  if (SpeedText) SpeedText->SetNumber(SpeedReadout(kmh));
  TurnNeedle(SpeedIndicatorParent.get(), SpeedNeedleAngle(kmh));
  const float height = airplane->HeightAboveGround();
  if (HeightText) HeightText->SetNumber(AltitudeReadout(height));
  TurnNeedle(HeightIndicatorParent.get(), AltitudeNeedleAngle(height));
  if (AirplaneFuelCtrl* fuel = airplane->Fuel.get()) {
    const float f = fuel->GetCurrentFuelNormalisedValue();
    TurnNeedle(FuelIndicatorParent.get(), FuelNeedleAngle(f));
    if (FuelProgresspanel) {
      FuelProgresspanel->SetProgress(f);
      // The bar turns red when the tank runs low: time to look for a runway.
      FuelProgresspanel->SetFillerColor(f <= kLowFuel ? kLowFuelTint : engine::Color::White());
    }
  }
}

void GameOverlayWindowCtrl::Update() {
  using engine::Input::GetKeyDown;
  using engine::Key;
  if (GetKeyDown(Key::H)) _HideUIForTrailerVideo();
  // The weapon keys act only while the game runs. Escape (a gamepad's Start or B) presses the pause
  // button through the window framework: it is this window's CancelButton.
  // The keys are the player's (the settings' keys page).
  const bool running = engine::Time::timeScale() > 0;
  using engine::Input::GetButtonDown;
  // The weapon, boost and booster keys are read by the airplane's input source, beside the
  // presses of the buttons here.
  auto shown = [](const engine::Ref<engine::GameObject>& g) { return g && g->activeInHierarchy(); };
  if (running && GetButtonDown("Pause") && shown(PauseButton)) {
    // As a press of the pause button (its sound, and nothing while it is locked).
    if (auto* button = PauseButton->GetComponent<engine::ui::Button>()) button->Press();
    else OnClickPauseButton();
  }
  _ShowBoosterCharge();
  // What changes without the overlay's buttons: the autopilot's or the keys' switches, boosters that
  // ran out, shots fired by a pilot program, a revived airplane.
  if (_shownAirplane.get() != _Airplane()) {
    for (auto& d : damageVisualComponents)
      if (d) d->Init();
    _shownAirplane = _Airplane();
  }
  _FollowAirplaneSwitches();
  _RefreshBoosterButtons();
  _RefreshAmmoCounter(BulletCountText.get(), false);
  _RefreshAmmoCounter(MissileCountText.get(), true);
  _FollowHudTextSize();
}

// Larger HUD text, from the accessibility page: the overlay's labels a quarter larger.
void GameOverlayWindowCtrl::_FollowHudTextSize() {
  const bool large = Accessibility::LargeHudText();
  // The sizes are scaled relative to their present value, so this must run once per change: 20
  // becomes 25 and later 20 again. Without this return the text would grow each frame.
  if (large == _largeTextShown) return;
  _largeTextShown = large;
  for (auto* t : gameObject()->GetComponentsInChildren<engine::ui::Text>(true)) {
    // The key caps keep their size: their plates are cut to the names they show.
    if (t->GetComponentInParent<KeyHintCtrl>()) continue;
    t->fontSize = large ? t->fontSize * 1.25f : t->fontSize / 1.25f;
  }
}

void GameOverlayWindowCtrl::_FollowAirplaneSwitches() {
  AirplaneCtrl* airplane = _Airplane();
  // Init's Refresh sets the switches quietly first, so the starting state brings up no message.
  if (!airplane || !_isInitialised) return;
  // Catches a difference from any source. When the player's own press has taken effect the two
  // already agree, so no second message appears; if the airplane did not change, the switch is put
  // back to its real state.
  if (BrakeButton && BrakeButton->isOn() != airplane->IsBrakeActivated()) {
    BrakeButton->SetIsOnWithoutNotify(airplane->IsBrakeActivated());
    ShowInstantMessage(airplane->IsBrakeActivated() ? "Brakes Activated" : "Brakes Disengaged", kSwitchMessageTime);
  }
  if (LandingGearButton && LandingGearButton->isOn() != airplane->IsLandingGearActivated()) {
    LandingGearButton->SetIsOnWithoutNotify(airplane->IsLandingGearActivated());
    ShowInstantMessage(airplane->IsLandingGearActivated() ? "Landing Gear Extended" : "Landing Gear Retracted",
                       kSwitchMessageTime);
  }
}

void GameOverlayWindowCtrl::_ShowBoosterCharge() {
  AirplaneCtrl* airplane = _Airplane();
  const BaseAirplaneInputCtrl* input = airplane ? airplane->Input.get() : nullptr;
  if (BoosterFiller && input) BoosterFiller->fillAmount = input->boostCharge().normalised();
}

void GameOverlayWindowCtrl::_HideUIForTrailerVideo() {
  // Outside the development environment both the H key and the hide button end here without
  // effect.
  if (__Config::env != Data::ENVIRONMENT::DEVELOPMENT) return;
  _isUIHide = !_isUIHide;
  // Only the opacity changes; the objects stay active, so Update and the instruments carry on
  // underneath.
  if (cv) cv->alpha = _isUIHide ? 0.0f : 1.0f;
}

// ---- messages ----

void GameOverlayWindowCtrl::ShowInstantMessage(const std::string& message, float time) {
  engine::ui::Text* label = InstantMessageText.get();
  if (!label) return;
  label->set_text(message);
  SetShown(label, true);
  // Otherwise the earlier message's timer would hide this one too soon: a 3 second message
  // replaced after 2 seconds would take the new one away 1 second later.
  if (_instantMessageTimer) engine::CancelTimer(_instantMessageTimer);
  engine::Ref<engine::ui::Text> target(label);
  engine::Ref<GameOverlayWindowCtrl> self(this);
  _instantMessageTimer = engine::ScheduleTimer(time, [self, target] {
    // Clears the id of a timer that has run out, so a later message or OnDestroy does not cancel
    // it. The window and the label are checked separately, as either may be gone by then.
    if (auto* s = self.get()) s->_instantMessageTimer = 0;
    if (auto* t = target.get()) SetShown(t, false);
  });
}

// ---- buttons ----

KeysAndScreenInput* GameOverlayWindowCtrl::_Source() const {
  SceneController* sc = SceneController::instance.get();
  // Slot 0 is used whichever airplane the view follows. The result is null without a scene
  // controller, so callers test it before use.
  return sc ? &KeysAndScreenInput::OfSlot(sc->missionContext(), 0) : nullptr;
}

// The buttons hand their presses to the input of the slot on screen; the airplane works them when
// it reads its input, as it does the keys.
void GameOverlayWindowCtrl::OnClickShootButton() {
  if (KeysAndScreenInput* source = _Source()) source->Press(AirplaneButton::Fire);
}

void GameOverlayWindowCtrl::OnClickLaunchMissileButton() {
  if (KeysAndScreenInput* source = _Source()) source->Press(AirplaneButton::Bomb);
}

void GameOverlayWindowCtrl::OnClickBoosterRocketEngineButton() {
  SceneController* sc = SceneController::instance.get();
  // The equipment is checked again at the press, since the button's visibility dates from the last
  // refresh.
  if (!sc || !sc->IsEquipBooster(kRocketEngine)) return;
  if (KeysAndScreenInput* source = _Source()) source->Press(AirplaneButton::RocketEngine);
}

void GameOverlayWindowCtrl::OnClickBoosterMissileStrikeButton() {
  SceneController* sc = SceneController::instance.get();
  if (!sc || !sc->IsEquipBooster(kMissileStrike)) return;
  if (KeysAndScreenInput* source = _Source()) source->Press(AirplaneButton::MissileStrike);
}

void GameOverlayWindowCtrl::OnBoosterButtonDown() {
  if (KeysAndScreenInput* source = _Source()) source->HoldScreenBoost(true);
}

void GameOverlayWindowCtrl::OnBoosterButtonUp() {
  if (KeysAndScreenInput* source = _Source()) source->HoldScreenBoost(false);
}

// A boost button under a hidden parent counts as not shown.
bool GameOverlayWindowCtrl::ShowsBoostButton() const { return BoosterButton && BoosterButton->activeInHierarchy(); }

void GameOverlayWindowCtrl::OnValueChangeLandingGearButton(bool isOn) {
  AirplaneCtrl* airplane = _Airplane();
  // A value change before Init has finished, or without an airplane, neither commands anything nor
  // shows a message.
  if (!_isInitialised || !airplane) return;
  airplane->ToggleLandingGear(isOn);
  ShowInstantMessage(isOn ? "Landing Gear Extended" : "Landing Gear Retracted", kSwitchMessageTime);
}

void GameOverlayWindowCtrl::OnValueChangedBrakeButton(bool isOn) {
  AirplaneCtrl* airplane = _Airplane();
  if (!_isInitialised || !airplane) return;
  // The airplane is switched before the next Update compares states, so _FollowAirplaneSwitches
  // normally finds nothing left to announce.
  airplane->ToggleBrake(isOn);
  ShowInstantMessage(isOn ? "Brakes Activated" : "Brakes Disengaged", kSwitchMessageTime);
}

void GameOverlayWindowCtrl::OnClickFlapButton() {
  AirplaneCtrl* airplane = _Airplane();
  if (airplane && airplane->Input) airplane->Input->ToggleFlap();
}

void GameOverlayWindowCtrl::OnClickPauseButton() {
  if (UIController::instance) UIController::instance->ShowPauseWindow(-1);
}

void GameOverlayWindowCtrl::OnClickRestartButton() {
  if (SceneController::instance) SceneController::instance->RestartMission();
}

void GameOverlayWindowCtrl::OnClickHideUIButton() { _HideUIForTrailerVideo(); }

void GameOverlayWindowCtrl::ShowThrottle(float value) {
  if (ThrottleLever) ThrottleLever->ShowValue(value);
}

TutorialControls GameOverlayWindowCtrl::GetTutorialControls() {
  // Collects the controls the tutorial works with. Without a throttle lever or a roadmap the
  // matching fields keep their defaults, so a reader has to allow for them being unset.
  TutorialControls c;
  c.BrakeButton = BrakeButton;
  c.ThrottleSlider = ThrottleSlider;
  if (ThrottleLever) {
    c.ThrottleLever = ThrottleLever->gameObject();
    c.ThrottleKnob = ThrottleLever->rt;
  }
  c.Joystick = Joystick;
  c.ShootButton = ShootButton;
  c.LaunchMissileButton = LaunchMissileButton;
  c.BoosterButton = BoosterButton;
  if (RoadmapComponent) c.RoadmapComponent = RoadmapComponent->transform();
  return c;
}

}  // namespace Quorvel
