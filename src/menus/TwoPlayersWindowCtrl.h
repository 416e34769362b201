#pragma once
// Two players on one machine: first the mode (CO-OP, VERSUS), then the seat screen, where each
// player chooses the pilot (a human or the computer at a strength), the controls and an airplane
// of the hangar. START fills the mission controller's seat plan and starts the next campaign
// mission. Opened from the main menu; Escape and pad B go back a step.
#include <array>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/serial/Field.h"
#include "engine/ui/Text.h"
#include "mission/SeatPlan.h"
#include "ui/ClosableWindowCtrl.h"

namespace Quorvel {

class TwoPlayersWindowCtrl : public ClosableWindowCtrl {
 public:
  static engine::Ref<TwoPlayersWindowCtrl> instance;
  static constexpr int kSeats = 2;

  engine::Ref<engine::GameObject> ModePanel, SeatPanel, NetworkRow, StartButton;
  std::vector<engine::Ref<engine::GameObject>> AirplaneArrows;
  engine::Ref<engine::ui::Text> ModeText, HintText;
  std::vector<engine::Ref<engine::ui::Text>> PilotTexts, DeviceTexts, AirplaneTexts;

  void Init(std::shared_ptr<ClosableWindowOptions> options) override;
  void Update() override;
  bool HasBackWay() const override { return true; }
  // From the seats back to the modes; from the modes back to the main menu.
  void OnClickBackButton() override;
  void OnClickCoopButton();
  void OnClickVersusButton();
  // Human, computer easy, normal, hard, and round again (co-op: human or the computer).
  void CyclePilot(int seat);
  // The seat's keyboard set, or waiting for a pad (the first pad to press a button takes it). Only
  // the first seat takes a pad: the pad presses the first player's keys.
  void CycleDevice(int seat);
  // The next (step 1) or previous (-1) owned airplane.
  void StepAirplane(int seat, int step);
  void OnClickStartButton();

  const SeatPlan& plan() const { return _plan; }
  bool onSeats() const { return SeatPanel && SeatPanel->activeSelf(); }
  // The airplanes the save owns, in the hangar's order.
  static std::vector<int> OwnedAirplanes();
  // "HUMAN", "COMPUTER: HARD".
  static std::string PilotLabel(SeatPilot pilot);

  template <class T>
  static void Fields(engine::FieldTable<T>& f) {
    ClosableWindowCtrl::Fields(f);
    f.Add("ModePanel", &TwoPlayersWindowCtrl::ModePanel)
        .Add("SeatPanel", &TwoPlayersWindowCtrl::SeatPanel)
        .Add("NetworkRow", &TwoPlayersWindowCtrl::NetworkRow)
        .Add("StartButton", &TwoPlayersWindowCtrl::StartButton)
        .Add("AirplaneArrows", &TwoPlayersWindowCtrl::AirplaneArrows)
        .Add("ModeText", &TwoPlayersWindowCtrl::ModeText)
        .Add("HintText", &TwoPlayersWindowCtrl::HintText)
        .Add("PilotTexts", &TwoPlayersWindowCtrl::PilotTexts)
        .Add("DeviceTexts", &TwoPlayersWindowCtrl::DeviceTexts)
        .Add("AirplaneTexts", &TwoPlayersWindowCtrl::AirplaneTexts);
  }

 private:
  void _ShowSeats(PlayMode mode);
  void _ShowModes();
  void _Redraw();
  void _Say(const std::string& hint);

  SeatPlan _plan;
  // A seat waiting for the first pad to press a button.
  std::array<bool, kSeats> _waitingForPad{};
};

}  // namespace Quorvel
