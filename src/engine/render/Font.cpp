/*
 * Finds, opens and measures fonts through SDL_ttf, with one shared state behind all the functions.
 * Path settles which file serves each weight, Get opens it at a pixel size and caches the handle,
 * and Measure works on what Get returns. The cache owns the handles, so callers must not close
 * them or keep them past SetPaths or CloseAll.
 */
#include "engine/render/Font.h"

#include <SDL_ttf.h>

#include <cmath>
#include <cstdlib>
#include <map>
#include <set>
#include <string>

#include "engine/core/Log.h"
#include "engine/render/FontLookup.h"

namespace engine::Fonts {

namespace {
struct State {
  // "" is the default font, looked up once on first use.
  std::string regular, bold;
  bool lookedUp[2] = {false, false};
  std::map<std::pair<std::string, int>, TTF_Font*> open;
  std::set<std::string> reported;
  bool ttfReady = false;
};
State& S() {
  static State s;
  return s;
}
}  // namespace

void SetPaths(std::string regular, std::string bold) {
  CloseAll();
  S().regular = std::move(regular);
  S().bold = std::move(bold);
  // A given path counts as already looked up and is used as it is. An empty one makes the next
  // Path call search for the default.
  S().lookedUp[0] = !S().regular.empty();
  S().lookedUp[1] = !S().bold.empty();
}

const std::string& Path(bool bold) {
  State& s = S();
  std::string& path = bold ? s.bold : s.regular;
  if (!s.lookedUp[bold]) {
    // Set before the search, so a failed lookup isn't repeated or logged again.
    s.lookedUp[bold] = true;
    std::string error;
    path = FindFontFile(DefaultFontQuery(bold), error);
    if (path.empty()) Log::Error("text: " + error);
  }
  return path;
}

TTF_Font* Get(bool bold, int pixelSize) {
  State& s = S();
  pixelSize = std::max(1, pixelSize);
  const std::string& path = Path(bold);
  if (path.empty()) return nullptr;  // reported by the lookup
  auto key = std::make_pair(path, pixelSize);
  if (auto it = s.open.find(key); it != s.open.end()) return it->second;
  if (!s.ttfReady) {
    if (!TTF_WasInit()) {
      if (TTF_Init() != 0) {
        if (s.reported.insert("<ttf>").second) Log::Error(std::string("text: SDL_ttf does not start: ") + TTF_GetError());
        return nullptr;
      }
      // Fonts opened here are closed at exit, before SDL_ttf goes.
      std::atexit([] {
        // The state was constructed before this handler was registered, so the handler runs before
        // the state is destroyed.
        CloseAll();
        if (TTF_WasInit()) TTF_Quit();
      });
    }
    s.ttfReady = true;
  }
  TTF_Font* f = TTF_OpenFont(path.c_str(), pixelSize);
  if (!f) {
    if (s.reported.insert(path).second) Log::Error(path + ": cannot open the font (" + TTF_GetError() + ")");
    return nullptr;
  }
  s.open[key] = f;
  return f;
}

Vec2 Measure(std::string_view text, float size, bool bold, float wrapWidth) {
  TTF_Font* f = Get(bold, static_cast<int>(std::lround(size)));
  if (!f || text.empty()) return {};
  // SDL_ttf needs a terminating zero, which a string_view doesn't promise.
  std::string t(text);
  if (wrapWidth > 0 || t.find('\n') != std::string::npos) {  // 0 breaks at newlines only
    // TTF_SizeUTF8 measures a single line, so wrapped text is rendered once just to read the
    // surface's size.
    SDL_Surface* s = TTF_RenderUTF8_Blended_Wrapped(f, t.c_str(), SDL_Color{255, 255, 255, 255},
                                                    static_cast<Uint32>(std::max(0.0f, wrapWidth)));
    if (!s) return {};
    Vec2 out{static_cast<float>(s->w), static_cast<float>(s->h)};
    SDL_FreeSurface(s);
    return out;
  }
  int w = 0, h = 0;
  if (TTF_SizeUTF8(f, t.c_str(), &w, &h) != 0) return {};
  return {static_cast<float>(w), static_cast<float>(h)};
}

void CloseAll() {
  State& s = S();
  // Once SDL_ttf has shut down, its fonts can't be closed any more, so the handles are only
  // forgotten.
  if (TTF_WasInit())
    for (auto& [k, f] : s.open) TTF_CloseFont(f);
  s.open.clear();
  s.ttfReady = false;
}

}  // namespace engine::Fonts
