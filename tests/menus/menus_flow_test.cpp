// The shipped game from boot to a mission through the menus, the way a player goes: the main menu,
// CAMPAIGN, the next mission chosen on the map, BATTLE, the loading window and the mission flying.
#include <gtest/gtest.h>

#include "engine/EngineFixture.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/time/Time.h"
#include "foundation/LocalStore.h"
#include "foundation/Main.h"
#include "menus/MainMenuWindowCtrl.h"
#include "menus/MenuButtonCtrl.h"
#include "menus/MissionLoadingWindowCtrl.h"
#include "menus/MissionsWindowCtrl.h"
#include "mission/SceneController.h"
#include "ui/UIController.h"

using namespace Quorvel;

namespace {

class MenusFlow : public enginetest::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine::Assets::SetRoot(SKYREND_ASSETS_DIR);
    // A player who has been through the flight school: the start opens the main menu.
    auto kv = std::make_unique<engine::MemoryKeyValueStore>();
    kv->SetInt("tutorial_finished", 1);
    engine::InstallProcessStore(std::move(kv));
  }
  void TearDown() override {
    engine::Time::set_timeScale(1);
    EngineTest::TearDown();
    Main::ReleaseProcessObjects();
  }
  // Presses the button at `path` under the window.
  static void Press(engine::Component* window, const std::string& path) {
    engine::Transform* t = window->transform()->Find(path);
    ASSERT_TRUE(t) << path;
    auto* b = t->gameObject()->GetComponent<MenuButtonCtrl>();
    ASSERT_TRUE(b) << path;
    EXPECT_TRUE(b->Run()) << path;
  }
};

TEST_F(MenusFlow, FromTheMainMenuIntoTheNextMission) {
  std::string err;
  ASSERT_TRUE(E().sceneManager().LoadScene("Boot", err)) << err;
  for (int i = 0; i < 400 && !MainMenuWindowCtrl::instance; ++i) Frames(1);
  ASSERT_TRUE(MainMenuWindowCtrl::instance) << "the main menu did not open";
  ASSERT_TRUE(LocalStore::instance);
  LocalStore::instance->SetData(StoreKeys::WINS, 1);
  MainMenuWindowCtrl::instance->Refresh();
  EXPECT_EQ(MainMenuWindowCtrl::instance->WeekText->text, "WEEK 1");

  Press(MainMenuWindowCtrl::instance.get(), "MenuPanel/CampaignButton");
  Frames(1);
  EXPECT_FALSE(MainMenuWindowCtrl::instance->IsActive());
  MissionsWindowCtrl* map = MissionsWindowCtrl::instance.get();
  ASSERT_TRUE(map);
  ASSERT_TRUE(map->selectedItem);
  EXPECT_EQ(map->selectedItem->GetMission(), 2);
  EXPECT_NE(map->DistanceText->text, "");
  EXPECT_EQ(map->RewardsPanel->children().size(), 1u);

  Press(map, "Details/BattleButton");
  Frames(1);
  ASSERT_TRUE(MissionLoadingWindowCtrl::instance);
  EXPECT_FALSE(map->IsActive());
  SceneController* sc = SceneController::instance.get();
  ASSERT_TRUE(sc);
  EXPECT_EQ(sc->currentMission, 2);
  EXPECT_TRUE(sc->missionStarted);
  EXPECT_TRUE(sc->player);
  Frames(200);
  EXPECT_FALSE(MissionLoadingWindowCtrl::instance);
  EXPECT_TRUE(errors.empty()) << errors.front();
}

}  // namespace
