/*
 * Checks two ways of getting plain values: lookups that follow a path of keys through a JSON node,
 * and conversions of text to numbers. A lookup that reaches nothing usable gives the caller's
 * default, while a failed conversion gives 0 and logs an error. Tables of cases run both the int
 * and the bool or float form on the same input.
 */
#include "data/Utils.h"

#include <climits>

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "support/LogCapture.h"

namespace Quorvel {
namespace {

// 16777217 is 2^24 + 1, the first whole number single precision cannot hold, and 3e9 lies above
// the int range.
const Json kNode = Json::parse(R"({
  "data": {"C": {"two": 2, "almost": 1.9, "neg": -2.7, "big": 3e9, "fine": 16777217, "tenth": 0.1,
                 "text": "a%b", "nothing": null, "list": [5, {"x": 7}], "flag": 1}}
})");

TEST(UtilsPathLookups, ConvertTheNodeReachedOrGiveTheDefault) {
  struct Case {
    std::vector<std::string_view> path;
    int asInt;
    bool asBool;
  };
  const Case cases[] = {
      {{"data", "C", "two"}, 2, false},         // a flag is true only for 1
      {{"data", "C", "almost"}, 1, true},       // 1.9 truncates to 1
      {{"data", "C", "neg"}, -2, false},        // toward zero
      {{"data", "C", "big"}, INT_MAX, false},   // held to the int range
      {{"data", "C", "fine"}, 16777216, false}, // single precision
      {{"data", "C", "flag"}, 1, true},
      {{"data", "C", "list", "0"}, 5, false},   // arrays take an index key
      {{"data", "C", "list", "1", "x"}, 7, false},
      {{"data", "C", "missing"}, -9, true},     // defaults below
      {{"data", "C", "two", "deeper"}, -9, true},
      {{"data", "C", "list", "2"}, -9, true},
      {{"data", "C", "nothing"}, -9, true},     // null counts as absent
      {{"data", "C", "text"}, -9, true},        // a text is not a number
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(std::vector<std::string>(c.path.begin(), c.path.end())));
    // The span is spelled out because the length of the path varies by case; the braced lists
    // further down have a fixed length.
    const Utils::Path path(std::span<const std::string_view>(c.path.data(), c.path.size()));
    // -9 occurs nowhere in the node, so getting it proves that the default was used.
    EXPECT_EQ(Utils::GetInt(kNode, path, -9), c.asInt);
    EXPECT_EQ(Utils::GetBool(kNode, path, true), c.asBool);
  }
  EXPECT_EQ(Utils::GetFloat(kNode, {"data", "C", "tenth"}, 0), 0.1f);
  EXPECT_EQ(Utils::GetString(kNode, {"data", "C", "text"}, ""), "a%b");
  EXPECT_EQ(Utils::GetString(kNode, {"data", "C", "two"}, "def"), "def");
  // A default of nullopt lets the caller tell an absent text from an empty one.
  EXPECT_FALSE(Utils::GetString(kNode, {"data", "C", "absent"}, std::nullopt).has_value());
}

TEST(UtilsPathLookups, EmptyOrScalarDataGivesTheDefault) {
  const Json number = 4;
  EXPECT_EQ(Utils::GetInt(nullptr, {"a"}, 3), 3);
  // An empty path stops at the node itself, but a bare number is not accepted there: the result is
  // the default 3, not 4.
  EXPECT_EQ(Utils::GetInt(&number, {}, 3), 3);
  EXPECT_EQ(Utils::GetObject(&number, {}, nullptr), nullptr);
  // An empty path on an object is the object itself.
  EXPECT_EQ(Utils::GetObject(&kNode, {}, nullptr), &kNode);
  // Lists are returned too, and comparing addresses shows that the result is the node itself, not
  // a copy.
  EXPECT_EQ(Utils::GetObject(&kNode, {"data", "C", "list"}, nullptr), &kNode["data"]["C"]["list"]);
}

TEST(UtilsConversions, ParseStringToIntAndFloat) {
  struct Case {
    std::string_view text;
    int asInt;
    bool intLogs;
    float asFloat;
    bool floatLogs;
  };
  // Whole texts must match: "1.5" is an error as an int and is not cut to 1, unlike 1.9 in a node.
  // 2147483648 is one above INT_MAX, yet exact as a float.
  const Case cases[] = {
      {"42", 42, false, 42, false},
      {" -7 ", -7, false, -7, false},
      {"+5", 5, false, 5, false},
      {"12a", 0, true, 0, true},
      {"", 0, true, 0, true},
      {"2147483648", 0, true, 2147483648.0f, false},
      {"1.5", 0, true, 1.5f, false},
      {"-2.5e1", 0, true, -25, false},
      {"inf", 0, true, 0, true},
      {"1,5", 0, true, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.text));
    testing_support::LogCapture intLog;
    EXPECT_EQ(Utils::ParseStringToInt(c.text), c.asInt);
    EXPECT_EQ(intLog.errors.size(), c.intLogs ? 1u : 0u);
    // Created after the int count is checked, so errors of the float conversion cannot be counted
    // there.
    testing_support::LogCapture floatLog;
    EXPECT_EQ(Utils::ParseStringToFloat(c.text), c.asFloat);
    EXPECT_EQ(floatLog.errors.size(), c.floatLogs ? 1u : 0u);
  }
}

TEST(UtilsConversions, ErrorNamesThePlaceWhenGiven) {
  testing_support::LogCapture log;
  EXPECT_EQ(Utils::ParseStringToInt("12a", "appconfig.txt:3:9"), 0);
  ASSERT_EQ(log.errors.size(), 1u);
  // rfind with position 0 matches only at the start of the message.
  EXPECT_EQ(log.errors[0].rfind("appconfig.txt:3:9: ", 0), 0u) << log.errors[0];
  EXPECT_NE(log.errors[0].find("\"12a\""), std::string::npos);
}

}  // namespace
}  // namespace Quorvel
