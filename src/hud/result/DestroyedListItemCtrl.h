#pragma once
// One row of the result window's destroyed-enemy list: the enemy's thumbnail and "x<count>".

#include "engine/serial/Field.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/UIBehaviour.h"

namespace Quorvel {

struct DestroyedListItemOptions : UIBehaviourOptions {
  int count = 0;
};

class DestroyedListItemCtrl : public UIBehaviour {
 public:
  engine::Ref<engine::ui::Image> ThumbImage;
  engine::Ref<engine::ui::Text> CountText;

  void Init(std::shared_ptr<UIBehaviourOptions> data) override;

  template <class T>
  static void Fields(engine::FieldTable<T>& f) {
    UIBehaviour::Fields(f);
    f.Add("ThumbImage", &DestroyedListItemCtrl::ThumbImage).Add("CountText", &DestroyedListItemCtrl::CountText);
  }
};

}  // namespace Quorvel
