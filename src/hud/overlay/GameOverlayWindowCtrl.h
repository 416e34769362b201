#pragma once
// The window over the battlefield while a mission runs: speed, altitude and fuel dials, the clock,
// the roadmap of the leg, the damage picture, ammunition counters, the message line, and the
// buttons (shoot, bomb, hold-to-boost, the two equipped boosters, gear, brakes, pause). It also holds
// the pitch joystick and the throttle lever that the airplane's input reads.
//
// Opened by UIController::ShowGameOverlayWindow whenever a mission is loaded and closed when it is
// unloaded; other code reaches the open one through `instance`.
#include <string>
#include <vector>

#include "airplane/OnScreenControls.h"
#include "engine/core/Object.h"
#include "engine/serial/Field.h"
#include "engine/time/TimerScheduler.h"
#include "hud/overlay/OverlayWidgets.h"
#include "ui/ClosableWindowCtrl.h"
#include "ui/TutorialControls.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine
namespace engine::ui {
class CanvasGroup;
class Image;
class Slider;
class Text;
class Toggle;
}  // namespace engine::ui

namespace Quorvel {

class AirplaneCtrl;
class AirplaneMobileInputPitchJoystickCtrl;
class HoldButtonCtrl;
class KeysAndScreenInput;
class ProgressPanelCtrl;
class ThrottleSliderCtrl;
class TimerUI;

class GameOverlayWindowCtrl : public ClosableWindowCtrl, public HasTutorialControls, public OnScreenControls {
 public:
  static engine::Ref<GameOverlayWindowCtrl> instance;

  // ---- set in the layout ----
  engine::Ref<engine::ui::CanvasGroup> cv;
  engine::Ref<AirplaneMobileInputPitchJoystickCtrl> Joystick;
  engine::Ref<engine::ui::Slider> ThrottleSlider;
  // The lever that drives ThrottleSlider; the keyboard's throttle moves it too.
  engine::Ref<ThrottleSliderCtrl> ThrottleLever;
  engine::Ref<RoadmapComponentCtrl> RoadmapComponent;
  std::vector<engine::Ref<DamageVisualComponentCtrl>> damageVisualComponents;
  engine::Ref<engine::ui::Text> SpeedText, HeightText;
  engine::Ref<engine::Transform> SpeedIndicatorParent, HeightIndicatorParent, FuelIndicatorParent;
  engine::Ref<Quorvel::TimerUI> TimerUI;
  engine::Ref<ProgressPanelCtrl> FuelProgresspanel;
  float fuelIndicatorMaxAngle = 0;
  float fuelIndicatorMinAngle = 210;
  engine::Ref<engine::ui::Toggle> BrakeButton, LandingGearButton;
  engine::Ref<engine::GameObject> FlapButton;
  engine::Ref<engine::GameObject> DamageVisualRepContainer;
  engine::Ref<engine::GameObject> ShootButton, LaunchMissileButton, BoosterButton, PauseButton;
  engine::Ref<engine::GameObject> BoosterMissileStrikeButton, BoosterRocketEngineButton;
  engine::Ref<engine::GameObject> BoosterMissileStrikeEnableImage, BoosterRocketEngineEnableImage;
  engine::Ref<engine::ui::Text> BulletCountText, MissileCountText;
  engine::Ref<engine::ui::Text> InstantMessageText;
  engine::Ref<engine::ui::Image> BoosterFiller;
  // A restart or development hide button, when the layout has one.
  engine::Ref<engine::GameObject> RestartButton, HideUIButton;

  float indicatorMaxAngle = -80;
  float indicatorMinAngle = 130;

  // ---- dial arithmetic ----
  // 130 degrees at 0 km/h, -80 at 500 (not clamped).
  float SpeedNeedleAngle(float kmh) const;
  // 130 degrees at 0, -80 at 700; below 0 counts as 0.
  float AltitudeNeedleAngle(float altitude) const;
  // 0 degrees at full, (min - max) at empty.
  float FuelNeedleAngle(float fuelNormalised) const;
  // What the speed and height labels show.
  static int SpeedReadout(float kmh);
  static int AltitudeReadout(float altitude);

  // ---- operations ----
  void Init(std::shared_ptr<ClosableWindowOptions> options) override;
  void Refresh() override;
  void ShowInstantMessage(const std::string& message, float time);
  void InitForInstructionTutorial();
  void OnClickShootButton();
  void OnClickLaunchMissileButton();
  void OnClickBoosterRocketEngineButton();
  void OnClickBoosterMissileStrikeButton();
  void OnBoosterButtonDown();
  void OnBoosterButtonUp();
  void OnValueChangeLandingGearButton(bool isOn);
  void OnValueChangedBrakeButton(bool isOn);
  void OnClickFlapButton();
  void OnClickPauseButton();
  void OnClickRestartButton();
  void OnClickHideUIButton();
  // Moves the lever to a throttle set elsewhere (the keyboard); 0..1.
  void ShowThrottle(float value) override;
  AirplaneMobileInputPitchJoystickCtrl* PitchJoystick() const override { return Joystick.get(); }
  engine::ui::Slider* ThrottleLeverSlider() const override { return ThrottleSlider.get(); }
  ThrottleSliderCtrl* ThrottleLeverKnob() const override { return ThrottleLever.get(); }
  bool ShowsBoostButton() const override;
  TutorialControls GetTutorialControls() override;

