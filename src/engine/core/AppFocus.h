#pragma once
// Whether the application has the input focus, and its changes. The input module reports the
// window's focus events here; a phone loses the focus to its share sheet or store prompt and gets
// it back when they close. Tests report changes by hand.
#include "engine/core/Event.h"

namespace engine {

// Raised with the state on every report (main thread).
Event<bool>& ApplicationFocusChanged();
// True until a loss is reported.
bool ApplicationHasFocus();
void ReportApplicationFocus(bool hasFocus);

}  // namespace engine
