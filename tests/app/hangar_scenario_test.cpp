// A player's round of the hangar over the shipped boot object, MainScene and UI.json: clicks are
// pointer presses and releases at a button's centre through the engine's input module and event
// system, so a hidden, covered or dead button cannot be pressed.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/EngineFixture.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "foundation/LocalStore.h"
#include "data/Items.h"
#include "foundation/Main.h"
#include "menus/upgrades/UpgradeActionWindowItemCtrl.h"
#include "progression/UpgradesController.h"
#include "ui/UIController.h"

using namespace engine;
using namespace Quorvel;

namespace {

class HangarScenario : public enginetest::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Assets::SetRoot(SKYREND_ASSETS_DIR);
    // Past the flight school: the start opens the main menu.
    auto kv = std::make_unique<MemoryKeyValueStore>();
    kv->SetInt("tutorial_finished", 1);
    InstallProcessStore(std::move(kv));
    E().AddModule(&input);
    E().AddModule(&events);
    std::string err;
    ASSERT_TRUE(E().sceneManager().LoadScene("MainScene", err)) << err;
    GameObject::Create("Main")->AddComponent<Main>();
    for (int i = 0; i < 200 && std::find(infos.begin(), infos.end(), "main scene ready") == infos.end(); ++i) Frames(1);
    ASSERT_NE(std::find(infos.begin(), infos.end(), "main scene ready"), infos.end()) << ::testing::PrintToString(errors);
    ASSERT_TRUE(UIController::instance && LocalStore::instance && UpgradesController::instance);
    Frames(30);  // the upgrade tables follow the document, one a frame
    uic = UIController::instance.get();
  }
  void TearDown() override {
    E().RemoveModule(&events);
    E().RemoveModule(&input);
    Time::set_timeScale(1);
    EngineTest::TearDown();
    Main::ReleaseProcessObjects();
  }

  // The one button named `name` that a pointer can reach (active, interactable, not covered).
  ui::Selectable* Find(const std::string& name) {
    std::vector<ui::Selectable*> found;
    for (auto* s : uic->gameObject()->GetComponentsInChildren<ui::Selectable>())
      if (s->gameObject()->name() == name && ui::EventSystem::IsReachable(s)) found.push_back(s);
    EXPECT_EQ(found.size(), 1u) << name;
    return found.size() == 1 ? found.front() : nullptr;
  }
  void Click(const std::string& name) {
    ui::Selectable* s = Find(name);
    ASSERT_TRUE(s) << name;
    auto* rt = s->GetComponent<ui::RectTransform>();
    const Vec2 c = rt->TransformPoint(rt->rect().Center());
    const Vec2 at{c.x, 1080 - c.y};  // reference pixels from the top
    input.PointerDown(at);
    Frames(1);
    input.PointerUp(at);
    Frames(2);
  }
  bool Open(const Ref<ClosableWindowCtrl>& tmpl) const {
    return tmpl && uic->WindowManager->GetOpenWindow(tmpl.get()) != nullptr;
  }
  int Stored(const std::string& key) const { return LocalStore::instance->GetDataInt(key, -1); }

  InputModule input;
  ui::EventSystem events;
  UIController* uic = nullptr;
};

TEST_F(HangarScenario, FiveThousandCoinsBuyEngineLevelsAnArmourStepAndTheBattleStarts) {
  LocalStore::instance->SetCoinCount(5000);
  const int a1 = 88;
  auto* upgrades = UpgradesController::instance.get();
  const int engine2 = upgrades->GetUpgradableItemData(a1, Data::UpgradableTypeIDs::ENGINE, 2).front()->cost.cost;
  const int engine3 = upgrades->GetUpgradableItemData(a1, Data::UpgradableTypeIDs::ENGINE, 3).front()->cost.cost;

  Click("UpgradeButton");  // the main menu's UPGRADES
  ASSERT_TRUE(Open(uic->UpgradesWindow));
  Click("Item_engine");
  ASSERT_TRUE(Open(uic->UpgradeActionWindowNew));
  Click("UpgradeButton");
  Click("UpgradeButton");
  EXPECT_EQ(Stored("upgrade_unlocked_88_102"), 3);
  EXPECT_EQ(LocalStore::instance->GetCoinCount(), 5000 - engine2 - engine3);

  Click("LevelsButton");
  ASSERT_TRUE(Open(uic->UpgradeActionWindow));
  EXPECT_FALSE(Open(uic->UpgradeActionWindowNew));
  // The first listed level, then INSTALL.
  auto* list = uic->WindowManager->GetOpenWindow(uic->UpgradeActionWindow.get());
  for (auto* item : list->gameObject()->GetComponentsInChildren<UpgradeActionWindowItemCtrl>())
    if (item->options() && item->options()->level == 1) item->gameObject()->set_name("Level1");
  Click("Level1");
  Click("SetActionButton");
  EXPECT_EQ(Stored("upgrade_unlocked_88_102"), 1);
  Click("BackButton");
  EXPECT_FALSE(Open(uic->UpgradeActionWindow));
  ASSERT_TRUE(Open(uic->UpgradesWindow));

  Click("ArmorPartsButton");
  ASSERT_TRUE(Open(uic->UpgradeActionWindow));
  Click("Plate_126");
  EXPECT_EQ(Stored("upgrade_unlocked_88_108_126"), 2);
  EXPECT_EQ(LocalStore::instance->GetCoinCount(), 5000 - engine2 - engine3 - 5);
  Click("BackButton");
  Click("BackButton");  // the hangar's: back to the main menu
  EXPECT_FALSE(Open(uic->UpgradesWindow));
  ASSERT_TRUE(Open(uic->MainMenuWindow));

  Click("CampaignButton");
  ASSERT_TRUE(Open(uic->MissionsWindow));
  Click("BattleButton");
  // Mission 1 opens with its story page, which leads to the loading window.
  EXPECT_TRUE(Open(uic->StoryWindow) || Open(uic->MissionLoadingWindow));
}

}  // namespace
