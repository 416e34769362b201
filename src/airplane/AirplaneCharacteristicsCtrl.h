#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/serial/Field.h"

namespace engine {
class Rigidbody2D;
}

namespace Quorvel {

class BaseAirplaneInputCtrl;
class AirplaneDamageCtrl;

// Speed along the nose and the body's drag, recomputed every physics step.
class AirplaneCharacteristicsCtrl : public engine::Component {
 public:
  static constexpr float mpsToMph = 2.23694f;
  static constexpr float mphToKmh = 6.0f;

  float forwardSpeed = 0;  // world units per second along the nose, 0.._maxMps
  float mph = 0;
  float maxMph = 110;
  float takeOffMph = 35;
  float kmh = 0;
  float dragFactor = 0.01f;

 private:
  friend struct AirplaneCharacteristicsCtrlTestAccess;
  float _maxMps = 110 / mpsToMph;
  float _normalizeMph = 0;
  float _startDrag = -1, _startAngularDrag = -1;
  engine::Ref<BaseAirplaneInputCtrl> _input;
  engine::Ref<engine::Rigidbody2D> _rb;
  engine::Ref<AirplaneDamageCtrl> _damage;
  bool _brakeActivated = false, _landingGearActivated = false, _isTookOff = false, _isGrounded = false;

 public:
  void Init(engine::Rigidbody2D* rb, BaseAirplaneInputCtrl* input, AirplaneDamageCtrl* damage);
  void UpdateCharacteristics(bool brakeActivated, bool landingGearActivated, bool isTookOff, bool isGrounded);
  float GetNormalisedMPH() const { return _normalizeMph; }
  void CalculateForwardSpeed();
  void CalculateDrag();

  // The unclamped sum of the drag terms. rotation is the body's attitude in degrees (-180..180).
  static float DragTerms(float startDrag, float forwardSpeed, float dragFactor, bool brake, bool gear, bool tookOff,
                         bool grounded, float rawThrottle, float backPull, float rotation);

  template <class T>
  static void Fields(engine::FieldTable<T>& f) {
    f.Add("maxMph", &AirplaneCharacteristicsCtrl::maxMph)
        .Add("takeOffMph", &AirplaneCharacteristicsCtrl::takeOffMph)
        .Add("dragFactor", &AirplaneCharacteristicsCtrl::dragFactor);
  }
};

}  // namespace Quorvel
