#pragma once
// The ground of a stage: its outline is the EdgeCollider2D on the same object (solid from above);
// the picture (a grass edge along the outline, earth tiles below it, a dark fill further down) is
// built from that outline when the stage is copied into the scene, in pieces of chunkWidth, and
// only the pieces in front of the camera are drawn.

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Texture.h"
#include "engine/serial/Assets.h"  // asset fields need Load
#include "engine/serial/Field.h"

namespace Quorvel {

class PlatformCtrl : public engine::Component {
 public:
  std::shared_ptr<const engine::Sprite> grassSprite;
  std::shared_ptr<const engine::Sprite> earthSprite;
  float depth = 60;  // below the outline's lowest point
  int sortingOrder = 0;
  float chunkWidth = 64;

  void Awake() override;
  // Only the pieces near the main camera are drawn.
  void LateUpdate() override;
  // Ground height at x from the outline (world units), its first or last point outside it.
  float HeightAt(float x) const;
  // The outline in world units, ordered by x.
  const std::vector<engine::Vec2>& outline() const { return _outline; }

  template <class T>
  static void Fields(engine::FieldTable<T>& f) {
    f.Add("grassSprite", &PlatformCtrl::grassSprite)
        .Add("earthSprite", &PlatformCtrl::earthSprite)
        .Add("depth", &PlatformCtrl::depth)
        .Add("sortingOrder", &PlatformCtrl::sortingOrder)
        .Add("chunkWidth", &PlatformCtrl::chunkWidth);
  }

 private:
  void BuildPicture();
  struct Piece {
    float xa, xb;
    engine::Ref<engine::Component> mesh;
  };
  std::vector<engine::Vec2> _outline;
  std::vector<Piece> _pieces;
  bool _built = false;
};

}  // namespace Quorvel
