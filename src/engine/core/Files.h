#pragma once
#include <string>

namespace engine {

// The whole file as bytes; false with "<path>: cannot be read" when it cannot be opened.
bool ReadWholeFile(const std::string& path, std::string& out, std::string& error);

}  // namespace engine
