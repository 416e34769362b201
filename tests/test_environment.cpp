// Every test binary run registers the engine's and the game's component types once.
#include <gtest/gtest.h>

#include "engine/serial/ComponentTypes.h"

namespace Quorvel {
void RegisterGameComponents();
void RegisterGameLayers();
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

// Layer names are process-wide and some tests rename them: every test starts with the game's own.
class LayerNamesReset : public ::testing::EmptyTestEventListener {
  void OnTestStart(const ::testing::TestInfo&) override { Quorvel::RegisterGameLayers(); }
};
struct InstallListener {
  InstallListener() { ::testing::UnitTest::GetInstance()->listeners().Append(new LayerNamesReset); }
} const kInstallListener;
}  // namespace
