#include "tutorial/TutorialKeyNames.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "engine/input/Input.h"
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

// "key K", "hold J", "button A", or the keys of an axis side joined by "or".
std::string Spoken(std::string_view phrase, const std::vector<std::string>& names, bool pad) {
  std::string joined;
  for (const std::string& n : names) joined += (joined.empty() ? "" : " or ") + NoBreak(n);
  if (joined.empty()) joined = "-";
  if (phrase.starts_with("key\u00a0")) return (pad ? "button\u00a0" : "key\u00a0") + joined;
  if (phrase.starts_with("hold\u00a0")) return "hold\u00a0" + joined;
  return joined;
}
}  // namespace

std::string WithBoundKeys(const std::string& text) {
  const bool pad = engine::Input::padIsLastDevice();
  std::string out = text;
  for (auto [phrase, action] : kPhrases) {
    std::vector<std::string> names;
    if (pad) {
      // The d-pad trims the stick as the arrows do, so it comes before the stick.
      std::vector<KeyBindings::PadInput> inputs = KeyBindings::PadInputsOf(action);
      std::stable_partition(inputs.begin(), inputs.end(), [](const KeyBindings::PadInput& in) { return !in.axis; });
      for (const KeyBindings::PadInput& in : inputs) names.push_back(KeyBindings::PadInputName(in));
    } else {
      const std::vector<engine::Key> keys = KeyBindings::KeysOf(action);
      if (keys.empty() || keys == KeyBindings::DefaultKeysOf(action)) continue;  // the shipped words stay
      for (engine::Key k : keys) names.push_back(engine::KeyDisplayName(k));
    }
    for (size_t at = out.find(phrase); at != std::string::npos; at = out.find(phrase, at)) {
      const std::string spoken = Spoken(phrase, names, pad);
      out.replace(at, phrase.size(), spoken);
      at += spoken.size();
    }
  }
  return out;
}

}  // namespace Quorvel
