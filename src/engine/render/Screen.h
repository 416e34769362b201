#pragma once
// The window and the letterboxed reference picture inside it. Screen pixels are window pixels
// (origin top-left, y down); reference pixels are the 1920 x 1080 picture's. Without a window the
// screen is the reference picture itself.
#include "engine/core/Math.h"

namespace engine::Screen {

int width();
int height();
// Where the picture lies inside the window, in screen pixels.
Rect viewport();
Vec2 ScreenToReference(Vec2 screen);
Vec2 ReferenceToScreen(Vec2 reference);
// The largest 16:9 rectangle centred in a window of this size.
Rect Letterbox(int windowWidth, int windowHeight);
// The area of the reference picture that no notch or rounded corner covers (all of it here).
Rect safeArea();
// The window covers the whole display (the current render module's window; false without one).
bool fullScreen();
// Switches the window to the whole display or back; nothing happens without a window.
void SetFullScreen(bool on);
// Set by the window backend whenever the window's size changes.
void SetWindowSize(int width, int height);
// Counts the times the window's picture was lost (shown again, exposed, resized), so that a
// renderer that keeps an unchanged picture knows when to draw it anew.
void MarkPictureLost();
unsigned long pictureLosses();

}  // namespace engine::Screen
