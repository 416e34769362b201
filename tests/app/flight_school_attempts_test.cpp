// The flight school flown as a newcomer flies it: what the panels say, done imprecisely. Every
// combination of a climb (how long the nose-up key is held) and a throttle cut (how long the
// throttle-down key is held at "TIME TO LAND") ends with the great-landing panel.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "support/ScenarioRun.h"

namespace {

std::string Attempt(double climb, double cut) {
  return "window GameOverlayWindow 30\n"
         "window TutorialsWindow 6\n"
         "expect-text WELCOME TO FLIGHT SCHOOL\n"
         "key B\n"
         "wait-real 0.6\n"
         "expect-text OPEN THE THROTTLE\n"
         "key LeftShift 1.5\n"
         "window TutorialsWindow 30\n"
         "expect-text TAKE OFF\n"
         "key UpArrow " + std::to_string(climb) + "\n"
         "window TutorialsWindow 60\n"
         "expect-text TIME TO LAND\n"
         "key LeftControl " + std::to_string(cut) + "\n"
         "window TutorialsWindow 60\n"
         "expect-text STOP THE AIRPLANE\n"
         "key B\n"
         "key LeftControl 1\n"
         "window TutorialsWindow 60\n"
         "expect-text GREAT LANDING!\n"
         "quit\n";
}

TEST(FlightSchool, ANewcomerLandsWhateverTheClimbAndTheThrottleCut) {
  // Climbs from a tap to 4 s (level flight at about 20 to 150 m), cuts from a tap to past idle.
  for (double climb : {0.5, 1.0, 2.0, 4.0})
    for (double cut : {0.25, 0.5, 1.0, 1.5}) {
      testing_support::TempDir data;
      const std::string script = (data.path() / "attempt.txt").string();
      std::ofstream(script) << Attempt(climb, cut);
      const testing_support::ScenarioRun r = testing_support::PlayScript(data, script);
      EXPECT_EQ(r.code, 0) << "climb " << climb << " s, cut " << cut << " s\n" << r.out;
      EXPECT_TRUE(r.Has("expect-text GREAT LANDING!: ok")) << "climb " << climb << " s, cut " << cut << " s";
    }
}

}  // namespace
