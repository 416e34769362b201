/*
 * Steers the playback of a recording by deciding, pass by pass, whether a game frame runs and
 * whether it is drawn. RunsFrame is asked before each pass; AfterPass then reads the viewer's live
 * events, which change the pause, speed and seek state that the next RunsFrame acts on. Seeking
 * ahead is done here by running undrawn, while seeking back only leaves a request in restartAt_
 * for the main loop. The render module's enabled flag, screen filter and view offset are shared
 * state, put back by the destructor.
 */
#include "app/Theatre.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "data/GameLayers.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace app {

namespace {
constexpr float kBarHeight = 44;  // reference pixels, at the top of the screen
constexpr float kSeekStep = 5;    // seconds, Left and Right
constexpr float kPanStep = 0.25f; // world units a frame, W A S D

engine::GameObject* Place(engine::GameObject* parent, const char* name, float x, float y, float w, float h) {
  return engine::ui::CreateBoxChild(parent, name, x, y, w, h);
}

// The bar draws over everything and is never a target: a recorded click under it still lands.
engine::ui::Image* Strip(engine::GameObject* parent, const char* name, float x, float y, float w, float h,
                         engine::Color color) {
  auto* image = Place(parent, name, x, y, w, h)->AddComponent<engine::ui::Image>();
  image->color = color;
  image->raycastTarget = false;
  return image;
}

// Cuts fractions off and shows negative times as zero: 125.9 gives "2:05".
std::string MinutesSeconds(double seconds) {
  const long whole = std::max(0L, static_cast<long>(seconds));
  char text[32];
  std::snprintf(text, sizeof text, "%ld:%02ld", whole / 60, whole % 60);
  return text;
}
}  // namespace

Theatre::Theatre(engine::InputReplay& replay, engine::InputModule& input, engine::RenderModule& render,
                 std::string title, Start start)
    : replay_(replay), input_(input), render_(render), title_(std::move(title)), paused_(start.paused),
      hud_(start.hud), speed_(std::clamp(start.speed, 0, static_cast<int>(std::size(kSpeeds)) - 1)) {
  originFrame_ = std::max(0L, start.frame);
  // A start second becomes an ordinary seek, counted from the origin once that is reached.
  if (start.second >= 0) targetSecond_ = start.second;
  SetHud(hud_);
}

Theatre::~Theatre() {
  render_.enabled = true;
  // The filter captures this object, so it must not stay in the render module after the theatre is
  // gone.
  render_.screenFilter = nullptr;
  render_.viewOffset = {};
}

double Theatre::length() const {
  // The recording's last checked second is its length in game time (a paused game adds none).
  const auto& checks = replay_.checks();
  // A recording without checks falls back on its frame count at 60 a second: 3600 frames make 60
  // seconds.
  const double end = checks.empty() ? static_cast<double>(replay_.frameCount()) / 60.0 : static_cast<double>(checks.rbegin()->first);
  return std::max(0.0, end - std::max(0.0, originTime_));
}

// Rounds up on the recording's clock, not the viewer's: with the origin at 12.4, a seek to 5 lands
// at 18, which the bar counts as 5.6.
double Theatre::Target() const { return std::ceil(originTime_ + targetSecond_); }

bool Theatre::SetSpeed(float speed) {
  // Exact comparison works because the listed speeds are powers of two, which a float holds
  // exactly. A speed such as 3 matches none and leaves the current one.
  for (size_t i = 0; i < std::size(kSpeeds); ++i)
    if (kSpeeds[i] == speed) {
      speed_ = static_cast<int>(i);
      return true;
    }
  return false;
}

void Theatre::Seek(double second, double gameTime) {
  // The last second is kept out of reach because Target rounds up and could otherwise lie past the
  // end.
  second = std::clamp(second, 0.0, std::max(0.0, length() - 1));
  // Before the origin is reached no second has been passed yet, so any seek counts as one ahead.
  if (originTime_ < 0 || second >= Clock(gameTime)) {
    targetSecond_ = second;
    return;
  }
  // The simulation cannot run backwards. Until the session is replaced, Arrived stays false.
  restartAt_ = second;
}

