/*
 * Draws a progress bar by resizing a filler, and a stat comparison by laying two such bars over
 * each other. StatsPanelCtrl picks which value goes to the back bar and which to the front, and
 * the panels do the clamping and sizing.
 */
#include "ui/ProgressPanelCtrl.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "ui/UIController.h"

namespace Quorvel {

void ProgressPanelCtrl::Awake() {
  // Measured once, so later changes of the panel's width are not followed, and a SetProgress
  // before Awake gives a filler of width 0.
  if (auto* rt = GetComponent<engine::ui::RectTransform>()) _fullWidth = rt->rect().width;
}

void ProgressPanelCtrl::SetText(const std::string& text) {
  if (Text) Text->set_text(text);
}

void ProgressPanelCtrl::SetProgress(float val) {
  val = std::clamp(val, 0.0f, 1.0f);
  if (ProgressFiller) ProgressFiller->SetSizeWithCurrentAnchors(engine::ui::RectTransform::Axis::Horizontal, val * _fullWidth);
  // The cast cuts the fraction off: 0.999 shows as "99%", and only a full 1 gives "100%".
  if (PercentageText) PercentageText->set_text(std::to_string(static_cast<int>(val * 100.0f)) + "%");
}

void ProgressPanelCtrl::SetFillerColor(engine::Color color) {
  if (!ProgressFiller) return;
  if (auto* image = ProgressFiller->GetComponent<engine::ui::Image>()) image->color = color;
}

void StatsPanelCtrl::Init(std::shared_ptr<UIBehaviourOptions> data) {
  auto* o = dynamic_cast<StatsPanelOptions*>(data.get());
  if (!o) return;
  if (Icon) Icon->sprite = UIController::instance ? UIController::instance->GetSpriteByName(o->icon) : nullptr;
  if (!ProgressPanelUpdatedValue || !ProgressPanelCurrentValue) return;
  // An earlier Init with equal values may have hidden the front bar.
  ProgressPanelCurrentValue->gameObject()->SetActive(true);
  // A gain from 0.4 to 0.6 fills the back bar to 0.6 and the front to 0.4, so the stretch between
  // them shows in positiveColor.
  if (o->currentValue < o->updatedValue) {
    ProgressPanelUpdatedValue->SetFillerColor(positiveColor);
    ProgressPanelUpdatedValue->SetProgress(o->updatedValue);
    ProgressPanelCurrentValue->SetProgress(o->currentValue);
  } else if (o->currentValue > o->updatedValue) {
    // The larger value must stay at the back, so a loss swaps them: from 0.6 to 0.4 the back bar
    // reaches 0.6 and the front 0.4.
    ProgressPanelUpdatedValue->SetFillerColor(negativeColor);
    ProgressPanelUpdatedValue->SetProgress(o->currentValue);
    ProgressPanelCurrentValue->SetProgress(o->updatedValue);
  } else {
    ProgressPanelUpdatedValue->SetFillerColor(engine::Color::White());
    ProgressPanelUpdatedValue->SetProgress(o->currentValue);
    ProgressPanelCurrentValue->gameObject()->SetActive(false);
  }
}

}  // namespace Quorvel
