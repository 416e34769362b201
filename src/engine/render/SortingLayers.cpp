#include "engine/render/SortingLayers.h"

#include <algorithm>

namespace engine::SortingLayers {

namespace {
std::vector<std::string>& List() {
  static std::vector<std::string> names{"Default"};
  return names;
}
}  // namespace

void Set(std::vector<std::string> names) {
  if (std::find(names.begin(), names.end(), "Default") == names.end()) names.insert(names.begin(), "Default");
  List() = std::move(names);
}

const std::vector<std::string>& Names() { return List(); }

int IndexOf(std::string_view name) {
  const auto& l = List();
  int fallback = 0;
  for (size_t i = 0; i < l.size(); ++i) {
    if (l[i] == name) return static_cast<int>(i);
    if (l[i] == "Default") fallback = static_cast<int>(i);
  }
  return fallback;
}

bool Exists(std::string_view name) {
  const auto& l = List();
  return std::find(l.begin(), l.end(), name) != l.end();
}

}  // namespace engine::SortingLayers
