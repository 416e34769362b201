#pragma once
// A textured mesh of (by default) four corners with texture coordinates and corner colours, drawn
// with SDL_RenderGeometry. Vertices are in the object's local units; texture coordinates are 0..1
// from the bottom-left of the texture (v up). The default is a unit square centred on the object:
// corners 0 = (-0.5, -0.5), 1 = (0.5, 0.5), 2 = (0.5, -0.5), 3 = (-0.5, 0.5), triangles (0, 1, 2)
// and (1, 0, 3), texture coordinates (0, 0), (1, 1), (1, 0), (0, 1).
#include <memory>
#include <vector>

#include "engine/render/Renderer2D.h"
#include "engine/render/Texture.h"

namespace engine {

class QuadMesh : public Renderer2D {
 public:
  std::shared_ptr<const Texture> texture;  // none: the corner colours alone
  std::vector<Vec2> vertices{{-0.5f, -0.5f}, {0.5f, 0.5f}, {0.5f, -0.5f}, {-0.5f, 0.5f}};
  std::vector<Vec2> uv{{0, 0}, {1, 1}, {1, 0}, {0, 1}};
  std::vector<Color> colors{Color::White(), Color::White(), Color::White(), Color::White()};
  std::vector<int> triangles{0, 1, 2, 1, 0, 3};
  BlendMode blend = BlendMode::Alpha;

  void Draw(DrawList& list, const View& view) override;
  // Every corner gets this colour.
  void SetColor(Color c);
  // Texture coordinates of a rectangle of the texture (u0, v0 bottom-left; u1, v1 top-right) on
  // the default corner order.
  void SetUVRect(float u0, float v0, float u1, float v1);

  template <class T>
  static void Fields(FieldTable<T>& f) {
    Renderer2D::Fields(f);
    f.Add("texture", &QuadMesh::texture)
        .Add("vertices", &QuadMesh::vertices)
        .Add("uv", &QuadMesh::uv)
        .Add("colors", &QuadMesh::colors)
        .Add("triangles", &QuadMesh::triangles)
        .Add("blend", &QuadMesh::blend);
  }

 private:
  bool reported_ = false;
};

}  // namespace engine
