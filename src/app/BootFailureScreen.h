#pragma once
// What a window shows when the game cannot start: what failed (the file and the reason, as logged)
// and a Quit button. It is built in code over whatever the window holds, because the content that
// failed may be the splash itself.

#include <memory>
#include <string>

namespace engine {
class InputModule;
}

namespace app {

class BootFailureScreen {
 public:
  // Builds the screen in the active scene (once).
  void Show(const std::string& reason);
  bool shown() const { return _shown; }
  // The Quit button was pressed, or Escape, Return or Space.
  bool QuitRequested(engine::InputModule& input) const;

 private:
  bool _shown = false;
  std::shared_ptr<bool> _quit;
};

}  // namespace app
