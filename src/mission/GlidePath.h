#pragma once
// The approach to a runway as the flight school teaches it and the approach guide draws it: a
// straight glide to a touch-down a little inside the near end of the landing zone, then a level
// round-out. In world units.
#include <algorithm>

namespace Quorvel {

struct GlidePath {
  static constexpr float kSlope = 0.1f;        // about 6 degrees
  static constexpr float kFlareHeight = 2.5f;  // the round-out begins this high over the runway
  // How far the guide's band reaches above and below the path, per unit of distance (and at least).
  static constexpr float kBandShare = 0.4f;
  static constexpr float kBandMin = 2.0f;

  float touchdownX = 0, touchdownY = 0;
  float slope = kSlope;
  float flareLength = 0;

  static GlidePath For(float runwayX, float runwayY, float range) {
    GlidePath p;
    p.touchdownX = runwayX - range + std::min(40.0f, range * 0.3f);
    p.touchdownY = runwayY;
    p.flareLength = kFlareHeight / kSlope;
    return p;
  }
  // The path's height at x (level over the runway beyond the touch-down).
  float HeightAt(float x) const { return touchdownY + std::max(0.0f, touchdownX - x) * slope; }
  // Half the height of the band around the path at x.
  float BandAt(float x) const { return std::max(kBandMin, std::max(0.0f, touchdownX - x) * slope * kBandShare); }
};

}  // namespace Quorvel
