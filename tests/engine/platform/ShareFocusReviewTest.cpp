// The desktop forms of the phone's services: sharing through the clipboard, the application's focus
// from the window's focus events, the review prompt that opens the store page, and the second
// analytics service on the log.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/platform/Analytics.h"
#include "engine/core/AppFocus.h"
#include "engine/platform/Clipboard.h"
#include "engine/platform/OpenURL.h"
#include "engine/platform/Review.h"
#include "engine/platform/Share.h"
#include "support/LogCapture.h"

using namespace engine;

namespace {

// Matches by substring, so a test names only the part of a log line it relies on. No lines at all
// gives false.
bool Has(const std::vector<std::string>& lines, const std::string& part) {
  return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(part) != std::string::npos; });
}

// The window's focus events become the application's, once per event, in order.
TEST(ApplicationFocus, FollowsTheWindowsFocusEvents) {
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
  {
    // The inner block makes the engine and input module go away before SDL_QuitSubSystem runs.
    Engine engine;
    InputModule input(true);
    engine.AddModule(&input);
    std::vector<bool> seen;
    const ListenerId id = ApplicationFocusChanged().Add([&seen](bool f) { seen.push_back(f); });
    // The move event sits between the two focus events to show that other window events never
    // reach the listener: three are pushed, two arrive.
    for (Uint8 what : {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_MOVED, SDL_WINDOWEVENT_FOCUS_GAINED}) {
      SDL_Event ev{};
      ev.type = SDL_WINDOWEVENT;
      ev.window.event = what;
      SDL_PushEvent(&ev);
    }
    // One frame must drain the whole queue, because all three events were pushed before it.
    engine.Frame(1.0f / 60);
    EXPECT_EQ(seen, (std::vector<bool>{false, true}));
    EXPECT_TRUE(ApplicationHasFocus());
    // Ends on a loss, so the state that is read has to follow the events and can't simply be a
    // constant true.
    SDL_Event lost{};
    lost.type = SDL_WINDOWEVENT;
    lost.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    SDL_PushEvent(&lost);
    engine.Frame(1.0f / 60);
    EXPECT_FALSE(ApplicationHasFocus());
    // The listener writes to the local `seen`, so it is removed before that goes out of scope. The
    // focus state outlives the engine, so it is then put back to true for later tests.
    ApplicationFocusChanged().Remove(id);
    ReportApplicationFocus(true);
    engine.RemoveModule(&input);
  }
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

TEST(DesktopShare, PutsTheTextOnTheClipboardWithAndWithoutAVideoSystem) {
  ClipboardShareBackend share;
  const ShareRequest request{"Subject", "Title", "line one\n\nline two https://example.test/x"};
  if (!SDL_WasInit(SDL_INIT_VIDEO)) {  // a headless run: the process keeps the text
    EXPECT_EQ(share.ShareText(request), ShareResult::Copied);
    EXPECT_EQ(GetClipboardText(), request.text);
  }

  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
  const ShareRequest other{"Subject", "Title", "through SDL"};
  // A different text from the headless half, so a leftover from there can't satisfy the check.
  EXPECT_EQ(share.ShareText(other), ShareResult::Copied);
  EXPECT_EQ(GetClipboardText(), other.text);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

TEST(DesktopReview, DeclinesAndOpensTheStorePageWhenOneIsSet) {
  testing_support::LogCapture log;
  std::vector<std::string> opened;
  // The handler is global and captures the local `opened`. The checks below are EXPECTs, so a
  // failed one still reaches the line that restores the previous handler.
  OpenURLHandler previous = SetOpenURLHandler([&opened](const std::string& url) {
    opened.push_back(url);
    return true;
  });
  auto request = DesktopReviewBackend("https://example.test/store").RequestReviewFlow();
  // The request comes back already finished and marked failed, although the handler returned true:
  // opening the page doesn't count as a completed review.
  EXPECT_TRUE(request->isDone() && request->failed);
  EXPECT_EQ(opened, std::vector<std::string>{"https://example.test/store"});

  request = DesktopReviewBackend().RequestReviewFlow();
  EXPECT_TRUE(request->isDone() && request->failed);
  EXPECT_EQ(opened.size(), 1u);
  EXPECT_TRUE(Has(log.infos, "no address is set"));
  EXPECT_TRUE(log.errors.empty()) << log.AllErrors();
  SetOpenURLHandler(previous);
}

TEST(LogAnalytics, EachEventIsALogLine) {
  testing_support::LogCapture log;
  LogAnalyticsBackend backend;
  backend.LogEvent("RATE_STAR_5", AnalyticsParams::object());
  // The parameters follow the name as compact JSON, without spaces.
  backend.LogEvent("OFFER", AnalyticsParams{{"id", 150}});
  EXPECT_TRUE(Has(log.infos, "analytics: RATE_STAR_5"));
  EXPECT_TRUE(Has(log.infos, "analytics: OFFER {\"id\":150}"));
}

}  // namespace
