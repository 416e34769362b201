// The rate, share and more-games windows played in the shipped game through its menus
// (tests/scenarios/rate_four_stars.txt, share.txt, more_games.txt), and the buttons that are gone
// once the player has done what they ask.
#include <gtest/gtest.h>

#include <string>

#include "support/ScenarioRun.h"

namespace {

using testing_support::PlayScript;
using testing_support::SeedStore;
using testing_support::ShippedScenario;
using testing_support::TempDir;

// A one-off script over `data` that clicks `button` on `window` (after opening the hangar when asked).
testing_support::ScenarioRun ClickOn(TempDir& data, const std::string& button, bool hangar) {
  std::string text = "window MainMenuWindow\n";
  if (hangar) text += "click UPGRADES\nwindow UpgradesWindow\n";
  text += "click " + button + "\nquit\n";
  data.Write("again.txt", text);
  return PlayScript(data, (data / "again.txt").string());
}

TEST(RewardScenario, RatingWithFourStarsPaysOnceAsksForTheReviewAndTheRateButtonsGo) {
  TempDir data;
  SeedStore(data, {{"coin", 1000}, {"wins", 3}, {"tutorial_finished", 1}});
  for (bool hangar : {false, true}) EXPECT_EQ(ClickOn(data, "RATE", hangar).code, 0) << "before: RATE " << hangar;
  const auto r = PlayScript(data, ShippedScenario("rate_four_stars.txt"));
  EXPECT_EQ(r.code, 0) << r.out;
  EXPECT_TRUE(r.Has("quit: ok")) << r.out;
  // Asked for once, at the fourth star (the desktop answers with the store page).
  const size_t review = r.out.find("review: no review prompt on the desktop");
  ASSERT_NE(review, std::string::npos) << r.out;
  EXPECT_EQ(r.out.find("review:", review + 1), std::string::npos) << r.out;
  EXPECT_LT(r.out.find("click RATE: ok"), review);

  for (bool hangar : {false, true}) {
    const auto again = ClickOn(data, "RATE", hangar);
    EXPECT_EQ(again.code, 1) << again.out;
    EXPECT_TRUE(again.Has("no button is named RATE")) << again.out;
  }
}

TEST(RewardScenario, SharingCopiesTheMessagePaysOnceAndTheShareButtonsGo) {
  TempDir data;
  SeedStore(data, {{"coin", 1000}, {"wins", 3}, {"tutorial_finished", 1}});
  for (bool hangar : {false, true}) EXPECT_EQ(ClickOn(data, "SHARE", hangar).code, 0) << "before: SHARE " << hangar;
  const auto r = PlayScript(data, ShippedScenario("share.txt"));
  EXPECT_EQ(r.code, 0) << r.out;
  EXPECT_TRUE(r.Has("quit: ok")) << r.out;
  EXPECT_TRUE(r.Has("share: the message is on the clipboard")) << r.out;
  for (bool hangar : {false, true}) {
    const auto again = ClickOn(data, "SHARE", hangar);
    EXPECT_EQ(again.code, 1) << again.out;
    EXPECT_TRUE(again.Has("no button is named SHARE")) << again.out;
  }
}

// The shipped build has no store page for the promoted game: its INSTALL cannot pay, so the offer
// and its buttons stay.
TEST(RewardScenario, MoreGamesWithoutAStorePageSaysSoAndPaysNothing) {
  TempDir data;
  SeedStore(data, {{"coin", 1000}, {"wins", 3}, {"tutorial_finished", 1}});
  const auto r = PlayScript(data, ShippedScenario("more_games.txt"));
  EXPECT_EQ(r.code, 0) << r.out;
  EXPECT_TRUE(r.Has("quit: ok")) << r.out;
  const auto install = ClickOn(data, "FREE COINS!\nwindow MoreGamesWindow\nclick INSTALL", true);
  EXPECT_EQ(install.code, 1) << install.out;
  EXPECT_TRUE(install.Has("INSTALL")) << install.out;
  EXPECT_EQ(ClickOn(data, "MORE GAMES", false).code, 0) << "the main menu's MORE GAMES stays";
  for (const char* button : {"MORE GAMES", "FREE COINS!"}) EXPECT_EQ(ClickOn(data, button, true).code, 0) << button;
}

// Each window can be left with the keys alone: the arrows reach its LATER or close button and Return
// presses it; nothing is paid or stored.
TEST(RewardScenario, EachWindowIsLeftFromTheKeyboard) {
  TempDir data;
  SeedStore(data, {{"coin", 1000}, {"wins", 3}, {"tutorial_finished", 1}});
  const struct {
    const char* open;
    const char* window;
    const char* keys;
  } cases[] = {
      {"click RATE", "RateAppWindow", "key DownArrow\nwait 0.1\nkey DownArrow\nwait 0.1\n"},
      {"click SHARE", "ShareAppWindow", "key UpArrow\nwait 0.1\nkey UpArrow\nwait 0.1\nkey UpArrow\nwait 0.1\n"
                                        "key RightArrow\nwait 0.1\n"},
      {"click UPGRADES\nwindow UpgradesWindow\nclick MORE GAMES", "MoreGamesWindow",
       "key UpArrow\nwait 0.1\nkey UpArrow\nwait 0.1\nkey UpArrow\nwait 0.1\nkey RightArrow\nwait 0.1\n"},
  };
  for (const auto& c : cases) {
    data.Write("keys.txt", std::string("window MainMenuWindow\n") + c.open + "\nwindow " + c.window + "\n" + c.keys +
                               "key Return\nwait 0.5\nno-window " + c.window +
                               "\nexpect-store coin == 1000\nquit\n");
    const auto r = PlayScript(data, (data / "keys.txt").string());
    EXPECT_EQ(r.code, 0) << c.window << "\n" << r.out;
  }
}

}  // namespace
