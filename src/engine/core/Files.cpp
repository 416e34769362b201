/*
 * Loads a file in binary mode, so line endings arrive unchanged; if opening fails, out keeps its
 * old content.
 */
#include "engine/core/Files.h"

#include <fstream>
#include <sstream>

namespace engine {

bool ReadWholeFile(const std::string& path, std::string& out, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = path + ": cannot be read";
    return false;
  }
  std::ostringstream ss;
  ss << in.rdbuf();
  out = ss.str();
  return true;
}

}  // namespace engine
