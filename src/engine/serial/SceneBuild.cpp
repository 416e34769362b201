// A scene built in steps: the assets it names are loaded first, a share at a time, those a prefab
// names before the prefab (so that loading it finds them cached); then the roots, one at a time.
#include <string>
#include <unordered_set>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/serial/Assets.h"
#include "engine/serial/JsonText.h"
#include "engine/serial/Reader.h"

namespace engine {

namespace {

void CollectAssets(const Json& j, std::vector<std::string>& out) {
  if (j.is_object()) {
    for (const char* key : {"asset", "prefab"}) {
      auto it = j.find(key);
      if (it == j.end() || !it->is_string()) continue;
      std::string path = it->get<std::string>();
      if (size_t hash = path.find('#'); hash != std::string::npos) path.resize(hash);
      out.push_back(std::move(path));
    }
    for (auto& [key, value] : j.items()) CollectAssets(value, out);
  } else if (j.is_array()) {
    for (const auto& v : j) CollectAssets(v, out);
  }
}

bool IsPrefab(const std::string& path) {
  return path.rfind("prefabs/", 0) == 0 && path.size() > 5 && path.compare(path.size() - 5, 5, ".json") == 0;
}

// The asset paths a prefab file names, found in its text without parsing it.
void ScanPrefab(const std::string& text, std::vector<std::string>& out) {
  for (const char* key : {"\"asset\"", "\"prefab\""}) {
    for (size_t at = text.find(key); at != std::string::npos; at = text.find(key, at + 1)) {
      size_t i = at + std::char_traits<char>::length(key);
      while (i < text.size() && (text[i] == ' ' || text[i] == ':')) ++i;
      if (i >= text.size() || text[i] != '"') continue;
      const size_t close = text.find('"', i + 1);
      if (close == std::string::npos) break;
      std::string path = text.substr(i + 1, close - i - 1);
      if (size_t hash = path.find('#'); hash != std::string::npos) path.resize(hash);
      out.push_back(std::move(path));
    }
  }
}

// Each asset once, what a prefab names before the prefab itself. A prefab already in the cache
// brought what it names along: its file is not read again.
std::vector<std::string> LoadingOrder(const std::vector<std::string>& named) {
  std::vector<std::string> ordered;
  std::unordered_set<std::string> seen;
  auto visit = [&](auto&& self, const std::string& path, int depth) -> void {
    if (!seen.insert(path).second) return;
    if (IsPrefab(path) && depth < 8 && !Assets::HasPrefab(path)) {
      std::string text, error;
      std::vector<std::string> inner;
      if (Assets::ReadText(path, text, error)) ScanPrefab(text, inner);
      for (const std::string& n : inner) self(self, n, depth + 1);
    }
    ordered.push_back(path);
  };
  for (const std::string& path : named) visit(visit, path, 0);
  return ordered;
}

class JsonSceneBuild : public SceneBuild {
 public:
  std::vector<std::string> assets;
  SceneObjectsBuilder builder;

  size_t assetCount() const override { return assets.size(); }
  void LoadAsset(size_t index) override {
    if (index < assets.size()) Assets::Prefetch(assets[index]);
  }
  size_t rootCount() const override { return builder.rootCount(); }
  bool BuildNext(std::string& error) override { return builder.Step(error); }
  bool done() const override { return builder.done(); }
  std::vector<std::unique_ptr<GameObject>> TakeRoots() override { return builder.TakeRoots(); }
};

}  // namespace

std::unique_ptr<SceneBuild> BeginSceneBuild(const std::string& text, const std::string& file, std::string& error) {
  Json doc;
  if (!ParseJson(text, file, doc, error)) return nullptr;
  auto build = std::make_unique<JsonSceneBuild>();
  if (!build->builder.Begin(doc, file, error)) return nullptr;
  std::vector<std::string> named;
  CollectAssets(doc, named);
  build->assets = LoadingOrder(named);
  return build;
}

}  // namespace engine
