#pragma once
#include <cstdint>

#include "airplane/BaseAirplaneInputCtrl.h"
#include "airplane/GroundProfile.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/serial/Field.h"
#include "mission/SeatPlan.h"

namespace Quorvel {

class AirplaneCtrl;
class MissionAirplane;
class VersusMatch;

// The computer seat of a versus match. Added to the seat's airplane like the test pilot, it flies
// through the same controls: it takes off, hunts the other airplane round the ring (the other is
// ahead: close in, lead it and fire when it is on the gun line; bomb it on its runway), breaks off
// and climbs when the other sits close behind, and flies back to its runway to land for fuel and
// rounds when either runs low. Its strength (the seat's, from the mission's seat plan) sets how
// late it sees the other, how far off it aims, how much it leads and how early it breaks off.
class DogfightPilotCtrl : public engine::Component, public AirplanePilot {
 public:
  enum class Phase : int { Roll = 0, Fight = 1, Return = 2, Landing = 3 };

  // What tells the strengths apart.
  struct Strength {
    float reaction;       // seconds between two looks at the other airplane
    float aimError;       // world units, redrawn at each look
    float lead;           // share of the other's motion since the look that the aim follows
    float breakDistance;  // how close behind the other may come before a break
    float fireBand;       // how far off the gun line it still fires
  };
  static Strength StrengthOf(SeatPilot pilot);

  float cruiseHeight = 14;
  bool trace = false;

  Phase phase() const { return _phase; }
  void Start() override;
  void OnDestroy() override;
  void ReadAxes(AirplaneAxes& axes) override;

  template <class T>
  static void Fields(engine::FieldTable<T>& f) {
    f.Add("cruiseHeight", &DogfightPilotCtrl::cruiseHeight).Add("trace", &DogfightPilotCtrl::trace);
  }

 private:
  MissionAirplane* _Other() const;
  void _Look(MissionAirplane& other, double now);
  // The other airplane's place as this pilot believes it, brought next to this airplane round the ring.
  engine::Vec2 _Believed(double now, engine::Vec2 me) const;
  float _Fight(engine::Vec2 pos, engine::Vec2 vel, MissionAirplane* other, double now, AirplaneAxes& axes);
  float _Land(engine::Vec2 pos, engine::Vec2 vel, float& throttle);
  float _HoldHeight(float height, engine::Vec2 pos, engine::Vec2 vel);
  bool _BombOn(engine::Vec2 o, engine::Vec2 vel) const;
  bool _Low() const;

  engine::Ref<AirplaneCtrl> _player;
  const VersusMatch* _versus = nullptr;
  int _seat = 0;
  Strength _strength{};
  // Who presses on a level score half the ring apart: the stronger computer, else the first seat.
  int _rank = 0, _otherRank = -1;
  Phase _phase = Phase::Roll;
  GroundProfile _ground;
  float _integral = 0;
  // The last look: where the other was, how it moved and the error drawn then.
  double _lookTime = -1;
  engine::Vec2 _seenAt, _seenVelocity;
  float _error = 0;
  double _breakUntil = -1;
  double _lastTrace = -1;
  float _runwayX = 0, _runwayY = 0, _range = 0;
  bool _approachPlanned = false;
  float _approachSlope = 0;
};

}  // namespace Quorvel
