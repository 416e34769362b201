/*
 * Shows the loading card for a mission while the mission is loaded behind it. Init takes the
 * mission number from the options, fills the card and starts a routine that asks SceneController
 * for the mission, waits a fixed time, may offer boosters and closes the window. The progress bar
 * follows the clock rather than the load, using the same duration the routine waits. The mission
 * number has to be set first, because the texts, the routine and the versus test all read it.
 */
#include "menus/MissionLoadingWindowCtrl.h"

#include <algorithm>
#include <string>

#include "data/Items.h"
#include "engine/serial/Assets.h"
#include "engine/time/Time.h"
#include "mission/SceneController.h"
#include "ui/ProgressPanelCtrl.h"
#include "ui/TextEffects.h"
#include "ui/UIController.h"

namespace Quorvel {

engine::Ref<MissionLoadingWindowCtrl> MissionLoadingWindowCtrl::instance;

namespace {
// Picked by mission number, so adding, removing or moving a tip changes which mission shows which
// one.
constexpr const char* kTips[] = {
    "Release the brakes and open the throttle before you pull up.",
    "Raise the landing gear after take-off: it slows you down.",
    "Watch the fuel gauge: land on the next runway before it runs dry.",
    "Fuel stations refill the tank and the flight goes on from there.",
    "Bombs fall ahead of the airplane: release them early.",
    "Rocket batteries sound the siren: fly low and fast past them.",
    "Upgrades between missions make the airplane faster and tougher.",
};
constexpr const char* kVersusTip = "Land on a runway to refuel and rearm.";
}  // namespace

bool MissionLoadingWindowCtrl::IsVersusLoad() const {
  // Known before the arena is built: the mission number and the seat plan that asks for a match.
  const SceneController* sc = SceneController::instance.get();
  // Both tests are needed: a versus plan with another mission number loads as an ordinary mission.
  // With no scene controller the answer is no.
  return sc && _mission == SceneController::kArenaMission && sc->seatPlan().mode == PlayMode::Versus;
}

void MissionLoadingWindowCtrl::Init(std::shared_ptr<ClosableWindowOptions> options) {
  instance = engine::Ref<MissionLoadingWindowCtrl>(this);
  // Passed as a copy, not moved, because the options are read again on the next line.
  ClosableWindowCtrl::Init(options);
  // Options of another type, or none, give null here, and the mission falls back to 0.
  auto* loading = dynamic_cast<MissionLoadingWindowOptions*>(options.get());
  _mission = loading ? loading->mission : 0;
  // Starts the bar's clock again, or a window shown a second time would begin with a full bar.
  _elapsed = 0;
  _ShowMission();
  StartRoutine(_LoadMission());
}

namespace {
// Lays `label`'s rectangle over `across`'s width and centres its text: a heading without the week's
// sign beside it stands in the middle of the card.
void CentreAcross(engine::ui::Text* label, engine::GameObject* box, const engine::ui::RectTransform* across) {
  auto* rt = box ? box->GetComponent<engine::ui::RectTransform>() : nullptr;
  if (!label || !rt || !across) return;
  // Only x and width are taken over; y and height stay, so the heading keeps its line on the card.
  rt->set_anchoredPosition({across->anchoredPosition().x, rt->anchoredPosition().y});
  rt->set_sizeDelta({across->sizeDelta().x, rt->sizeDelta().y});
  label->alignment = engine::ui::TextAnchor::MiddleCenter;
}
}  // namespace

void MissionLoadingWindowCtrl::_ShowMission() {
  const bool tutorial = _mission < 0;
  const bool versus = IsVersusLoad();
  int week = 0;
  if (SceneController::instance && !versus)
    if (const Data::MissionConfig* config = SceneController::instance->GetMissionConfig(_mission)) week = config->weekIndex;
  bool sign = false;
  if (WeekImage) {
    std::string error;
    // Week 3 asks for "#sign_week_3". A sprite that fails to load is treated like having no week:
    // the sign is hidden and the headings are centred.
    WeekImage->sprite = week > 0 ? engine::Assets::Load<engine::Sprite>(
                                       "sprites/stage.json#sign_week_" + std::to_string(week), error)
                                 : nullptr;
    sign = WeekImage->sprite != nullptr;
    WeekImage->gameObject()->SetActive(sign);
  }
  // The tip's rectangle serves as the measure for centring; without it the headings stay where the
  // layout put them.
  const engine::ui::RectTransform* across = TipText ? TipText->GetComponent<engine::ui::RectTransform>() : nullptr;
  if (WeekText) {
    const int downs = Items::instance ? Items::instance->GetVersusDownsToWin() : 0;
    WeekText->text = versus ? "FIRST TO " + std::to_string(downs) + " DOWNS"
                            : week > 0 ? "WEEK " + std::to_string(week) : "TRAINING";
    if (!sign) CentreAcross(WeekText.get(), WeekText->gameObject(), across);
  }
  if (MissionText) {
    SetShadowedText(MissionText.get(),
                    versus ? "VERSUS" : tutorial ? "FLIGHT SCHOOL" : "MISSION " + std::to_string(_mission));
    engine::Transform* parent = MissionText->transform()->parent();
    engine::Transform* shadow = parent ? parent->Find("Shadow") : nullptr;
    auto* text = shadow ? shadow->gameObject()->GetComponent<engine::ui::Text>() : nullptr;
    if (!sign && parent) {
      // The parent is moved rather than the label, so the shadow text beneath it moves along.
      CentreAcross(MissionText.get(), parent->gameObject(), across);
      if (text) text->alignment = engine::ui::TextAnchor::MiddleCenter;
    }
    // A long title ("FLIGHT SCHOOL") gets smaller until it fits its line.
    auto* box = MissionText->GetComponent<engine::ui::RectTransform>();
    const float width = box ? box->rect().width : 0;
    // Goes down 4 at a time and stops at 40 or just below, even if the title is still too wide: 48
    // becomes 44, then 40. A width of 0 means there is no measured line, and the size is left
    // alone.
    while (width > 0 && MissionText->fontSize > 40 && MissionText->PreferredSize().x > width) {
      MissionText->fontSize -= 4;
      if (text) text->fontSize = MissionText->fontSize;
    }
  }
  if (TipText) {
    const int n = static_cast<int>(std::size(kTips));
    // The remainder of a negative number is negative in C++, and tutorial missions are below 0.
    // With 7 tips, mission -1 gives -1, then 6, the last tip; mission 8 gives 1.
    TipText->text = versus ? kVersusTip : kTips[((_mission % n) + n) % n];
  }
  if (LoadingProgress) LoadingProgress->SetProgress(0);
}

engine::Routine MissionLoadingWindowCtrl::_LoadMission() {
  if (SceneController::instance) SceneController::instance->LoadMission(_mission, false);
  co_await engine::WaitSeconds(kLoadingSeconds);
  // The tutorial parts and mission 1 fly without boosters, and so does a versus match: boosters are
  // spent from the save, which a match neither pays into nor takes from.
  if (_mission > 1 && !IsVersusLoad() && UIController::instance) UIController::instance->ShowBoosterSelectionWindowIfNeeded();
  Close();
}

void MissionLoadingWindowCtrl::OnClickBackButton() {
  // Read before the window closes and the mission is unloaded, so the choice of window does not
  // depend on what those calls do to the seat plan.
  const bool versus = IsVersusLoad();
  Close();
  if (SceneController::instance) SceneController::instance->UnloadMission();
  // A match was started from the main menu, not the campaign map.
  if (UIController::instance) versus ? UIController::instance->ShowMainMenuWindow() : UIController::instance->ShowMissionsWindow();
}

void MissionLoadingWindowCtrl::Update() {
  _elapsed += engine::Time::deltaTime();
  // Capped at 1, since frames may still pass after the time is up and before the window closes.
  if (LoadingProgress) LoadingProgress->SetProgress(std::min(1.0f, _elapsed / kLoadingSeconds));
}

}  // namespace Quorvel
