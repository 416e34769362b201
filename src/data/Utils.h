#pragma once
// Path lookups into configuration nodes and the text-to-number conversions used by every record
// reader.

#include <algorithm>
#include <array>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "data/Json.h"

namespace Quorvel::Utils {

// An ordered list of keys. Built from a braced list at the call ({"data", "C", "h"}) or from any
// span of keys.
class Path {
 public:
  Path(std::initializer_list<std::string_view> keys) { Assign(keys.begin(), keys.size()); }
  Path(std::span<const std::string_view> keys) { Assign(keys.data(), keys.size()); }
  const std::string_view* begin() const { return _long.empty() ? _short.data() : _long.data(); }
  const std::string_view* end() const { return begin() + _size; }
  std::size_t size() const { return _size; }

 private:
  // Keys are copied: a braced list's storage does not outlive the constructor for certain.
  void Assign(const std::string_view* keys, std::size_t n) {
    _size = n;
    if (n <= _short.size()) {
      std::copy(keys, keys + n, _short.begin());
    } else {
      _long.assign(keys, keys + n);
    }
  }
  std::array<std::string_view, 6> _short{};
  std::vector<std::string_view> _long;
  std::size_t _size = 0;
};

// The node reached by following `path` from `data`, or `def`. `data` may be empty (nullptr).
// A lookup needs `data` to be an object or an array; an array is entered with a decimal index
// as its key. An empty path gives `data` itself.
const Json* GetObject(const Json* data, Path path, const Json* def);
// The conversions below give `def` when the path cannot be followed, and also when the node
// reached is not of the kind asked for (a text where a number is wanted, and so on). JSON null
// counts as absent.
// Numbers are single precision; integers are truncated toward zero (and held to the int range).
bool GetBool(const Json* data, Path path, bool def);
int GetInt(const Json* data, Path path, int def);
float GetFloat(const Json* data, Path path, float def);
std::string GetString(const Json* data, Path path, std::string_view def);
// Same, for a text whose default is none.
std::optional<std::string> GetString(const Json* data, Path path, std::nullopt_t);

inline bool GetBool(const Json& data, Path path, bool def) { return GetBool(&data, path, def); }
inline int GetInt(const Json& data, Path path, int def) { return GetInt(&data, path, def); }
inline float GetFloat(const Json& data, Path path, float def) { return GetFloat(&data, path, def); }
inline std::string GetString(const Json& data, Path path, std::string_view def) {
  return GetString(&data, path, def);
}
inline std::optional<std::string> GetString(const Json& data, Path path, std::nullopt_t none) {
  return GetString(&data, path, none);
}

// A JSON number as the game reads numbers: single precision.
float NumberAsFloat(const Json& node);
// Truncation toward zero of a single-precision number, held to the int range.
int TruncateToInt(float value);

// Whole-number test with invariant rules: optional surrounding white space, an optional sign and
// decimal digits that fit an int. Nothing else is accepted.
bool TryParseInt(std::string_view text, int& out);
// Decimal number with an optional fraction and exponent, same surrounding rules.
bool TryParseFloat(std::string_view text, float& out);

// Conversions that never fail: an unconvertible text writes an error line (prefixed by `where`
// when it is given, e.g. "appconfig.txt:12:9") and gives 0.
int ParseStringToInt(std::string_view str, std::string_view where = {});
float ParseStringToFloat(std::string_view str, std::string_view where = {});

// Every `from` character of `text` replaced by `to`.
std::string Replace(std::string_view text, char from, char to);
// `text` without surrounding white space (spaces, tabs, carriage returns, line feeds).
std::string_view Trim(std::string_view text);

}  // namespace Quorvel::Utils
