/*
 * Converts between window pixels and the reference picture through the letterbox of the current
 * window size, and counts picture losses.
 */
#include "engine/render/Screen.h"

#include "engine/render/DrawList.h"

namespace engine::Screen {

namespace {
int g_width = kReferenceWidth, g_height = kReferenceHeight;
unsigned long g_losses = 0;
}

int width() { return g_width; }
int height() { return g_height; }

Rect Letterbox(int w, int h) {
  if (w <= 0 || h <= 0) return {0, 0, 0, 0};
  float scale = std::min(static_cast<float>(w) / kReferenceWidth, static_cast<float>(h) / kReferenceHeight);
  float vw = kReferenceWidth * scale, vh = kReferenceHeight * scale;
  // A 1280 x 1024 window gives scale 2/3, so a 1280 x 720 picture starting at y = 152.
  return {(w - vw) * 0.5f, (h - vh) * 0.5f, vw, vh};
}

Rect viewport() { return Letterbox(g_width, g_height); }

Vec2 ScreenToReference(Vec2 s) {
  Rect v = viewport();
  // A window without area has an empty viewport; returning early avoids dividing by zero.
  if (v.width <= 0 || v.height <= 0) return s;
  return {(s.x - v.x) * kReferenceWidth / v.width, (s.y - v.y) * kReferenceHeight / v.height};
}

Vec2 ReferenceToScreen(Vec2 r) {
  Rect v = viewport();
  return {v.x + r.x * v.width / kReferenceWidth, v.y + r.y * v.height / kReferenceHeight};
}

Rect safeArea() { return {0, 0, static_cast<float>(kReferenceWidth), static_cast<float>(kReferenceHeight)}; }

void SetWindowSize(int w, int h) {
  // The SDL backend reports the size on every windowed draw, so counting unchanged sizes would
  // stop RenderModule from ever keeping a picture.
  if (w != g_width || h != g_height) ++g_losses;
  g_width = w;
  g_height = h;
}

void MarkPictureLost() { ++g_losses; }
unsigned long pictureLosses() { return g_losses; }

}  // namespace engine::Screen
