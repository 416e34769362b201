#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

// 32 named layers shared by objects, physics masks and cameras.
namespace Layers {
constexpr int kCount = 32;
void SetName(int layer, std::string name);
const std::string& Name(int layer);
// -1 when no layer has this name.
int FromName(std::string_view name);
// Mask of the named layers; unknown names are ignored.
uint32_t Mask(std::initializer_list<std::string_view> names);
}  // namespace Layers

}  // namespace engine
