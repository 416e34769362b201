#pragma once
// The JSON reader of the configuration document: key order is kept, and every object and array
// remembers where it started in the text so that a fault can be reported by line and column.

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace Quorvel {

using Json = nlohmann::ordered_json;

class JsonDocument {
 public:
  JsonDocument();
  ~JsonDocument();
  // Parses `text`; `fileName` is only used in messages. On a syntax error returns nothing and sets
  // `error` to "file:line:column: what is wrong".
  static std::unique_ptr<JsonDocument> Parse(std::string_view text, std::string fileName,
                                             std::string* error);

  const Json& root() const { return *_root; }
  const std::string& fileName() const { return _fileName; }

  // "file:line:column" of the object or array `node` (a node of this document); for any other
  // node just "file".
  std::string Where(const Json& node) const;
  // 1-based line and column of a byte offset into the parsed text.
  std::pair<std::size_t, std::size_t> LineColumn(std::size_t offset) const;

 private:
  friend class JsonPositionBuilder;
  std::unique_ptr<Json> _root;  // held apart so that this header needs no more than the JSON declarations
  std::string _fileName;
  std::vector<std::size_t> _lineStarts;  // byte offset where each line begins
  std::unordered_map<const void*, std::size_t> _offsets;  // container storage -> offset of '{' or '['
};

// Carried through the record readers while a document is populated: knows the document (for the
// place of a fault) and keeps the first fault that stops the load.
class ReadContext {
 public:
  ReadContext() = default;
  explicit ReadContext(const JsonDocument* document) : _document(document) {}

  // "file:line:column" of `node`, or an empty text when no document is known.
  std::string Where(const Json& node) const;
  // Records a fault at `node` (the first one wins) and returns false for the caller to pass on.
  bool Fail(const Json& node, std::string_view message);
  bool failed() const { return _fault.has_value(); }
  // The fault as one line: "file:line:column: message".
  const std::string& fault() const;

 private:
  const JsonDocument* _document = nullptr;
  std::optional<std::string> _fault;
};

}  // namespace Quorvel
