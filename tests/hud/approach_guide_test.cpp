// The approach guide's reading of the glide path: the path's height and band before a runway, and
// what the guide says for a height above, in or below the band.
#include <gtest/gtest.h>

#include "hud/overlay/ApproachGuideCtrl.h"
#include "mission/GlidePath.h"

using namespace Quorvel;

TEST(ApproachGuide, ReadsHighOnOrLowAgainstTheGlidePathsBand) {
  // A runway at x = 1000, y = 4, landing zone 50 either side: touch-down 15 inside its near end.
  const GlidePath path = GlidePath::For(1000, 4, 50);
  EXPECT_FLOAT_EQ(path.touchdownX, 965);
  EXPECT_FLOAT_EQ(path.HeightAt(965), 4);
  EXPECT_FLOAT_EQ(path.HeightAt(765), 4 + 200 * GlidePath::kSlope);
  EXPECT_FLOAT_EQ(path.HeightAt(990), 4) << "level over the runway";
  EXPECT_FLOAT_EQ(path.BandAt(965), GlidePath::kBandMin);

  const struct {
    float x, height;
    int deviation;
    const char* text;
  } cases[] = {
      {765, 24, 0, "ON THE GLIDE PATH"},   // on the path, 200 before the touch-down
      {765, 32.1f, 1, "HIGH: NOSE DOWN"},  // above the band (8 units over at 200 out)
      {765, 15.9f, -1, "LOW: NOSE UP"},
      {960, 5.5f, 0, "ON THE GLIDE PATH"},  // close in, the band is at least 2 units
      {960, 7, 1, "HIGH: NOSE DOWN"},
  };
  for (const auto& c : cases) {
    const int d = ApproachGuideCtrl::Deviation(c.height, path.HeightAt(c.x), path.BandAt(c.x));
    EXPECT_EQ(d, c.deviation) << c.x << ", " << c.height;
    EXPECT_STREQ(ApproachGuideCtrl::DeviationText(d), c.text);
    EXPECT_STREQ(ApproachGuideCtrl::Reading(d, true), c.text);
    EXPECT_STREQ(ApproachGuideCtrl::Reading(d, false), "LOWER THE GEAR") << "whatever the height";
  }
}
