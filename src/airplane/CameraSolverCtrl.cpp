/*
 * Moves the framing points a little toward their goals on each physics step, from the airplane's
 * position, speed and nose angle. Follow has to run first: it finds the airplane, without which
 * the step does nothing, and enters the points in the camera rig's target list. From then on the
 * two share only the point transforms.
 */
#include "airplane/CameraSolverCtrl.h"

#include <algorithm>
#include <cmath>

#include "airplane/AirplaneCharacteristicsCtrl.h"
#include "airplane/AirplaneCtrl.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/FollowCamera.h"
#include "engine/time/Time.h"
#include "engine/core/GameObject.h"

namespace Quorvel {

void CameraSolverCtrl::Follow(engine::GameObject* cameraTargetGroup) {
  if (!cameraTargetGroup) return;
  _player = GetComponent<AirplaneCtrl>();
  auto* rig = cameraTargetGroup->GetComponent<engine::FollowCamera>();
  // The group's list must already hold its two entries.
  if (!rig || rig->targets.size() < 2 || !ClampPointLeft || !ClampPointRight) return;
  rig->targets[0] = {ClampPointLeft, 1, 0};
  rig->targets[1] = {ClampPointRight, 1.5f, 0};
  if (GroundPoint && groundFrameHeight > 0 && rig->targets.size() >= 3) rig->targets[2] = {GroundPoint, groundPointWeight, groundMargin};
}

void CameraSolverCtrl::FixedUpdate() {
  AirplaneCtrl* player = _player.get();
  engine::Transform* left = ClampPointLeft.get();
  engine::Transform* right = ClampPointRight.get();
  if (!player || !left || !right) return;
  const engine::Vec3 here = player->transform()->position();
  float s = 0, radius = minRangeRadius;
  if (!player->isFailed) {
    // A failed airplane skips this and gets the narrowest frame with no forward shift. With the
    // default radii, a normalised speed of 1 gives s = 0.8 and radius 14.
    s = (player->Characteristics ? player->Characteristics->GetNormalisedMPH() : 0.0f) * 0.8f;
    radius = minRangeRadius + s * (maxRangeRadius - minRangeRadius);
  }
  // Share of the remaining gap closed in this step: 2% at a 0.02 s step. The clamp keeps a long
  // step from overshooting.
  const float k = engine::Mathf::Clamp01(engine::Time::deltaTime());
  engine::Vec3 l = left->position();
  engine::Vec3 lTarget{here.x - radius + s * posOffsetX, here.y, l.z};
  left->set_position(l + (lTarget - l) * k);

  const float rotation = player->GetRB() ? player->GetRB()->rotation() : player->transform()->rotation();
  // DeltaAngle makes the angle signed, so 330 degrees counts as -30. Held there, the pitch settles
  // at -0.5 and the front point drops 20 units; a raised nose never lifts it.
  _lerpedPitch += (engine::Mathf::DeltaAngle(0, rotation) / 60.0f - _lerpedPitch) * k;
  const float drop = player->isFailed ? 0.0f : engine::Mathf::Clamp(_lerpedPitch, -1.0f, 0.0f) * 40.0f;
  engine::Vec3 r = right->position();
  engine::Vec3 rTarget{here.x + radius + s * posOffsetX, here.y + drop, r.z};
  right->set_position(r + (rTarget - r) * k);

  if (engine::Transform* ground = GroundPoint.get(); ground && groundFrameHeight > 0) {
    const float below = player->Ground().HeightAt(here.x);
    // With the airplane at 50, a frame height of 20 and ground at 10, the point stays at 30. Where
    // no ground height is known it goes to the airplane's own height.
    const float y = std::isfinite(below) ? std::max(below, here.y - groundFrameHeight) : here.y;
    const engine::Vec3 g = ground->position();
    const engine::Vec3 gTarget{here.x + s * posOffsetX, y, g.z};
    ground->set_position(g + (gTarget - g) * k);
  }
}

}  // namespace Quorvel
