// Every JSON reader of the engine turns whatever the library throws, and nesting past the bound,
// into one error line naming the file; nothing aborts and nothing runs out of stack.
#include <gtest/gtest.h>

#include <functional>

#include "EngineFixture.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/input/Replay.h"
#include "engine/serial/Reader.h"

using namespace engine;

namespace {

using ReadFn = std::function<bool(const std::string& text, std::string& error)>;

// ParseJson has to succeed before doc is read, and both steps report through the same error
// string.
bool ReadPrefabText(const std::string& text, std::string& error) {
  Json doc;
  return ParseJson(text, "p.json", doc, error) && ReadPrefab(doc, "p.json", error) != nullptr;
}
// The objects read are dropped on return; only success and the error text matter here.
bool ReadSceneText(const std::string& text, std::string& error) {
  Json doc;
  std::vector<std::unique_ptr<GameObject>> roots;
  return ParseJson(text, "p.json", doc, error) && ReadSceneObjects(doc, "p.json", roots, error);
}
bool ReadInputText(const std::string& text, std::string& error) {
  InputBindings bindings = InputBindings::Defaults();
  return bindings.Parse(text, "p.json", error);
}
bool ReadRecordingText(const std::string& text, std::string& error) {
  InputReplay replay;
  return replay.Parse("{\"input\": 1}\n" + text + "\n", "p.json", error);
}

// Each level opens an object and an array, and the leaf adds one object: Nested(n) is 2n + 1 deep.
std::string Nested(int levels) {
  std::string text;
  for (int i = 0; i < levels; ++i) text += R"({"name": "n", "children": [)";
  text += R"({"name": "leaf"})";
  for (int i = 0; i < levels; ++i) text += "]}";
  return text;
}

class JsonFaults : public enginetest::EngineTest {};

TEST_F(JsonFaults, EveryReaderReportsInsteadOfAborting) {
  struct Case {
    const char* reader;
    ReadFn read;
    std::string text;
    const char* says;
  };
  // Gives a depth of 20001, on which a recursive reader without a bound could run out of stack.
  const std::string deep = Nested(10000);
  // 1e400 is beyond a double, so parsing itself fails, while 1e300 parses and is refused only by
  // the field. 4294967297 is 2^32 + 1, which would wrap to 1 in 32 bits. The 300 brackets exceed
  // the bound of 200.
  const Case cases[] = {
      {"prefab", ReadPrefabText, R"({"name": "A", "transform": {"rotation": 1e400}})", "number overflow"},
      {"prefab", ReadPrefabText, deep, "nesting is deeper than 200 levels"},
      {"prefab", ReadPrefabText, "[[[[", "malformed JSON"},
      // Numbers the field cannot hold: neither wrapped around nor cast past their range.
      {"prefab", ReadPrefabText, R"({"name": "A", "transform": {"rotation": 1e300}})", "number out of range"},
      {"prefab", ReadPrefabText, R"({"name": "A", "components": [{"type": "SpriteRenderer", "sortingOrder": 4294967297}]})",
       "number out of range"},
      {"prefab", ReadPrefabText, R"({"name": "A", "components": [{"type": "SpriteRenderer", "sortingOrder": -1e30}]})",
       "number out of range"},
      {"scene", ReadSceneText, R"({"objects": [{"name": "A", "layer": -1e400}]})", "number overflow"},
      {"scene", ReadSceneText, R"({"objects": [)" + deep + "]}", "nesting is deeper"},
      {"input.json", ReadInputText, R"({"axes": {"Throttle": {"sensitivity": 1e400}}})", "number overflow"},
      {"input.json", ReadInputText, std::string(300, '[') + std::string(300, ']'), "nesting is deeper"},
      {"recording", ReadRecordingText, R"({"dt": 1e400})", "number overflow"},
      {"recording", ReadRecordingText, R"({"dt": 1e30})", "'dt' must be from 0 to 1 second"},
      {"recording", ReadRecordingText, std::string(300, '[') + std::string(300, ']'), "nesting is deeper"},
  };
  for (const Case& c : cases) {
    // Cut to 60 characters because the deep text runs to about 290,000.
    SCOPED_TRACE(std::string(c.reader) + ": " + c.text.substr(0, 60));
    std::string error;
    EXPECT_FALSE(c.read(c.text, error));
    // The error has to begin with the file name, whether the parser or a later reading step
    // failed.
    EXPECT_EQ(error.rfind("p.json:", 0), 0u) << error;
    EXPECT_NE(error.find(c.says), std::string::npos) << error;
  }
}

// Just inside the bound still reads.
TEST_F(JsonFaults, NestingUpToTheBoundReads) {
  std::string error;
  // 99 levels are 199 deep and pass; 100 levels are 201 deep and exceed the bound of 200.
  EXPECT_TRUE(ReadPrefabText(Nested(99), error)) << error;
  EXPECT_FALSE(ReadPrefabText(Nested(100), error));
}

}  // namespace
