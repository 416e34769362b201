#pragma once
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/serial/Field.h"

namespace Quorvel {

// A trigger area below the airplane that tells whether it touches ground or a runway. Grounded while
// any ground collider is inside: resting on the ground and an obstacle at once still counts (a
// last-report-wins rule would leave an airplane asleep there neither landed nor failed).
class GroundCheckCtrl : public engine::Component {
 public:
  uint32_t groundLayerMask = 0;
  bool isGrounded = false;

  void Awake() override;
  void OnTriggerEnter2D(engine::Collider2D& other) override;
  void OnTriggerStay2D(engine::Collider2D& other) override;
  void OnTriggerExit2D(engine::Collider2D& other) override;

  template <class T>
  static void Fields(engine::FieldTable<T>& f) {
    f.Add("groundLayerMask", &GroundCheckCtrl::groundLayerMask);
  }

 private:
  static constexpr float kBrakeHintDistance = 200;
  bool _IsGround(const engine::Collider2D& c) const;
  void _StartBrakeHint();
  int _groundInside = 0;
};

}  // namespace Quorvel
