#include "engine/platform/OpenURL.h"

#include <SDL.h>

#include <utility>

#include "engine/core/Log.h"

namespace engine {

namespace {
OpenURLHandler& Handler() {
  static OpenURLHandler handler;
  return handler;
}
}  // namespace

bool OpenURL(const std::string& url) {
  if (url.empty()) {
    // Links are build settings and may be left empty: nothing to open, and that is no fault.
    Log::Info("OpenURL: no address is set; nothing opens");
    return false;
  }
  if (Handler()) return Handler()(url);
  if (SDL_OpenURL(url.c_str()) != 0) {
    Log::Error("OpenURL: " + url + ": " + SDL_GetError());
    return false;
  }
  return true;
}

OpenURLHandler SetOpenURLHandler(OpenURLHandler handler) { return std::exchange(Handler(), std::move(handler)); }

}  // namespace engine
