#pragma once
// A one-time speech-bubble hint on a menu button: shown until the button is first tapped, then
// never again (also after a restart; the store remembers it as "played_tooltip_" + id).
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/serial/Field.h"
#include "engine/ui/RectTransform.h"
#include "ui/ToolTipComponentCtrl.h"

namespace Quorvel {

class TutorialTooltipCtrl : public engine::Component {
 public:
  std::string tutorialToolTipId;
  engine::Ref<engine::ui::RectTransform> tooltipPosition;
  ToolTipComponentCtrl::Direction toolTipDirection = ToolTipComponentCtrl::Direction::TOP;
  std::string toolTipMessage;

  void Awake() override;
  void OnEnable() override;
  // The bubble bobs gently beside its button (real time: menus may sit over a paused game).
  void Update() override;
  void OnClickThis();

  template <class T>
  static void Fields(engine::FieldTable<T>& f) {
    f.Add("tutorialToolTipId", &TutorialTooltipCtrl::tutorialToolTipId)
        .Add("tooltipPosition", &TutorialTooltipCtrl::tooltipPosition)
        .Add("toolTipDirection", &TutorialTooltipCtrl::toolTipDirection)
        .Add("toolTipMessage", &TutorialTooltipCtrl::toolTipMessage);
  }

 private:
  friend struct TutorialTooltipCtrlTestAccess;
  engine::Ref<ToolTipComponentCtrl> _toolTipInstance;
  bool _Played() const;
  static constexpr float kBobHeight = 6, kBobPeriod = 1.2f;
};

}  // namespace Quorvel
