#include "airplane/OnScreenControls.h"

#include "engine/core/Component.h"

namespace Quorvel {

namespace {
// A Ref, so that a destroyed overlay counts as none.
engine::Ref<engine::Component>& Opened() {
  static engine::Ref<engine::Component> window;
  return window;
}
}  // namespace

OnScreenControls* OnScreenControls::Current() { return dynamic_cast<OnScreenControls*>(Opened().get()); }

void OnScreenControls::Open(engine::Component* window) { Opened() = engine::Ref<engine::Component>(window); }

}  // namespace Quorvel
