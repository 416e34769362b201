#include "foundation/DisplaySettings.h"

#include "engine/platform/KeyValueStore.h"
#include "engine/render/Screen.h"
#include "foundation/LocalStore.h"

namespace Quorvel::DisplaySettings {

bool IsFullscreen() {
  // Before the boot scene makes the store's wrapper (the window opening), straight from the store.
  if (LocalStore::instance) return LocalStore::instance->GetDataBool(StoreKeys::FULLSCREEN, false);
  auto v = engine::ProcessStore().FindInt(StoreKeys::FULLSCREEN);
  return v && *v == 1;
}

void SetFullscreen(bool on) {
  if (LocalStore::instance) LocalStore::instance->SetData(StoreKeys::FULLSCREEN, on);
  else engine::ProcessStore().SetInt(StoreKeys::FULLSCREEN, on ? 1 : 0);
  engine::Screen::SetFullScreen(on);
}

void ToggleFullscreen() { SetFullscreen(!IsFullscreen()); }

}  // namespace Quorvel::DisplaySettings
