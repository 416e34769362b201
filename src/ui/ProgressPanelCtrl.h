#pragma once
// Progress bars and stat bars.
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/UIBehaviour.h"

namespace Quorvel {

// A filler whose width is the progress times the panel's own width, with an optional percentage.
class ProgressPanelCtrl : public UIBehaviour {
 public:
  engine::Ref<engine::ui::RectTransform> ProgressFiller;
  engine::Ref<engine::ui::Text> Text;
  engine::Ref<engine::ui::Text> PercentageText;

  void Awake() override;
  void SetText(const std::string& text);
  void SetProgress(float val);
  void SetFillerColor(engine::Color color);

  template <class T>
  static void Fields(engine::FieldTable<T>& f) {
    UIBehaviour::Fields(f);
    f.Add("ProgressFiller", &ProgressPanelCtrl::ProgressFiller)
        .Add("Text", &ProgressPanelCtrl::Text)
        .Add("PercentageText", &ProgressPanelCtrl::PercentageText);
  }

 private:
  friend struct ProgressPanelCtrlTestAccess;
  float _fullWidth = 0;
};

struct StatsPanelOptions : UIBehaviourOptions {
  std::string icon;  // sprite name
  float currentValue = 0;
  float updatedValue = 0;
};

// Two bars, one over the other: the coloured part that shows is the change from the current value
// to the updated one (green for a gain, red for a loss).
class StatsPanelCtrl : public UIBehaviour {
 public:
  engine::Ref<ProgressPanelCtrl> ProgressPanelUpdatedValue;  // back bar
  engine::Ref<ProgressPanelCtrl> ProgressPanelCurrentValue;  // front bar
  engine::Ref<engine::ui::Image> Icon;
  engine::Color positiveColor{0, 1, 0, 1};
  engine::Color negativeColor{1, 0, 0, 1};

  void Init(std::shared_ptr<UIBehaviourOptions> data) override;

  template <class T>
  static void Fields(engine::FieldTable<T>& f) {
    UIBehaviour::Fields(f);
    f.Add("ProgressPanelUpdatedValue", &StatsPanelCtrl::ProgressPanelUpdatedValue)
        .Add("ProgressPanelCurrentValue", &StatsPanelCtrl::ProgressPanelCurrentValue)
        .Add("Icon", &StatsPanelCtrl::Icon)
        .Add("positiveColor", &StatsPanelCtrl::positiveColor)
        .Add("negativeColor", &StatsPanelCtrl::negativeColor);
  }
};

}  // namespace Quorvel
