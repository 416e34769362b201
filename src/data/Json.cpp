#include "data/Json.h"

#include <algorithm>
#include <iterator>

#include <nlohmann/json.hpp>

namespace Quorvel {

namespace {

// Walks the text for the parser and tells the builder how far the parser has read, which is how
// an object or array learns the offset of its opening bracket.
struct CountingIterator {
  using iterator_category = std::forward_iterator_tag;
  using value_type = char;
  using difference_type = std::ptrdiff_t;
  using pointer = const char*;
  using reference = const char&;

  const char* at = nullptr;
  // Shared by all copies of the iterator, so whichever copy the parser advances moves the one
  // position the builder reads.
  const char** readUpTo = nullptr;

  reference operator*() const { return *at; }
  CountingIterator& operator++() {
    ++at;
    *readUpTo = at;
    return *this;
  }
  CountingIterator operator++(int) {
    CountingIterator old = *this;
    // Goes through the prefix form so that the shared position moves as well.
    ++*this;
    return old;
  }
  bool operator==(const CountingIterator& other) const { return at == other.at; }
};

// Deeper documents are refused rather than risking the stack of anything that walks them.
constexpr std::size_t kMaxDepth = 512;

}  // namespace

// Builds the ordered DOM from parser events (as the library's own builder does) and notes where
// each object and array starts.
class JsonPositionBuilder {
 public:
  JsonPositionBuilder(JsonDocument& doc, const char* begin, const char** readUpTo)
      : _doc(doc), _begin(begin), _readUpTo(readUpTo) {}

  // Put returns the address of the stored value, so scalar events let the parser go on; a false
  // from a handler would stop it.
  bool null() { return Put(nullptr) != nullptr; }
  bool boolean(bool v) { return Put(v) != nullptr; }
  bool number_integer(Json::number_integer_t v) { return Put(v) != nullptr; }
  bool number_unsigned(Json::number_unsigned_t v) { return Put(v) != nullptr; }
  bool number_float(Json::number_float_t v, const std::string&) { return Put(v) != nullptr; }
  bool string(Json::string_t& v) { return Put(std::move(v)) != nullptr; }
  bool binary(Json::binary_t& v) { return Put(Json::binary(std::move(v))) != nullptr; }

  bool start_object(std::size_t) { return Open(Json::value_t::object); }
  bool key(Json::string_t& k) {
    Json& object = *_stack.back();
    if (object.contains(k)) _duplicateKeys = true;
    _element = &object[k];
    return true;
  }
  bool end_object() {
    _stack.pop_back();
    return true;
  }
  bool start_array(std::size_t) { return Open(Json::value_t::array); }
  bool end_array() {
    _stack.pop_back();
    return true;
  }

  bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception& ex) {
    // The parser counts the characters read, the offending one included: position 6 means offset
    // 5.
    _errorOffset = position > 0 ? position - 1 : 0;
    std::string what = ex.what();
    // The library's text starts with its own id and place; keep only the description.
    const auto column = what.find("column ");
    const auto colon = column == std::string::npos ? std::string::npos : what.find(": ", column);
    _errorMessage = colon == std::string::npos ? what : what.substr(colon + 2);
    // Errors without a place ("number overflow") still carry the id.
    if (_errorMessage.rfind("[json.exception.", 0) == 0)
      if (const auto close = _errorMessage.find("] "); close != std::string::npos)
        _errorMessage = _errorMessage.substr(close + 2);
    return false;
  }

  // An object that grows moves its members, and a member that is an object or a list is copied
  // (its key is const), so storage noted while reading no longer names it. Every container opens
  // in the text in the order a walk of the finished tree meets it, so the walk names them again.
  // With a key given twice the later value replaced the earlier one and the orders differ: then
  // only what was noted (and not moved since) keeps its place.
  void NameFinishedContainers() {
    if (_duplicateKeys) return;
    _doc._offsets.clear();
    std::size_t next = 0;
    auto walk = [&](auto&& self, const Json& node) -> void {
      if (!node.is_object() && !node.is_array()) return;
      const void* storage = node.is_object() ? static_cast<const void*>(node.get_ptr<const Json::object_t*>())
                                             : static_cast<const void*>(node.get_ptr<const Json::array_t*>());
      if (next < _openOrder.size()) _doc._offsets[storage] = _openOrder[next++];
      if (node.is_object()) {
        for (const auto& [key, value] : node.get_ref<const Json::object_t&>()) self(self, value);
      } else {
        for (const Json& value : node) self(self, value);
      }
    };
    walk(walk, *_doc._root);
  }

  bool TooDeep() const { return _tooDeep; }
  std::size_t errorOffset() const { return _errorOffset; }
  const std::string& errorMessage() const { return _errorMessage; }

