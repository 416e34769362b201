/*
 * Runs a mission's stage: scatters scenery over the runways, sets the background and clouds at the
 * starting runway, and turns an airplane's position into progress, pay and a height limit. Init
 * picks the reference runway, and a leg runs from it to the next runway in the list, so Init comes
 * before the progress and pay queries. After a refuelling stop only that reference moves on. A
 * routine started by Init keeps choosing the height mark ahead of the player, which the height
 * limit reads.
 */
#include "mission/StageItemCtrl.h"

#include "mission/EnemyBaseCtrl.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/time/Random.h"
#include "engine/core/Routine.h"
#include "foundation/Config.h"
#include "foundation/Main.h"
#include "foundation/SceneUtils.h"
#include "mission/ParallaxBackgroundCtrl.h"
#include "mission/RunwayCtrl.h"
#include "mission/SceneController.h"
#include "mission/TutorialHooks.h"

namespace Quorvel {

namespace {
constexpr float kRefreshInterval = 0.5f;
constexpr float kParallaxDelay = 0.5f;
constexpr float kIntroTutorialDelay = 3.0f;

// The coroutine keeps its own copies of the arguments across the wait, but the pointers are raw,
// so both objects must still exist when it ends. The action is a plain function pointer, so a
// lambda passed here cannot capture.
engine::Routine AfterDelay(float seconds, StageItemCtrl* stage, engine::GameObject* group,
                           void (*action)(StageItemCtrl*, engine::GameObject*)) {
  co_await engine::WaitSeconds(seconds);
  action(stage, group);
}
}  // namespace

// Gives nullptr for an index outside the list as well as for an empty entry, so callers can ask
// for the runway after the last one.
RunwayCtrl* StageItemCtrl::RunwayAt(int index) const {
  if (index < 0 || index >= static_cast<int>(Runways.size())) return nullptr;
  return Runways[index].get();
}

void StageItemCtrl::Awake() {
  if (BG) BG->SetActive(false);
  if (Clouds) Clouds->SetActive(false);
  if (MovingObjectsTemplates.empty()) return;
  // The scenery over the runways is sprites only: presentation draws.
  auto& random = engine::Random::Presentation();
  for (const auto& runway : Runways) {
    if (!runway) continue;
    const int n = random.Range(1, 6);  // 1 to 5, so 0 to 4 objects
    for (int k = 0; k < n - 1; ++k) {
      // The upper bound is exclusive, so the list's size is a valid limit. An empty entry still
      // uses up its turn, leaving one object fewer.
      const int pick = random.Range(0, static_cast<int>(MovingObjectsTemplates.size()));
      engine::GameObject* tmpl = MovingObjectsTemplates[pick].get();
      if (!tmpl) continue;
      const engine::Vec3 at = runway->transform()->position();
      engine::GameObject* copy = Utils::CreateInstance(*tmpl, gameObject(), true);
      const float dx = random.Range(-15.0f, 15.0f);
      const float dy = random.Range(-2.0f, 2.0f);
      // For a runway at x 100, y 0 the copy lands between x 85 and 115 and between y 23 and 27.
      copy->transform()->set_position({at.x + dx, at.y + 25 + dy, at.z});
    }
  }
}

void StageItemCtrl::Init(int mission, bool refuel) {
  SceneController* sc = Mission();
  if (refuel) {
    // The runway landed on becomes the start of the next leg; the mission number, enemies and
    // scenery stay as the first set-up left them.
    _runwayIndex = sc ? sc->playerRunwayIndex() : _runwayIndex;
    _LayoutTakeOffMarks();
    return;
  }
  _mission = mission;
  const Data::MissionConfig* config = sc ? sc->GetMissionConfig(mission) : nullptr;
  _runwayIndex = config ? config->runwayIndex : 0;
  RunwayCtrl* reference = RunwayAt(_runwayIndex);

  if (__Config::env == Data::ENVIRONMENT::DEVELOPMENT) {
    RunwayCtrl* next = RunwayAt(_runwayIndex + 1);
    if (reference && next) {
      engine::Log::Info("Distance: " +
                        std::to_string(next->transform()->position().x - reference->transform()->position().x));
    }
  }

  auto startLayers = [](StageItemCtrl* self, engine::GameObject* group) { self->_InitParallaxLayers(group); };
  if (BG && reference) {
    const engine::Vec3 r = reference->transform()->position();
    const float drop = engine::Random::Presentation().Range(0.1f, 0.5f);
    BG->transform()->set_position({r.x, r.y - drop, BG->transform()->position().z});
    BG->SetActive(true);
    StartRoutine(AfterDelay(kParallaxDelay, this, BG.get(), startLayers));
  }
  if (Clouds && reference) {
    const engine::Vec3 r = reference->transform()->position();
    Clouds->transform()->set_position({r.x - 24, r.y - 2.53f, Clouds->transform()->position().z});
    Clouds->SetActive(true);
    StartRoutine(AfterDelay(kParallaxDelay, this, Clouds.get(), startLayers));
  }

  // Init can run again on the same stage; the flag keeps a second endless refresh loop from
  // starting beside the first.
  if (!_refreshing) {
    _refreshing = true;
    // The stage is passed as a parameter, not captured: the temporary lambda is gone after this
    // statement, while parameters live on in the coroutine.
    StartRoutine([](StageItemCtrl* self) -> engine::Routine {
      while (true) {
        self->_RefreshMaxHeightBenchMark();
        co_await engine::WaitSeconds(kRefreshInterval);
      }
    }(this));
  }

  // The active ground enemies: set up on a new load; a refuel continuation keeps them as they are.
  _enemies.clear();
  for (EnemyBaseCtrl* e : gameObject()->GetComponentsInChildren<EnemyBaseCtrl>()) {
    _enemies.emplace_back(e);
    if (!refuel) e->Init();
  }

  if (Runways.size() >= 2 && Runways.front() && Runways.back()) {
    _startPoint = engine::Ref<engine::Transform>(Runways.front()->transform());
    _endPoint = engine::Ref<engine::Transform>(Runways.back()->transform());
  }
  // The tutorial's intro panel, three seconds of game time after the set-up of mission -1.
  if (Main::instance) {
    // The mission number is tested when the call fires, so leaving the tutorial within the delay
    // shows no panel.
    Main::instance->Call([sc = engine::Ref<SceneController>(Mission())] {
      TutorialHooks* tutorial = TutorialHooks::Get();
      if (tutorial && sc && sc->currentMission == -1)
        tutorial->ShowIntroTutorial();
    }, kIntroTutorialDelay);
  }
  _LayoutTakeOffMarks();
}

void StageItemCtrl::_InitParallaxLayers(engine::GameObject* group) {
  if (!group) return;
  for (ParallaxBackgroundCtrl* layer : group->GetComponentsInChildren<ParallaxBackgroundCtrl>(true)) layer->Init();
}

// Bends five height marks along the take-off curve, from the first mark past the runway's
// threshold up to the sixth, which stays put as the anchor. It does nothing without a player
// airplane or six usable marks.
void StageItemCtrl::_LayoutTakeOffMarks() {
  SceneController* sc = Mission();
  RunwayCtrl* reference = RunwayAt(_runwayIndex);
  if (!sc || !sc->playerTransform() || !reference) return;
  const engine::Vec3 r = reference->transform()->position();
  // With the runway at x 100 and a range of 20, the threshold is 100 - 12 = 88.
  const float s = r.x - (reference->range - 8);
  int a = 0;
  for (size_t i = 0; i < HeightBenchMarks.size(); ++i) {
    if (HeightBenchMarks[i] && HeightBenchMarks[i]->position().x > s) {
      a = static_cast<int>(i);
      break;
    }
  }
  if (a + 5 >= static_cast<int>(HeightBenchMarks.size())) return;
  for (int k = 0; k <= 5; ++k)
    if (!HeightBenchMarks[a + k]) return;
  const float x0 = HeightBenchMarks[a]->position().x;
  const engine::Vec3 p5 = HeightBenchMarks[a + 5]->position();
  const float base = r.y + 2;
  for (int k = 0; k < 5; ++k) {
    const float t = static_cast<float>(k) / 5.0f;
    engine::Transform* mark = HeightBenchMarks[a + k].get();
    // With the first mark at x 0 and the sixth at 100, the five stand at 0, 15, 30, 45 and 60. The
    // first keeps its x, so repeating the layout for the same runway changes nothing.
    const float x = x0 + (p5.x - x0) * t * 0.75f;
    const float y = base + (p5.y - base) * sc->TakeOffCurve.Evaluate(t);
    mark->set_position({x, y, mark->position().z});
  }
}

// Takes the first mark in list order beyond the airplane, so the marks must be listed by rising x.
// Past the last one, the previous choice stays.
void StageItemCtrl::_RefreshMaxHeightBenchMark() {
  SceneController* sc = Mission();
  engine::Transform* plane = sc ? sc->playerTransform() : nullptr;
  if (!plane || HeightBenchMarks.empty()) return;
  const float x = plane->position().x;
  for (const auto& mark : HeightBenchMarks) {
    if (mark && mark->position().x > x) {
      _maxHeightBenchMark = mark;
      return;
    }
  }
}

// Until a mark has been chosen the limit is infinite, so no height exceeds it.
float StageItemCtrl::GetMaxHeight() const {
  if (!_maxHeightBenchMark) return std::numeric_limits<float>::infinity();
  return _maxHeightBenchMark->position().y + 10;
}

float StageItemCtrl::GetPositionNormalised(float position) const {
  if (!_startPoint || !_endPoint) return 0;
  const float a = _startPoint->position().x, b = _endPoint->position().x;
  if (b == a) return 0;
  return engine::Mathf::Clamp01((position - a) / (b - a));
}

// Progress along the current leg in percent, from 0 to 200. With runways at x 100 and 300, x 200
// gives 50, and x 500 or beyond gives 200.
float StageItemCtrl::GetCurrentMissionPercentage(float position) const {
  RunwayCtrl* reference = RunwayAt(_runwayIndex);
  if (!reference) return 0;
  RunwayCtrl* next = RunwayAt(_runwayIndex + 1);
  const float a = reference->transform()->position().x;
  const float b = next ? next->transform()->position().x : a;
  // Without a later runway there is no leg to measure.
  if (b == a) return 0;
  const float p = (position - a) / (b - a);
  if (p < 0) return 0;
  return std::min(p, 2.0f) * 100.0f;
}

int StageItemCtrl::GetEarnedRewardsCount() const { return GetEarnedRewardsCount(false); }

int StageItemCtrl::GetEarnedRewardsCount(bool landed) const {
  SceneController* sc = Mission();
  engine::Transform* plane = sc ? sc->playerTransform() : nullptr;
  if (!plane) return 0;
  const Data::MissionConfig* config = sc->GetMissionConfig(_mission);
  if (!config || config->rewards.empty()) return 0;
  const float p = landed ? 100.0f : std::min(GetCurrentMissionPercentage(plane->position().x), PaidShareLimit(false));
  // Only the first reward entry counts, and part shares round up: 45 percent of 30 is 13.5, which
  // pays 14.
  return static_cast<int>(std::ceil(p * static_cast<float>(config->rewards.front().count) / 100.0f));
}

float StageItemCtrl::PaidShareLimit(bool landed) const {
  // A landing pays the whole leg wherever in the landing zone the airplane stopped (the share is
  // 100 then, not capped at it). Without one, the leg pays up to the near end of the next runway's
  // landing zone: flying past it, or on until the fuel runs out, earns nothing more, and never as
  // much as the landing.
  if (landed) return 100;
  RunwayCtrl* from = RunwayAt(_runwayIndex);
  RunwayCtrl* next = RunwayAt(_runwayIndex + 1);
  if (!from || !next) return 100;
  const float a = from->transform()->position().x, b = next->transform()->position().x;
  if (b <= a) return 100;
  // With runways at x 100 and 300 and a range of 20, the limit is 180 / 200, or 90 percent. A
  // range longer than the leg gives 0.
  return std::clamp((b - next->range - a) / (b - a) * 100.0f, 0.0f, 100.0f);
}

bool StageItemCtrl::IsRunwayFuelStation(int runwayIndex) const {
  RunwayCtrl* runway = RunwayAt(runwayIndex);
  return runway && runway->isFuelStation;
}

// The point lies 150 before and 30 above the runway after the given one: for a runway at x 1000, y
// 0 it is x 850, y 30. Without a next runway the result is a default vector.
engine::Vec3 StageItemCtrl::GetRevivePosition(int runwayIndex) const {
  RunwayCtrl* next = RunwayAt(runwayIndex + 1);
  if (!next) return {};
  const engine::Vec3 p = next->transform()->position();
  return {p.x - 150, p.y + 30, 0};
}

}  // namespace Quorvel
