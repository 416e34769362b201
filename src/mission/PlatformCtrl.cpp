/*
 * Draws the ground of a stage and answers how high it is at a given x. Awake turns the edge
 * collider's points into a world-space outline sorted by x; the height lookup and the picture both
 * rely on that order. The picture is built once as a row of child meshes, which LateUpdate
 * switches on or off by their distance from the main camera. Without an outline there is no
 * picture and the height is 0.
 */
#include "mission/PlatformCtrl.h"


#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/QuadMesh.h"

namespace Quorvel {

namespace {
constexpr float kColumn = 4;                   // one ground tile, 64 px at 16 px per unit
constexpr int kEarthRows = 3;                  // textured earth; deeper down a plain dark fill
constexpr float kGrassSurface = 5.0f / 16.0f;  // the grass edge's surface lies 5 px below its top
constexpr float kEarthTop = 0.6f;              // earth starts this far below the surface

struct UvRect {
  float u0, v0, u1, v1;
};
// Half a texel inside the sprite's rectangle, so that no neighbour in the sheet bleeds in.
UvRect UvOf(const engine::Sprite& s) {
  const float w = static_cast<float>(s.texture->width()), h = static_cast<float>(s.texture->height());
  const float x0 = s.rect.x + 0.5f, x1 = s.rect.x + s.rect.width - 0.5f;
  const float y0 = s.rect.y + 0.5f, y1 = s.rect.y + s.rect.height - 0.5f;
  // The rectangle counts y downwards and v counts upwards, so the lower edge y1 gives v0: rows 0
  // to 64 of a 128 px sheet become v 0.504 to 0.996.
  return {x0 / w, 1 - y1 / h, x1 / w, 1 - y0 / h};
}
}  // namespace

void PlatformCtrl::Awake() {
  auto* edge = GetComponent<engine::EdgeCollider2D>();
  if (!edge) return;
  _outline.clear();
  for (engine::Vec2 p : edge->points()) _outline.push_back(transform()->TransformPoint(p));
  std::sort(_outline.begin(), _outline.end(), [](engine::Vec2 a, engine::Vec2 b) { return a.x < b.x; });
  if (!_built) BuildPicture();
}

void PlatformCtrl::LateUpdate() {
  engine::OrthographicCamera* camera = engine::OrthographicCamera::main();
  if (!camera || _pieces.empty()) return;
  const float x = camera->transform()->position().x;
  // The extra chunkWidth switches a piece on before it comes into view. With size * aspect = 10, a
  // chunk of 64 and the camera at 100, pieces touching 26 to 174 are on.
  const float reach = camera->size * camera->aspect() + chunkWidth;
  for (Piece& piece : _pieces) {
    engine::Component* mesh = piece.mesh.get();
    if (!mesh) continue;
    const bool near = piece.xb >= x - reach && piece.xa <= x + reach;
    if (mesh->enabled() != near) mesh->set_enabled(near);
  }
}

float PlatformCtrl::HeightAt(float x) const {
  if (_outline.empty()) return 0;
  if (x <= _outline.front().x) return _outline.front().y;
  if (x >= _outline.back().x) return _outline.back().y;
  // The returns above leave x strictly between the end points, so the point found has one before
  // it. Between (0, 2) and (10, 6), x = 2.5 gives t = 0.25 and height 3.
  auto it = std::lower_bound(_outline.begin(), _outline.end(), x,
                             [](engine::Vec2 p, float v) { return p.x < v; });
  const engine::Vec2 b = *it, a = *(it - 1);
  const float t = b.x > a.x ? (x - a.x) / (b.x - a.x) : 0;
  return a.y + (b.y - a.y) * t;
}

void PlatformCtrl::BuildPicture() {
  // Set before the checks, so a picture that could not be built is not tried again by a later
  // Awake.
  _built = true;
  if (_outline.size() < 2) return;
  if (!grassSprite || !earthSprite || !grassSprite->texture || grassSprite->texture != earthSprite->texture) {
    engine::Log::Error(gameObject()->path() + ": PlatformCtrl: the grass and earth pictures must come from one sheet");
    return;
  }
  const UvRect grass = UvOf(*grassSprite), earth = UvOf(*earthSprite);
  // A small patch of earth, stretched: a single texture point draws nothing reliable.
  const float fu = (earth.u0 + earth.u1) / 2, fv = earth.v0 + (earth.v1 - earth.v0) * 0.3f;
  const engine::Vec2 fillUv0{fu - 0.002f, fv - 0.002f}, fillUv1{fu + 0.002f, fv + 0.002f};
  float lowest = _outline.front().y;
  for (auto p : _outline) lowest = std::min(lowest, p.y);
  const float bottom = lowest - depth;
  const engine::Vec2 origin = transform()->position().xy();

  const float x0 = _outline.front().x, x1 = _outline.back().x;
  int piece = 0;
  // chunkWidth must be above 0 for the loop to advance. An outline from 0 to 150 gives pieces
  // 0-64, 64-128 and 128-150; the 1e-4 keeps rounding from adding a sliver.
  for (float xa = x0; xa < x1 - 1e-4f; xa += chunkWidth, ++piece) {
    const float xb = std::min(xa + chunkWidth, x1);
    engine::GameObject* go = engine::GameObject::Create("Ground_" + std::to_string(piece), transform());
    auto* mesh = go->AddComponent<engine::QuadMesh>();
    _pieces.push_back({xa, xb, engine::Ref<engine::Component>(mesh)});
    mesh->texture = grassSprite->texture;
    mesh->sortingOrder = sortingOrder;
    mesh->vertices.clear();
    mesh->uv.clear();
    mesh->colors.clear();
    mesh->triangles.clear();
    // Corners bottom-left, bottom-right, top-left, top-right (world), texture rectangle, shade.
    auto quad = [&](engine::Vec2 bl, engine::Vec2 br, engine::Vec2 tl, engine::Vec2 tr, engine::Vec2 uv0,
                    engine::Vec2 uv1, float shade) {
      const int n = static_cast<int>(mesh->vertices.size());
      for (engine::Vec2 p : {bl, tr, br, tl}) mesh->vertices.push_back(p - origin);
      mesh->uv.insert(mesh->uv.end(), {uv0, uv1, {uv1.x, uv0.y}, {uv0.x, uv1.y}});
      const engine::Color c{shade, shade * 0.97f, shade * 0.94f, 1};
      mesh->colors.insert(mesh->colors.end(), {c, c, c, c});
      // The vertices went in as bl, tr, br, tl, so the triangles are bl-tr-br and tr-bl-tl, both
      // clockwise.
      mesh->triangles.insert(mesh->triangles.end(), {n, n + 1, n + 2, n + 1, n, n + 3});
    };
    for (float x = xa; x < xb - 1e-4f; x += kColumn) {
      const float x2 = std::min(x + kColumn, xb);
      // A narrower last column shows the same share of the texture, so its pixels are not
      // squeezed: 2 units give 0.5.
      const float frac = (x2 - x) / kColumn;
      const float ha = HeightAt(x), hb = HeightAt(x2);
      const float gu1 = grass.u0 + (grass.u1 - grass.u0) * frac;
      // The grass reaches 0.6875 below the surface and the earth starts at 0.6, so the overlap
      // leaves no gap.
      quad({x, ha + kGrassSurface - 1}, {x2, hb + kGrassSurface - 1}, {x, ha + kGrassSurface},
           {x2, hb + kGrassSurface}, {grass.u0, grass.v0}, {gu1, grass.v1}, 1);
      const float eu1 = earth.u0 + (earth.u1 - earth.u0) * frac;
      for (int row = 0; row < kEarthRows; ++row) {
        const float ta = ha - kEarthTop - kColumn * row, tb = hb - kEarthTop - kColumn * row;
        quad({x, ta - kColumn}, {x2, tb - kColumn}, {x, ta}, {x2, tb}, {earth.u0, earth.v0}, {eu1, earth.v1},
             1.0f - 0.12f * static_cast<float>(row));
      }
      // The fill starts 12.6 below the surface and ends at one flat bottom, so depth has to exceed
      // 12.6.
      const float ta = ha - kEarthTop - kColumn * kEarthRows, tb = hb - kEarthTop - kColumn * kEarthRows;
      quad({x, bottom}, {x2, bottom}, {x, ta}, {x2, tb}, fillUv0, fillUv1, 0.55f);
    }
  }
}

}  // namespace Quorvel
