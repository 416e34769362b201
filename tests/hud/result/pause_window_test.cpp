// The pause window: the menu freezes the game, the switches store the sound choices, and the revive
// countdown counts real seconds while game time stands still.
#include <gtest/gtest.h>

#include "ResultFixture.h"
#include "foundation/Config.h"
#include "foundation/SoundController.h"
#include "hud/result/PauseWindowCtrl.h"
#include "mission/StageItemCtrl.h"

using namespace Quorvel;

namespace {

class PauseWindow : public resulttest::WindowsTest {};

TEST_F(PauseWindow, MenuFreezesTheGameSwitchesStoreTheChoiceAndResumeLetsGo) {
  store->SetData(StoreKeys::IS_MUSIC_ON, 0);
  ui->ShowPauseWindow(-1);
  auto* pause = Open<PauseWindowCtrl>();
  ASSERT_TRUE(pause);
  EXPECT_EQ(engine::Time::timeScale(), 0);
  EXPECT_TRUE(pause->MenuPanel->activeSelf());
  EXPECT_FALSE(pause->TimerPanel->activeSelf());
  // The switches show what is stored; each pair moves together.
  EXPECT_TRUE(pause->SoundEffectsOnToggle->isOn());
  EXPECT_FALSE(pause->SoundEffectsOffToggle->isOn());
  EXPECT_FALSE(pause->MusicOnToggle->isOn());
  EXPECT_TRUE(pause->MusicOffToggle->isOn());

  pause->SoundEffectsOffToggle->set_isOn(true);  // a tap on OFF
  EXPECT_FALSE(pause->SoundEffectsOnToggle->isOn());
  EXPECT_FALSE(SoundController::instance->isSoundEffectsOn);
  EXPECT_EQ(kv.GetInt("is_sound_effects_on", -1), 0);
  pause->MusicOnToggle->set_isOn(true);
  EXPECT_FALSE(pause->MusicOffToggle->isOn());
  EXPECT_TRUE(SoundController::instance->isMusicOn);
  EXPECT_EQ(kv.GetInt("is_music_on", -1), 1);

  // The privacy button is there only while its address is set.
  const std::string savedLink = __Config::privacyPolicyLink;
  for (const char* link : {"", "https://skyrend.example/privacy"}) {
    __Config::privacyPolicyLink = link;
    pause->Refresh();
    EXPECT_EQ(pause->PrivacyPolicyButton->gameObject()->activeSelf(), *link != 0) << link;
  }
  pause->PrivacyPolicyButton->Press();
  EXPECT_EQ(opened, std::vector<std::string>{__Config::privacyPolicyLink});
  __Config::privacyPolicyLink = savedLink;

  pause->ResumeButton->Press();
  EXPECT_EQ(engine::Time::timeScale(), 1);
  EXPECT_FALSE(pause->gameObject()->activeSelf());
  EXPECT_FALSE(Open<PauseWindowCtrl>());
}

TEST_F(PauseWindow, CountdownShowsWholeRealSecondsLeftAndClosesAfterTheLast) {
  ui->ShowPauseWindow(3);
  auto* pause = Open<PauseWindowCtrl>();
  ASSERT_TRUE(pause);
  EXPECT_FALSE(pause->MenuPanel->activeSelf());
  EXPECT_TRUE(pause->TimerPanel->activeSelf());
  const double gameTime = engine::Time::time();
  // Frames of a quarter second: the label after each batch.
  const struct {
    int frames;
    const char* shown;
  } steps[] = {{1, "3"}, {2, "3"}, {1, "2"}, {3, "2"}, {1, "1"}, {3, "1"}};
  for (const auto& step : steps) {
    Frames(step.frames, 0.25f);
    EXPECT_EQ(pause->TimerText->text, step.shown) << engine::Time::realtimeSinceStartup();
    EXPECT_EQ(engine::Time::timeScale(), 0);
  }
  EXPECT_EQ(engine::Time::time(), gameTime);  // the game stood still
  Frames(1, 0.25f);
  EXPECT_FALSE(Open<PauseWindowCtrl>());
  EXPECT_EQ(engine::Time::timeScale(), 1);
  // Opened again as the menu, nothing of the countdown is left.
  ui->ShowPauseWindow(-1);
  Frames(20, 0.25f);
  EXPECT_TRUE(Open<PauseWindowCtrl>());
  EXPECT_TRUE(pause->MenuPanel->activeSelf());
}

TEST_F(PauseWindow, MissionsChoiceLeavesTheMissionAndUnpauses) {
  sc->LoadMission(1, false);
  ASSERT_TRUE(sc->stage);
  ui->ShowPauseWindow(-1);
  auto* pause = Open<PauseWindowCtrl>();
  ASSERT_TRUE(pause);
  pause->MainMenuButton->Press();
  EXPECT_FALSE(sc->stage);
  EXPECT_FALSE(sc->missionStarted);
  EXPECT_EQ(engine::Time::timeScale(), 1);
  EXPECT_FALSE(Open<PauseWindowCtrl>());
}

}  // namespace
