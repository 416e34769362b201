// A fight drawn offscreen with the shipped templates: a flak gun shooting, a wrecked launcher with its
// fire, infantry, tracers and a blast. SKYREND_SCREENSHOT_DIR keeps the picture.
#include <gtest/gtest.h>

#include <cstdlib>

#include "mission/BulletBaseCtrl.h"
#include "mission/PlayerShootBaseCtrl.h"
#include "data/Items.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderFixture.h"
#include "engine/serial/Instantiate.h"
#include "support/FakeMission.h"
#include "mission/EnemyBaseCtrl.h"

using namespace Quorvel;

namespace {

// Builds a small battlefield around a fake mission, renders it offscreen and compares a pixel of
// the wreck with one of the sky. SetUp loads the items and installs the fake airplane and context.
// Spawn puts templates under the mission root, where they find that context. The test then starts
// the enemies, kills two of them, adds tracers and a blast, and takes the picture while these are
// fresh.
class FightScreenshot : public enginetest::RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    engine::Assets::SetRoot(SKYREND_ASSETS_DIR);
    engine::Assets::ClearCache();
    items = std::make_unique<Items>();
    ASSERT_TRUE(items->LoadConfigsNow());
    player = engine::GameObject::Create("Airplane");
    mission.Install(player);
  }
  // The base goes first so that the scene is taken down while the item records still exist.
  void TearDown() override {
    RenderTest::TearDown();
    items.reset();
  }
  engine::GameObject* Spawn(const std::string& path, engine::Vec3 at) {
    std::string error;
    engine::GameObject* t = engine::Assets::LoadPrefab(path, error);
    EXPECT_TRUE(t) << error;
    if (!t) return nullptr;
    // The parent matters: components look up the mission context through the holder on this root.
    engine::GameObject* g = engine::Instantiate(*t, mission.root->transform(), false);
    g->transform()->set_position(at);
    g->SetActive(true);
    return g;
  }
  std::unique_ptr<Items> items;
  engine::GameObject* player = nullptr;
  fakemission::FakeMission mission;
};

TEST_F(FightScreenshot, WreckTracersAndBlastAreDrawn) {
  camera->size = 7;
  camera->backgroundColor = engine::Color::FromBytes(120, 160, 200);
  camera->transform()->set_position({0, 5, -10});
  player->transform()->set_position({-9, 9, 0});
  E().time().unscaledTime = 50;
  auto* gun = Spawn("prefabs/enemies/stand_gun_1.json", {4, 0, 0})->GetComponent<EnemyBaseCtrl>();
  auto* launcher = Spawn("prefabs/enemies/rocket_launcher_2.json", {-3, 0, 0})->GetComponent<EnemyBaseCtrl>();
  auto* soldier = Spawn("prefabs/enemies/soldier.json", {9, 0, 0})->GetComponent<EnemyBaseCtrl>();
  // This second soldier stays alive beside the one that is killed, so the picture shows both
  // states.
  Spawn("prefabs/enemies/soldier.json", {10.5f, 0, 0})->GetComponent<EnemyBaseCtrl>()->Init();
  // Init comes before any frame and before Kill, so the enemies have their item data by then.
  for (auto* e : {gun, launcher, soldier}) e->Init();
  Frames(30);
  launcher->Kill();
  soldier->Kill();
  // Tracers from the airplane's guns toward the gun, and a blast beside the launcher.
  std::string error;
  engine::GameObject* bullet = engine::Assets::LoadPrefab("prefabs/projectiles/player_bullet.json", error);
  ASSERT_TRUE(bullet) << error;
  for (int i = 0; i < 4; ++i) {
    engine::GameObject* b = engine::Instantiate(*bullet, nullptr, false);
    // The four bullets lie on one falling line from (-6, 8) to (0.6, 3.8). Its slope of about
    // -0.64 nearly matches the firing direction, -0.53 / 0.85 or about -0.62, so they read as one
    // burst.
    b->transform()->set_position({-6.0f + 2.2f * i, 8.0f - 1.4f * i, 0});
    b->SetActive(true);
    b->GetComponent<BulletBaseCtrl>()->Fire({0.85f, -0.53f}, false);
  }
  Spawn("prefabs/fx/FXExplosion3.json", {-1.5f, 1, 0});
  Frames(8);
  const engine::Image& shot = Shot();
  if (const char* dir = std::getenv("SKYREND_SCREENSHOT_DIR")) {
    std::string err;
    EXPECT_TRUE(shot.SavePNG(std::string(dir) + "/fight.png", err)) << err;
  }
  // Something other than sky where the wreck stands (launcher at x -3, just above the ground).
  auto at = [&](float x, float y) {
    engine::Vec2 p = camera->WorldToScreenPoint({x, y});
    // Screen points are in 1920 by 1080 units and are scaled to the picture. In a picture 960
    // wide, screen x 480 becomes pixel 240.
    int px = static_cast<int>(p.x * shot.width / 1920.0f), py = static_cast<int>(p.y * shot.height / 1080.0f);
    // Pixels are stored row by row with four bytes each, hence the row times the width plus the
    // column, times 4.
    const uint8_t* c = &shot.rgba[(static_cast<size_t>(py) * shot.width + px) * 4];
    return engine::Color32{c[0], c[1], c[2], c[3]};
  };
  engine::Color32 sky = at(-12, 11);
  engine::Color32 wreck = at(-3, 0.5f);
  // One differing channel is enough to show that something was drawn there.
  EXPECT_FALSE(wreck.r == sky.r && wreck.g == sky.g && wreck.b == sky.b);
  EXPECT_TRUE(launcher->DamagedSprite->activeSelf());
}

}  // namespace
