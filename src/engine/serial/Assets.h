#pragma once
#include <functional>
#include <memory>
#include <string>
#include <typeindex>

namespace engine {

class GameObject;

// The read-only asset folder and a cache of what was loaded from it. Paths are relative to the
// folder; a path may select a part of a file after '#' ("sprites/ui.json#coin"). Paths that leave
// the folder are refused.
namespace Assets {
void SetRoot(std::string root);
const std::string& Root();
// Full file path for an asset path, or "" with an error when the path is not a plain relative one.
std::string Resolve(const std::string& path, std::string& error);
bool ReadText(const std::string& path, std::string& out, std::string& error);
bool Exists(const std::string& path);

template <class T>
using Loader = std::function<std::shared_ptr<T>(const std::string& path, std::string& error)>;

namespace detail {
using ErasedLoader = std::function<std::shared_ptr<void>(const std::string&, std::string&)>;
void RegisterErased(std::type_index type, ErasedLoader loader);
std::shared_ptr<void> LoadErased(std::type_index type, const std::string& path, std::string& error);
}  // namespace detail

template <class T>
void RegisterLoader(Loader<T> loader) {
  detail::RegisterErased(typeid(T), [loader](const std::string& p, std::string& e) -> std::shared_ptr<void> {
    return loader(p, e);
  });
}
// Loads (or returns the cached) asset of type T; nullptr and a message naming the file when it cannot.
template <class T>
std::shared_ptr<const T> Load(const std::string& path, std::string& error) {
  return std::static_pointer_cast<const T>(detail::LoadErased(typeid(T), path, error));
}
// Path an asset was loaded from ("" if unknown).
std::string PathOf(const void* asset);

// Prefab files become inactive template trees owned by the cache and never updated.
GameObject* LoadPrefab(const std::string& path, std::string& error);
// True when the prefab is in the cache (and with it every asset it names).
bool HasPrefab(const std::string& path);
// Loads an asset into the cache ahead of its first use, with the loader registered for its file
// ending (RegisterPrefetch), or as a prefab for a .json under prefabs/. Unknown kinds and failures
// are left for the first real use, which reports them where they matter.
void Prefetch(const std::string& path);
void RegisterPrefetch(const std::string& ending, std::function<void(const std::string& path)> load);
// Forgets every cached asset and template (tests; a reload).
void ClearCache();
}  // namespace Assets

}  // namespace engine
