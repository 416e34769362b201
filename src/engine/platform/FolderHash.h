#pragma once
// A hash of the files of a folder tree: their relative paths and bytes, in path order, so that the
// same files give the same hash on every machine.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

namespace engine {

// `include` gets each file's path relative to `root` (with '/'); only the files it accepts count.
// False with the reason when the folder or a file cannot be read.
bool HashFolder(const std::filesystem::path& root, const std::function<bool(const std::string&)>& include,
                uint64_t& out, std::string& error);

}  // namespace engine
