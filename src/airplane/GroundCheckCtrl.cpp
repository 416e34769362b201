#include "airplane/GroundCheckCtrl.h"

#include "airplane/AirplaneCtrl.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/core/Routine.h"
#include "mission/RunwayCtrl.h"
#include "mission/SceneController.h"
#include "mission/StageItemCtrl.h"
#include "mission/TutorialHooks.h"

namespace Quorvel {

void GroundCheckCtrl::Awake() {
  isGrounded = false;
  _groundInside = 0;
}

bool GroundCheckCtrl::_IsGround(const engine::Collider2D& c) const {
  return (groundLayerMask & (1u << c.layer())) != 0;
}

void GroundCheckCtrl::OnTriggerEnter2D(engine::Collider2D& other) {
  if (!_IsGround(other)) return;
  ++_groundInside;
  _StartBrakeHint();
}

void GroundCheckCtrl::_StartBrakeHint() {
  // Touching down well past the starting runway: a second later, the apply-brake panel. Only after
  // a take-off: a long take-off run also crosses from one piece of ground to the next.
  AirplaneCtrl* airplane = GetComponentInParent<AirplaneCtrl>();
  SceneController* sc = airplane ? airplane->Mission() : nullptr;
  if (!TutorialHooks::Get() || !sc || (sc->currentMission != 1 && sc->currentMission != -1)) return;
  if (airplane && !airplane->isTookOff) return;
  StageItemCtrl* stage = sc->stage.get();
  const int index = airplane ? airplane->GetInitialRunwaIndex() : -1;
  RunwayCtrl* start = stage && index >= 0 && index < static_cast<int>(stage->Runways.size())
                          ? stage->Runways[index].get() : nullptr;
  if (!airplane || !start || transform()->position().x < start->transform()->position().x + kBrakeHintDistance) return;
  engine::Ref<AirplaneCtrl> plane(airplane);
  StartRoutine([](engine::Ref<AirplaneCtrl> plane) -> engine::Routine {
    co_await engine::WaitSeconds(1.0f);
    SceneController* sc = plane ? plane->Mission() : nullptr;
    TutorialHooks* tutorial = TutorialHooks::Get();
    if (plane && !plane->isFailed && sc && sc->currentMission == -1 && tutorial) tutorial->ShowApplyBrakeTutorial();
  }(plane));
}

void GroundCheckCtrl::OnTriggerStay2D(engine::Collider2D&) { isGrounded = _groundInside > 0; }

void GroundCheckCtrl::OnTriggerExit2D(engine::Collider2D& other) {
  if (_IsGround(other) && _groundInside > 0) --_groundInside;
  isGrounded = false;  // until the next report of what is still inside
}

}  // namespace Quorvel
