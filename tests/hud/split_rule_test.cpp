// When two airplanes share one view and when the screen splits: past 80% of the view's half width
// or half height it splits, back within 50% of both it joins, and between the two it stays as it
// was (no flicker at the border); a lost airplane leaves one view.
#include <gtest/gtest.h>

#include "hud/overlay/SeatHudsCtrl.h"

using Quorvel::SplitRule;

TEST(SplitRule, SplitsPastTheBorderAndJoinsOnlyWellInside) {
  const struct {
    float x, y;
    bool bothFlying, split;
  } steps[] = {
      {5, 0, true, false},    // well inside
      {14, 0, true, false},   // 70% across: still one view
      {17, 0, true, true},    // 85% across: split
      {12, 0, true, true},    // back to 60%: stays split
      {9, 0, true, false},    // 45%: joins
      {0, 4.5f, true, false}, // 45% up
      {0, 8.5f, true, true},  // 85% up: split
      {0, 7, true, true},     // 70%: stays
      {0, 7, false, false},   // one lost: one view
      {20, 20, false, false},
      {-17, 0, true, true},   // behind counts the same as ahead
  };
  SplitRule rule;
  for (const auto& s : steps)
    EXPECT_EQ(rule.Update({s.x, s.y}, 20, 10, s.bothFlying), s.split) << "offset " << s.x << ", " << s.y;
}
