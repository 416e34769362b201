#pragma once
#include "mission/PlayerAirplaneOps.h"

namespace Quorvel {

// The mission controller's operations on its player airplane (an AirplaneCtrl copied from one of
// its AirplaneItems templates).
class MissionPlayer final : public PlayerAirplaneOps {
 public:
  void AddFields(engine::FieldTable<SceneController>& f) const override;
  void HideTemplateInScene(SceneController& sc) const override;
  void Load(SceneController& sc, int runwayIndex) const override;
  void Destroy(SceneController& sc) const override;
  void PlaceRevived(SceneController& sc, engine::Vec3 position) const override;
  void FillForEndMission(SceneController& sc) const override;
  int RunwayIndex(const SceneController& sc) const override;
  int AirplaneIndex(const SceneController& sc, int airplaneId) const override;
  engine::Transform* PlayerTransform(const SceneController& sc) const override;
  void FollowSlot(SceneController& sc, int slot) const override;
  void ReplaceSlot(SceneController& sc, int slot, int runwayIndex) const override;
};

}  // namespace Quorvel
