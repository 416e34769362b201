/*
 * Builds a list of candidate folders without duplicates and probes it in order for the marker
 * file. Paths are normalised as text, without touching the disk, so two links to one folder stay
 * separate entries.
 */
#include "engine/platform/AssetFolder.h"

#include <SDL.h>

#include <filesystem>
#include <system_error>

namespace engine {

namespace fs = std::filesystem;

std::vector<std::string> AssetFolderCandidates(const AssetFolderSearch& search) {
  std::vector<std::string> out;
  auto add = [&out](const fs::path& p) {
    // "/opt/app/bin/" with "../share/" becomes "/opt/app/share", so spellings that differ only in
    // dots or a trailing slash are tried once.
    std::string s = p.lexically_normal().string();
    while (s.size() > 1 && s.back() == '/') s.pop_back();
    for (const std::string& seen : out)
      if (seen == s) return;
    out.push_back(s);
  };
  if (!search.programDir.empty())
    for (const std::string& rel : search.besideProgram) add(fs::path(search.programDir) / rel);
  if (!search.dataDir.empty()) add(search.dataDir);
  return out;
}

std::string FindAssetFolder(const AssetFolderSearch& search, std::string& error) {
  std::vector<std::string> tried = AssetFolderCandidates(search);
  std::error_code ec;
  // The error-code form makes an unreadable candidate count as a miss instead of throwing.
  for (const std::string& dir : tried)
    if (fs::is_regular_file(fs::path(dir) / search.marker, ec)) return dir;
  error = "no asset folder found (looked for " + search.marker + " in ";
  for (size_t i = 0; i < tried.size(); ++i) error += (i ? ", " : "") + tried[i];
  if (tried.empty()) error += "no folder";
  error += "); name one with --assets DIR";
  return "";
}

std::string ProgramFolder() {
  char* base = SDL_GetBasePath();
  if (!base) return "";
  std::string out = base;
  SDL_free(base);
  return out;
}

}  // namespace engine
