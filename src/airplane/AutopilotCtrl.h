#pragma once
#include <limits>
#include <vector>

#include "airplane/BaseAirplaneInputCtrl.h"
#include "airplane/CombatPilot.h"
#include "airplane/GroundProfile.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/serial/Field.h"

namespace Quorvel {

class AirplaneCtrl;
class RunwayCtrl;

// A test pilot. Added to the player airplane's copy (after AirplaneCtrl.Init) by whoever starts a
// mission with --autopilot, it flies through the same controls a player uses: it gives the input
// component its axes (throttle, pitch) in place of the keys and works the brakes through the
// airplane's toggle, as the overlay's button does. It releases the brakes, opens the throttle, takes
// off, holds a safe height above the ground and under the ceiling, descends toward the next runway
// when the landing arrow shows, lands and brakes.
class AutopilotCtrl : public engine::Component, public AirplanePilot {
 public:
  enum class Phase : int { Roll = 0, Climb = 1, Approach = 2, Flare = 3, Brake = 4, Done = 5 };

  // Height above the ground to cruise at, and how far below the ceiling to stay (world units).
  float cruiseHeight = 14;
  float ceilingMargin = 5;
  // Gun runs: how far ahead an enemy is looked for, the height over the ground to pull out at, and
  // the height over an enemy ahead from which a run begins.
  float gunRunRange = 95;
  float pullOutHeight = 2.5f;
  float huntHeight = 9;
  // Log the pilot's state once a second (tuning).
  bool trace = false;

  Phase phase() const { return _phase; }
  // The attitude (degrees) and height (world y) the pilot is steering for, for tests and tuning.
  float targetAttitude() const { return _targetAttitude; }
  float targetHeight() const { return _targetHeight; }

  void Start() override;
  void OnDestroy() override;
  void ReadAxes(AirplaneAxes& axes) override;

  // Highest ground (outline or runway) at x, or -infinity when nothing is known there.
  float GroundHeightAt(float x) const;

  template <class T>
  static void Fields(engine::FieldTable<T>& f) {
    f.Add("cruiseHeight", &AutopilotCtrl::cruiseHeight).Add("ceilingMargin", &AutopilotCtrl::ceilingMargin)
        .Add("gunRunRange", &AutopilotCtrl::gunRunRange).Add("pullOutHeight", &AutopilotCtrl::pullOutHeight)
        .Add("huntHeight", &AutopilotCtrl::huntHeight)
        .Add("trace", &AutopilotCtrl::trace);
  }

 private:
  void _Attach();
  void _GatherGround();
  RunwayCtrl* _TargetRunway() const;
  float _HighestGroundAhead(float x, float distance) const;
  float _CeilingY() const;
  // A shallow dive at the next enemy ahead; true while one is flown (the nose angle in _aimAngle).
  bool _GunRun(const std::vector<CombatPilot::Target>& enemies, engine::Vec2 pos, engine::Vec2 vel);
  bool _EnemyAhead(const std::vector<CombatPilot::Target>& enemies, float x, float& y) const;
  // One tap of the bomb key when a bomb let go now lands on an enemy not bombed already.
  bool _BombNow(const std::vector<CombatPilot::Target>& targets, engine::Vec2 vel);
  // The enemies the guns can still finish with the rounds left (a player soon learns armour is for bombs).
  std::vector<CombatPilot::Target> _Killable(const std::vector<CombatPilot::Target>& targets) const;
  // Throttle that holds a share of top speed.
  float _SpeedThrottle(float n, float wanted);

  engine::Ref<AirplaneCtrl> _player;
  Phase _phase = Phase::Roll;
  GroundProfile _ground;
  float _integral = 0;
  float _targetAttitude = 0;
  float _targetHeight = 0;
  bool _slowing = false;
  bool _approachStarted = false;
  float _approachX = 0, _approachY = 0;
  double _lastTrace = -1;
  bool _inRun = false;
  float _runTargetX = 0, _runTargetY = 0, _aimAngle = 0;
  float _pulledOutPast = -std::numeric_limits<float>::infinity();
  double _lastBombTime = -1e9;
  float _bombAimX = -std::numeric_limits<float>::infinity();
};

}  // namespace Quorvel
