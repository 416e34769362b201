/*
 * Small per-frame and timed helpers for UI: fitting a rectangle to the screen's safe area, typing
 * a text out character by character, running a stopwatch, and setting a label together with its
 * shadow. They share no state, and a missing label or rectangle makes them skip the drawing.
 */
#include "ui/TextEffects.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/time/Random.h"
#include "engine/time/Time.h"
#include "engine/ui/SafeArea.h"

namespace Quorvel {

// ---------------------------------------------------------------- safe area

void SafeAreaFitter::Awake() {
  _rectTransform = GetComponent<engine::ui::RectTransform>();
  Fit();
}

void SafeAreaFitter::OnEnable() { StartRoutine(_Refit()); }

// Repeats the fit after each wait, so a safe area that changes while the object is up is picked up
// without an event.
engine::Routine SafeAreaFitter::_Refit() {
  while (true) {
    co_await engine::WaitSeconds(3.0f);
    Fit();
  }
}

void SafeAreaFitter::Fit() {
  if (!_rectTransform) return;
  const engine::Rect safe = engine::ui::SafeArea();
  const engine::Vec2 screen = engine::ui::ScreenSize();
  // A screen without a size would divide by zero below, so the earlier anchors stay.
  if (screen.x <= 0 || screen.y <= 0) return;
  // Anchors are fractions: a safe area from x 100 with width 1800 on a screen 2000 wide gives 0.05
  // and 0.95.
  _rectTransform->SetAnchors({safe.x / screen.x, safe.y / screen.y},
                             {(safe.x + safe.width) / screen.x, (safe.y + safe.height) / screen.y});
}

// ---------------------------------------------------------------- typewriter

namespace {
// Characters, not bytes: the first `count` UTF-8 characters of `s`.
std::string Utf8Prefix(const std::string& s, int count) {
  size_t i = 0;
  for (int n = 0; n < count && i < s.size(); ++n) {
    ++i;
    while (i < s.size() && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) ++i;
  }
  return s.substr(0, i);
}
int Utf8Length(const std::string& s) {
  int n = 0;
  for (unsigned char c : s) n += (c & 0xC0) != 0x80;
  return n;
}
// The typing pace is a look: drawn from the presentation stream.
float NextDelay() { return engine::Random::Presentation().Range(0.02f, 0.03f); }
}  // namespace

// Takes the label's full text before Update starts replacing it with prefixes.
void TextWriterCtrl::Start() { AddWriter(Text ? Text->text : std::string()); }

void TextWriterCtrl::AddWriter(const std::string& textToWrite) {
  _textToWrite = textToWrite;
  _characterIndex = 0;
  _maxCharacterCount = Utf8Length(textToWrite);
  _timer = NextDelay();
}

void TextWriterCtrl::Update() {
  if (!Text) return;
  _timer -= engine::Time::deltaTime();
  // At most one character is added per frame and surplus time is dropped, so at 10 frames a second
  // about ten characters appear each second.
  if (_timer > 0) return;
  _timer = NextDelay();
  ++_characterIndex;
  // Past the end the label is no longer written, so a text set by other code stays.
  if (_characterIndex <= _maxCharacterCount) Text->set_text(Utf8Prefix(_textToWrite, _characterIndex));
}

// ---------------------------------------------------------------- stopwatch

void TimerUI::StartTimer() {
  currentTime = 0;
  timerActive = true;
}

void TimerUI::StopTimer() { timerActive = false; }

void TimerUI::Update() {
  if (timerActive) currentTime += engine::Time::deltaTime();
  if (!currentTimeText) return;
  const int whole = static_cast<int>(currentTime);
  // Minutes wrap at the hour: 3700 seconds show as 1:40.
  currentTimeText->set_text(std::to_string(whole / 60 % 60) + ":" + std::to_string(whole % 60));
}

void SetShadowedText(engine::ui::Text* label, const std::string& text) {
  if (!label) return;
  label->set_text(text);
  engine::Transform* parent = label->transform()->parent();
  // The shadow is looked up as "Shadow" under the label's own parent; without one only the label
  // changes.
  engine::Transform* shadow = parent ? parent->Find("Shadow") : nullptr;
  if (auto* copy = shadow ? shadow->gameObject()->GetComponent<engine::ui::Text>() : nullptr) copy->set_text(text);
}

}  // namespace Quorvel
