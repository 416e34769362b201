#pragma once
// The screen as the UI sees it: UI space is the 1920 x 1080 reference picture with the origin at
// its bottom-left and y up.
#include "engine/core/Math.h"

namespace engine::ui {

// Width and height of UI space.
Vec2 ScreenSize();
// The part of UI space that no notch, rounded corner or setting takes away: the whole picture
// unless the platform reports less or SetSafeAreaInsets narrows it.
Rect SafeArea();
// A setting that narrows the safe area by these margins (reference pixels) from each edge.
void SetSafeAreaInsets(float left, float bottom, float right, float top);
// Window pixels (origin top-left, y down) to UI space.
Vec2 ScreenToUI(Vec2 windowPixel);

}  // namespace engine::ui
