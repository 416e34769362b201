/*
 * Moves text to and from SDL's clipboard, or a string in the process while SDL video is not
 * running. The choice is made on each call, so text stored before video starts is not carried
 * over.
 */
#include "engine/platform/Clipboard.h"

#include <SDL.h>

#include "engine/core/Log.h"

namespace engine {

namespace {
std::string& ProcessClipboard() {
  static std::string text;
  return text;
}
bool HasVideo() { return SDL_WasInit(SDL_INIT_VIDEO) != 0; }
}  // namespace

bool SetClipboardText(const std::string& text) {
  if (!HasVideo()) {
    ProcessClipboard() = text;
    return true;
  }
  if (SDL_SetClipboardText(text.c_str()) != 0) {
    Log::Error(std::string("clipboard: the text cannot be copied: ") + SDL_GetError());
    return false;
  }
  return true;
}

std::string GetClipboardText() {
  if (!HasVideo()) return ProcessClipboard();
  char* raw = SDL_GetClipboardText();
  std::string text = raw ? raw : "";
  SDL_free(raw);
  return text;
}

}  // namespace engine
