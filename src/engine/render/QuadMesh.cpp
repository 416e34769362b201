/*
 * Checks a mesh's arrays against each other, then copies them into the draw list as one geometry
 * with positions in picture pixels. A mesh that fails a check is skipped each frame but logged
 * only once per object.
 */
#include "engine/render/QuadMesh.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {

void QuadMesh::SetColor(Color c) {
  for (auto& k : colors) k = c;
}

void QuadMesh::SetUVRect(float u0, float v0, float u1, float v1) {
  // Always leaves four entries, so a mesh with another number of vertices fails the size check in
  // Draw.
  uv = {{u0, v0}, {u1, v1}, {u1, v0}, {u0, v1}};
}

void QuadMesh::Draw(DrawList& list, const View& view) {
  const size_t n = vertices.size();
  if (n == 0 || triangles.size() < 3) return;
  if (uv.size() != n || colors.size() != n || triangles.size() % 3 != 0) {
    if (!reported_) {
      reported_ = true;
      Log::Error(gameObject()->path() + ": QuadMesh: " + std::to_string(n) + " vertices but " +
                 std::to_string(uv.size()) + " texture coordinates, " + std::to_string(colors.size()) +
                 " colours and " + std::to_string(triangles.size()) + " triangle indices; not drawn");
    }
    return;
  }
  // Every index is checked before AddGeometry takes space, so a bad mesh leaves nothing half
  // filled in the list.
  for (int i : triangles) {
    if (i < 0 || static_cast<size_t>(i) >= n) {
      if (!reported_) {
        reported_ = true;
        Log::Error(gameObject()->path() + ": QuadMesh: triangle index " + std::to_string(i) + " is out of range");
      }
      return;
    }
  }
  Affine2 m = transform()->localToWorld();
  auto slot = list.AddGeometry(texture.get(), n, triangles.size(), blend);
  for (size_t i = 0; i < n; ++i) {
    Vertex& v = slot.vertices[i];
    v.position = view.WorldToPixel(m.Apply(vertices[i]));
    v.color = ToColor32(colors[i]);
    v.uv = {uv[i].x, 1.0f - uv[i].y};  // stored v-up, drawn from the top
  }
  std::copy(triangles.begin(), triangles.end(), slot.indices.begin());
}

}  // namespace engine
