#pragma once
// Text: a label drawn through the renderer's fonts (regular or bold), aligned inside its rectangle
// and optionally wrapped at its width; it is drawn upright, in the bounds of a turned rectangle,
// at fontSize times the vertical scale. Labels are not raycast targets unless asked, so a caption
// lying over a control does not take its touches.
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "engine/ui/Graphic.h"

namespace engine::ui {

enum class TextAnchor {
  UpperLeft, UpperCenter, UpperRight,
  MiddleLeft, MiddleCenter, MiddleRight,
  LowerLeft, LowerCenter, LowerRight
};
std::span<const std::pair<std::string_view, TextAnchor>> EnumEntries(TextAnchor);

// value with exactly `decimals` places, halves rounded away from zero: FormatFixed(12.46, 1) is
// "12.5", FormatFixed(-0.04, 1) is "0.0" (no negative zero).
std::string FormatFixed(double value, int decimals);

class Text : public Graphic {
 public:
  Text() { raycastTarget = false; }

  std::string text;
  float fontSize = 36;
  bool bold = true;
  TextAnchor alignment = TextAnchor::UpperLeft;
  bool wrap = false;

  void set_text(std::string value) { text = std::move(value); }
  // The label becomes the number with that many decimal places.
  void SetNumber(double value, int decimals = 0) { text = FormatFixed(value, decimals); }

  void Draw(DrawList& list, const RectTransform& rt, float alpha) override;
  // Size of the text as drawn at fontSize (wrapped at maxWidth when > 0), in UI units.
  Vec2 PreferredSize(float maxWidth = 0) const;

  template <class T>
  static void Fields(FieldTable<T>& f) {
    Graphic::Fields(f);
    f.Add("text", &Text::text)
        .Add("fontSize", &Text::fontSize)
        .Add("bold", &Text::bold)
        .Add("alignment", &Text::alignment)
        .Add("wrap", &Text::wrap);
  }
};

}  // namespace engine::ui
