#pragma once
// The battlefield of one week: runways, height marks, background and clouds, enemies and the
// moving scenery. Set up when a mission starts or continues after a refuel; answers how far the
// airplane is, where to revive, which runway refuels and how high one may fly.

#include <limits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/serial/Field.h"
#include "mission/MissionContext.h"

namespace Quorvel {

class RunwayCtrl;
class SceneController;
class EnemyBaseCtrl;

class StageItemCtrl : public engine::Component, public MissionContextHolder {
 public:
  std::vector<engine::Ref<engine::GameObject>> MovingObjectsTemplates;
  engine::Ref<engine::GameObject> BG;
  engine::Ref<engine::GameObject> Clouds;
  // Ordered by x; each mark's y (+10) caps the stretch before it.
  std::vector<engine::Ref<engine::Transform>> HeightBenchMarks;
  // Ordered by x.
  std::vector<engine::Ref<RunwayCtrl>> Runways;

  void Awake() override;

  // Handed by the mission controller before Init; what stands on the stage reaches the mission
  // through it.
  void SetMissionContext(MissionContext* context) { _context = context; }
  MissionContext* missionContext() const override { return _context; }
  void Init(int mission, bool refuel);
  void Unload() {}
  float GetMaxHeight() const;
  float GetPositionNormalised(float position) const;
  // 0 to 200 along the leg from the reference runway to the next one.
  float GetCurrentMissionPercentage(float position) const;
  // The distance pay: the mission's reward times the share of the leg covered; a landing counts
  // the whole leg, a defeat at most PaidShareLimit(false). Without an argument, as for a defeat.
  int GetEarnedRewardsCount() const;
  int GetEarnedRewardsCount(bool landed) const;
  // Percent of the leg the distance pay counts at most: 100 for a landing, else the near end of
  // the next runway's landing zone.
  float PaidShareLimit(bool landed) const;
  bool IsRunwayFuelStation(int runwayIndex) const;
  const std::vector<engine::Ref<EnemyBaseCtrl>>& GetEnemies() const { return _enemies; }
  engine::Vec3 GetRevivePosition(int runwayIndex) const;

  // The reference runway (the start, or the fuel station of the last refuel), -1 before Init.
  int runwayIndex() const { return _runwayIndex; }
  int mission() const { return _mission; }
  engine::Transform* maxHeightBenchMark() const { return _maxHeightBenchMark.get(); }

  template <class T>
  static void Fields(engine::FieldTable<T>& f) {
    f.Add("MovingObjectsTemplates", &StageItemCtrl::MovingObjectsTemplates)
        .Add("BG", &StageItemCtrl::BG)
        .Add("Clouds", &StageItemCtrl::Clouds)
        .Add("HeightBenchMarks", &StageItemCtrl::HeightBenchMarks)
        .Add("Runways", &StageItemCtrl::Runways);
  }

 private:
  SceneController* Mission() const { return _context ? _context->mission : nullptr; }
  RunwayCtrl* RunwayAt(int index) const;
  void _RefreshMaxHeightBenchMark();
  void _LayoutTakeOffMarks();
  void _InitParallaxLayers(engine::GameObject* group);

  engine::Ref<engine::Transform> _maxHeightBenchMark;
  engine::Ref<engine::Transform> _startPoint, _endPoint;
  int _mission = 0;
  int _runwayIndex = -1;
  std::vector<engine::Ref<EnemyBaseCtrl>> _enemies;
  bool _refreshing = false;
  MissionContext* _context = nullptr;
};

}  // namespace Quorvel
