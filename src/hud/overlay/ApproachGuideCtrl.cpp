#include "hud/overlay/ApproachGuideCtrl.h"

#include <algorithm>
#include <cmath>

#include "airplane/AirplaneCharacteristicsCtrl.h"
#include "airplane/AirplaneCtrl.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "mission/GlidePath.h"
#include "mission/RunwayCtrl.h"
#include "mission/SceneController.h"
#include "mission/StageItemCtrl.h"

namespace Quorvel {

namespace {
// How far inside the screen's edge the pinned marker stays, and how far below the top row of
// instruments (reference pixels).
constexpr float kEdgeMargin = 12;
constexpr float kTopRow = 300;
constexpr float kBottomRow = 330;
// The marker floats this far above the runway's strip (world units).
constexpr float kMarkerLift = 3;

void Show(engine::GameObject* g, bool shown) {
  if (g && g->activeSelf() != shown) g->SetActive(shown);
}
std::string Kilometres(float units) {
  const float km = std::max(0.0f, units) / 1000;
  return engine::ui::FormatFixed(km, km < 10 ? 1 : 0) + " KM";
}
}  // namespace

int ApproachGuideCtrl::Deviation(float height, float pathHeight, float band) {
  if (height > pathHeight + band) return 1;
  if (height < pathHeight - band) return -1;
  return 0;
}

const char* ApproachGuideCtrl::DeviationText(int deviation) {
  return deviation > 0 ? "HIGH: NOSE DOWN" : deviation < 0 ? "LOW: NOSE UP" : "ON THE GLIDE PATH";
}

const char* ApproachGuideCtrl::Reading(int deviation, bool gearDown) {
  return gearDown ? DeviationText(deviation) : "LOWER THE GEAR";
}

void ApproachGuideCtrl::_Hide() {
  if (Marker) Show(Marker->gameObject(), false);
  Show(Guide.get(), false);
  Show(StallWarning.get(), false);
}

void ApproachGuideCtrl::LateUpdate() {
  SceneController* sc = SceneController::instance.get();
  AirplaneCtrl* airplane = sc ? sc->player.get() : nullptr;
  StageItemCtrl* stage = sc ? sc->stage.get() : nullptr;
  engine::OrthographicCamera* camera = sc ? sc->MainCamera.get() : nullptr;
  auto* area = GetComponent<engine::ui::RectTransform>();
  if (!sc || !sc->missionStarted || !airplane || !stage || !camera || !area || airplane->isFailed ||
      airplane->IsLanded()) {
    _Hide();
    return;
  }
  const int next = airplane->GetInitialRunwaIndex() + 1;
  // A versus ring has no leg to fly to its end: no runway to find or glide down to.
  RunwayCtrl* runway = !sc->versus() && next < static_cast<int>(stage->Runways.size()) ? stage->Runways[next].get() : nullptr;
  const engine::Vec3 plane = airplane->transform()->position();

  // The runway marker, over where to touch down or pinned to the edge toward it; gone once the
  // airplane is over the landing zone or past it (there is no turning back).
  if (Marker && runway && plane.x < runway->transform()->position().x - runway->range) {
    const engine::Vec3 r = runway->transform()->position();
    const float touchdownX = GlidePath::For(r.x, r.y, runway->range).touchdownX;
    const engine::Vec2 size{area->rect().width, area->rect().height};
    const engine::Vec2 v = camera->WorldToViewportPoint({touchdownX, r.y + kMarkerLift});
    engine::Vec2 at{v.x * size.x, v.y * size.y};
    const engine::Vec2 half{Marker->sizeDelta().x / 2 + kEdgeMargin, Marker->sizeDelta().y / 2 + kEdgeMargin};
    const engine::Vec2 inside{engine::Mathf::Clamp(at.x, half.x, size.x - half.x),
                              engine::Mathf::Clamp(at.y, std::max(half.y, kBottomRow), size.y - std::max(half.y, kTopRow))};
    const bool pinned = inside.x != at.x || inside.y != at.y;
    Show(Marker->gameObject(), true);
    Marker->SetAnchors({0, 0}, {0, 0});
    Marker->set_anchoredPosition(inside);
    if (MarkerArrow) {
      // Down onto the runway when over it; toward it from the edge.
      const engine::Vec2 d = pinned ? at - inside : engine::Vec2{0, -1};
      MarkerArrow->transform()->set_localRotation(std::atan2(d.y, d.x) * 180.0f / 3.14159265f);
    }
    if (DistanceText) DistanceText->set_text("RUNWAY " + Kilometres(r.x - runway->range - plane.x));
  } else if (Marker) {
    Show(Marker->gameObject(), false);
  }

  // The approach guide: the band around the glide path and the airplane on it.
  bool guide = false;
  if (runway && !airplane->IsGrounded()) {
    const engine::Vec3 r = runway->transform()->position();
    const GlidePath path = GlidePath::For(r.x, r.y, runway->range);
    const float toGo = path.touchdownX - plane.x;
    guide = toGo < guideDistance && plane.x < r.x + runway->range;
    if (guide) {
      const float pathY = path.HeightAt(plane.x), band = path.BandAt(plane.x);
      const int deviation = Deviation(plane.y, pathY, band);
      if (GuideText) GuideText->set_text(Reading(deviation, airplane->IsLandingGearActivated()));
      if (GuideBand && GuidePlane) {
        engine::Transform* up = GuideBand->transform()->parent();
        auto* scale = up ? up->GetComponent<engine::ui::RectTransform>() : nullptr;
        const float half = scale ? scale->rect().height / 2 : 150;
        const float perUnit = half / guideScale;
        GuideBand->set_sizeDelta({GuideBand->sizeDelta().x, std::min(2 * half, 2 * band * perUnit)});
        GuidePlane->set_anchoredPosition({GuidePlane->anchoredPosition().x,
                                          engine::Mathf::Clamp((plane.y - pathY) * perUnit, -half, half)});
      }
    }
  }
  Show(Guide.get(), guide);

  // The stall warning: slow in the air, well above the ground, and not on the approach, where slow is
  // what the landing wants and the guide already says when to lift the nose.
  const float share = airplane->Characteristics ? airplane->Characteristics->GetNormalisedMPH() : 1.0f;
  const bool stalling = airplane->isTookOff && !airplane->IsGrounded() && !guide && share < stallShare &&
                        airplane->HeightAboveGround() > 30;
  Show(StallWarning.get(), stalling);
}

}  // namespace Quorvel
