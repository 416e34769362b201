/*
 * Keeps one process-wide table of layer names and turns names into indices and bit masks. Every
 * lookup reads the same function-local array, so a rename takes effect in the next Name, FromName
 * or Mask call.
 */
#include "engine/core/Layers.h"

#include <array>

namespace engine::Layers {
namespace {
std::array<std::string, kCount>& Names() {
  static std::array<std::string, kCount> names = [] {
    std::array<std::string, kCount> n;
    n[0] = "Default";
    n[1] = "TransparentFX";
    n[2] = "Ignore Raycast";
    n[4] = "Water";
    n[5] = "UI";
    return n;
  }();
  return names;
}
}  // namespace

void SetName(int layer, std::string name) {
  if (layer >= 0 && layer < kCount) Names()[static_cast<size_t>(layer)] = std::move(name);
}

const std::string& Name(int layer) {
  static const std::string empty;
  return layer >= 0 && layer < kCount ? Names()[static_cast<size_t>(layer)] : empty;
}

int FromName(std::string_view name) {
  // Unnamed slots hold empty strings, so without this check an empty query would match slot 3.
  if (name.empty()) return -1;
  // When two layers share a name, the lowest index wins.
  for (int i = 0; i < kCount; ++i)
    if (Names()[static_cast<size_t>(i)] == name) return i;
  return -1;
}

uint32_t Mask(std::initializer_list<std::string_view> names) {
  uint32_t m = 0;
  for (auto n : names)
    if (int l = FromName(n); l >= 0) m |= 1u << l;
  return m;
}
}  // namespace engine::Layers
