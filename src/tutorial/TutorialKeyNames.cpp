#include "tutorial/TutorialKeyNames.h"

#include <string_view>
#include <vector>

#include "foundation/KeyBindings.h"

namespace Quorvel {

namespace {
// The phrases of the shipped texts (a no-break space inside a key's name) and the action they name.
constexpr std::pair<std::string_view, std::string_view> kPhrases[] = {
    {"key\u00a0B", "Brakes"},           {"key\u00a0M", "Bomb"},          {"key\u00a0G", "Guns"},
    {"hold\u00a0F", "Boost"},           {"Shift or Page\u00a0Up", "ThrottleUp"},
    {"Ctrl or Page\u00a0Down", "ThrottleDown"}, {"Up\u00a0Arrow", "PitchUp"}, {"Down\u00a0Arrow", "PitchDown"},
};

std::string NoBreak(std::string name) {
  std::string out;
  for (char c : name) out += c == ' ' ? std::string("\u00a0") : std::string(1, c);
  return out;
}

// "key K", "hold J", or the keys of an axis side joined by "or".
std::string Spoken(std::string_view phrase, const std::vector<engine::Key>& keys) {
  std::string names;
  for (engine::Key k : keys) names += (names.empty() ? "" : " or ") + NoBreak(engine::KeyDisplayName(k));
  if (names.empty()) names = "-";
  if (phrase.starts_with("key\u00a0")) return "key\u00a0" + names;
  if (phrase.starts_with("hold\u00a0")) return "hold\u00a0" + names;
  return names;
}
}  // namespace

std::string WithBoundKeys(const std::string& text) {
  std::string out = text;
  for (auto [phrase, action] : kPhrases) {
    const std::vector<engine::Key> keys = KeyBindings::KeysOf(action);
    if (keys.empty() || keys == KeyBindings::DefaultKeysOf(action)) continue;
    for (size_t at = out.find(phrase); at != std::string::npos; at = out.find(phrase, at)) {
      const std::string spoken = Spoken(phrase, keys);
      out.replace(at, phrase.size(), spoken);
      at += spoken.size();
    }
  }
  return out;
}

}  // namespace Quorvel
