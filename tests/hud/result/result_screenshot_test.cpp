// The pause and result windows drawn offscreen over a mission of the shipped main scene.
// SKYREND_SCREENSHOT_DIR keeps the pictures (result_victory.png, result_defeat.png, ...).
#include <gtest/gtest.h>

#include <cstdlib>

#include "ResultFixture.h"
#include "airplane/AirplaneCtrl.h"
#include "airplane/AirplaneTestAccess.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/RenderModule.h"
#include "support/OffscreenShot.h"
#include "hud/result/PauseWindowCtrl.h"
#include "hud/result/ResultWindowCtrl.h"
#include "mission/RunwayCtrl.h"
#include "mission/StageItemCtrl.h"

using namespace Quorvel;

namespace {

// Draws the pause window in both its forms and the result window in its three endings over
// missions of the main scene, then samples one pixel of each picture. The pixel lies on a panel
// and must pass Olive, so a window that was not drawn would show the battlefield's colour instead.
// All pictures come from one run, so each window is closed and each mission unloaded before the
// next one is set up.
class ResultScreenshot : public testing_support::OffscreenTest<resulttest::WindowsTest> {
 protected:
  // The colour at a point of the picture (pixels, y down).
  engine::Color32 Shot(const std::string& name, int x, int y) { return Picture(name + ".png").At(x, y); }
};

// The panels' dark olive fill, whatever lies behind.
bool Olive(engine::Color32 c) { return c.g > c.b && c.r < 110 && c.g < 120; }

TEST_F(ResultScreenshot, WindowsDrawOverTheBattlefield) {
  sc->LoadMission(2, false);
  ASSERT_TRUE(sc->player);
  Frames(30);
  ui->ShowPauseWindow(-1);
  EXPECT_TRUE(Olive(Shot("pause_menu", 110, 500)));  // the menu at the left edge
  Open<PauseWindowCtrl>()->Close();
  ui->ShowPauseWindow(3);
  EXPECT_TRUE(Olive(Shot("pause_countdown", 760, 720)));
  Open<PauseWindowCtrl>()->Close();

  for (int kind : {55, 55, 60, 55, 61, 59, 64, 66, 62, 63}) sc->OnKilledEnemy(kind);
  MoveAlongTheLeg(0.62f);
  sc->Defeat();
  Frames(125);
  ASSERT_TRUE(Open<ResultWindowCtrl>());
  EXPECT_TRUE(Olive(Shot("result_defeat", 700, 600)));
  Open<ResultWindowCtrl>()->Close();
  sc->UnloadMission();

  sc->LoadMission(3, false);
  for (int kind : {55, 60, 60}) sc->OnKilledEnemy(kind);
  MoveAlongTheLeg(1.0f);
  sc->Victory();
  Frames(125);
  ASSERT_TRUE(Open<ResultWindowCtrl>());
  EXPECT_TRUE(Olive(Shot("result_victory", 700, 600)));
  Open<ResultWindowCtrl>()->Close();
  sc->UnloadMission();

  store->selectedAirplane(135);
  sc->LoadMission(9, false);
  AirplaneCtrlTestAccess::SetCurrentRunwayIndex(*sc->player, sc->GetMissionConfig(9)->runwayIndex + 1);
  sc->Victory();
  Frames(125);
  ASSERT_TRUE(Open<ResultWindowCtrl>());
  EXPECT_TRUE(Olive(Shot("result_refuel", 960, 620)));
}

}  // namespace
