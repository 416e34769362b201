#include "airplane/DefeatReason.h"

#include <cctype>
#include <sstream>
#include <vector>

namespace Quorvel {

std::string KindOfObject(const std::string& name) {
  // The stage's ground outline is the one object whose name says nothing of what it is.
  if (name == "Platform" || name == "Ground") return "the ground";
  std::vector<std::string> words;
  std::string word;
  auto flush = [&] {
    if (!word.empty()) words.push_back(word);
    word.clear();
  };
  for (char c : name) {
    if (c == '_' || c == ' ' || c == '(' || c == ')') flush();
    else word += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  flush();
  // Copies and variants carry numbers ("barn_10", "stand_gun_2", "clone"): the kind is the rest.
  std::erase_if(words, [](const std::string& w) {
    return w == "clone" || std::isdigit(static_cast<unsigned char>(w.front()));
  });
  if (words.empty()) return "";
  // The stage names sizes after the thing ("rock_big"); a sentence puts them first.
  if (words.size() > 1 && (words.back() == "big" || words.back() == "small")) {
    words.insert(words.begin(), words.back());
    words.pop_back();
  }
  std::ostringstream out;
  const char first = words.front().front();
  out << (std::string("aeiou").find(first) != std::string::npos ? "an" : "a");
  for (const auto& w : words) out << ' ' << w;
  return out.str();
}

std::string DefeatReasons::CrashedInto(const std::string& kind) {
  return kind.empty() ? CRASHED : "Crashed into " + kind + ".";
}

}  // namespace Quorvel
