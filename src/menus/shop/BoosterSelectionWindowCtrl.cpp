/*
 * Runs two pop-ups. The booster window pauses the game from Init to Close, and its presses go
 * through _OnClickBooster, which equips or unequips an owned booster or offers an advertisement
 * for a missing one; Refresh then redraws everything from the store and the scene, so the window
 * keeps no counts itself. The deal pop-up copies the template named by its offer into Container,
 * and on closing runs the callback from its options.
 */
#include "menus/shop/BoosterSelectionWindowCtrl.h"

#include <cctype>
#include <string>
#include <utility>

#include "data/Items.h"
#include "engine/core/Transform.h"
#include "engine/serial/Instantiate.h"
#include "engine/ui/RectTransform.h"
#include "foundation/LocalStore.h"
#include "foundation/Main.h"
#include "menus/shop/ShopService.h"
#include "mission/SceneController.h"
#include "services/AdController.h"
#include "ui/UIController.h"
#include "ui/WindowManager.h"

namespace Quorvel {

engine::Ref<BoosterSelectionWindowCtrl> BoosterSelectionWindowCtrl::instance;
engine::Ref<DealPopupWindowCtrl> DealPopupWindowCtrl::instance;

namespace {
constexpr int kRocketEngine = static_cast<int>(Data::BoosterItemIDs::BOOSTER_ROCKET_ENGINE);
constexpr int kMissileStrike = static_cast<int>(Data::BoosterItemIDs::BOOSTER_MISSILE_STRIKE);

void PauseGame(bool isTrue) {
  if (Main::instance) Main::instance->Pause(isTrue);
}
// Without a store the count is 0, so a booster then counts as not owned.
int Count(int boosterId) { return LocalStore::instance ? LocalStore::instance->GetBoosterCount(boosterId) : 0; }
bool Equipped(int boosterId) {
  return SceneController::instance && SceneController::instance->IsEquipBooster(boosterId);
}
void SetShown(const engine::Ref<engine::GameObject>& g, bool on) {
  if (g) g->SetActive(on);
}
// The switch's lit half carries its own label, so the whole object comes and goes with the state.
void SetSwitch(const engine::Ref<engine::ui::Toggle>& toggle, bool on) {
  if (!toggle) return;
  toggle->SetIsOnWithoutNotify(on);
  if (toggle->graphic) toggle->graphic->gameObject()->SetActive(on);
}
}  // namespace

void BoosterSelectionWindowCtrl::Init(std::shared_ptr<ClosableWindowOptions> options) {
  instance = engine::Ref<BoosterSelectionWindowCtrl>(this);
  ClosableWindowCtrl::Init(options);
  // Close undoes this pause, so every way out of the window has to go through Close.
  PauseGame(true);
  Refresh();
}

void BoosterSelectionWindowCtrl::Refresh() {
  _Initialize();
  const int r = Count(kRocketEngine), m = Count(kMissileStrike);
  if (RocketEngineCountText) RocketEngineCountText->set_text(std::to_string(r));
  if (MissileStrikeCountText) MissileStrikeCountText->set_text(std::to_string(m));
  SetSwitch(MissileStrikeToggle, Equipped(kMissileStrike));
  SetSwitch(RocketEngineToggle, Equipped(kRocketEngine));
  // One missing booster is enough: with 2 rocket engines and 0 missile strikes the shop button
  // shows.
  SetShown(ShopButton, r == 0 || m == 0);
  if (AdController::instance && AdController::instance->IsRewardAdReady()) {
    SetShown(RewardAdButtonMissileStrike, m < 1);
    SetShown(RewardAdButtonRocketEngine, r < 1);
  }
}

void BoosterSelectionWindowCtrl::_OnClickBooster(int boosterId) {
  // With none in stock the press goes to the advertisement and never reaches the equip switch
  // below.
  if (Count(boosterId) <= 0) {
    _EarnBoosterByAd(boosterId);
    return;
  }
  if (SceneController* sc = SceneController::instance.get()) {
    if (sc->IsEquipBooster(boosterId))
      sc->UnEquipBooster(boosterId);
    else
      sc->EquipBooster(boosterId);
  }
  Refresh();
}

// The reward may arrive after the window has closed; the booster is added all the same.
void BoosterSelectionWindowCtrl::_EarnBoosterByAd(int boosterId) {
  if (!AdController::instance) return;
  // The callback captures only the booster id, not the window, and looks up the store and the
  // window when it runs. The count is read then too, so boosters gained in the meantime are kept:
  // 0 becomes 1, 3 becomes 4.
  AdController::instance->ShowRewardAd([boosterId] {
    if (LocalStore::instance) LocalStore::instance->SetBoosterCount(boosterId, Count(boosterId) + 1);
    if (instance) instance->Refresh();
  });
}

void BoosterSelectionWindowCtrl::OnClickRocketEngineButton() { _OnClickBooster(kRocketEngine); }
void BoosterSelectionWindowCtrl::OnClickMissileStrikeButton() { _OnClickBooster(kMissileStrike); }
void BoosterSelectionWindowCtrl::OnClickRewardAdButtonRocketEngine() { _EarnBoosterByAd(kRocketEngine); }
void BoosterSelectionWindowCtrl::OnClickRewardAdButtonMissileStrike() { _EarnBoosterByAd(kMissileStrike); }

void BoosterSelectionWindowCtrl::OnClickShopButton() {
  if (UIController::instance) UIController::instance->ShowShopWindow();
}

void BoosterSelectionWindowCtrl::OnClickBattleButton() {
  // The scene is told first, because the overlay's refresh below shows the result. Close comes
  // last and lets the game run again.
  if (SceneController::instance) SceneController::instance->OnEquipBooster();
  // The overlay shows the booster buttons of what was just equipped.
  if (UIController* ui = UIController::instance.get(); ui && ui->WindowManager)
    if (ClosableWindowCtrl* overlay = ui->WindowManager->GetOpenWindow(ui->GameOverlayWindow.get())) overlay->Refresh();
  Close();
}

void BoosterSelectionWindowCtrl::Close() {
  ClosableWindowCtrl::Close();
  PauseGame(false);
}

void DealPopupWindowCtrl::Awake() {
  ClosableWindowCtrl::Awake();
  instance = engine::Ref<DealPopupWindowCtrl>(this);
}

void DealPopupWindowCtrl::Close() {
  auto* deal = dynamic_cast<DealPopupWindowOptions*>(_options.get());
  // The callback is taken out of the options before the base close and left empty there, so a
  // second Close finds nothing to run. It is called last, when the base close has finished.
  std::function<void()> then = deal ? std::exchange(deal->callback, nullptr) : nullptr;
  ClosableWindowCtrl::Close();
  if (then) then();
}

void DealPopupWindowCtrl::Init(std::shared_ptr<ClosableWindowOptions> options) {
  ClosableWindowCtrl::Init(options);
  if (TestStoreLabel) TestStoreLabel->SetActive(ShopService::IsTestStore());
  auto* deal = dynamic_cast<DealPopupWindowOptions*>(options.get());
  // The offer is null when the options are of another type, the item data is not loaded or the id
  // is unknown. The title then falls back to "SPECIAL DEAL" and no offer view is made.
  const Data::ShopItemData* offer = deal && Items::instance ? Items::instance->GetShopItemById(deal->dealId) : nullptr;
  if (TitleText) {
    const bool isDeal = deal && (deal->dealId == static_cast<int>(Data::ShopItemIDs::SPECIAL_PACK) ||
                                 deal->dealId == static_cast<int>(Data::ShopItemIDs::BEST_OFFER));
    std::string title = isDeal || !offer ? std::string("SPECIAL DEAL") : offer->name;
    // The cast to unsigned char is needed because toupper is undefined for negative char values.
    for (char& c : title) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    TitleText->set_text(title);
    // A long name gets smaller until it fits its line.
    auto* box = TitleText->GetComponent<engine::ui::RectTransform>();
    // A missing box gives width 0, which skips the shrinking. Otherwise each step takes 4 off
    // while the size is above 28: 40 goes to 36, 32 and 28, then stops even if the name is still
    // too wide.
    const float width = box ? box->rect().width : 0;
    while (width > 0 && TitleText->fontSize > 28 && TitleText->PreferredSize().x > width) TitleText->fontSize -= 4;
  }
  if (!offer || !offer->templateName || !Container) return;
  const ShopItemCtrl* tmpl = nullptr;
  // The whole list is searched, so of two templates with the same name the last one is used.
  for (const auto& t : templates)
    if (t && t->gameObject()->name() == *offer->templateName) tmpl = t.get();
  if (!tmpl) return;
  engine::GameObject* copy = engine::Instantiate(*tmpl->gameObject(), Container.get(), true);
  if (!copy) return;
  copy->transform()->set_localScale({1.2f, 1.2f, 1.2f});
  if (auto* rt = copy->GetComponent<engine::ui::RectTransform>()) rt->set_anchoredPosition({0, 0});
  copy->transform()->SetAsFirstSibling();
  auto item = std::make_shared<UIBehaviourOptions>();
  // A non-null offer implies a non-null deal, so no check is needed here.
  item->id = deal->dealId;
  if (auto* view = copy->GetComponent<ShopItemCtrl>()) view->Init(item);
}

}  // namespace Quorvel
