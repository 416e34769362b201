#include "tutorial/SchoolTrim.h"

#include <algorithm>

#include "engine/core/Math.h"
#include "mission/GlidePath.h"

namespace Quorvel::SchoolTrim {

float Rest(const SchoolTrimState& s) {
  using engine::Mathf::Clamp;
  const float y = s.position.y, vy = s.velocity.y;
  float wantedVy = 0;
  if (s.approach) {
    const GlidePath path = GlidePath::For(s.runwayX, s.runwayY, s.runwayRange);
    const float height = y - s.runwayY;
    if (s.position.x >= path.touchdownX - path.flareLength && height < GlidePath::kFlareHeight)
      wantedVy = -std::max(0.5f, height * 0.6f);  // round out: the sink shrinks with the height left
    else
      wantedVy = Clamp(-path.slope * std::max(s.velocity.x, 0.0f) + 0.6f * (path.HeightAt(s.position.x) - y), -6.0f, 1.0f);
  } else {
    const float over = y - s.groundY;
    if (over > kCeiling) wantedVy = Clamp(0.5f * (kCeiling - over), -3.0f, 0.0f);
    else if (over < kFloor) wantedVy = Clamp(0.5f * (kFloor - over), 0.0f, 3.0f);
  }
  // The nose for that climb rate: a level nose holds level; the rest follows the error.
  const float attitude = Clamp(3.0f * (wantedVy - vy), -15.0f, 20.0f);
  return s.attitudeRange > 1e-3f ? Clamp(attitude / s.attitudeRange, -1.0f, 1.0f) : 0.0f;
}

}  // namespace Quorvel::SchoolTrim
