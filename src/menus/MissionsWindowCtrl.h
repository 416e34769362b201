#pragma once
// The campaign map: two pages of twenty missions, the chosen mission's rewards and distance, and
// the battle button that starts it.

#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/serial/Field.h"
#include "engine/ui/Text.h"
#include "menus/CampaignItemCtrl.h"
#include "ui/ClosableWindowCtrl.h"
#include "ui/ResourceItemCtrl.h"

namespace Quorvel {

class MissionsWindowCtrl : public ClosableWindowCtrl {
 public:
  // Set in Init rather than Awake, so it is empty until a window is first initialised and then
  // follows the latest one.
  static engine::Ref<MissionsWindowCtrl> instance;
  // Decides which page Init opens; which items lie on a page is up to the two page objects.
  static constexpr int countsPerPage = 20;

  engine::Ref<ResourceItemCtrl> ResourceItem;
  engine::Ref<engine::GameObject> RewardsPanel;
  engine::Ref<engine::ui::Text> DistanceText;
  engine::Ref<engine::GameObject> FinishButton;
  engine::Ref<engine::GameObject> CampaignItemsPage1, CampaignItemsPage2;
  engine::Ref<engine::GameObject> Map;
  engine::Ref<engine::GameObject> MoreLevelsPanel;
  std::vector<engine::Ref<CampaignItemCtrl>> campaignItems;
  // The chosen mission's title ("MISSION 5 - WEEK 2"); may be absent.
  engine::Ref<engine::ui::Text> MissionTitleText;
  // Shown when the selected airplane will run dry before the chosen mission's runway (an airplane
  // older than the week); may be absent.
  engine::Ref<engine::ui::Text> FuelWarningText;

  engine::Ref<CampaignItemCtrl> selectedItem;

  void Init(std::shared_ptr<ClosableWindowOptions> options) override;
  void RenderCampaigns(int page);
  void OnClickMissionItem(CampaignItemCtrl* missionItem);
  void OnClickNextButton();
  void OnClickPreviousButton();
  void OnClickBattleButton();
  void OnClickUpgradeAirplaneButton();
  void OnClickFinishButton();
  void OnClickBackButton() override;
  // The warning for the selected airplane in that mission, or "" when its fuel reaches the runway.
  static std::string FuelWarning(int mission);
  int page() const { return _page; }

  template <class T>
  static void Fields(engine::FieldTable<T>& f) {
    ClosableWindowCtrl::Fields(f);
    f.Add("ResourceItem", &MissionsWindowCtrl::ResourceItem)
        .Add("RewardsPanel", &MissionsWindowCtrl::RewardsPanel)
        .Add("DistanceText", &MissionsWindowCtrl::DistanceText)
        .Add("FinishButton", &MissionsWindowCtrl::FinishButton)
        .Add("CampaignItemsPage1", &MissionsWindowCtrl::CampaignItemsPage1)
        .Add("CampaignItemsPage2", &MissionsWindowCtrl::CampaignItemsPage2)
        .Add("Map", &MissionsWindowCtrl::Map)
        .Add("MoreLevelsPanel", &MissionsWindowCtrl::MoreLevelsPanel)
        .Add("campaignItems", &MissionsWindowCtrl::campaignItems)
        .Add("MissionTitleText", &MissionsWindowCtrl::MissionTitleText)
        .Add("FuelWarningText", &MissionsWindowCtrl::FuelWarningText);
  }

 private:
  void _LoadMissionDetails();

  int _page = 1;
};

// "2.5 KM" for 2500 units: one decimal in the player's number format.
std::string FormatMissionDistance(float distance);

}  // namespace Quorvel
