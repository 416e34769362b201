#pragma once
// Small pieces of the game overlay: the roadmap of the leg and one part of the damage picture.
#include <memory>
#include <string>
#include <vector>

#include "data/Enums.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/render/Texture.h"
#include "engine/serial/Field.h"
#include "progression/UpgradesController.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class Image;
class Slider;
}  // namespace engine::ui

namespace Quorvel {

class AirplaneCtrl;
class StageItemCtrl;

// The leg drawn as a strip: a marker for every runway (fuel stations marked apart) and a slider
// whose value is where the airplane is between the stage's start and end.
class RoadmapComponentCtrl : public engine::Component {
 public:
  engine::Ref<engine::GameObject> FuelStationIndicator;
  engine::Ref<engine::GameObject> RunwayIndicator;
  engine::Ref<engine::ui::Slider> PathSlider;

  static constexpr const char* kFuelStationInstanceName = "FuelStationIndicatorInstance";
  static constexpr const char* kRunwayInstanceName = "RunwayIndicatorInstance";

  void Init(StageItemCtrl* stage);
  void Update() override;
  const std::vector<engine::Ref<engine::GameObject>>& markers() const { return _markers; }

  template <class T>
  static void Fields(engine::FieldTable<T>& f) {
    f.Add("FuelStationIndicator", &RoadmapComponentCtrl::FuelStationIndicator)
        .Add("RunwayIndicator", &RoadmapComponentCtrl::RunwayIndicator)
        .Add("PathSlider", &RoadmapComponentCtrl::PathSlider);
  }

 private:
  friend struct RoadmapComponentCtrlTestAccess;
  float _initialWidth = 0;
  engine::Ref<StageItemCtrl> _stage;
  void _ClearMarkers();
  engine::GameObject* _PlaceMarker(const engine::GameObject& marker, const char* name, float normalised);
  // Markers of the last Init: a second Init (every overlay refresh) replaces them.
  std::vector<engine::Ref<engine::GameObject>> _markers;
};

// One part of the damage picture: its image turns red while the part is destroyed, and shows the
// hatched picture when one is set (so the state never rests on colour alone).
class DamageVisualComponentCtrl : public engine::Component {
 public:
  Data::DamageablePartIDs itemId = Data::DamageablePartIDs::PROPELLER;
  std::shared_ptr<const engine::Sprite> destroyedSprite;

  static constexpr engine::Color kDestroyedColor{1, 0, 0, 1};

  void Init();
  void OnDestroy() override;

  template <class T>
  static void Fields(engine::FieldTable<T>& f) {
    f.Add("itemId", &DamageVisualComponentCtrl::itemId).Add("destroyedSprite", &DamageVisualComponentCtrl::destroyedSprite);
  }

 private:
  engine::Color _defaultColor = engine::Color::White();
  engine::Ref<engine::ui::Image> _image;
  void _OnDamagePart();
  void _Unsubscribe();
  engine::Ref<AirplaneCtrl> _airplane;  // whose damage events we follow
  engine::ListenerId _listener = 0;
  bool _colorTaken = false;
  std::shared_ptr<const engine::Sprite> _defaultSprite;
};

}  // namespace Quorvel
