#pragma once
// One mission on the campaign map: its number, the path to the next mission, and whether it is
// won (flag), still to fly (circle), out of reach (lock) or the chosen one (pin).

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/serial/Field.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/UIBehaviour.h"

namespace Quorvel {

struct CampaignItemOptions : UIBehaviourOptions {};

class CampaignItemCtrl : public UIBehaviour {
 public:
  engine::Ref<engine::ui::Image> Path;
  engine::Ref<engine::GameObject> IndicatorPin, FinishedFlag, Circle;
  engine::Ref<engine::ui::Text> MissionText;
  engine::Color NormalColor = engine::Color::White();
  engine::Color FinishedColor = engine::Color::White();
  // Shown on missions beyond the next one (their clicks are ignored); may be absent.
  engine::Ref<engine::GameObject> Lock;

  void Init(std::shared_ptr<UIBehaviourOptions> data) override;
  void SetSelected(bool isTrue) override;
  int GetMission() const { return _mission; }
  bool IsSelected() const { return _selected; }
  void OnClickThis();

  template <class T>
  static void Fields(engine::FieldTable<T>& f) {
    UIBehaviour::Fields(f);
    f.Add("Path", &CampaignItemCtrl::Path)
        .Add("IndicatorPin", &CampaignItemCtrl::IndicatorPin)
        .Add("FinishedFlag", &CampaignItemCtrl::FinishedFlag)
        .Add("Circle", &CampaignItemCtrl::Circle)
        .Add("MissionText", &CampaignItemCtrl::MissionText)
        .Add("NormalColor", &CampaignItemCtrl::NormalColor)
        .Add("FinishedColor", &CampaignItemCtrl::FinishedColor)
        .Add("Lock", &CampaignItemCtrl::Lock);
  }

 private:
  void _Redraw();

  int _mission = 0;
  int _wins = 0;
  int _startMission = 1;
  int _endMission = 39;
  bool _selected = false;
};

}  // namespace Quorvel
