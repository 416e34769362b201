/*
 * Tests whether a point lies within a runway's landing zone, ends included.
 */
#include "mission/RunwayCtrl.h"

#include <cmath>

#include "engine/core/Transform.h"

namespace Quorvel {

bool RunwayCtrl::IsPointInsideRange(engine::Vec3 point) const {
  return range >= std::fabs(transform()->position().x - point.x);
}

}  // namespace Quorvel
