#pragma once
// The system clipboard (text). Without a video subsystem (a headless run) the text stays in the
// process, so that the game behaves the same and tests can read what was copied.
#include <string>

namespace engine {

// False when the system refuses the text (logged).
bool SetClipboardText(const std::string& text);
std::string GetClipboardText();

}  // namespace engine
