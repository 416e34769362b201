#pragma once
#include <limits>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/serial/Field.h"

namespace Quorvel {

// The arrow that points at the next runway while it is 50 to 200 ahead.
class LandingIndicatorCtrl : public engine::Component {
 public:
  engine::Ref<engine::GameObject> Arrow;

  void SetLandingPosition(engine::Vec3 position) { _landingPosition = position; }
  void Update() override;
  static bool ShowsArrow(float dx) { return dx > 50 && dx <= 200; }

  template <class T>
  static void Fields(engine::FieldTable<T>& f) {
    f.Add("Arrow", &LandingIndicatorCtrl::Arrow);
  }

 private:
  engine::Vec3 _landingPosition{std::numeric_limits<float>::infinity(), std::numeric_limits<float>::infinity(), 0};
};

}  // namespace Quorvel
