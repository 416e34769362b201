/*
 * Gives the usable screen area in y-up UI space by intersecting the area Screen reports with
 * insets kept here.
 */
#include "engine/ui/SafeArea.h"

#include <algorithm>

#include "engine/render/DrawList.h"
#include "engine/render/Screen.h"

namespace engine::ui {

namespace {
float g_left = 0, g_bottom = 0, g_right = 0, g_top = 0;
}

Vec2 ScreenSize() { return {static_cast<float>(kReferenceWidth), static_cast<float>(kReferenceHeight)}; }

Rect SafeArea() {
  Rect s = Screen::safeArea();  // reference pixels, y down
  float x0 = std::max(s.x, g_left), x1 = std::min(s.x + s.width, kReferenceWidth - g_right);
  // Flips the axis: at height 1080, an area with y 30 and height 1000 spans 50 to 1050.
  float y0 = std::max(kReferenceHeight - (s.y + s.height), g_bottom);
  float y1 = std::min(kReferenceHeight - s.y, kReferenceHeight - g_top);
  // Insets that meet or cross give zero size, not a negative one.
  return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

void SetSafeAreaInsets(float left, float bottom, float right, float top) {
  // Negative insets count as 0.
  g_left = std::max(0.0f, left);
  g_bottom = std::max(0.0f, bottom);
  g_right = std::max(0.0f, right);
  g_top = std::max(0.0f, top);
}

Vec2 ScreenToUI(Vec2 windowPixel) {
  Vec2 r = Screen::ScreenToReference(windowPixel);
  return {r.x, kReferenceHeight - r.y};
}

}  // namespace engine::ui
