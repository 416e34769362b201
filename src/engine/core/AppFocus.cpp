/*
 * Keeps one process-wide focus flag and sets it before raising the event, so handlers that query
 * it see the new state.
 */
#include "engine/core/AppFocus.h"

namespace engine {

namespace {
bool g_hasFocus = true;
}

Event<bool>& ApplicationFocusChanged() {
  static Event<bool> event;
  return event;
}

bool ApplicationHasFocus() { return g_hasFocus; }

void ReportApplicationFocus(bool hasFocus) {
  g_hasFocus = hasFocus;
  ApplicationFocusChanged().Invoke(hasFocus);
}

}  // namespace engine
