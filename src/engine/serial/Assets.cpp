/*
 * Turns asset paths into files under one root folder and keeps what was loaded from them in a
 * single process-wide cache. Typed assets go through the loader registered for their type, so
 * registration has to come before the first load. Prefabs have their own cache of template trees,
 * and reading one may call LoadPrefab again for those it includes; the loading set and the
 * includedDepth stack follow that recursion to stop cycles and overlong chains. Prefetch fills the
 * same caches early, choosing a loader by file ending.
 */
#include "engine/serial/Assets.h"

#include <algorithm>
#include <vector>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <unordered_map>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/serial/Reader.h"
#include "engine/core/Files.h"

namespace engine::Assets {
namespace {
struct Cache {
  std::string root = "assets";
  std::unordered_map<std::type_index, detail::ErasedLoader> loaders;
  // Keyed by type as well as path, so one file can be cached as several kinds of asset.
  std::map<std::pair<std::type_index, std::string>, std::shared_ptr<void>> assets;
  // Keyed by address, which stays valid because assets holds a reference to the same object.
  std::unordered_map<const void*, std::string> paths;
  std::map<std::string, std::unique_ptr<GameObject>> prefabs;
  // How many prefab files deep each cached template goes (1: it includes no other prefab).
  std::unordered_map<std::string, int> prefabDepths;
  std::set<std::string> loading;
  // For each prefab being read, the deepest prefab it has included so far.
  std::vector<int> includedDepth;
};
// A chain of prefabs that include one another costs stack and, as each template holds a copy of
// the next, memory that grows with the square of its length: the shipped content goes 4 deep.
constexpr int kMaxPrefabDepth = 16;
// Does nothing for a prefab loaded on its own, when no other is being read.
void NoteIncluded(Cache& c, int depth) {
  if (!c.includedDepth.empty()) c.includedDepth.back() = std::max(c.includedDepth.back(), depth);
}
Cache& C() {
  static Cache c;
  return c;
}
}  // namespace

void SetRoot(std::string root) { C().root = std::move(root); }
const std::string& Root() { return C().root; }

std::string Resolve(const std::string& path, std::string& error) {
  // Only the file part is checked and returned: "sprites/ui.json#coin" resolves "sprites/ui.json".
  std::string file = path.substr(0, path.find('#'));
  std::filesystem::path p(file);
  bool bad = file.empty() || p.is_absolute() || file.find('\\') != std::string::npos;
  for (auto& part : p)
    if (part == "..") bad = true;
  if (bad) {
    error = "asset path '" + path + "' is not a plain path inside the asset folder";
    return "";
  }
  return (std::filesystem::path(C().root) / p).string();
}

bool ReadText(const std::string& path, std::string& out, std::string& error) {
  std::string full = Resolve(path, error);
  if (full.empty()) return false;
  return ReadWholeFile(full, out, error);
}

// Looks at the file alone; a part named after '#' is not checked.
bool Exists(const std::string& path) {
  std::string err;
  std::string full = Resolve(path, err);
  return !full.empty() && std::filesystem::exists(full);
}

namespace detail {
void RegisterErased(std::type_index type, ErasedLoader loader) { C().loaders[type] = std::move(loader); }

std::shared_ptr<void> LoadErased(std::type_index type, const std::string& path, std::string& error) {
  Cache& c = C();
  auto key = std::make_pair(type, path);
  if (auto it = c.assets.find(key); it != c.assets.end()) return it->second;
  auto loader = c.loaders.find(type);
  if (loader == c.loaders.end()) {
    error = path + ": no loader for this kind of asset";
    return nullptr;
  }
  std::string err;
  if (Resolve(path, err).empty()) {
    error = err;
    return nullptr;
  }
  std::shared_ptr<void> asset = loader->second(path, err);
  // Failures are not cached, so the next call runs the loader again.
  if (!asset) {
    error = err.empty() ? path + ": cannot be loaded" : err;
    return nullptr;
  }
  c.assets[key] = asset;
  c.paths[asset.get()] = path;
  return asset;
}
}  // namespace detail

std::string PathOf(const void* asset) {
  auto it = C().paths.find(asset);
  return it == C().paths.end() ? std::string() : it->second;
}

GameObject* LoadPrefab(const std::string& path, std::string& error) {
  Cache& c = C();
  if (auto it = c.prefabs.find(path); it != c.prefabs.end()) {
    const int depth = c.prefabDepths[path];
    // The size is the number of prefabs now being read. A template cached at depth 3 fits under 13
    // of them but not under 14, even though it loaded well by itself.
    if (static_cast<int>(c.includedDepth.size()) + depth > kMaxPrefabDepth) {
      error = path + ": prefabs include one another more than " + std::to_string(kMaxPrefabDepth) + " deep";
      return nullptr;
    }
    NoteIncluded(c, depth);
    return it->second.get();
  }
  // Checked before the depth limit, so a cycle is reported as one. A prefab enters the cache only
  // once complete, so the lookup above cannot hide it.
  if (c.loading.count(path)) {
    error = path + ": the prefab contains itself";
    return nullptr;
  }
  if (static_cast<int>(c.includedDepth.size()) >= kMaxPrefabDepth) {
    error = path + ": prefabs include one another more than " + std::to_string(kMaxPrefabDepth) + " deep";
    return nullptr;
  }
  std::string text;
  if (!ReadText(path, text, error)) return nullptr;
  // Entered only after the text was read, so the early returns above leave nothing to undo.
  c.loading.insert(path);
  c.includedDepth.push_back(0);
  Json doc;
  std::unique_ptr<GameObject> root;
  if (ParseJson(text, path, doc, error)) root = ReadPrefab(doc, path, error);
  // A prefab including no other has depth 1; if A includes B and B includes C, they get 3, 2 and
  // 1. The stack and the loading set are unwound before the failure check, so a failed read leaves
  // no trace.
  const int depth = c.includedDepth.back() + 1;
  c.includedDepth.pop_back();
  c.loading.erase(path);
  if (!root) return nullptr;
  // After the pop, the top of the stack is the prefab that includes this one.
  NoteIncluded(c, depth);
  GameObject* raw = root.get();
  c.prefabs[path] = std::move(root);
  c.prefabDepths[path] = depth;
  return raw;
}

bool HasPrefab(const std::string& path) { return C().prefabs.count(path) != 0; }

// Pointers from LoadPrefab dangle after this. Assets still held elsewhere live on, but PathOf no
// longer knows them. The root, loaders and prefetchers stay.
void ClearCache() {
  Cache& c = C();
  c.assets.clear();
  c.paths.clear();
  c.prefabs.clear();
  c.prefabDepths.clear();
}

namespace {
std::vector<std::pair<std::string, std::function<void(const std::string&)>>>& Prefetchers() {
  static std::vector<std::pair<std::string, std::function<void(const std::string&)>>> list;
  return list;
}
bool EndsWith(const std::string& s, const std::string& end) {
  return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
}
}  // namespace

void RegisterPrefetch(const std::string& ending, std::function<void(const std::string& path)> load) {
  // A known ending keeps its place in the list, which matters because Prefetch takes the first
  // match: ".json" registered before ".anim.json" would get both.
  for (auto& [e, fn] : Prefetchers())
    if (e == ending) {
      fn = std::move(load);
      return;
    }
  Prefetchers().emplace_back(ending, std::move(load));
}

void Prefetch(const std::string& path) {
  // Comes before the list, so a loader registered for ".json" never receives prefabs. The error is
  // dropped.
  if (path.rfind("prefabs/", 0) == 0 && EndsWith(path, ".json")) {
    std::string error;
    LoadPrefab(path, error);
    return;
  }
  for (auto& [ending, load] : Prefetchers())
    if (EndsWith(path, ending)) {
      load(path);
      return;
    }
}

}  // namespace engine::Assets
