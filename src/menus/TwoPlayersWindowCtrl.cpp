/*
 * Leads two players from the choice of mode through the seat screen to the start of a mission. The
 * choices are kept in _plan, with _waitingForPad beside it for a seat whose pad has not answered
 * yet; the handlers change these and call _Redraw, which derives the seat texts from them.
 * Airplanes are also written to the store, where Init finds them at the next opening. Seats count
 * from 0 in the code and from 1 on the screen. SceneController must receive the plan before the
 * mission is loaded.
 */
#include "menus/TwoPlayersWindowCtrl.h"

#include <algorithm>

#include "data/Items.h"
#include "engine/input/Input.h"
#include "foundation/LocalStore.h"
#include "menus/upgrades/UpgradesWindowCtrl.h"
#include "mission/SceneController.h"
#include "progression/UpgradesController.h"
#include "ui/UIController.h"
#include "ui/WindowTemplates.h"

namespace Quorvel {

engine::Ref<TwoPlayersWindowCtrl> TwoPlayersWindowCtrl::instance;

namespace {
// A label missing from the layout is skipped. The seat must not be negative: it would pass the
// size check and turn into a huge index.
void SetText(const std::vector<engine::Ref<engine::ui::Text>>& texts, int seat, const std::string& value) {
  if (seat < static_cast<int>(texts.size()) && texts[static_cast<size_t>(seat)]) texts[static_cast<size_t>(seat)]->text = value;
}

// The airplane a seat had last time: the hangar's selected one for the first, the stored one for
// the second (the first's until the second player chooses).
int RememberedAirplane(int seat) {
  LocalStore* store = LocalStore::instance;
  // -1 stands for no remembered airplane; Init then looks for the first owned one.
  if (!store) return -1;
  const int selected = store->selectedAirplane();
  return seat == 0 ? selected : store->GetDataInt(StoreKeys::SECOND_SEAT_AIRPLANE, selected);
}

void RememberAirplane(int seat, int airplaneId) {
  LocalStore* store = LocalStore::instance;
  if (!store) return;
  // The first seat shares the hangar's selection, so a change here also changes the airplane that
  // the campaign map's fuel warning looks at.
  if (seat == 0) store->selectedAirplane(airplaneId);
  else store->SetData(StoreKeys::SECOND_SEAT_AIRPLANE, airplaneId);
}

// The seat's own keyboard set (the keys page lists both).
std::string KeyboardLabel(int seat) { return "KEYBOARD: PLAYER " + std::to_string(seat + 1) + "'S KEYS"; }
}  // namespace

std::vector<int> TwoPlayersWindowCtrl::OwnedAirplanes() {
  // Built afresh on each call, so a purchase shows up at once. Without the upgrades controller the
  // list is empty, as if nothing were owned.
  std::vector<int> owned;
  UpgradesController* upgrades = UpgradesController::instance.get();
  for (int id : AirplanePagingOrder())
    if (upgrades && upgrades->IsAirplanePurchased(id)) owned.push_back(id);
  return owned;
}

std::string TwoPlayersWindowCtrl::PilotLabel(SeatPilot pilot) {
  switch (pilot) {
    case SeatPilot::Human: return "HUMAN";
    case SeatPilot::Easy: return "COMPUTER: EASY";
    case SeatPilot::Normal: return "COMPUTER: NORMAL";
    case SeatPilot::Hard: return "COMPUTER: HARD";
  }
  return "HUMAN";
}

void TwoPlayersWindowCtrl::Init(std::shared_ptr<ClosableWindowOptions> options) {
  instance = engine::Ref<TwoPlayersWindowCtrl>(this);
  ClosableWindowCtrl::Init(std::move(options));
  // Mode, pilots and pads start over at each opening; just the airplanes are remembered. The seats
  // must exist before the loop below indexes them.
  _plan = SeatPlan{};
  _plan.seats.assign(kSeats, Seat{});
  const std::vector<int> owned = OwnedAirplanes();
  for (int seat = 0; seat < kSeats; ++seat) {
    int id = RememberedAirplane(seat);
    // An airplane no longer owned (or never) gives way to the first one owned.
    if (std::find(owned.begin(), owned.end(), id) == owned.end()) id = owned.empty() ? -1 : owned.front();
    _plan.seats[static_cast<size_t>(seat)].airplaneId = id;
  }
  _waitingForPad = {};
  _ShowModes();
}

void TwoPlayersWindowCtrl::_ShowModes() {
  // More than looks: onSeats() reads this panel's active state, and both Update and the back
  // button go by it.
  if (SeatPanel) SeatPanel->SetActive(false);
  if (ModePanel) ModePanel->SetActive(true);
}

void TwoPlayersWindowCtrl::_ShowSeats(PlayMode mode) {
  // The plan outlives a step back to the modes, so a computer set to hard in versus can arrive
  // here in co-op. It becomes normal and stays so if the players return to versus.
  _plan.mode = mode;
  // A strength chosen for versus is the one computer of co-op.
  if (mode == PlayMode::Coop)
    for (Seat& s : _plan.seats)
      if (s.pilot != SeatPilot::Human) s.pilot = SeatPilot::Normal;
  if (ModePanel) ModePanel->SetActive(false);
  if (SeatPanel) SeatPanel->SetActive(true);
  if (ModeText) ModeText->text = mode == PlayMode::Versus ? "VERSUS" : "CO-OP";
  _Say(mode == PlayMode::Versus ? "THE ARENA: EACH SEAT ITS OWN RUNWAY, THE FIRST TO 5 DOWNS WINS"
                                : "BOTH AIRPLANES FLY THE NEXT CAMPAIGN MISSION FROM ONE RUNWAY");
  _Redraw();
}

void TwoPlayersWindowCtrl::_Say(const std::string& hint) {
  if (HintText) HintText->text = hint;
}

void TwoPlayersWindowCtrl::_Redraw() {
  for (int seat = 0; seat < kSeats; ++seat) {
    const Seat& s = _plan.seats[static_cast<size_t>(seat)];
    SetText(PilotTexts, seat,
            _plan.mode == PlayMode::Coop && s.pilot != SeatPilot::Human ? std::string("COMPUTER") : PilotLabel(s.pilot));
    // The order of the checks decides: a computer has no device, a pending wait comes before a
    // pad, and the keyboard remains when neither applies. Pad index 0 is shown as PAD 1.
    std::string device = KeyboardLabel(seat);
    if (s.pilot != SeatPilot::Human) device = "-";
    else if (_waitingForPad[static_cast<size_t>(seat)]) device = "PAD: PRESS A BUTTON ON IT";
    else if (s.pad >= 0) device = "PAD " + std::to_string(s.pad + 1);
    SetText(DeviceTexts, seat, device);
    // An unknown id, such as the -1 of a player who owns nothing, or a record without a name is
    // shown as a dash.
    const Data::AirplaneItemData* airplane = Items::instance ? Items::instance->GetAirplaneItemById(s.airplaneId) : nullptr;
    SetText(AirplaneTexts, seat, airplane && airplane->name ? *airplane->name : "-");
  }
  // With one airplane owned there is nothing to step to.
  const bool choice = OwnedAirplanes().size() > 1;
  for (const auto& arrow : AirplaneArrows)
    if (arrow) arrow->SetActive(choice);
}

void TwoPlayersWindowCtrl::Update() {
  // Pads are polled just while the seat screen is up and a seat waits, so presses at other times
  // change no seat.
  if (!onSeats()) return;
  const engine::InputModule* input = engine::InputModule::Current();
  if (!input) return;
  const auto waiting = std::find(_waitingForPad.begin(), _waitingForPad.end(), true);
  if (waiting == _waitingForPad.end()) return;
  bool pressed = false;
  for (int b = 0; b < engine::kPadButtonCount && !pressed; ++b)
    pressed = input->GetPadButtonDown(static_cast<engine::PadButton>(b));
  if (!pressed) return;
  // The first pad to press a button takes the seat that waits for one.
  const size_t seat = static_cast<size_t>(waiting - _waitingForPad.begin());
  _waitingForPad[seat] = false;
  // The poll names no pad, so the seat gets index 0.
  _plan.seats[seat].pad = 0;
  _Redraw();
}

void TwoPlayersWindowCtrl::OnClickBackButton() {
  if (onSeats()) {
    // A wait left pending would block the start button when the players come back to the seats.
    _waitingForPad = {};
    _ShowModes();
    return;
  }
  Close();
}

void TwoPlayersWindowCtrl::OnClickCoopButton() { _ShowSeats(PlayMode::Coop); }
void TwoPlayersWindowCtrl::OnClickVersusButton() { _ShowSeats(PlayMode::Versus); }

void TwoPlayersWindowCtrl::CyclePilot(int seat) {
  if (seat < 0 || seat >= kSeats) return;
  // Versus steps through the pilots by number, so SeatPilot has to keep four values running from
  // 0: after 3 comes (3 + 1) % 4 = 0.
  Seat& s = _plan.seats[static_cast<size_t>(seat)];
  // In co-op the computer is the test pilot, who has no strengths to choose from.
  if (_plan.mode == PlayMode::Coop) s.pilot = s.pilot == SeatPilot::Human ? SeatPilot::Normal : SeatPilot::Human;
  else s.pilot = static_cast<SeatPilot>((static_cast<int>(s.pilot) + 1) % 4);
  // A computer seat gives up its pad and also its wait; otherwise the start would be held up for a
  // press that no one needs to make.
  if (s.pilot != SeatPilot::Human) {
    s.pad = -1;
    _waitingForPad[static_cast<size_t>(seat)] = false;
  }
  _Redraw();
}

void TwoPlayersWindowCtrl::CycleDevice(int seat) {
  if (seat < 0 || seat >= kSeats) return;
  Seat& s = _plan.seats[static_cast<size_t>(seat)];
  if (s.pilot != SeatPilot::Human) return;
  // The pad acts through the first player's keys: it can fly only that seat.
  if (seat > 0) {
    _Say("PLAYER 2 FLIES ON THE KEYBOARD: A PAD FLIES PLAYER 1");
    return;
  }
  // A reference into the array, so the assignments below change the stored flag and the message
  // afterwards reads the new value. Clicks go from keyboard to waiting and back; once a pad has
  // answered, the next click returns to the keyboard.
  bool& waiting = _waitingForPad[static_cast<size_t>(seat)];
  if (s.pad >= 0 || waiting) {
    s.pad = -1;
    waiting = false;
  } else {
    waiting = true;
  }
  const std::string player = "PLAYER " + std::to_string(seat + 1);
  _Say(waiting ? player + ": PRESS A BUTTON ON THE PAD THAT TAKES THIS SEAT" : player + " FLIES ON THE KEYBOARD");
  _Redraw();
}

void TwoPlayersWindowCtrl::StepAirplane(int seat, int step) {
  if (seat < 0 || seat >= kSeats) return;
  const std::vector<int> owned = OwnedAirplanes();
  if (owned.empty()) return;
  Seat& s = _plan.seats[static_cast<size_t>(seat)];
  const auto at = std::find(owned.begin(), owned.end(), s.airplaneId);
  const int n = static_cast<int>(owned.size());
  // An airplane that is not in the list counts as the first, so a step of 1 leads to the second.
  const int index = at == owned.end() ? 0 : static_cast<int>(at - owned.begin());
  // The remainder of a negative number is negative in C++, hence the second round: with 3
  // airplanes, index 0 and step -1 give -1, then 2, the last one.
  s.airplaneId = owned[static_cast<size_t>(((index + step) % n + n) % n)];
  RememberAirplane(seat, s.airplaneId);
  _Redraw();
}

void TwoPlayersWindowCtrl::OnClickStartButton() {
  UIController* ui = UIController::instance.get();
  SceneController* sc = SceneController::instance.get();
  if (!ui || !sc) return;
  // Starting now would leave the seat with neither the pad it asked for nor a clear choice of the
  // keyboard.
  if (std::find(_waitingForPad.begin(), _waitingForPad.end(), true) != _waitingForPad.end()) {
    _Say("PRESS A BUTTON ON THE PAD, OR CHOOSE THE KEYBOARD");
    return;
  }
  // StepAirplane has stored the airplanes that were stepped to; this also stores those that Init
  // put in as a replacement.
  for (int seat = 0; seat < kSeats; ++seat) RememberAirplane(seat, _plan.seats[static_cast<size_t>(seat)].airplaneId);
  sc->SetSeatPlan(_plan);
  Close();
  if (ClosableWindowCtrl* menu = OpenWindowOf("MainMenuWindow")) menu->Close();
  if (_plan.mode == PlayMode::Versus) {
    // The arena is no campaign mission: no story page, no boosters.
    sc->LoadMission(SceneController::kArenaMission, false);
    return;
  }
  const int wins = LocalStore::instance ? LocalStore::instance->GetWins() : 0;
  // The next mission is one past the wins: 4 wins start mission 5, and with all missions won the
  // last is flown again. The inner max keeps the upper bound from dropping below 1, which
  // std::clamp does not allow.
  ui->ShowMissionLoadingWindow(std::clamp(wins + 1, 1, std::max(sc->LastMission(), 1)));
}

}  // namespace Quorvel
