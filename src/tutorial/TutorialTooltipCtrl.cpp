/*
 * Awake clones the UI controller's bubble at tooltipPosition unless the hint's id is already
 * stored as played, and hooks the button's click. OnEnable, Update and OnClickThis work on that
 * clone and do nothing without it. A click records the id and destroys the bubble.
 */
#include "tutorial/TutorialTooltipCtrl.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Selectable.h"
#include "engine/time/Time.h"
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
  // Two buttons may share an id; tapping one marks it played, so the other's bubble goes at its
  // next enable.
  if (_toolTipInstance) _toolTipInstance->gameObject()->SetActive(!_Played());
}

void TutorialTooltipCtrl::Update() {
  if (!_toolTipInstance) return;
  // One sine wave per kBobPeriod: 0.3 s into it the phase is 0.25 and y is 6, at 0.9 s y is -6.
  const double phase = std::fmod(engine::Time::unscaledTime(), kBobPeriod) / kBobPeriod;
  const float y = kBobHeight * static_cast<float>(std::sin(phase * 2 * 3.14159265358979));
  _toolTipInstance->transform()->set_localPosition({0, y, 0});
}

void TutorialTooltipCtrl::OnClickThis() {
  if (!_toolTipInstance) return;
  if (LocalStore::instance) LocalStore::instance->SetTutorialTooltipPlayed(tutorialToolTipId);
  engine::Destroy(_toolTipInstance->gameObject());
  _toolTipInstance.reset();
}

}  // namespace Quorvel
