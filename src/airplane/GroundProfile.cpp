/*
 * Flattens a stage's colliders and runways into world-space segments and spans, then answers how
 * high the ground is at an x. Build comes first and replaces the earlier result; it copies
 * positions, so scenery that moves later is not followed. HeightAt depends on the sort order and
 * the longest width that Build leaves behind, and HighestAhead samples HeightAt.
 */
#include "airplane/GroundProfile.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "mission/RunwayCtrl.h"
#include "mission/StageItemCtrl.h"

namespace Quorvel {

namespace {
// The neutral start for a maximum: it survives only where nothing covers x, which callers detect
// with isfinite.
constexpr float kNegInf = -std::numeric_limits<float>::infinity();
}

void GroundProfile::Build(StageItemCtrl* stage, uint32_t groundMask, bool withObstacles) {
  _ground.clear();
  _runways.clear();
  _longestSegment = 0;
  if (!stage) return;
  for (auto* edge : stage->gameObject()->GetComponentsInChildren<engine::EdgeCollider2D>()) {
    if (edge->isTrigger() || !(groundMask & (1u << edge->gameObject()->layer()))) continue;
    const auto& pts = edge->points();
    engine::Transform* t = edge->transform();
    for (size_t i = 1; i < pts.size(); ++i) {
      engine::Vec2 a = t->TransformPoint(pts[i - 1] + edge->offset());
      engine::Vec2 b = t->TransformPoint(pts[i] + edge->offset());
      // Keeps a as the left end even for outlines drawn right to left; the sort, the widths and
      // the span test in HeightAt rely on it.
      if (a.x > b.x) std::swap(a, b);
      _ground.push_back({a, b});
    }
  }
  if (withObstacles) {
    // Solid scenery (rocks, walls, houses) stands on the ground: a low pass runs into its top.
    const int obstacleLayer = engine::Layers::FromName("Obstacle");
    for (auto* box : stage->gameObject()->GetComponentsInChildren<engine::BoxCollider2D>()) {
      if (box->isTrigger() || box->gameObject()->layer() != obstacleLayer) continue;
      engine::Transform* t = box->transform();
      const engine::Vec2 half{box->size().x / 2, box->size().y / 2};
      engine::Vec2 a = t->TransformPoint(box->offset() + engine::Vec2{-half.x, half.y});
      engine::Vec2 b = t->TransformPoint(box->offset() + engine::Vec2{half.x, half.y});
      if (a.x > b.x) std::swap(a, b);
      _ground.push_back({a, b});
    }
  }
  // Sorted by their left ends, so that a look-up visits only the segments that can span x.
  std::sort(_ground.begin(), _ground.end(), [](const Segment& l, const Segment& r) { return l.a.x < r.a.x; });
  for (const auto& s : _ground) _longestSegment = std::max(_longestSegment, s.b.x - s.a.x);
  for (const auto& runway : stage->Runways)
    if (runway) {
      const engine::Vec3 p = runway->transform()->position();
      _runways.push_back({p.x, p.y, runway->range});
    }
}

float GroundProfile::HeightAt(float x) const {
  float y = kNegInf;
  // No segment starting further left than the longest width can reach x. With a longest of 30 and
  // x = 100 the search starts at 70, since one from 65 ends by 95.
  auto first = std::lower_bound(_ground.begin(), _ground.end(), x - _longestSegment,
                                [](const Segment& s, float left) { return s.a.x < left; });
  for (auto it = first; it != _ground.end() && it->a.x <= x; ++it) {
    const Segment& s = *it;
    if (x > s.b.x) continue;
    // From (10, 2) to (20, 6), x = 15 gives t = 0.5 and height 4; a vertical segment takes 0 to
    // avoid dividing by zero.
    const float t = s.b.x > s.a.x ? (x - s.a.x) / (s.b.x - s.a.x) : 0.0f;
    y = std::max(y, s.a.y + (s.b.y - s.a.y) * t);
  }
  // Here z is the range to either side: a runway at 50 with range 20 covers 30 to 70.
  for (const engine::Vec3& r : _runways)
    if (std::fabs(r.x - x) <= r.z) y = std::max(y, r.y);
  return y;
}

float GroundProfile::HighestAhead(float x, float distance) const {
  float y = kNegInf;
  for (float d = 0; d <= distance; d += 4) y = std::max(y, HeightAt(x + d));
  return y;
}

}  // namespace Quorvel
