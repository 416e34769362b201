/*
 * Prepares a hangar in which tests can open the window, change the airplanes and read which action
 * it offers. SetUp adds the progression controllers and window templates to the menu fixture and
 * then runs a frame. A test fills the airplane or picture lists before it calls Open, so that the
 * window is built from them. The templates made here are owned by the fixture, and TearDown clears
 * the hangar's shared current picture before the base removes the objects.
 */
#pragma once
// The hangar and the airplane offer over the shipped window prefabs and content, with the
// progression controllers.

#include <initializer_list>
#include <string>

#include "airplane/AirplaneCtrl.h"
#include "menus/MenusFixture.h"
#include "menus/MenusTestAccess.h"
#include "menus/upgrades/UnlockWindowCtrl.h"
#include "menus/upgrades/UpgradesWindowCtrl.h"
#include "progression/AbilityController.h"
#include "progression/UpgradesController.h"

namespace upgradestest {

using Quorvel::Data::AirplaneIDs;
using namespace Quorvel;

constexpr int A1 = static_cast<int>(AirplaneIDs::AIRPLANE_1);
constexpr int A2 = static_cast<int>(AirplaneIDs::AIRPLANE_2);
constexpr int A3 = static_cast<int>(AirplaneIDs::AIRPLANE_3);
constexpr int A8 = static_cast<int>(AirplaneIDs::AIRPLANE_8);

// Looks at the object's own flag only, so a button counts as shown even when a parent is hidden.
inline bool Shown(const engine::Ref<engine::GameObject>& g) { return g && g->activeSelf(); }

class Upgrades : public menustest::MenusTest {
 protected:
  void SetUp() override {
    MenusTest::SetUp();
    auto* managers = engine::GameObject::Create("Progression");
    managers->AddComponent<UpgradesController>();
    managers->AddComponent<AbilityController>();
    ui->UpgradesWindow = Template("UpgradesWindow");
    ui->UnlockWindow = Template("UnlockWindow");
    ui->ShopWindow = BareTemplate("ShopWindow");
    // Mission 5 flies week 3, so that four wins reach week 3.
    sc->missionConfigs[4].weekIndex = 3;
    Frames(1);
  }
  void TearDown() override {
    // This reference is static and would otherwise carry over into the next test.
    UpgradesWindowCtrlTestAccess::current() = {};
    MenusTest::TearDown();
  }

  // The default of -1 asks for no particular offer. The result is null if the window did not open.
  UpgradesWindowCtrl* Open(int offer = -1) {
    ui->ShowUpgradesWindow(Data::Windows::MAIN_MENU_WINDOW, offer);
    Frames(1);
    return UpgradesWindowCtrl::instance.get();
  }
  // Gives the mission runtime an airplane list in this order.
  void AirplaneList(std::initializer_list<int> ids) {
    for (int id : ids) {
      auto t = engine::GameObject::CreateTemplate("Airplane");
      auto* a = t->AddComponent<AirplaneCtrl>();
      a->itemId = static_cast<AirplaneIDs>(id);
      sc->AirplaneItems.push_back(engine::Ref<AirplaneCtrl>(a));
      // The mission runtime keeps only a reference, so the template is moved to the fixture to
      // keep it alive.
      bare.push_back(std::move(t));
    }
  }
  // Picture templates in paging order.
  void PictureTemplates(std::initializer_list<int> ids) {
    for (int id : ids) {
      auto t = engine::GameObject::CreateTemplate("Picture");
      t->AddComponent<engine::ui::RectTransform>();
      t->AddComponent<AirplaneUICtrl>()->itemId = static_cast<AirplaneIDs>(id);
      ui->AirplaneUITemplates.push_back(engine::Ref<engine::GameObject>(t.get()));
      bare.push_back(std::move(t));
    }
  }
  // The one action button on show.
  std::string Action(UpgradesWindowCtrl* w) {
    std::string s;
    const std::pair<const char*, engine::Ref<engine::GameObject>*> buttons[] = {
        {"set", &w->SetButton}, {"battle", &w->BattleButton}, {"buy", &w->BuyButton},
        {"locked", &w->LockedButton}, {"purchase", &w->PurchaseButton}};
    for (const auto& [name, b] : buttons)
      if (Shown(*b)) s += (s.empty() ? "" : "+") + std::string(name);
    // The names are joined, so a single button gives "buy", two at once give "set+battle", and
    // none gives an empty text. A comparison with one name therefore also proves that no other
    // button shows.
    return s;
  }
};

}  // namespace upgradestest
