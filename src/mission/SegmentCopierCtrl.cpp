/*
 * Collects what lies inside the horizontal span of a box collider: point indices from the stage's
 * platform edges, and the transforms of obstacles and enemies. Copy empties both lists first and
 * then refills them from the enclosing stage, so without a box or a stage they stay empty.
 */
#include "mission/SegmentCopierCtrl.h"

#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "mission/StageItemCtrl.h"

namespace Quorvel {

namespace {
void CollectPlatforms(engine::GameObject* node, float lo, float hi, std::vector<int>& out) {
  if (node->name() == "Platform") {
    if (auto* edge = node->GetComponent<engine::EdgeCollider2D>()) {
      const auto& points = edge->points();
      for (size_t i = 0; i < points.size(); ++i) {
        // Points are local to the collider, so the offset is added before the change to world
        // space, where lo and hi are measured.
        const float x = node->transform()->TransformPoint(points[i] + edge->offset()).x;
        if (x > lo && x < hi) out.push_back(static_cast<int>(i));
      }
    }
  }
  for (auto& child : node->children()) CollectPlatforms(child.get(), lo, hi, out);
}
}  // namespace

void SegmentCopierCtrl::Copy() {
  copiedIndices.clear();
  copiedTransforms.clear();
  auto* box = GetComponent<engine::BoxCollider2D>();
  StageItemCtrl* stage = GetComponentInParent<StageItemCtrl>();
  if (!box || !stage) return;
  // The section is the box's horizontal extent.
  const float centre = transform()->TransformPoint(box->offset()).x;
  // The absolute value keeps the span positive under a mirrored scale: width 4 at scale -2 gives a
  // half of 4.
  const float half = box->size().x * std::abs(transform()->lossyScale().x) / 2;
  const float lo = centre - half, hi = centre + half;
  CollectPlatforms(stage->gameObject(), lo, hi, copiedIndices);
  for (const char* group : {"Obstacles", "Enemies"}) {
    engine::Transform* holder = stage->transform()->Find(group);
    if (!holder) continue;
    for (int i = 0; i < holder->childCount(); ++i) {
      engine::Transform* item = holder->GetChild(i);
      const float x = item->position().x;
      // Both bounds are exclusive, as for platform points, and only the item's origin counts, not
      // its width.
      if (x > lo && x < hi) copiedTransforms.push_back(engine::Ref<engine::Transform>(item));
    }
  }
}

}  // namespace Quorvel
