/*
 * Sets a tooltip's message and places its box by moving the pivot, with the anchored position held
 * at zero.
 */
#include "ui/ToolTipComponentCtrl.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace Quorvel {

void ToolTipComponentCtrl::SetData(const std::string& message, Direction direction) {
  if (Text) Text->set_text(message);
  if (!BoxImage) return;
  auto* rt = BoxImage->GetComponent<engine::ui::RectTransform>();
  if (!rt) return;
  // The pivot is the edge facing the anchor: LEFT takes x 1, the box's right edge, so the box
  // extends to the left.
  engine::Vec2 pivot{0.5f, 0.5f};
  switch (direction) {
    case Direction::LEFT: pivot = {1, 0.5f}; break;
    case Direction::RIGHT: pivot = {0, 0.5f}; break;
    case Direction::TOP: pivot = {0.5f, 0}; break;
    case Direction::BOTTOM: pivot = {0.5f, 1}; break;
  }
  rt->set_pivot(pivot);
  rt->set_anchoredPosition({0, 0});
}

}  // namespace Quorvel
