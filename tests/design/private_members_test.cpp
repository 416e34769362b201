// Members named with a leading underscore are internals: no header under src/ may leave one in a
// public section (the scanner prints file:line for each).
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <string>

#include "support/TempDir.h"

namespace {

// The /.. steps climb out of the assets directory, so that directory has to exist for the path to
// resolve.
const std::string kScanner = std::string(SKYREND_ASSETS_DIR) + "/../tests/design/public_underscore_members.py";

// A status of -1 means the pipe failed to open or the command did not exit normally; it matches
// neither the 0 nor the 1 the tests expect.
struct ScanResult {
  int status = -1;
  std::string output;
};

ScanResult Scan(const std::string& target) {
  // popen hands over standard output only, so 2>&1 folds Python's own errors into the text shown
  // on a failure.
  const std::string cmd = "python3 '" + kScanner + "' '" + target + "' 2>&1";
  ScanResult result;
  FILE* pipe = popen(cmd.c_str(), "r");
  if (!pipe) return result;
  std::array<char, 512> buffer{};
  while (fgets(buffer.data(), buffer.size(), pipe)) result.output += buffer.data();
  // pclose waits for the command and returns a wait status, from which WEXITSTATUS is valid only
  // after a normal exit.
  const int status = pclose(pipe);
  result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}

TEST(PrivateMembers, NoHeaderLeavesAnUnderscoreMemberPublic) {
  const ScanResult result = Scan(std::string(SKYREND_ASSETS_DIR) + "/../src");
  EXPECT_EQ(result.status, 0) << result.output;
}

// What the scanner must see through: default access of struct and class, access labels, nested
// types, inline bodies, initializers, templates, comments and strings.
TEST(PrivateMembers, ScannerNamesEachPublicUnderscoreMemberWithItsLine) {
  testing_support::TempDir dir;
  dir.Write("Sample.h", R"h(#pragma once
#define SAMPLE_FIELD int _macro;
namespace sample {
struct Plain {
  int _defaultPublic = 0;
  int kept, _second;
};
class Hidden {
  int _defaultPrivate = 0;
 public:
  void Touch() { _defaultPrivate = 1; int _local = 2; (void)_local; }
  std::function<void(int)> _callback;
  int _braced{3};
  void _Step();
  template <class T>
  static T _Make();
  // int _inComment;
  const char* text = "int _inString;";
  struct Nested {
    float _nestedPublic;
  } _nestedValue;
  enum class Kind { _A, _B };
  friend struct HiddenTestAccess;
  Hidden() : _defaultPrivate(4), _private(5) {}
 protected:
  int _protected = 0;
 private:
  struct Inner {
    int _innerPublic;
  };
  int _private = 0;
};
template <class T>
struct Holder {
  T _held;
};
union Bits {
  int _word;
};
}  // namespace sample
)h");
  const ScanResult result = Scan(dir.path().string());
  EXPECT_EQ(result.status, 1);
  const std::string file = (dir / "Sample.h").string();
  for (const char* expected : {":5: `_defaultPublic`", ":6: `_second`", ":12: `_callback`", ":13: `_braced`",
                               ":14: `_Step`", ":16: `_Make`", ":20: `_nestedPublic`", ":21: `_nestedValue`",
                               ":29: `_innerPublic`", ":35: `_held`", ":38: `_word`"})
    EXPECT_NE(result.output.find(file + expected), std::string::npos) << expected << "\n" << result.output;
  // The backticks match a whole reported name; a bare _A could also turn up inside other text.
  for (const char* unexpected : {"_macro", "_defaultPrivate", "_local", "_inComment", "_inString", "`_A`",
                                 "_protected", "`_private`"})
    EXPECT_EQ(result.output.find(unexpected), std::string::npos) << unexpected << "\n" << result.output;
  // Eleven is the length of the expected list, so a finding that neither list names still fails
  // the test.
  EXPECT_NE(result.output.find("11 public member(s)"), std::string::npos) << result.output;
}

}  // namespace
