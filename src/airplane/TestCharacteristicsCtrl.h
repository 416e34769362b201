#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/serial/Field.h"
#include "engine/time/Curve.h"

namespace engine {
class Rigidbody2D;
}

namespace Quorvel {

class AirplaneCtrl;
class AirplaneCharacteristicsCtrl;
class BaseAirplaneInputCtrl;

// Lift (through the gravity scale), steering of the velocity toward the nose, and the pitch: the body
// is turned toward a target attitude set by the stick. Runs every physics step unless paused.
class TestCharacteristicsCtrl : public engine::Component {
 public:
  engine::Ref<AirplaneCharacteristicsCtrl> Characteristics;
  float maxAngle = 15;  // attitude at full stick and top speed is twice this
  engine::Curve angleOfAttackVsLiftCurve = engine::Curve::EaseInOut(0, 0, 1, 1);
  float rbLerpSpeed = 0;

  void Init(AirplaneCtrl* player, engine::Rigidbody2D* rb, BaseAirplaneInputCtrl* input);
  void CalculateLift();
  void HandlePitch();
  void IdleForAWhile() {}
  void FixedUpdate() override;

  // Gravity scale of an airplane that has taken off, from its speed, attitude (degrees), altitude and
  // the ceiling H (both in altitude units).
  static float FlyingGravityScale(float speed, float rotation, float maxAngle, const engine::Curve& liftCurve,
                                  float altitude, float ceiling);
  // The ceiling the lift works against: the mission's maxHeight, lowered to the stage's current height
  // mark when there is one (converted to altitude units from the airplane's reference height).
  float CurrentCeiling() const;

  template <class T>
  static void Fields(engine::FieldTable<T>& f) {
    f.Add("Characteristics", &TestCharacteristicsCtrl::Characteristics)
        .Add("maxAngle", &TestCharacteristicsCtrl::maxAngle)
        .Add("angleOfAttackVsLiftCurve", &TestCharacteristicsCtrl::angleOfAttackVsLiftCurve);
  }

 private:
  engine::Ref<AirplaneCtrl> _player;
  engine::Ref<BaseAirplaneInputCtrl> _input;
  engine::Ref<engine::Rigidbody2D> _rb;
};

}  // namespace Quorvel
