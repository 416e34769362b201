#include "tutorial/TutorialTooltipCtrl.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Selectable.h"
#include "foundation/LocalStore.h"
#include "foundation/SceneUtils.h"
#include "ui/UIController.h"

namespace Quorvel {

bool TutorialTooltipCtrl::_Played() const {
  return LocalStore::instance && LocalStore::instance->IsTutorialTooltipPlayed(tutorialToolTipId);
}

void TutorialTooltipCtrl::Awake() {
  UIController* ui = UIController::instance.get();
  if (!ui || tutorialToolTipId.empty() || _Played() || !tooltipPosition) return;
  if (auto* button = GetComponent<engine::ui::Button>()) {
    engine::Ref<TutorialTooltipCtrl> self(this);
    button->onClick.Add([self] {
      if (auto* s = self.get()) s->OnClickThis();
    });
  }
  if (!ui->ToolTipComponent) return;
  engine::GameObject* copy =
      Utils::CreateInstance(*ui->ToolTipComponent->gameObject(), tooltipPosition->gameObject(), true);
  _toolTipInstance = copy ? copy->GetComponent<ToolTipComponentCtrl>() : nullptr;
  if (_toolTipInstance) _toolTipInstance->SetData(toolTipMessage, toolTipDirection);
}

void TutorialTooltipCtrl::OnEnable() {
  if (_toolTipInstance) _toolTipInstance->gameObject()->SetActive(!_Played());
}

void TutorialTooltipCtrl::OnClickThis() {
  if (!_toolTipInstance) return;
  if (LocalStore::instance) LocalStore::instance->SetTutorialTooltipPlayed(tutorialToolTipId);
  engine::Destroy(_toolTipInstance->gameObject());
  _toolTipInstance.reset();
}

}  // namespace Quorvel
