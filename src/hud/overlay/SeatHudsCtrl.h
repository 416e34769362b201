#pragma once
// Two airplanes on one screen: one shared view while both fit in it, else the screen split into a
// top half following the first seat and a bottom half following the second. Each seat has a
// compact strip at its edge of the screen (speed, altitude, fuel, guns, bombs, damage); with two
// seats the one-player instruments and touch controls make way for them. In versus the leg's
// roadmap makes way for the score. A seat's pad unplugged in flight pauses the game until a key is
// pressed or a pad comes back.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/serial/Field.h"
#include "engine/ui/Text.h"

namespace Quorvel {

class AirplaneCtrl;

// When the view splits. The second airplane's offset from the shared view's centre, against the
// view's half width and half height: the view splits once the airplane is past 80% of either,
// and joins again only once it is back within 50% of both (the gap keeps it from flickering at
// the border). A lost airplane leaves one view, following the one still flying.
struct SplitRule {
  static constexpr float kSplitAt = 0.8f, kJoinAt = 0.5f;
  bool split = false;
  bool Update(engine::Vec2 offset, float halfWidth, float halfHeight, bool bothFlying);
};

class SeatHudsCtrl : public engine::Component {
 public:
  // Each half of a split screen shows this share of the one view's height (0.5: the same scale).
  static constexpr float kHalfViewShare = 0.6f;

  engine::Ref<engine::GameObject> Huds, Divider;
  std::vector<engine::Ref<engine::ui::Text>> SeatTexts;
  std::vector<engine::Ref<engine::GameObject>> OnePlayerParts;
  // What belongs to a campaign leg, hidden in versus; the score panel shown instead.
  std::vector<engine::Ref<engine::GameObject>> LegParts;
  engine::Ref<engine::GameObject> ScorePanel;
  engine::Ref<engine::ui::Text> ScoreText;

  void LateUpdate() override;
  void OnDisable() override;

  bool split() const { return _rule.split; }
  // "P1  572 KM/H  131 M  FUEL 58%" over "GUNS 120  BOMBS 6  DMG 0" (DMG: parts lost), or
  // "P2  DOWN"; in versus the seat's score ends the second line ("SCORE 3"; -1: none).
  static std::string StripText(int seat, AirplaneCtrl& airplane, int score = -1);
  // "P1 3 - 2 P2".
  static std::string ScoreLine(int first, int second);

  template <class T>
  static void Fields(engine::FieldTable<T>& f) {
    f.Add("Huds", &SeatHudsCtrl::Huds)
        .Add("Divider", &SeatHudsCtrl::Divider)
        .Add("SeatTexts", &SeatHudsCtrl::SeatTexts)
        .Add("OnePlayerParts", &SeatHudsCtrl::OnePlayerParts)
        .Add("LegParts", &SeatHudsCtrl::LegParts)
        .Add("ScorePanel", &SeatHudsCtrl::ScorePanel)
        .Add("ScoreText", &SeatHudsCtrl::ScoreText);
  }

 private:
  void _Show(bool twoSeats);
  void _ShowVersus(bool versus);
  void _Split(bool on, AirplaneCtrl& first, AirplaneCtrl& second);
  void _WatchPad();

  SplitRule _rule;
  bool _twoSeats = false;
  bool _versus = false;
  // The seat whose pad went while it flew (-1: none); the pads open the last frame.
  int _padLostSeat = -1;
  int _padsSeen = 0;
};

}  // namespace Quorvel
