#pragma once
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/serial/Field.h"

namespace Quorvel {

// Reports named events to both analytics services. In a DEVELOPMENT build they are only written to
// the debug log.
class AnalyticsController : public engine::Component {
 public:
  static engine::Ref<AnalyticsController> instance;

  void Awake() override;
  void OnDestroy() override;

  void Track(std::string_view eventName);

  // "MISSION_WIN_" and the mission number, or TUTORIAL_PART_1 / TUTORIAL_PART_2 for -1 / -2.
  static std::string MissionWinEvent(int mission);
  // "BOOSTER_EQUIP_" and the booster's enumerator name.
  static std::string BoosterEquipEvent(int boosterId);

  template <class T>
  static void Fields(engine::FieldTable<T>&) {}
};

}  // namespace Quorvel
