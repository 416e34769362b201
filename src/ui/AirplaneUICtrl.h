#pragma once
// The airplane picture of the overlay and the upgrade screens: each part shows the sprite of its
// upgrade level and follows the level while the picture is on show.
#include <memory>
#include <string>
#include <vector>

#include "data/Enums.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/render/Texture.h"
#include "engine/serial/Field.h"
#include "progression/UpgradesController.h"

namespace engine::ui {
class Image;
}  // namespace engine::ui

namespace Quorvel {

class AirplaneUICtrl;

// One part of an airplane picture in the upgrade screens: shows the sprite of its upgrade level.
class AirplaneUIElementCtrl : public engine::Component, public IUpgradableObject {
 public:
  engine::Ref<engine::ui::Image> Image;
  Data::UpgradableTypeIDs upgradableId = Data::UpgradableTypeIDs::ENGINE;
  std::vector<std::shared_ptr<const engine::Sprite>> levelSprites;

  void Init(AirplaneUICtrl* parent);
  void InitUpgradable() override;
  void SetLevel(int level) override;
  std::string GetUpgradeID() override;
  void OnDestroy() override;

  template <class T>
  static void Fields(engine::FieldTable<T>& f) {
    f.Add("Image", &AirplaneUIElementCtrl::Image)
        .Add("upgradableId", &AirplaneUIElementCtrl::upgradableId)
        .Add("levelSprites", &AirplaneUIElementCtrl::levelSprites);
  }

 private:
  engine::Ref<AirplaneUICtrl> _parent;
  bool _registered = false;
};

class AirplaneUICtrl : public engine::Component {
 public:
  std::vector<engine::Ref<AirplaneUIElementCtrl>> elements;
  Data::AirplaneIDs itemId = Data::AirplaneIDs::AIRPLANE_1;

  void Init();

  template <class T>
  static void Fields(engine::FieldTable<T>& f) {
    f.Add("elements", &AirplaneUICtrl::elements).Add("itemId", &AirplaneUICtrl::itemId);
  }
};

}  // namespace Quorvel
