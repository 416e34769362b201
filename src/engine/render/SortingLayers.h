#pragma once
// Named sorting layers in drawing order; "Default" is always one of them.
#include <string>
#include <string_view>
#include <vector>

namespace engine::SortingLayers {

// Replaces the list ("Default" is added at the front when missing).
void Set(std::vector<std::string> names);
const std::vector<std::string>& Names();
// Position of a layer; an unknown name draws as "Default".
int IndexOf(std::string_view name);
bool Exists(std::string_view name);

}  // namespace engine::SortingLayers
