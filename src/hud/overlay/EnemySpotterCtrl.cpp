/*
 * Puts a bouncing mark over each enemy for a short time after it first comes into the camera's
 * view. Each LateUpdate adds newly visible enemies to _spotted with their time, then walks that
 * list and places marks over the recent ones. The mark objects are kept in _marks and reused from
 * the front, with _shown counting those taken this frame; the rest are switched off at the end.
 */
#include "hud/overlay/EnemySpotterCtrl.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderModule.h"
#include "engine/time/Time.h"
#include "engine/ui/RectTransform.h"
#include "foundation/SceneUtils.h"
#include "mission/EnemyBaseCtrl.h"
#include "mission/SceneController.h"

namespace Quorvel {

void EnemySpotterCtrl::LateUpdate() {
  SceneController* sc = SceneController::instance.get();
  engine::OrthographicCamera* camera = sc ? sc->MainCamera.get() : nullptr;
  auto* area = GetComponent<engine::ui::RectTransform>();
  const double now = engine::Time::time();
  _shown = 0;
  // Marks go where the one view shows an enemy: a split screen draws other views, and in versus
  // the guns of the ring are one seat's own and the other's enemies.
  const engine::RenderModule* render = engine::RenderModule::Current();
  const bool oneView = !render || render->splitViews.empty();
  if (camera && area && sc->missionStarted && oneView && !sc->versus()) {
    // Newly in view: remembered once, with the time it came in.
    for (EnemyBaseCtrl* e : EnemyBaseCtrl::All()) {
      if (!e || e->isKilled() || !e->gameObject()->activeInHierarchy()) continue;
      // An entry outlives its mark, so an enemy that leaves the view and comes back is not pointed
      // out a second time.
      const bool known = std::any_of(_spotted.begin(), _spotted.end(), [e](const Spotted& s) { return s.enemy.get() == e; });
      if (known) continue;
      const engine::Vec3 p = e->transform()->position();
      const engine::Vec2 v = camera->WorldToViewportPoint({p.x, p.y});
      if (v.x >= 0 && v.x <= 1 && v.y >= 0 && v.y <= 1) _spotted.push_back({engine::Ref<EnemyBaseCtrl>(e), now});
    }
    // Drops entries whose enemy object is gone, so the loop below can use the pointer without a
    // test.
    std::erase_if(_spotted, [](const Spotted& s) { return !s.enemy; });
    const engine::Vec2 size{area->rect().width, area->rect().height};
    for (const Spotted& s : _spotted) {
      EnemyBaseCtrl* e = s.enemy.get();
      if (now - s.since > markSeconds || e->isKilled() || !MarkTemplate) continue;
      // The pool grows only when more marks are needed at once than ever before.
      if (static_cast<int>(_marks.size()) <= _shown) {
        engine::GameObject* copy = Utils::CreateInstance(*MarkTemplate, gameObject(), true);
        if (!copy) break;
        _marks.push_back(engine::Ref<engine::GameObject>(copy));
      }
      engine::GameObject* mark = _marks[_shown++].get();
      if (!mark) continue;
      if (!mark->activeSelf()) mark->SetActive(true);
      const engine::Vec3 p = e->transform()->position();
      const engine::Vec2 v = camera->WorldToViewportPoint({p.x, p.y + markLift});
      if (auto* rt = mark->GetComponent<engine::ui::RectTransform>()) {
        // With both anchors at the corner (0, 0), the viewport fraction times the area's size is
        // the offset from it: (0.5, 0.5) on an 800 by 600 area gives (400, 300) before the bounce.
        rt->SetAnchors({0, 0}, {0, 0});
        // A short bounce draws the eye.
        const float bob = 10.0f * std::fabs(std::sin(static_cast<float>(now - s.since) * 6.0f));
        rt->set_anchoredPosition({v.x * size.x, v.y * size.y + bob});
      }
    }
  }
  for (size_t i = static_cast<size_t>(_shown); i < _marks.size(); ++i)
    if (engine::GameObject* m = _marks[i].get(); m && m->activeSelf()) m->SetActive(false);
  // Forgetting the list lets the next mission point its enemies out afresh.
  if (!sc || !sc->missionStarted) _spotted.clear();
}

}  // namespace Quorvel