void Theatre::SetHud(bool on) {
  hud_ = on;
  if (on) {
    render_.screenFilter = nullptr;
    return;
  }
  // Lets the bar alone through; before UpdateBar has built it, nothing passes.
  render_.screenFilter = [this](const engine::ScreenDrawer* d) { return bar_ && d == bar_.get(); };
}

void Theatre::Pan(engine::Vec2 by) { render_.viewOffset = render_.viewOffset + by; }

// Leaves second at -1; the main loop fills it from restartAt for a seek back.
Theatre::Start Theatre::state() const {
  Start s;
  s.frame = originFrame_;
  s.paused = paused_;
  s.speed = speed_;
  s.hud = hud_;
  return s;
}

bool Theatre::RunsFrame(double gameTime) {
  if (originTime_ < 0 && static_cast<long>(replay_.position()) >= originFrame_) originTime_ = gameTime;
  // A reached target is cleared before seeking() is asked, so the landing state is drawn and a
  // pause takes hold on it.
  if (originTime_ >= 0 && targetSecond_ >= 0 && gameTime >= Target()) targetSecond_ = -1;
  // A seek comes before the pause: a paused replay still runs to its target, then stands still.
  const bool ahead = seeking() && !replay_.done();
  render_.enabled = !ahead;
  if (ahead) return true;
  if (replay_.done()) return false;  // the last picture stays until the viewer leaves
  if (paused_) {
    // The step request is used up here, so one press runs one frame.
    const bool step = step_;
    step_ = false;
    return step;
  }
  // Below 1x a frame runs every few passes; above it, several frames share one drawn pass.
  const float speed = kSpeeds[speed_];
  if (speed < 1) {
    // At 0.25x the count must reach 4: three passes are refused and the fourth runs.
    if (++idlePasses_ < static_cast<int>(std::lround(1 / speed))) return false;
    idlePasses_ = 0;
    return true;
  }
  const long every = std::lround(speed);
  // At 4x the frames at positions 3, 7 and 11 are drawn; at 1x the remainder is 0 each time, so
  // each frame is.
  render_.enabled = static_cast<long>(replay_.position()) % every == every - 1;
  return true;
}

void Theatre::Draw(double gameTime) {
  UpdateBar(gameTime);
  // RunsFrame may have left drawing off, and this picture is wanted regardless.
  render_.enabled = true;
  render_.Render();
}

void Theatre::AfterPass(double gameTime) {
  HandleLive(gameTime);
  UpdateBar(gameTime);
}

void Theatre::HandleLive(double gameTime) {
  using engine::InputEvent;
  using engine::Key;
  for (const InputEvent& e : input_.liveEvents()) {
    if (e.type == InputEvent::Type::PointerDown && e.position.y <= kBarHeight) {
      // The bar's full width spans the replay: a click at x 960 in one of 120 seconds seeks to 60.
      Seek(length() * static_cast<double>(std::clamp(e.position.x / 1920.0f, 0.0f, 1.0f)), gameTime);
      continue;
    }
    if (e.type != InputEvent::Type::KeyDown) continue;
    switch (static_cast<Key>(e.code)) {
      case Key::Escape: leaving_ = true; break;
      case Key::Space: paused_ = !paused_; break;
      // Pressed while the replay runs, this stores no step that a later pause would release.
      case Key::Period: step_ = paused_; break;
      // Near the start this goes below zero, which Seek clamps to the origin.
      case Key::LeftArrow: Seek(Clock(gameTime) - kSeekStep, gameTime); break;
      case Key::RightArrow: Seek(Clock(gameTime) + kSeekStep, gameTime); break;
      case Key::Minus: speed_ = std::max(0, speed_ - 1); break;
      case Key::Equals: speed_ = std::min(static_cast<int>(std::size(kSpeeds)) - 1, speed_ + 1); break;
      case Key::H: SetHud(!hud_); break;
      case Key::C: render_.viewOffset = {}; break;
      default: break;
    }
  }
  // The camera follows held keys; the live keyboard is read from the events, so it is tracked here.
  for (const InputEvent& e : input_.liveEvents()) {
    if (e.type != InputEvent::Type::KeyDown && e.type != InputEvent::Type::KeyUp) continue;
    const bool down = e.type == InputEvent::Type::KeyDown;
    switch (static_cast<Key>(e.code)) {
      // A release stops only its own direction: with D pressed after A, letting go of A leaves the
      // pan at 1.
      case Key::A: pan_.x = down ? -1.0f : (pan_.x < 0 ? 0.0f : pan_.x); break;
      case Key::D: pan_.x = down ? 1.0f : (pan_.x > 0 ? 0.0f : pan_.x); break;
      case Key::S: pan_.y = down ? -1.0f : (pan_.y < 0 ? 0.0f : pan_.y); break;
      case Key::W: pan_.y = down ? 1.0f : (pan_.y > 0 ? 0.0f : pan_.y); break;
      default: break;
    }
  }
  // Applied once per pass, game frame or not, so the camera also moves while paused.
  if (pan_.x != 0 || pan_.y != 0) Pan({pan_.x * kPanStep, pan_.y * kPanStep});
}

