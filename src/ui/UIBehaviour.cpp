/*
 * Moves a panel back onto its anchor; without a RectTransform it does nothing.
 */
#include "ui/UIBehaviour.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace Quorvel {

void UIBehaviour::Recenter() {
  if (auto* rt = GetComponent<engine::ui::RectTransform>()) rt->set_anchoredPosition({0, 0});
}

}  // namespace Quorvel
