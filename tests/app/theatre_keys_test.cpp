// The theatre's own keys come from the window's live events, which the replayed game never sees.
#include <gtest/gtest.h>

#include <SDL.h>

#include <string>

#include "app/Theatre.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/input/Replay.h"
#include "engine/render/RenderModule.h"

namespace {

void Press(SDL_Scancode key, bool down = true) {
  SDL_Event ev{};
  ev.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  ev.key.keysym.scancode = key;
  SDL_PushEvent(&ev);
}

TEST(TheatreKeys, PauseSpeedFrameInterfaceCameraSeekAndLeave) {
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
  {
    engine::Engine engine;
    engine::InputModule input(true);
    engine::RenderModule render;
    engine.AddModule(&input);
    engine::InputReplay replay;
    std::string error;
    ASSERT_TRUE(replay.Parse("{\"input\": 1}\n{\"dt\": 0.016666668, \"n\": 3600}\n", "r.rec", error)) << error;
    app::Theatre theatre(replay, input, render, "TEST", {});
    double now = 0;
    auto pass = [&] {
      input.PollLive();
      theatre.AfterPass(now);
    };
    EXPECT_TRUE(theatre.RunsFrame(now));  // at its origin straight away: plays

    Press(SDL_SCANCODE_SPACE);
    pass();
    EXPECT_TRUE(theatre.paused());
    EXPECT_FALSE(theatre.RunsFrame(now));
    Press(SDL_SCANCODE_PERIOD);  // one frame while paused
    pass();
    EXPECT_TRUE(theatre.RunsFrame(now));
    EXPECT_FALSE(theatre.RunsFrame(now));

    Press(SDL_SCANCODE_EQUALS);
    pass();
    EXPECT_EQ(theatre.speed(), 2.0f);
    for (int i = 0; i < 5; ++i) Press(SDL_SCANCODE_MINUS);
    pass();
    EXPECT_EQ(theatre.speed(), 0.25f);  // the slowest stays

    Press(SDL_SCANCODE_H);
    pass();
    EXPECT_TRUE(static_cast<bool>(render.screenFilter));
    Press(SDL_SCANCODE_H);
    pass();
    EXPECT_FALSE(static_cast<bool>(render.screenFilter));

    Press(SDL_SCANCODE_D);  // held: the camera moves each pass until released
    pass();
    pass();
    const float moved = render.viewOffset.x;
    EXPECT_GT(moved, 0.0f);
    Press(SDL_SCANCODE_D, false);
    pass();
    pass();
    EXPECT_EQ(render.viewOffset.x, moved);  // it stops with the release
    Press(SDL_SCANCODE_C);
    pass();
    EXPECT_EQ(render.viewOffset.x, 0.0f);

    Press(SDL_SCANCODE_RIGHT);  // 5 s ahead
    pass();
    EXPECT_TRUE(theatre.seeking());
    EXPECT_FALSE(theatre.Arrived(now));
    EXPECT_TRUE(theatre.Arrived(5.0));
    now = 5.0;
    Press(SDL_SCANCODE_LEFT);  // back: a new session runs to the second
    pass();
    EXPECT_EQ(theatre.restartAt(), 0.0);

    EXPECT_FALSE(theatre.leaving());
    Press(SDL_SCANCODE_ESCAPE);
    pass();
    EXPECT_TRUE(theatre.leaving());
    engine.RemoveModule(&input);
  }
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace
