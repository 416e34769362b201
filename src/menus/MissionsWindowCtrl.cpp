/*
 * Runs the campaign map: opening it picks a page and a mission from the stored win count, and
 * choosing a mission fills the details panel with its title, rewards, distance and fuel warning.
 * The automatic choice goes through OnClickMissionItem just like a player's click, and the
 * selectedItem it sets is what the battle button reads later. Mission data come from
 * SceneController; without it the details stay as they were. Going on to battle or to the upgrades
 * closes this window before the next one is shown.
 */
#include "menus/MissionsWindowCtrl.h"

#include <string>

#include "airplane/AirplaneCtrl.h"
#include "airplane/AirplaneFuelCtrl.h"
#include "data/Enums.h"
#include "data/Items.h"
#include "engine/ui/Text.h"
#include "progression/AbilityController.h"
#include "engine/serial/Instantiate.h"
#include "foundation/Config.h"
#include "foundation/LocalStore.h"
#include "foundation/SceneUtils.h"
#include "menus/CampaignItemCtrl.h"
#include "mission/SceneController.h"
#include "ui/UIController.h"
#include "ui/ResourceItemCtrl.h"

namespace Quorvel {

engine::Ref<MissionsWindowCtrl> MissionsWindowCtrl::instance;

namespace {
// Without a store the campaign counts as not yet begun.
int StoredWins() { return LocalStore::instance ? LocalStore::instance->GetWins() : 0; }
}  // namespace

std::string FormatMissionDistance(float distance) {
  return engine::ui::FormatFixed(distance / 1000.0, 1) + " KM";
}

void MissionsWindowCtrl::Init(std::shared_ptr<ClosableWindowOptions> options) {
  instance = engine::Ref<MissionsWindowCtrl>(this);
  _options = std::move(options);
  _Initialize();
  const Data::ENVIRONMENT env = __Config::env;
  // The finish button adds a win without a flight, so players of other builds must not see it.
  if (FinishButton)
    FinishButton->SetActive(env == Data::ENVIRONMENT::DEVELOPMENT || env == Data::ENVIRONMENT::VIDEO_RECORDING);
  const int wins = StoredWins();
  RenderCampaigns(wins <= countsPerPage ? 1 : 2);
  if (MoreLevelsPanel) MoreLevelsPanel->SetActive(wins >= 30);
}

// Sets up the items of both pages on each call, not just those of the visible one, then selects
// the item at index wins. Turning a page therefore also takes the selection back to that mission.
void MissionsWindowCtrl::RenderCampaigns(int page) {
  _page = page;
  if (campaignItems.empty()) return;
  for (size_t i = 0; i < campaignItems.size(); ++i) {
    if (!campaignItems[i]) continue;
    auto data = std::make_shared<CampaignItemOptions>();
    // Ids count from 1 while the vector counts from 0: index 4 gets id 5. With four missions won,
    // index 4 is thus the next one to fly.
    data->id = static_cast<int>(i) + 1;
    campaignItems[i]->Init(data);
  }
  int wins = StoredWins();
  // A negative count would pass the size check below and index before the start of the vector. A
  // count at or past the end selects nothing.
  if (wins < 0) wins = 0;
  if (wins < static_cast<int>(campaignItems.size()) && campaignItems[wins]) OnClickMissionItem(campaignItems[wins].get());
  if (CampaignItemsPage1) CampaignItemsPage1->SetActive(page == 1);
  if (CampaignItemsPage2) CampaignItemsPage2->SetActive(page == 2);
  if (Map) {
    engine::Transform* t = Map->transform();
    engine::Vec3 scale = t->localScale();
    // Page 2 shows the map mirrored. The sign is put on the absolute width, so drawing the same
    // page twice does not flip it back: 1.5 becomes -1.5 on page 2, stays -1.5, and is 1.5 again
    // on page 1.
    const float x = page % 2 == 1 ? 1.0f : -1.0f;
    t->set_localScale({x * (scale.x < 0 ? -scale.x : scale.x), scale.y, scale.z});
  }
}

void MissionsWindowCtrl::OnClickMissionItem(CampaignItemCtrl* missionItem) {
  if (!missionItem || selectedItem.get() == missionItem) return;
  if (selectedItem) selectedItem->SetSelected(false);
  missionItem->SetSelected(true);
  // Must be set before the details are loaded, because they are read from selectedItem.
  selectedItem = engine::Ref<CampaignItemCtrl>(missionItem);
  _LoadMissionDetails();
}

void MissionsWindowCtrl::_LoadMissionDetails() {
  SceneController* sc = SceneController::instance.get();
  if (!sc || !selectedItem) return;
  const int mission = selectedItem->GetMission();
  const Data::MissionConfig* config = sc->GetMissionConfig(mission);
  // One missing piece leaves the whole panel untouched, title and fuel warning included.
  if (!config || !RewardsPanel || !ResourceItem) return;
  if (MissionTitleText)
    MissionTitleText->text = "MISSION " + std::to_string(mission) + "  -  WEEK " + std::to_string(config->weekIndex);
  // The panel still holds the icons of the mission chosen before; new ones would be added after
  // them.
  Utils::ClearAllChildren(RewardsPanel->transform());
  for (const auto& reward : config->rewards) {
    engine::GameObject* icon = Utils::CreateInstance(*ResourceItem->gameObject(), RewardsPanel.get(), true);
    auto* item = icon ? icon->GetComponent<ResourceItemCtrl>() : nullptr;
    if (!item) continue;
    ResourceItemOptions data;
    data.itemId = reward.resourceItem;
    data.count = reward.count;
    item->Init(data);
  }
  if (DistanceText) DistanceText->text = FormatMissionDistance(sc->GetDistanceOfMission(mission));
  if (FuelWarningText) {
    const std::string warning = FuelWarning(mission);
    FuelWarningText->set_text(warning);
    if (FuelWarningText->gameObject()->activeSelf() != !warning.empty()) FuelWarningText->gameObject()->SetActive(!warning.empty());
  }
}

// An empty result also covers the cases where nothing can be worked out: no mission config, store,
// item table or airplane record.
std::string MissionsWindowCtrl::FuelWarning(int mission) {
  SceneController* sc = SceneController::instance.get();
  const Data::MissionConfig* config = sc ? sc->GetMissionConfig(mission) : nullptr;
  if (!config || !LocalStore::instance || !Items::instance) return "";
  const int id = LocalStore::instance->selectedAirplane();
  const Data::AirplaneItemData* record = Items::instance->GetAirplaneItemById(id);
  if (!record || AirplaneCtrl::IsHigherPlaneFor(record, config)) return "";
  // The same rule as the airplane's tank: an older airplane carries fuel for part of the way only.
  const float bonus = AbilityController::instance ? AbilityController::instance->GetUpgradedFuelValue(id) * 100 : 0.0f;
  const float fuel = AirplaneFuelCtrl::ComputeMaxFuel(bonus, config->fuelPercentage, false, mission);
  // Fuel is a percentage of the way. The cast in the message cuts the fraction off, so 99.6 reads
  // as 99 and the warning cannot claim a full 100.
  if (fuel >= 100) return "";
  return "YOUR AIRPLANE HAS FUEL FOR " + std::to_string(static_cast<int>(fuel)) +
         " % OF THE WAY: BUY THIS WEEK'S AIRPLANE";
}

// Both buttons wrap round the two pages, so next on page 2 leads to page 1.
void MissionsWindowCtrl::OnClickNextButton() { RenderCampaigns(_page >= 2 ? 1 : _page + 1); }

void MissionsWindowCtrl::OnClickPreviousButton() { RenderCampaigns(_page <= 1 ? 2 : _page - 1); }

void MissionsWindowCtrl::OnClickBattleButton() {
  if (!selectedItem) return;
  const int mission = selectedItem->GetMission();
  UIController* ui = UIController::instance.get();
  const bool overloadOwned =
      LocalStore::instance &&
      LocalStore::instance->GetAchievement(static_cast<int>(Data::AchievementIDs::UNLOCK_OPERATION_OVERLOAD));
  // Mission 21 still passes; 22 leads to the purchase window unless the unlock is owned or a video
  // is being recorded. The map stays open behind it.
  if (mission > 21 && __Config::env != Data::ENVIRONMENT::VIDEO_RECORDING && !overloadOwned) {
    if (ui) ui->ShowPurchaseMapWindow();
    return;
  }
  // When the rating window appears it takes the place of the start, and the player has to press
  // battle again.
  if (ui && ui->ShowRateAppWindowIfNeeded()) return;
  Close();
  if (ui) ui->ShowMissionLoadingWindow(mission);
}

void MissionsWindowCtrl::OnClickUpgradeAirplaneButton() {
  UIController* ui = UIController::instance.get();
  // The upgrades window joins when it exists; until then the map stays rather than leave nothing.
  if (!ui || !ui->UpgradesWindow) return;
  Close();
  ui->ShowUpgradesWindow(Data::Windows::MISSIONS_WINDOW, -1);
}

void MissionsWindowCtrl::OnClickFinishButton() {
  SceneController* sc = SceneController::instance.get();
  // Counts one more mission as won, but not beyond the last one when the scene controller can tell
  // which that is. The window is then closed and shown again so that Init reads the new count.
  const int next = StoredWins() + 1;
  if (LocalStore::instance && (!sc || next <= sc->LastMission())) LocalStore::instance->SetData(StoreKeys::WINS, next);
  Close();
  if (UIController::instance) UIController::instance->ShowMissionsWindow();
}

void MissionsWindowCtrl::OnClickBackButton() { ClosableWindowCtrl::OnClickBackButton(); }

}  // namespace Quorvel
