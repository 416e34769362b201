#pragma once
// Image: a sprite (or, without one, a plain colour) drawn in its rectangle. The kind of drawing is
// `type` ("imageType" in scene files, where "type" names the component):
//   Simple  the sprite stretched over the rectangle (or fitted inside it with preserveAspect);
//   Sliced  9-slice by the sprite's borders, the borders drawn borderScale pixels per sheet pixel;
//   Filled  a part of the picture by fillAmount (0..1): Horizontal / Vertical from fillOrigin
//           (0 left or bottom, 1 right or top), or Radial360 sweeping from fillOrigin (0 bottom,
//           1 right, 2 top, 3 left) clockwise or not. A sprite with borders fills as sliced.
// pixelScale above 0 (Simple only): the sprite keeps its own size, pixelScale reference pixels per
// sheet pixel, with its pivot on the rectangle's pivot point, so that sprites of different sizes
// cut from one picture line up when one replaces another.
#include <memory>
#include <span>
#include <string_view>
#include <utility>

#include "engine/render/Texture.h"
#include "engine/ui/Graphic.h"

namespace engine::ui {

class Image : public Graphic {
 public:
  enum class Type { Simple, Sliced, Filled };
  enum class FillMethod { Horizontal, Vertical, Radial360 };

  std::shared_ptr<const Sprite> sprite;
  Type type = Type::Simple;
  bool preserveAspect = false;
  float pixelScale = 0;
  FillMethod fillMethod = FillMethod::Horizontal;
  float fillAmount = 1;
  int fillOrigin = 0;
  bool fillClockwise = true;
  float borderScale = 1;
  // Shown instead of sprite while set (a button's pressed look); not saved.
  std::shared_ptr<const Sprite> overrideSprite;
  const Sprite* activeSprite() const { return overrideSprite ? overrideSprite.get() : sprite.get(); }

  void Draw(DrawList& list, const RectTransform& rt, float alpha) override;

  // The rectangle actually drawn in own space (preserveAspect shrinks it), before filling.
  Rect DrawnRect(const RectTransform& rt) const;

  template <class T>
  static void Fields(FieldTable<T>& f) {
    Graphic::Fields(f);
    f.Add("sprite", &Image::sprite)
        .Add("imageType", &Image::type)
        .Add("preserveAspect", &Image::preserveAspect)
        .Add("pixelScale", &Image::pixelScale)
        .Add("fillMethod", &Image::fillMethod)
        .Add("fillAmount", &Image::fillAmount)
        .Add("fillOrigin", &Image::fillOrigin)
        .Add("fillClockwise", &Image::fillClockwise)
        .Add("borderScale", &Image::borderScale);
  }
};

std::span<const std::pair<std::string_view, Image::Type>> EnumEntries(Image::Type);
std::span<const std::pair<std::string_view, Image::FillMethod>> EnumEntries(Image::FillMethod);

}  // namespace engine::ui
