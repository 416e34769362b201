/*
 * Reads typed values out of a JSON tree by path and converts table text to numbers. The typed
 * getters share Reach, which follows the path one key at a time through Child, and fall back to
 * the caller's default when the value is absent, null or of another type. The TryParse functions
 * report failure and leave their output untouched, while the ParseStringTo functions wrap them,
 * log the failure and give 0. Nothing here keeps state between calls.
 */
#include "data/Utils.h"

#include <cctype>
#include <charconv>
#include <climits>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

namespace Quorvel::Utils {

namespace {

// One path step: a member name in an object, or a decimal index in an array, so "2" picks the
// third element. A scalar has no children and gives null.
const Json* Child(const Json& node, std::string_view key) {
  if (node.is_object()) {
    // Object keys are few; a scan avoids building a key text for every lookup.
    for (const auto& [k, v] : node.get_ref<const Json::object_t&>()) {
      if (k == key) return &v;
    }
    return nullptr;
  }
  if (node.is_array()) {
    int index = 0;
    // Only digits may form an index; TryParseInt alone would also take signs and surrounding
    // blanks.
    if (key.empty() || key.find_first_not_of("0123456789") != std::string_view::npos) return nullptr;
    if (!TryParseInt(key, index) || index < 0 || static_cast<std::size_t>(index) >= node.size()) {
      return nullptr;
    }
    return &node[static_cast<std::size_t>(index)];
  }
  return nullptr;
}

// The node at the end of the path when it exists and is not null.
const Json* Reach(const Json* data, Path path) {
  // The starting node must be a container, even when the path is empty.
  if (data == nullptr || !(data->is_object() || data->is_array())) return nullptr;
  const Json* node = data;
  for (std::string_view key : path) {
    node = Child(*node, key);
    if (node == nullptr) return nullptr;
  }
  return node->is_null() ? nullptr : node;
}

constexpr bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }

void LogConversionError(std::string_view str, std::string_view kind, std::string_view where) {
  std::string line;
  if (!where.empty()) line.append(where).append(": ");
  line.append("cannot convert \"").append(str).append("\" to ").append(kind).append("; 0 is used");
  engine::Log::Error(line);
}

}  // namespace

const Json* GetObject(const Json* data, Path path, const Json* def) {
  if (data == nullptr || !(data->is_object() || data->is_array())) return def;
  const Json* node = data;
  for (std::string_view key : path) {
    node = Child(*node, key);
    if (node == nullptr) return def;
  }
  // Unlike Reach, this hands back a JSON null as found, and a node of any type.
  return node;
}

float NumberAsFloat(const Json& node) {
  if (node.is_number_integer()) {
    // Unsigned values are read as such because those above the signed 64-bit maximum would not
    // fit. A float holds 24 significant bits, so 16777217 becomes 16777216, also for GetInt.
    return node.is_number_unsigned() ? static_cast<float>(node.get<std::uint64_t>())
                                     : static_cast<float>(node.get<std::int64_t>());
  }
  return static_cast<float>(node.get<double>());
}

int TruncateToInt(float value) {
  // Casting NaN or an out-of-range float to int is undefined, so these cases are settled before
  // the cast.
  if (std::isnan(value)) return 0;
  const float t = std::trunc(value);
  // INT_MAX is not a float; 2^31 is the first float past the range.
  if (t >= 2147483648.0f) return INT_MAX;
  // -2^31 is exact as a float and fits an int, so only values below it are clamped.
  if (t < -2147483648.0f) return INT_MIN;
  return static_cast<int>(t);
}

bool GetBool(const Json* data, Path path, bool def) {
  const Json* node = Reach(data, path);
  if (node == nullptr || !node->is_number()) return def;
  // Flags are numbers: 1 is true, and so is 1.5 after truncation; 0 and 2 are false. A JSON true
  // or false is not a number and yields the default.
  return TruncateToInt(NumberAsFloat(*node)) == 1;
}

int GetInt(const Json* data, Path path, int def) {
  const Json* node = Reach(data, path);
  if (node == nullptr || !node->is_number()) return def;
  return TruncateToInt(NumberAsFloat(*node));
}

float GetFloat(const Json* data, Path path, float def) {
  const Json* node = Reach(data, path);
  if (node == nullptr || !node->is_number()) return def;
  return NumberAsFloat(*node);
}

std::string GetString(const Json* data, Path path, std::string_view def) {
  const Json* node = Reach(data, path);
  if (node == nullptr || !node->is_string()) return std::string(def);
  return node->get<std::string>();
}

// Lets the caller tell a missing text from an empty one.
std::optional<std::string> GetString(const Json* data, Path path, std::nullopt_t) {
  const Json* node = Reach(data, path);
  if (node == nullptr || !node->is_string()) return std::nullopt;
  return node->get<std::string>();
}

// The result is a view into the given text and must not outlive it; text of blanks alone gives an
// empty view.
std::string_view Trim(std::string_view text) {
  std::size_t b = 0;
  std::size_t e = text.size();
  while (b < e && IsSpace(text[b])) ++b;
  while (e > b && IsSpace(text[e - 1])) --e;
  return text.substr(b, e - b);
}

bool TryParseInt(std::string_view text, int& out) {
  std::string_view t = Trim(text);
  if (!t.empty() && t.front() == '+') {
    t.remove_prefix(1);
    // from_chars takes no plus sign, so it was removed above; without this check "+-5" would then
    // pass as -5.
    if (!t.empty() && (t.front() == '-' || t.front() == '+')) return false;
  }
  if (t.empty()) return false;
  int value = 0;
  auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), value);
  // The whole text must be used up, so "12a" fails, as does a number outside the int range.
  if (ec != std::errc() || end != t.data() + t.size()) return false;
  out = value;
  return true;
}

bool TryParseFloat(std::string_view text, float& out) {
  std::string_view t = Trim(text);
  if (!t.empty() && t.front() == '+') t.remove_prefix(1);
  std::string_view digits = t;
  // Looks past the minus so that "-inf" is refused along with "inf".
  if (!digits.empty() && digits.front() == '-') digits.remove_prefix(1);
  // from_chars also reads "inf" and "nan"; the document's numbers are plain decimals.
  if (digits.empty() || !(std::isdigit(static_cast<unsigned char>(digits.front())) || digits.front() == '.')) {
    return false;
  }
  float value = 0;
  auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), value);
  if (ec != std::errc() || end != t.data() + t.size()) return false;
  out = value;
  return true;
}

int ParseStringToInt(std::string_view str, std::string_view where) {
  int value = 0;
  if (TryParseInt(str, value)) return value;
  LogConversionError(str, "an integer", where);
  return 0;
}

float ParseStringToFloat(std::string_view str, std::string_view where) {
  float value = 0;
  if (TryParseFloat(str, value)) return value;
  LogConversionError(str, "a number", where);
  return 0;
}

// Swaps single characters, so the length stays the same. Table cells are split at every comma, so
// descriptions write '#' instead: "Fast# light" becomes "Fast, light".
std::string Replace(std::string_view text, char from, char to) {
  std::string out(text);
  for (char& c : out) {
    if (c == from) c = to;
  }
  return out;
}

}  // namespace Quorvel::Utils
