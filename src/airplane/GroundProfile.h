#pragma once
// The height of the ground along a stage: its ground outlines, its runways and, when asked, the tops
// of its solid scenery. Read by the test pilot, the flight school's trim and the altimeter.
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace Quorvel {

class StageItemCtrl;

class GroundProfile {
 public:
  // Outlines on the layers of `groundMask`; with `withObstacles`, the tops of solid scenery too.
  void Build(StageItemCtrl* stage, uint32_t groundMask, bool withObstacles);
  bool empty() const { return _ground.empty(); }
  // Highest ground (outline, scenery top or runway) at x; -infinity where nothing is known.
  float HeightAt(float x) const;
  // The highest of HeightAt over [x, x + distance], sampled every 4 units.
  float HighestAhead(float x, float distance) const;

 private:
  struct Segment {
    engine::Vec2 a, b;
  };
  std::vector<Segment> _ground;
  std::vector<engine::Vec3> _runways;  // x, y, range
  float _longestSegment = 0;
};

}  // namespace Quorvel
