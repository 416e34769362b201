#pragma once
// A resource icon with its count, and the panel that shows one resource (the shared coin panel
// "CoinResourcePanel" is one: it follows every write of the stored coin count).
#include <memory>

#include "data/Enums.h"
#include "engine/core/Math.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/UIBehaviour.h"

namespace Quorvel {

struct ResourceItemOptions {
  int itemId = 0;  // a Data::ResourceItemIDs value
  int count = 0;
  bool isAvailable = true;
  engine::Color textColor = engine::Color::White();
};

class ResourceItemCtrl : public engine::Component {
 public:
  engine::Ref<engine::ui::Image> Icon;
  engine::Ref<engine::ui::Text> CountText;
  ResourceItemOptions data;

  void Init(const ResourceItemOptions& options);

  template <class T>
  static void Fields(engine::FieldTable<T>& f) {
    f.Add("Icon", &ResourceItemCtrl::Icon).Add("CountText", &ResourceItemCtrl::CountText);
  }
};

class ResourcePanelCtrl : public UIBehaviour {
 public:
  engine::Ref<ResourceItemCtrl> ResourceItem;
  Data::ResourceItemIDs resourceItemId = Data::ResourceItemIDs::COIN;

  // A click on the panel (its Button) runs OnClickThis.
  void Awake() override;
  void Start() override;
  void OnClickThis();
  // Redraws from the store.
  void Draw();

  template <class T>
  static void Fields(engine::FieldTable<T>& f) {
    UIBehaviour::Fields(f);
    f.Add("ResourceItem", &ResourcePanelCtrl::ResourceItem).Add("resourceItemId", &ResourcePanelCtrl::resourceItemId);
  }
};

}  // namespace Quorvel
