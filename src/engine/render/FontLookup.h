#pragma once
// Finds a font file: first the files a font package installs, then fontconfig, for the same
// family, so that the text keeps the metrics the interface was laid out with.
#include <string>
#include <vector>

namespace engine::Fonts {

struct FontQuery {
  std::vector<std::string> files;  // tried in order
  std::string family;              // then fontconfig, for this family only
  bool bold = false;
};

// The DejaVu Sans query (the default regular or bold font).
FontQuery DefaultFontQuery(bool bold);
// The file found, or "" with an error naming every file and the fontconfig pattern tried.
std::string FindFontFile(const FontQuery& query, std::string& error);

}  // namespace engine::Fonts