void Theatre::UpdateBar(double gameTime) {
  if (!bar_) {
    engine::GameObject* root = engine::GameObject::Create("TheatreBar");
    root->AddComponent<engine::ui::RectTransform>();
    auto* canvas = root->AddComponent<engine::ui::Canvas>();
    canvas->sortingOrder = Quorvel::GameLayers::DrawOrder("TheatreCanvas");
    // Boxes measure y from the bottom, so 1036 is the top strip; pointer events measure from the
    // top, hence the plain test against kBarHeight in HandleLive.
    Strip(root, "Back", 0, 1080 - kBarHeight, 1920, kBarHeight, engine::Color{0.10f, 0.11f, 0.09f, 0.75f});
    Strip(root, "Track", 0, 1080 - kBarHeight, 1920, 6, engine::Color{0.35f, 0.33f, 0.25f, 1});
    auto* fill = Strip(root, "Fill", 0, 1080 - kBarHeight, 0, 6, engine::Color{0.85f, 0.70f, 0.35f, 1});
    auto* label = Place(root, "Label", 20, 1080 - kBarHeight + 6, 820, kBarHeight - 6)->AddComponent<engine::ui::Text>();
    label->fontSize = 24;
    label->alignment = engine::ui::TextAnchor::MiddleLeft;
    auto* keys = Place(root, "Keys", 860, 1080 - kBarHeight + 6, 1040, kBarHeight - 6)->AddComponent<engine::ui::Text>();
    keys->fontSize = 18;
    keys->alignment = engine::ui::TextAnchor::MiddleRight;
    keys->color = engine::Color{0.85f, 0.80f, 0.62f, 1};
    keys->text = "SPACE PAUSE   LEFT/RIGHT SEEK   - = SPEED   . FRAME   H INTERFACE   WASD CAMERA   ESC LEAVE";
    keys_ = engine::Ref<engine::ui::Text>(keys);
    bar_ = engine::Ref<engine::ui::Canvas>(canvas);
    label_ = engine::Ref<engine::ui::Text>(label);
    fill_ = engine::Ref<engine::ui::Image>(fill);
  }
  // At least one second, so the division below never meets a zero length.
  const double total = std::max(1.0, length());
  if (fill_)
    if (auto* rt = fill_->GetComponent<engine::ui::RectTransform>())
      rt->set_sizeDelta({static_cast<float>(1920.0 * std::clamp(Clock(gameTime) / total, 0.0, 1.0)), 6});
  if (label_) {
    char speed[16];
    std::snprintf(speed, sizeof speed, "%gx", static_cast<double>(kSpeeds[speed_]));
    // The first match wins, so a seek made while paused reads PAUSED.
    std::string state = replay_.done() ? "END" : paused_ ? "PAUSED" : seeking() ? "SEEKING" : speed;
    label_->text = "REPLAY  " + title_ + "   " + MinutesSeconds(Clock(gameTime)) + " / " + MinutesSeconds(total) + "   " + state;
  }
}

}  // namespace app
