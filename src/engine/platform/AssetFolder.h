#pragma once
// The read-only asset folder: where the game's shipped files live. Its root is a setting (the
// program's --assets option sets it); everything else names files relative to it.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine::AssetFolder {

void SetRoot(std::filesystem::path root);
const std::filesystem::path& Root();
// The full path of `name` below the root.
std::filesystem::path PathOf(std::string_view name);
// The whole file `name` as text. Nothing when it is missing or cannot be read; `error` then says
// why in a short phrase.
std::optional<std::string> ReadText(std::string_view name, std::string* error = nullptr);

}  // namespace engine::AssetFolder