  void Awake() override;
  void Update() override;
  void FixedUpdate() override;
  void OnDestroy() override;

  template <class T>
  static void Fields(engine::FieldTable<T>& f) {
    ClosableWindowCtrl::Fields(f);
    f.Add("cv", &GameOverlayWindowCtrl::cv)
        .Add("Joystick", &GameOverlayWindowCtrl::Joystick)
        .Add("ThrottleSlider", &GameOverlayWindowCtrl::ThrottleSlider)
        .Add("ThrottleLever", &GameOverlayWindowCtrl::ThrottleLever)
        .Add("RoadmapComponent", &GameOverlayWindowCtrl::RoadmapComponent)
        .Add("damageVisualComponents", &GameOverlayWindowCtrl::damageVisualComponents)
        .Add("SpeedText", &GameOverlayWindowCtrl::SpeedText)
        .Add("HeightText", &GameOverlayWindowCtrl::HeightText)
        .Add("SpeedIndicatorParent", &GameOverlayWindowCtrl::SpeedIndicatorParent)
        .Add("HeightIndicatorParent", &GameOverlayWindowCtrl::HeightIndicatorParent)
        .Add("FuelIndicatorParent", &GameOverlayWindowCtrl::FuelIndicatorParent)
        .Add("TimerUI", &GameOverlayWindowCtrl::TimerUI)
        .Add("FuelProgresspanel", &GameOverlayWindowCtrl::FuelProgresspanel)
        .Add("fuelIndicatorMaxAngle", &GameOverlayWindowCtrl::fuelIndicatorMaxAngle)
        .Add("fuelIndicatorMinAngle", &GameOverlayWindowCtrl::fuelIndicatorMinAngle)
        .Add("BrakeButton", &GameOverlayWindowCtrl::BrakeButton)
        .Add("LandingGearButton", &GameOverlayWindowCtrl::LandingGearButton)
        .Add("FlapButton", &GameOverlayWindowCtrl::FlapButton)
        .Add("DamageVisualRepContainer", &GameOverlayWindowCtrl::DamageVisualRepContainer)
        .Add("ShootButton", &GameOverlayWindowCtrl::ShootButton)
        .Add("LaunchMissileButton", &GameOverlayWindowCtrl::LaunchMissileButton)
        .Add("BoosterButton", &GameOverlayWindowCtrl::BoosterButton)
        .Add("PauseButton", &GameOverlayWindowCtrl::PauseButton)
        .Add("BoosterMissileStrikeButton", &GameOverlayWindowCtrl::BoosterMissileStrikeButton)
        .Add("BoosterRocketEngineButton", &GameOverlayWindowCtrl::BoosterRocketEngineButton)
        .Add("BoosterMissileStrikeEnableImage", &GameOverlayWindowCtrl::BoosterMissileStrikeEnableImage)
        .Add("BoosterRocketEngineEnableImage", &GameOverlayWindowCtrl::BoosterRocketEngineEnableImage)
        .Add("BulletCountText", &GameOverlayWindowCtrl::BulletCountText)
        .Add("MissileCountText", &GameOverlayWindowCtrl::MissileCountText)
        .Add("InstantMessageText", &GameOverlayWindowCtrl::InstantMessageText)
        .Add("BoosterFiller", &GameOverlayWindowCtrl::BoosterFiller)
        .Add("RestartButton", &GameOverlayWindowCtrl::RestartButton)
        .Add("HideUIButton", &GameOverlayWindowCtrl::HideUIButton)
        .Add("indicatorMaxAngle", &GameOverlayWindowCtrl::indicatorMaxAngle)
        .Add("indicatorMinAngle", &GameOverlayWindowCtrl::indicatorMinAngle);
  }

 private:
  bool _isInitialised = false;
  engine::TimerHandle _instantMessageTimer = 0;
  bool _isUIHide = false;
  AirplaneCtrl* _Airplane() const;
  void _WireControls();
  void _RefreshAmmoCounter(engine::ui::Text* label, bool bombs);
  void _RefreshBoosterButtons();
  void _FollowAirplaneSwitches();
  void _HideUIForTrailerVideo();
  void _ShowBoosterCharge();
  // The input source of the slot on screen, nullptr outside a mission controller.
  KeysAndScreenInput* _Source() const;
  bool _wired = false;
  bool _largeTextShown = false;
  void _FollowHudTextSize();
  // The airplane the switches and the damage picture were last set up for.
  engine::Ref<AirplaneCtrl> _shownAirplane;
};

}  // namespace Quorvel
