#pragma once
// Reading JSON text: one parse for every reader, with a nesting bound and every exception of the
// JSON library turned into an error line.

#include <cstddef>
#include <exception>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace engine {

using Json = nlohmann::ordered_json;

// Deeper JSON is refused before it is parsed, so that nothing that walks a document can run out
// of stack.
inline constexpr std::size_t kMaxJsonDepth = 200;

// Parses JSON text; an error names the file, line and column. Every exception of the JSON
// library becomes an error line, nesting deeper than kMaxJsonDepth is one.
bool ParseJson(const std::string& text, const std::string& file, Json& out, std::string& error);
// Where text nests deeper than `maxDepth` (the offset of the bracket), npos when it does not.
std::size_t JsonDepthLimitOffset(std::string_view text, std::size_t maxDepth);
// The description of a JSON library exception (a Json::exception) without the library's own id
// and place.
std::string JsonReason(const std::exception& e);

}  // namespace engine
