#include "services/AnalyticsController.h"

#include "data/Enums.h"
#include "engine/core/Log.h"
#include "engine/platform/Analytics.h"
#include "foundation/Config.h"
#include "foundation/CoinLedger.h"

namespace Quorvel {

engine::Ref<AnalyticsController> AnalyticsController::instance;

void AnalyticsController::Awake() {
  instance = engine::Ref<AnalyticsController>(this);
  // A coin change reports its event while the controller exists, as every other caller does.
  CoinLedger::track = [](std::string_view e) {
    if (instance) instance->Track(e);
  };
}

void AnalyticsController::OnDestroy() {
  if (instance.get() != this) return;
  instance.reset();
  CoinLedger::track = nullptr;
}

void AnalyticsController::Track(std::string_view eventName) {
  // Logged ahead of the environment check, so development still shows what would be sent.
  engine::Log::Debug(eventName);
  if (__Config::env == Data::ENVIRONMENT::DEVELOPMENT) return;
  // Both services get it (on the desktop: the events file and the log).
  engine::Analytics().LogEvent(eventName, engine::AnalyticsParams::object());
  engine::MobileAnalytics().LogEvent(eventName, engine::AnalyticsParams::object());
}

std::string AnalyticsController::MissionWinEvent(int mission) {
  std::string name(Data::ToString(Data::AnalyticsEventIDs::MISSION_WIN));
  name += '_';
  // The two tutorial parts use negative mission numbers and get readable names. Other numbers are
  // appended as they are, so 7 ends in "_7".
  if (mission == -1) return name + "TUTORIAL_PART_1";
  if (mission == -2) return name + "TUTORIAL_PART_2";
  return name + std::to_string(mission);
}

std::string AnalyticsController::BoosterEquipEvent(int boosterId) {
  return "BOOSTER_EQUIP_" + std::string(Data::ToString(static_cast<Data::BoosterItemIDs>(boosterId)));
}

}  // namespace Quorvel