 private:
  // Stores a value in one of three places: the root when nothing is open, the end of the innermost
  // open array, or the slot the last key event chose. The returned address lets Open descend into
  // a new container.
  template <class V>
  Json* Put(V&& value) {
    if (_stack.empty()) {
      *_doc._root = Json(std::forward<V>(value));
      return _doc._root.get();
    }
    Json& top = *_stack.back();
    if (top.is_array()) {
      auto& arr = top.get_ref<Json::array_t&>();
      arr.emplace_back(std::forward<V>(value));
      return &arr.back();
    }
    *_element = Json(std::forward<V>(value));
    return _element;
  }

  bool Open(Json::value_t type) {
    if (_stack.size() >= kMaxDepth) {
      _tooDeep = true;
      _errorOffset = static_cast<std::size_t>(*_readUpTo - _begin);
      _errorMessage = "nesting is deeper than " + std::to_string(kMaxDepth) + " levels";
      return false;
    }
    Json* node = Put(Json(type));
    const void* storage = type == Json::value_t::object
                              ? static_cast<const void*>(node->get_ptr<Json::object_t*>())
                              : static_cast<const void*>(node->get_ptr<Json::array_t*>());
    // The bracket itself is the last character read.
    const std::size_t offset = static_cast<std::size_t>(*_readUpTo - _begin) - 1;
    _doc._offsets[storage] = offset;
    _openOrder.push_back(offset);
    _stack.push_back(node);
    return true;
  }

  JsonDocument& _doc;
  const char* _begin;
  const char** _readUpTo;
  std::vector<Json*> _stack;
  Json* _element = nullptr;
  bool _tooDeep = false;
  bool _duplicateKeys = false;
  std::vector<std::size_t> _openOrder;  // offset of each '{' and '[' in the order they open
  std::size_t _errorOffset = 0;
  std::string _errorMessage;
};

// The root exists from the start, as a null value, because root() and Put dereference it
// unchecked.
JsonDocument::JsonDocument() : _root(std::make_unique<Json>()) {}

// Defined here because destroying _root needs the complete Json type, which the header only
// declares.
JsonDocument::~JsonDocument() = default;

std::unique_ptr<JsonDocument> JsonDocument::Parse(std::string_view text, std::string fileName,
                                                  std::string* error) {
  auto doc = std::make_unique<JsonDocument>();
  doc->_fileName = std::move(fileName);
  doc->_lineStarts.push_back(0);
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\n') doc->_lineStarts.push_back(i + 1);
  }

  const char* begin = text.data();
  const char* readUpTo = begin;
  JsonPositionBuilder builder(*doc, begin, &readUpTo);
  CountingIterator first{begin, &readUpTo};
  CountingIterator last{begin + text.size(), &readUpTo};
  const bool ok = Json::sax_parse(first, last, &builder);
  if (!ok) {
    if (error) {
      auto [line, column] = doc->LineColumn(builder.errorOffset());
      *error = doc->_fileName + ":" + std::to_string(line) + ":" + std::to_string(column) + ": " +
               builder.errorMessage();
    }
    return nullptr;
  }
  builder.NameFinishedContainers();
  return doc;
}

std::pair<std::size_t, std::size_t> JsonDocument::LineColumn(std::size_t offset) const {
  auto it = std::upper_bound(_lineStarts.begin(), _lineStarts.end(), offset);
  const std::size_t line = static_cast<std::size_t>(it - _lineStarts.begin());
  return {line, offset - _lineStarts[line - 1] + 1};
}

std::string JsonDocument::Where(const Json& node) const {
  const void* storage = nullptr;
  if (node.is_object()) storage = node.get_ptr<const Json::object_t*>();
  if (node.is_array()) storage = node.get_ptr<const Json::array_t*>();
  auto it = storage ? _offsets.find(storage) : _offsets.end();
  if (it == _offsets.end()) return _fileName;
  auto [line, column] = LineColumn(it->second);
  return _fileName + ":" + std::to_string(line) + ":" + std::to_string(column);
}

std::string ReadContext::Where(const Json& node) const {
  return _document ? _document->Where(node) : std::string();
}

bool ReadContext::Fail(const Json& node, std::string_view message) {
  // Later faults still return false but leave the first message in place, so callers can pass the
  // failure up freely.
  if (!_fault) {
    std::string where = Where(node);
    _fault = where.empty() ? std::string(message) : where + ": " + std::string(message);
  }
  return false;
}

const std::string& ReadContext::fault() const {
  // Gives the returned reference something lasting to refer to when no fault is recorded.
  static const std::string none;
  return _fault ? *_fault : none;
}

}  // namespace Quorvel
