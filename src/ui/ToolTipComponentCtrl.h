#pragma once
// A tooltip bubble: a message beside its anchor, on the side asked for.
#include <string>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/UIBehaviour.h"

namespace Quorvel {

class ToolTipComponentCtrl : public UIBehaviour {
 public:
  enum class Direction { LEFT = 0, RIGHT = 1, TOP = 2, BOTTOM = 3 };

  engine::Ref<engine::ui::Image> BoxImage;
  engine::Ref<engine::ui::Text> Text;

  void SetData(const std::string& message, Direction direction);

  template <class T>
  static void Fields(engine::FieldTable<T>& f) {
    UIBehaviour::Fields(f);
    f.Add("BoxImage", &ToolTipComponentCtrl::BoxImage).Add("Text", &ToolTipComponentCtrl::Text);
  }
};

}  // namespace Quorvel
