/*
 * Once a frame, after the ordinary updates, reads the airplanes from the SceneController and
 * decides whether the screen shows one seat's instruments or two strips, and one view or two.
 * LateUpdate drives it: the pad check first, then visibility, texts, the split rule, and last the
 * views handed to the RenderModule. The split views live in that shared module and not in the
 * component, so they have to be cleared whenever two seats are no longer shown. The pad check
 * works through the pause window and remembers between frames which seat lost its pad.
 */
#include "hud/overlay/SeatHudsCtrl.h"

#include <cmath>
#include <cstdio>

#include "airplane/AirplaneCharacteristicsCtrl.h"
#include "airplane/AirplaneCtrl.h"
#include "airplane/AirplaneDamageCtrl.h"
#include "airplane/AirplaneFuelCtrl.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderModule.h"
#include "engine/input/Input.h"
#include "hud/overlay/GameOverlayWindowCtrl.h"
#include "hud/result/PauseWindowCtrl.h"
#include "mission/PlayerShootBaseCtrl.h"
#include "mission/SceneController.h"
#include "mission/SeatColours.h"
#include "ui/UIController.h"

namespace Quorvel {

// The offset is scaled to shares of the half view, so a non-positive half size has to leave before
// the division. With a half width of 20 and y near 0, a joined view splits past 16 and a split one
// joins below 10; at 15 it stays as it was.
bool SplitRule::Update(engine::Vec2 offset, float halfWidth, float halfHeight, bool bothFlying) {
  if (!bothFlying || halfWidth <= 0 || halfHeight <= 0) return split = false;
  const float x = std::fabs(offset.x) / halfWidth, y = std::fabs(offset.y) / halfHeight;
  if (split) split = !(x < kJoinAt && y < kJoinAt);
  else split = x > kSplitAt || y > kSplitAt;
  return split;
}

namespace {
int FailedParts(const AirplaneDamageCtrl& d) {
  const bool flags[] = {d.isLandingGearFailed, d.isPropellerFailed, d.isWingLeftFailed, d.isWingRightFailed,
                        d.isElevatorLeftFailed, d.isEvevatorRightFailed, d.isGunFailed, d.isFuelTankFailed,
                        d.isEngineFailed, d.isElevatorLinkageFailed, d.isPilotFailed};
  int n = 0;
  // A bool adds 0 or 1, so the sum is the number of failed parts, 0 to 11.
  for (bool f : flags) n += f;
  return n;
}

// The same dash stands for no launcher at all and for unlimited ammunition.
std::string Count(const PlayerShootBaseCtrl* launcher) {
  // Unlimited ammunition counts below zero.
  if (!launcher) return "-";
  return launcher->totalCount < 0 ? "-" : std::to_string(launcher->totalCount);
}
}  // namespace

std::string SeatHudsCtrl::ScoreLine(int first, int second) {
  return "P1 " + std::to_string(first) + " - " + std::to_string(second) + " P2";
}

std::string SeatHudsCtrl::StripText(int seat, AirplaneCtrl& airplane, int score) {
  const std::string who = "P" + std::to_string(seat + 1) + "  ";
  // A score below zero means there is none to show; 0 is a real score and is printed.
  const std::string scored = score >= 0 ? "\nSCORE " + std::to_string(score) : "";
  // Failed is tested before landed, so a lost airplane reads DOWN even if it is also on the
  // ground.
  if (airplane.isFailed) return who + "DOWN" + scored;
  if (airplane.IsLanded()) return who + "LANDED" + scored;
  const float kmh = airplane.GetVelocity().Length() * AirplaneCharacteristicsCtrl::mpsToMph * AirplaneCharacteristicsCtrl::mphToKmh;
  // Rounded, not cut: 0.576 of a tank reads 58%. An airplane without a fuel component reads 0%.
  const int fuel = airplane.Fuel ? static_cast<int>(std::lround(airplane.Fuel->GetCurrentFuelNormalisedValue() * 100)) : 0;
  char line[160];
  // The strings returned by Count are temporaries that live until the end of this statement, so
  // their c_str() pointers hold for the call. snprintf cuts a line longer than the buffer instead
  // of overrunning it.
  std::snprintf(line, sizeof line, "%d KM/H  %d M  FUEL %d%%\nGUNS %s  BOMBS %s  DMG %d",
                GameOverlayWindowCtrl::SpeedReadout(kmh), GameOverlayWindowCtrl::AltitudeReadout(airplane.HeightAboveGround()),
                fuel, Count(airplane.PlayerShoot.get()).c_str(), Count(airplane.MissileLauncher.get()).c_str(),
                airplane.Damage ? FailedParts(*airplane.Damage) : 0);
  return who + line + (score >= 0 ? "  SCORE " + std::to_string(score) : "");
}

// Acts on a change only. The remembered state starts as one seat, so a first call with false
// touches nothing and the layout itself must start with the one-player parts shown.
void SeatHudsCtrl::_Show(bool twoSeats) {
  if (twoSeats == _twoSeats) return;
  _twoSeats = twoSeats;
  if (Huds) Huds->SetActive(twoSeats);
  for (const auto& part : OnePlayerParts)
    if (part) part->SetActive(!twoSeats);
  // Forgets the old split, so a later pair starts joined; otherwise an offset of 0.6 would still
  // count as split.
  if (!twoSeats) _rule.split = false;
}

void SeatHudsCtrl::_ShowVersus(bool versus) {
  if (versus == _versus) return;
  _versus = versus;
  for (const auto& part : LegParts)
    if (part) part->SetActive(!versus);
  if (ScorePanel) ScorePanel->SetActive(versus);
}

// Rebuilds the view list from nothing on each call, so views from the last frame don't pile up.
void SeatHudsCtrl::_Split(bool on, AirplaneCtrl& first, AirplaneCtrl& second) {
  if (Divider) Divider->SetActive(on);
  engine::RenderModule* render = engine::RenderModule::Current();
  engine::OrthographicCamera* camera = engine::OrthographicCamera::main();
  if (!render) return;
  render->splitViews.clear();
  if (!on || !camera) return;
  // The top half is the camera's own view; the bottom one keeps the same place ahead of the second
  // airplane as the camera keeps ahead of the first.
  const engine::Vec3 c = camera->transform()->position();
  const engine::Vec3 a = first.transform()->position(), b = second.transform()->position();
  // With a camera size of 10 each half gets 6, while half of the screen's height at the old scale
  // would be 5: things look slightly smaller but more is seen.
  const float size = camera->size * kHalfViewShare;
  render->splitViews.push_back({{c.x, c.y}, size, {0, 0, 1, 0.5f}});
  // The camera's lead over the first airplane is carried to the second: camera at x 30, first at
  // 20 and second at 100 puts this view at 110.
  render->splitViews.push_back({{b.x + (c.x - a.x), b.y + (c.y - a.y)}, size, {0, 0.5f, 1, 0.5f}});
}

void SeatHudsCtrl::_WatchPad() {
  SceneController* sc = SceneController::instance.get();
  UIController* ui = UIController::instance.get();
  engine::InputModule* input = engine::InputModule::Current();
  if (!sc || !ui || !input) return;
  const int pads = input->openPadCount();
  // While a lost pad is pending, this branch takes the whole frame, so a second pause isn't opened
  // on top of the first.
  if (_padLostSeat >= 0) {
    ClosableWindowCtrl* open = ui->WindowManager ? ui->WindowManager->GetOpenWindow(ui->PauseWindow.get()) : nullptr;
    auto* pause = dynamic_cast<PauseWindowCtrl*>(open);
    // A key (the seat flies on its keys from now on) or the pad back goes on with the flight.
    if (pause && pause->IsActive() && (pads > 0 || input->anyKeyDown())) pause->OnClickResumeButton();
    // The wait also ends when the window was closed some other way, for instance by its own resume
    // button.
    if (!pause || !pause->IsActive() || pads > 0) _padLostSeat = -1;
    _padsSeen = pads;
    return;
  }
  int padSeat = -1;
  const std::vector<Seat>& seats = sc->seatPlan().seats;
  // There is no break, so with several human seats on pads the last one is named in the message.
  for (size_t seat = 0; seat < seats.size(); ++seat)
    if (seats[seat].pilot == SeatPilot::Human && seats[seat].pad >= 0) padSeat = static_cast<int>(seat);
  // Needs a fall from some open pads to none between two frames, so a flight begun without a pad
  // doesn't pause here.
  if (padSeat >= 0 && _padsSeen > 0 && pads == 0 && sc->missionStarted) {
    _padLostSeat = padSeat;
    // -1 opens the window as a menu without a countdown. Seats count from 0, players from 1.
    ui->ShowPauseWindow(-1, "Player " + std::to_string(padSeat + 1) + ": connect a controller or press a key");
  }
  _padsSeen = pads;
}

void SeatHudsCtrl::LateUpdate() {
  // Comes before the early returns below, since a single seat can lose its pad too.
  _WatchPad();
  SceneController* sc = SceneController::instance.get();
  const bool twoSeats = sc && sc->slotAirplanes.size() > 1 && sc->slotAirplanes[0] && sc->slotAirplanes[1];
  _Show(twoSeats);
  const VersusMatch* versus = sc ? sc->versus() : nullptr;
  _ShowVersus(versus != nullptr);
  if (versus && ScoreText) ScoreText->text = ScoreLine(versus->score()[0], versus->score()[1]);
  if (!twoSeats) {
    if (engine::RenderModule* render = engine::RenderModule::Current()) render->splitViews.clear();
    return;
  }
  AirplaneCtrl& first = *sc->slotAirplanes[0];
  AirplaneCtrl& second = *sc->slotAirplanes[1];
  // The limit of 2 matches the two slots checked above; a third text would index an airplane
  // nobody tested.
  for (size_t seat = 0; seat < SeatTexts.size() && seat < 2; ++seat)
    if (SeatTexts[seat]) SeatTexts[seat]->color = SeatColour(static_cast<int>(seat));
  for (size_t seat = 0; seat < SeatTexts.size() && seat < 2; ++seat)
    if (SeatTexts[seat]) SeatTexts[seat]->text =
          StripText(static_cast<int>(seat), *sc->slotAirplanes[seat], versus ? versus->score()[seat] : -1);
  engine::OrthographicCamera* camera = engine::OrthographicCamera::main();
  if (!camera) return;
  const engine::View view = camera->view();
  const engine::Vec3 b = second.transform()->position();
  // The split measures from the view's centre and reuses the camera's lead over the first
  // airplane, which makes sense only while the camera follows slot 0.
  const bool bothFlying = !first.isFailed && !second.isFailed && sc->followedSlot() == 0;
  _rule.Update({b.x - view.center.x, b.y - view.center.y}, view.halfWidth(), view.size, bothFlying);
  _Split(_rule.split, first, second);
}

// LateUpdate stops running once disabled, so the shared views and the hidden one-player and leg
// parts are put back here.
void SeatHudsCtrl::OnDisable() {
  if (engine::RenderModule* render = engine::RenderModule::Current()) render->splitViews.clear();
  _Show(false);
  _ShowVersus(false);
}

}  // namespace Quorvel
