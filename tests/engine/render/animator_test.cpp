#include <gtest/gtest.h>

#include "engine/EngineFixture.h"
#include "engine/render/Animator.h"
#include "engine/render/RenderBackend.h"
#include "engine/serial/Instantiate.h"
#include "engine/time/Time.h"

using namespace engine;
using enginetest::EngineTest;

class AnimatorTest : public EngineTest {
 protected:
  // Three one-pixel frames of a sheet written to the asset folder.
  std::vector<std::shared_ptr<const Sprite>> Frames3() {
    std::vector<std::shared_ptr<const Sprite>> out;
    auto tex = Texture::Solid(3, 1, {255, 255, 255, 255});
    for (int i = 0; i < 3; ++i) {
      auto s = std::make_shared<Sprite>(*Sprite::FromTexture(tex));
      s->rect = {static_cast<float>(i), 0, 1, 1};
      s->name = "f" + std::to_string(i);
      out.push_back(s);
    }
    return out;
  }
};

// Idle loops; "Attack" plays once, fires its end event and goes back to Idle; "Die" from anywhere holds.
TEST_F(AnimatorTest, TriggersEndEventsAndHolding) {
  auto* go = GameObject::Create("Soldier");
  auto* sr = go->AddComponent<SpriteRenderer>();
  auto* a = go->AddComponent<Animator>();
  auto f = Frames3();
  a->states = {{"Idle", {f[0], f[1]}, 10, {}, true, 1, "", ""},
               {"Attack", {f[0], f[1], f[2]}, 10, {}, false, 1, "fired", "Idle"},
               {"Die", {f[2]}, 10, {}, false, 1, "dead", ""}};
  a->transitions = {{"Idle", "Attack", "Attack"}, {"*", "Die", "Die"}};
  std::vector<std::string> events;
  a->onEvent.Add([&](std::string e) { events.push_back(e); });
  a->Play("Idle");  // the states came after Awake
  EXPECT_EQ(a->currentState(), "Idle");
  EXPECT_EQ(sr->sprite, f[0]);

  a->Advance(0.15f);
  EXPECT_EQ(sr->sprite, f[1]);
  a->Advance(0.1f);  // 0.25 s: looped to frame 0 again
  EXPECT_EQ(sr->sprite, f[0]);

  a->SetTrigger("Attack");
  EXPECT_EQ(a->currentState(), "Attack");
  EXPECT_FALSE(a->IsTriggerSet("Attack"));
  a->SetTrigger("Attack");  // no transition from Attack uses it: it waits
  EXPECT_TRUE(a->IsTriggerSet("Attack"));
  a->Advance(0.25f);
  EXPECT_EQ(sr->sprite, f[2]);
  EXPECT_TRUE(events.empty());
  a->Advance(0.1f);  // 0.35 > 0.3: the end, back to Idle, where the waiting trigger starts Attack again
  EXPECT_EQ(events, std::vector<std::string>{"fired"});
  EXPECT_EQ(a->currentState(), "Attack");
  EXPECT_FALSE(a->IsTriggerSet("Attack"));

  a->SetTrigger("Die");
  EXPECT_EQ(a->currentState(), "Die");
  a->Advance(1);
  a->Advance(1);
  EXPECT_EQ(events, (std::vector<std::string>{"fired", "dead"}));  // once, then it holds
  EXPECT_EQ(sr->sprite, f[2]);
  a->SetTrigger("Die");  // into the state already playing: no restart
  EXPECT_FALSE(a->IsTriggerSet("Die"));
  a->Advance(1);
  EXPECT_EQ(events.size(), 2u);
}

// Property curves; scaled game time stops while paused, unscaled time does not.
TEST_F(AnimatorTest, CurvesOnScaledAndUnscaledTime) {
  auto make = [](const char* name, bool unscaled) {
    auto* a = GameObject::Create(name)->AddComponent<Animator>();
    a->states = {{"Slide", {}, 10, {{"position.x", Curve::Linear(0, 0, 1, 4)}}, false, 1, "done", ""}};
    a->useUnscaledTime = unscaled;
    a->Play("Slide");
    return a;
  };
  Animator* game = make("Game", false);
  Animator* menu = make("Menu", true);
  Frames(30);
  EXPECT_NEAR(game->transform()->localPosition().x, 2, 0.01);
  Time::set_timeScale(0);
  Frames(15);
  EXPECT_NEAR(game->transform()->localPosition().x, 2, 0.01);
  EXPECT_NEAR(menu->transform()->localPosition().x, 3, 0.01);
  Time::set_timeScale(1);
  Frames(40);
  EXPECT_FLOAT_EQ(game->transform()->localPosition().x, 4);
  EXPECT_FLOAT_EQ(menu->transform()->localPosition().x, 4);
}

TEST_F(AnimatorTest, ReadFromAPrefabWithMistakesReported) {
  auto tex = Texture::Solid(2, 1, {255, 255, 255, 255});
  WriteAsset("sprites/s.json",
             R"({"image": "s.png", "sprites": {"a": {"x": 0, "y": 0, "w": 1, "h": 1}, "b": {"x": 1, "y": 0, "w": 1, "h": 1}}})");
  {
    Image img{2, 1, std::vector<uint8_t>(tex->pixels(), tex->pixels() + 8)};
    std::string e;
    ASSERT_TRUE(img.SavePNG(Assets::Root() + "/sprites/s.png", e)) << e;
  }
  WriteAsset("prefabs/fx.json", R"({"name": "FX", "components": [
    {"type": "SpriteRenderer"},
    {"type": "Animator", "states": [
       {"name": "Blink", "sprites": ["sprites/s.json#a", "sprites/s.json#b"], "frameRate": 2, "endEvent": "loop"},
       {"name": "Wobble", "curves": [{"property": "wobble", "curve": [[0, 0], [1, 1]]}]}],
     "transitions": [{"trigger": "Go", "to": "Nowhere"}]}]})");
  std::string err;
  GameObject* tmpl = Assets::LoadPrefab("prefabs/fx.json", err);
  ASSERT_TRUE(tmpl) << err;
  GameObject* go = Instantiate(*tmpl, nullptr, true);
  auto* a = go->GetComponent<Animator>();
  auto* sr = go->GetComponent<SpriteRenderer>();
  ASSERT_TRUE(a && sr);
  EXPECT_EQ(sr->sprite->name, "a");
  int loops = 0;
  a->onEvent.Add([&](const std::string& e) { loops += e.compare("loop") == 0; });
  Frames(70);  // a little over 1 s = one pass of two frames at 2 fps
  EXPECT_EQ(loops, 1);
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_NE(errors[0].find("FX: Animator: state 'Wobble': unknown curve property 'wobble'"), std::string::npos) << errors[0];
  EXPECT_NE(errors[1].find("'Nowhere'"), std::string::npos) << errors[1];
}
