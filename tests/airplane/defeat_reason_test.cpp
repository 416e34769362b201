// The words of the result window's reason line, from the names the stages and the catalogue use.
#include <gtest/gtest.h>

#include "airplane/DefeatReason.h"

using namespace Quorvel;

TEST(DefeatReason, NamesTheKindOfWhatWasStruck) {
  const struct {
    const char* name;
    const char* kind;
  } cases[] = {
      {"barn_10", "a barn"},
      {"house_3", "a house"},
      {"rock_big_15", "a big rock"},
      {"CHAIN_SHOOT_VEHICLE_1", "a chain shoot vehicle"},
      {"ROCKET_LAUNCHER_9", "a rocket launcher"},
      {"TRAIN_ENGINE", "a train engine"},
      {"ammo_depot(Clone)", "an ammo depot"},
      {"Platform", "the ground"},
      {"", ""},
      {"_12", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(KindOfObject(c.name), c.kind) << c.name;
  EXPECT_EQ(DefeatReasons::CrashedInto("a barn"), "Crashed into a barn.");
  EXPECT_EQ(DefeatReasons::CrashedInto(""), "Crashed.");
}
