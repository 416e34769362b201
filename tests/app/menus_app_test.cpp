// The program over the shipped content: without --mission it starts at the main menu (on a fresh
// save at the flight school, the tutorial's first part); with --mission the menu or the flight
// school that the interface opened gives way to the mission.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "engine/platform/KeyValueStore.h"
#include "engine/render/Texture.h"
#include "support/TempDir.h"

namespace {

int Skyrend(const std::string& args, std::string& out) {
  const std::string command = std::string("env -u DISPLAY -u WAYLAND_DISPLAY SDL_AUDIODRIVER=dummy \"") +
                              SKYREND_BINARY + "\" " + args + " 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return -1;
  char buf[512];
  while (fgets(buf, sizeof buf, pipe)) out += buf;
  const int status = pclose(pipe);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Pixels of the title's yellow in the box (x, y from the picture's top-left).
int TitlePixels(const engine::Texture& t, int x0, int y0, int w, int h) {
  int n = 0;
  for (int y = y0; y < y0 + h; ++y)
    for (int x = x0; x < x0 + w; ++x) {
      engine::Color32 c = t.PixelAt(x, y);
      n += c.r > 220 && c.g > 170 && c.g < 220 && c.b < 110;
    }
  return n;
}

TEST(MenusApp, TheGameStartsAtTheMainMenuAndMissionSkipsIt) {
  testing_support::TempDir data;
  std::string out, err;
  const std::string common = " --seed 1 --frames 180 --data-dir \"" + data.path().string() + "\" --screenshot ";
  // A fresh save: no menu, and --mission skips the flight school too.
  ASSERT_EQ(Skyrend(common + "\"" + (data / "fresh.png").string() + "\"", out), 0) << out;
  auto fresh = engine::Texture::LoadFile((data / "fresh.png").string(), err);
  ASSERT_TRUE(fresh) << err;
  EXPECT_LT(TitlePixels(*fresh, 560, 60, 800, 150), 500);
  out.clear();
  ASSERT_EQ(Skyrend(common + "\"" + (data / "mission.png").string() + "\" --mission 1", out), 0) << out;
  auto mission = engine::Texture::LoadFile((data / "mission.png").string(), err);
  ASSERT_TRUE(mission) << err;
  EXPECT_LT(TitlePixels(*mission, 560, 60, 800, 150), 500);

  // A player who has been through the flight school.
  engine::SqliteKeyValueStore::Open(data / "store.db")->SetInt("tutorial_finished", 1);
  out.clear();
  ASSERT_EQ(Skyrend(common + "\"" + (data / "menu.png").string() + "\"", out), 0) << out;
  auto menu = engine::Texture::LoadFile((data / "menu.png").string(), err);
  ASSERT_TRUE(menu) << err;
  // "SKYREND" across the top middle.
  EXPECT_GT(TitlePixels(*menu, 560, 60, 800, 150), 5000);
}

}  // namespace
