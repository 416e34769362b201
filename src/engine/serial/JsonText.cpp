#include "engine/serial/JsonText.h"

#include <nlohmann/json.hpp>

namespace engine {

namespace {

// 1-based line and column of a byte offset.
std::string LineColumn(std::string_view text, size_t byte) {
  size_t line = 1, column = 1;
  for (size_t i = 0; i < byte && i < text.size(); ++i) {
    if (text[i] == '\n') {
      ++line;
      column = 1;
    } else {
      ++column;
    }
  }
  return std::to_string(line) + ":" + std::to_string(column);
}

}  // namespace

std::string JsonReason(const std::exception& e) {
  // The library's text starts with its own id ("[json.exception.type_error.302] ") and, for a
  // syntax error, its own place; keep only the description.
  std::string what = e.what();
  if (auto p = what.find("] "); p != std::string::npos && what.front() == '[') what = what.substr(p + 2);
  if (what.rfind("parse error at line", 0) == 0)
    if (auto p = what.find(": "); p != std::string::npos) what = what.substr(p + 2);
  return what;
}

size_t JsonDepthLimitOffset(std::string_view text, size_t maxDepth) {
  size_t depth = 0;
  bool inString = false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      if (c == '\\') ++i;
      else if (c == '"') inString = false;
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      if (++depth > maxDepth) return i;
    } else if ((c == ']' || c == '}') && depth > 0) {
      --depth;
    }
  }
  return std::string_view::npos;
}

bool ParseJson(const std::string& text, const std::string& file, Json& out, std::string& error) {
  if (const size_t deep = JsonDepthLimitOffset(text, kMaxJsonDepth); deep != std::string_view::npos) {
    error = file + ":" + LineColumn(text, deep) + ": nesting is deeper than " + std::to_string(kMaxJsonDepth) +
            " levels";
    return false;
  }
  try {
    out = Json::parse(text);
    return true;
  } catch (const Json::parse_error& e) {
    error = file + ":" + LineColumn(text, e.byte > 0 ? e.byte - 1 : 0) + ": malformed JSON (" + JsonReason(e) + ")";
  } catch (const Json::exception& e) {
    // A number out of range ("1e400") and the like: the library knows no place for these.
    error = file + ": malformed JSON (" + JsonReason(e) + ")";
  }
  return false;
}

}  // namespace engine
