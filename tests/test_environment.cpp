// Every test binary run registers the engine's and the game's component types once.
#include <gtest/gtest.h>

#include "engine/serial/Registry.h"

namespace Quorvel {
void RegisterGameComponents();
}

namespace {
class Registrations : public ::testing::Environment {
 public:
  void SetUp() override {
    engine::RegisterEngineComponents();
    Quorvel::RegisterGameComponents();
  }
};
const auto* const kRegistrations = ::testing::AddGlobalTestEnvironment(new Registrations);
}  // namespace
