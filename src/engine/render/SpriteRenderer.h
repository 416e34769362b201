#pragma once
// Draws a sprite at its object's placement: the sprite's pivot sits on the object's position, its
// size is its pixels divided by its pixels per unit, times the object's scale (a negative scale
// mirrors it, as flipX/flipY do). Sliced sprites stretch to `size` (units) keeping their borders.
#include <memory>

#include "engine/render/Renderer2D.h"
#include "engine/render/Texture.h"

namespace engine {

enum class SpriteDrawMode { Simple, Sliced };
std::span<const std::pair<std::string_view, SpriteDrawMode>> EnumEntries(SpriteDrawMode);

class SpriteRenderer : public Renderer2D {
 public:
  std::shared_ptr<const Sprite> sprite;
  Color color = Color::White();
  bool flipX = false, flipY = false;
  SpriteDrawMode drawMode = SpriteDrawMode::Simple;
  Vec2 size{1, 1};  // units, for Sliced
  BlendMode blend = BlendMode::Alpha;

  void Draw(DrawList& list, const View& view) override;
  // World-space bounds of what is drawn (x, y of the bottom-left corner), ignoring rotation.
  Rect bounds() const;

  template <class T>
  static void Fields(FieldTable<T>& f) {
    Renderer2D::Fields(f);
    f.Add("sprite", &SpriteRenderer::sprite)
        .Add("color", &SpriteRenderer::color)
        .Add("flipX", &SpriteRenderer::flipX)
        .Add("flipY", &SpriteRenderer::flipY)
        .Add("drawMode", &SpriteRenderer::drawMode)
        .Add("size", &SpriteRenderer::size)
        .Add("blend", &SpriteRenderer::blend);
  }
};

}  // namespace engine
