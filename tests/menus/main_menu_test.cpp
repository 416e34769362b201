// The main menu: the week shown, the buttons hidden by stored flags, the settings mode and its
// two switches, and the way into the campaign.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/Analytics.h"
#include "engine/platform/OpenURL.h"
#include "foundation/Config.h"
#include "foundation/SoundController.h"
#include "menus/MenuButtonCtrl.h"
#include "menus/MenusFixture.h"
#include "services/AnalyticsController.h"

using namespace Quorvel;

namespace {

// SetUp creates a SoundController for the switches to act on and puts a recording handler in place
// of the process's link opener, so a pressed link lands in `opened` and the test can compare
// addresses.
class MainMenu : public menustest::MenusTest {
 protected:
  void SetUp() override {
    MenusTest::SetUp();
    sound = engine::GameObject::Create("Sound")->AddComponent<SoundController>();
    // SetOpenURLHandler hands back the handler it replaces, kept for TearDown. Returning true
    // tells the caller that the address was opened.
    previous = engine::SetOpenURLHandler([this](const std::string& url) {
      opened.push_back(url);
      return true;
    });
  }
  void TearDown() override {
    // The recording handler captures `this`, so it must be taken out before the fixture is
    // destroyed, or a later link would write into a dead object.
    engine::SetOpenURLHandler(previous);
    MenusTest::TearDown();
  }
  // Returns null when the menu did not open, so callers assert the result before using it.
  MainMenuWindowCtrl* Open() {
    ui->ShowMainMenuWindow();
    Frames(1);
    return MainMenuWindowCtrl::instance.get();
  }
  // Hands the toggle a click directly, without an event system or a pointer position, so the
  // result does not depend on where the switch is drawn.
  static void Click(engine::ui::Toggle* t) {
    engine::ui::PointerEventData e;
    t->OnPointerClick(e);
  }
  SoundController* sound = nullptr;
  engine::OpenURLHandler previous;
  std::vector<std::string> opened;
};

TEST_F(MainMenu, ShowsTheWeekOfTheNextMissionAndHidesWhatIsDone) {
  SetWins(3);  // mission 4 flies week 2
  // Stored before the menu opens, so the first drawing has to pick it up. The share and no-ads
  // flags below change while the menu is open and need the Refresh() call.
  store->SetData(StoreKeys::RATED_APP, true);
  MainMenuWindowCtrl* m = Open();
  ASSERT_TRUE(m);
  EXPECT_EQ(m->WeekText->text, "WEEK 2");
  EXPECT_FALSE(m->RateButton->activeSelf());
  EXPECT_TRUE(m->ShareButton->activeSelf());
  EXPECT_TRUE(m->NoAdsButton->activeSelf());
  store->SetData(StoreKeys::SHARED_APP, true);
  store->SetAchievement(static_cast<int>(Data::AchievementIDs::REMOVE_ADS));
  m->Refresh();
  EXPECT_FALSE(m->ShareButton->activeSelf());
  EXPECT_FALSE(m->NoAdsButton->activeSelf());
}

TEST_F(MainMenu, SettingsModeSwapsThePanelsAndTheBackActionOnlyLeavesIt) {
  MainMenuWindowCtrl* m = Open();
  ASSERT_TRUE(m);
  EXPECT_TRUE(m->MenuPanel->activeSelf());
  EXPECT_FALSE(m->SettingsPanel->activeSelf());
  m->OnClickSettingsButton();
  EXPECT_FALSE(m->MenuPanel->activeSelf());
  EXPECT_FALSE(m->ProfilePanel->activeSelf());
  EXPECT_TRUE(m->SettingsPanel->activeSelf());
  m->OnClickBackButton();
  EXPECT_TRUE(m->MenuPanel->activeSelf());
  EXPECT_FALSE(m->SettingsPanel->activeSelf());
  // Outside settings the back action leaves the menu open.
  m->OnClickBackButton();
  Frames(1);
  EXPECT_TRUE(MainMenuWindowCtrl::instance);
  EXPECT_TRUE(m->MenuPanel->activeSelf());
}

TEST_F(MainMenu, TheSwitchesShowAndChangeTheStoredSoundChoices) {
  // The store and the sound controller are both set to music off before opening, so the switches
  // start from one agreed state. Sound effects keep their default, which shows as on.
  store->SetData(StoreKeys::IS_MUSIC_ON, false);
  sound->MusicOn(false);
  MainMenuWindowCtrl* m = Open();
  ASSERT_TRUE(m);
  // Drawing the switches on the first refresh changes nothing.
  EXPECT_TRUE(m->SoundEffectsOnToggle->isOn());
  EXPECT_FALSE(m->SoundEffectsOffToggle->isOn());
  EXPECT_FALSE(m->MusicOnToggle->isOn());
  EXPECT_TRUE(m->MusicOffToggle->isOn());
  // The default passed here is the opposite of the expected value, so a missing key fails the
  // check. The later reads of stored switches do the same.
  EXPECT_FALSE(store->GetDataBool(StoreKeys::IS_MUSIC_ON, true));

  // Ownership moves into the installed backend, so a raw pointer is kept for reading the events.
  // It may be used until another backend is installed at the end of the test.
  auto events = std::make_unique<engine::MemoryAnalyticsBackend>();
  engine::MemoryAnalyticsBackend* tracked = events.get();
  engine::InstallAnalyticsBackend(std::move(events));
  engine::GameObject::Create("Analytics")->AddComponent<AnalyticsController>();
  m->ShowSettingsPanel();
  EXPECT_TRUE(tracked->events.empty());  // redrawing the switches reports nothing
  Click(m->SoundEffectsOffToggle.get());
  EXPECT_FALSE(m->SoundEffectsOnToggle->isOn());
  EXPECT_FALSE(sound->isSoundEffectsOn);
  EXPECT_FALSE(store->GetDataBool(StoreKeys::IS_SOUND_EFFECTS_ON, true));
  // Pressing the side that is already on keeps it on.
  Click(m->SoundEffectsOffToggle.get());
  EXPECT_TRUE(m->SoundEffectsOffToggle->isOn());
  EXPECT_FALSE(store->GetDataBool(StoreKeys::IS_SOUND_EFFECTS_ON, true));
  Click(m->MusicOnToggle.get());
  EXPECT_FALSE(m->MusicOffToggle->isOn());
  EXPECT_TRUE(sound->isMusicOn);
  EXPECT_TRUE(store->GetDataBool(StoreKeys::IS_MUSIC_ON, false));
  // Switching off is reported, switching on is not.
  EXPECT_EQ(tracked->Names(), std::vector<std::string>{"sound_fx_off"});
  Click(m->MusicOffToggle.get());
  EXPECT_EQ(tracked->Names(), (std::vector<std::string>{"sound_fx_off", "music_off"}));
  engine::InstallAnalyticsBackend(std::make_unique<engine::MemoryAnalyticsBackend>());
}

TEST_F(MainMenu, ButtonsLeadToTheCampaignAndTheOutsideLinks) {
  MainMenuWindowCtrl* m = Open();
  ASSERT_TRUE(m);
  // A failed ASSERT inside this lambda leaves the lambda, not the test. Run() reports that the
  // operation was found and called, not that a window opened: the first upgrade press below
  // returns true although the menu stays.
  auto press = [&](const std::string& path) {
    engine::Transform* t = m->transform()->Find(path);
    ASSERT_TRUE(t) << path;
    auto* b = t->gameObject()->GetComponent<MenuButtonCtrl>();
    ASSERT_TRUE(b) << path;
    EXPECT_TRUE(b->Run()) << path;
  };
  // Without an upgrades window in the interface the menu stays; with one it gives way to it.
  press("MenuPanel/UpgradeButton");
  Frames(1);
  EXPECT_TRUE(m->IsActive());
  ui->UpgradesWindow = BareTemplate("UpgradesWindow");
  press("MenuPanel/UpgradeButton");
  Frames(1);
  EXPECT_FALSE(m->IsActive());
  ASSERT_TRUE(Opened(ui->UpgradesWindow));
  EXPECT_EQ(Opened(ui->UpgradesWindow)->GetOptions()->parentWindow, Data::Windows::MAIN_MENU_WINDOW);
  // An outside link's button is there only while its address is set.
  const std::string savedPrivacy = __Config::privacyPolicyLink, savedVideos = __Config::ytLink;
  __Config::privacyPolicyLink = "";
  __Config::ytLink = "https://skyrend.example/videos";
  ui->ShowMainMenuWindow();
  Frames(1);
  EXPECT_FALSE(m->PrivacyPolicyButton->activeSelf());
  EXPECT_TRUE(m->YoutubeButton->activeSelf());
  __Config::privacyPolicyLink = "https://skyrend.example/privacy";
  m->Refresh();
  EXPECT_TRUE(m->PrivacyPolicyButton->activeSelf());
  // Run() is called on the button itself, so the settings mode need not be entered first.
  press("SettingsPanel/Frame/PrivacyPolicyButton");
  press("SettingsPanel/Frame/YoutubeButton");
  EXPECT_EQ(opened, (std::vector<std::string>{__Config::privacyPolicyLink, __Config::ytLink}));
  __Config::privacyPolicyLink = savedPrivacy;
  __Config::ytLink = savedVideos;
  press("MenuPanel/CampaignButton");
  Frames(1);
  EXPECT_FALSE(MainMenuWindowCtrl::instance && MainMenuWindowCtrl::instance->gameObject()->activeSelf());
  ASSERT_TRUE(MissionsWindowCtrl::instance);
  // The missions window's back action returns to the menu.
  MissionsWindowCtrl::instance->OnClickBackButton();
  Frames(1);
  EXPECT_TRUE(MainMenuWindowCtrl::instance);
  // The message is built when the check fails, so front() is not called on an empty list.
  EXPECT_TRUE(errors.empty()) << errors.front();
}

}  // namespace
