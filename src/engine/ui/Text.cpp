/*
 * Turns a label and its laid-out rectangle into one text command for the draw list, and formats
 * numbers for labels. Draw works out colour, size, box and alignment, while measuring is left to
 * Fonts.
 */
#include "engine/ui/Text.h"

#include <cmath>
#include <cstdio>

#include "engine/render/Font.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

namespace {
constexpr std::pair<std::string_view, TextAnchor> kAnchors[] = {
    {"UpperLeft", TextAnchor::UpperLeft},     {"UpperCenter", TextAnchor::UpperCenter},
    {"UpperRight", TextAnchor::UpperRight},   {"MiddleLeft", TextAnchor::MiddleLeft},
    {"MiddleCenter", TextAnchor::MiddleCenter}, {"MiddleRight", TextAnchor::MiddleRight},
    {"LowerLeft", TextAnchor::LowerLeft},     {"LowerCenter", TextAnchor::LowerCenter},
    {"LowerRight", TextAnchor::LowerRight}};
}  // namespace

std::span<const std::pair<std::string_view, TextAnchor>> EnumEntries(TextAnchor) { return kAnchors; }

std::string FormatFixed(double value, int decimals) {
  // At most 9 places, so the power of ten fits the integer arithmetic below.
  decimals = decimals < 0 ? 0 : (decimals > 9 ? 9 : decimals);
  // Must precede the integer conversion, which is undefined for NaN and infinities.
  if (!std::isfinite(value)) return std::isnan(value) ? "NaN" : (value > 0 ? "Infinity" : "-Infinity");
  double scale = std::pow(10.0, decimals);
  double scaled = std::round(std::fabs(value) * scale);  // halves away from zero
  char buf[64];
  // Below this bound a double holds every whole number exactly. 4.0625 with 2 places becomes 406,
  // split into 4 and 6, and zero padding prints "4.06".
  if (scaled < 9.0e15) {
    auto units = static_cast<unsigned long long>(scaled);
    auto pow10 = static_cast<unsigned long long>(scale);
    // Decided after rounding, so a negative value that rounds to zero loses its sign.
    bool negative = value < 0 && units != 0;
    unsigned long long whole = units / pow10, frac = units % pow10;
    if (decimals > 0)
      std::snprintf(buf, sizeof buf, "%s%llu.%0*llu", negative ? "-" : "", whole, decimals, frac);
    else
      std::snprintf(buf, sizeof buf, "%s%llu", negative ? "-" : "", whole);
  } else {
    std::snprintf(buf, sizeof buf, "%.*f", decimals, value);
  }
  return buf;
}

void Text::Draw(DrawList& list, const RectTransform& rt, float alpha) {
  if (text.empty()) return;
  Color c = drawColor(alpha);
  if (c.a <= 0) return;
  const Affine2& m = rt.laidOutToWorld();
  // The length of the transformed up vector ignores rotation: scaled by 2 and turned a quarter, it
  // is still 2.
  float scale = m.ApplyVector({0, 1}).Length();
  if (scale <= 0 || fontSize <= 0) return;
  Rect b = rt.laidOutWorldBounds();
  TextDraw d;
  d.text = text;
  // Flips to a top-left origin: at height 1080, a box with y 100 and height 50 starts at 930.
  d.box = {b.x, kReferenceHeight - (b.y + b.height), b.width, b.height};
  d.size = fontSize * scale;
  d.bold = bold;
  d.color = c;
  // Relies on TextAnchor running row by row: LowerCenter is 7, so column 1 and row 2.
  int a = static_cast<int>(alignment);
  d.align = static_cast<TextAlign>(a % 3);
  d.valign = static_cast<TextVAlign>(a / 3);
  d.wrap = wrap;
  list.DrawText(d);
}

// Leaves out the world scale that Draw applies.
Vec2 Text::PreferredSize(float maxWidth) const {
  if (text.empty()) return {0, 0};
  return Fonts::Measure(text, fontSize, bold, maxWidth);
}

}  // namespace engine::ui
