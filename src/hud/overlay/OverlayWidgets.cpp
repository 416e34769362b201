/*
 * Shows how far along the leg the player's airplane is and which of its parts are destroyed. The
 * roadmap needs Init with a stage before Update moves its slider; markers and slider use the same
 * normalised position, so they agree. The damage picture is driven by events instead: Init
 * subscribes to the airplane's damage and paints once, and each later event repaints.
 */
#include "hud/overlay/OverlayWidgets.h"

#include "airplane/AirplaneCtrl.h"
#include "airplane/AirplaneDamageCtrl.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "foundation/SceneUtils.h"
#include "mission/RunwayCtrl.h"
#include "mission/SceneController.h"
#include "mission/StageItemCtrl.h"

namespace Quorvel {

namespace {
// Null when there is no scene controller or no player, so callers must check the result.
AirplaneCtrl* CurrentAirplane() {
  SceneController* sc = SceneController::instance.get();
  return sc ? sc->player.get() : nullptr;
}
}  // namespace

// ---- roadmap ----

void RoadmapComponentCtrl::Init(StageItemCtrl* stage) {
  // The width is measured once here, so markers keep their places if the strip is resized before
  // the next Init.
  auto* rt = GetComponent<engine::ui::RectTransform>();
  _initialWidth = rt ? rt->rect().width : 0;
  _stage = stage;
  _ClearMarkers();
  if (stage) {
    // Fuel stations first, then the plain runways, so a station's marker never hides under one.
    for (bool fuelStations : {true, false}) {
      const engine::GameObject* marker = fuelStations ? FuelStationIndicator.get() : RunwayIndicator.get();
      if (!marker) continue;
      for (const auto& runway : stage->Runways) {
        if (!runway || runway->isFuelStation != fuelStations) continue;
        const float at = stage->GetPositionNormalised(runway->transform()->position().x);
        _PlaceMarker(*marker, fuelStations ? kFuelStationInstanceName : kRunwayInstanceName, at);
      }
    }
  }
  if (FuelStationIndicator) FuelStationIndicator->SetActive(false);
  if (RunwayIndicator) RunwayIndicator->SetActive(false);
}

engine::GameObject* RoadmapComponentCtrl::_PlaceMarker(const engine::GameObject& marker, const char* name,
                                                       float normalised) {
  engine::GameObject* copy = Utils::CreateInstance(marker, gameObject(), true);
  if (!copy) return nullptr;
  copy->set_name(name);
  if (auto* rt = copy->GetComponent<engine::ui::RectTransform>()) {
    // Only x is changed; the template's height is kept. On a strip 400 wide, a runway at 0.25
    // lands at x = 100.
    rt->set_anchoredPosition({normalised * _initialWidth, rt->anchoredPosition().y});
  }
  _markers.emplace_back(copy);
  return copy;
}

void RoadmapComponentCtrl::_ClearMarkers() {
  for (auto& m : _markers) {
    if (m) {
      // Hidden first, so an old marker cannot show beside its replacement even if destruction is
      // not immediate.
      m->SetActive(false);
      engine::Destroy(m.get());
    }
  }
  _markers.clear();
}

void RoadmapComponentCtrl::Update() {
  AirplaneCtrl* airplane = CurrentAirplane();
  if (!PathSlider || !_stage || !airplane) return;
  PathSlider->set_value(_stage->GetPositionNormalised(airplane->transform()->position().x));
}

// ---- damage picture ----

void DamageVisualComponentCtrl::Init() {
  _image = GetComponent<engine::ui::Image>();
  // The picture's own colour is taken once: a later Init on a red image must not make red the default.
  if (_image && !_colorTaken) {
    _defaultColor = _image->color;
    _defaultSprite = _image->sprite;
    _colorTaken = true;
  }
  // Dropping the earlier listener first keeps repeated Inits from stacking subscriptions.
  _Unsubscribe();
  AirplaneCtrl* airplane = CurrentAirplane();
  if (!airplane) return;
  if (airplane->Damage) {
    _airplane = airplane;
    engine::Ref<DamageVisualComponentCtrl> self(this);
    _listener = airplane->Damage->OnDamageAction.Add([self] {
      if (auto* s = self.get()) s->_OnDamagePart();
    });
  }
  // Paint at once, since the part may already be destroyed or the picture may still show an
  // earlier airplane.
  _OnDamagePart();
}

void DamageVisualComponentCtrl::_OnDamagePart() {
  AirplaneCtrl* airplane = CurrentAirplane();
  if (!airplane || !_image) return;
  // Health of exactly 0 counts as destroyed; an airplane without a Damage component is shown
  // whole.
  const bool destroyed = airplane->Damage && airplane->Damage->GetHealth(static_cast<int>(itemId)) <= 0;
  _image->color = destroyed ? kDestroyedColor : _defaultColor;
  if (destroyedSprite) _image->sprite = destroyed ? destroyedSprite : _defaultSprite;
}

void DamageVisualComponentCtrl::_Unsubscribe() {
  if (_listener) {
    // The listener is removed from the airplane it was added to, which may no longer be the
    // current player.
    if (AirplaneCtrl* a = _airplane.get(); a && a->Damage) a->Damage->OnDamageAction.Remove(_listener);
  }
  _listener = 0;
  _airplane.reset();
}

void DamageVisualComponentCtrl::OnDestroy() { _Unsubscribe(); }

}  // namespace Quorvel
