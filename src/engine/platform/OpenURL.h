#pragma once
// Opens a web address in the system's browser (or store application). Tests and headless runs
// install a handler instead, so nothing leaves the process.
#include <functional>
#include <string>

namespace engine {

// False when the address is empty or the system refuses it (logged).
bool OpenURL(const std::string& url);
// Replaces the system call (nullptr restores it); returns the previous handler.
using OpenURLHandler = std::function<bool(const std::string&)>;
OpenURLHandler SetOpenURLHandler(OpenURLHandler handler);

}  // namespace engine
