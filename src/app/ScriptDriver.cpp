/*
 * Plays a parsed script against the running game, one step at a time, around the frame loop.
 * BeforeFrame starts the current step or polls it again, and goes through finished steps until one
 * has to wait for a frame. AfterFrame counts that frame and moves the step's phase on, which is
 * how presses are held and then released. Start resets the shared clocks, frame count and phase
 * for a step, so these belong to the step under way alone. A failure goes through Fail, which logs
 * the script line, sets exit code 1 and ends the run.
 */
#include "app/ScriptDriver.h"

#include "app/StateChecksum.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <sstream>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/render/DrawList.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/UIController.h"
#include "ui/WindowTemplates.h"

namespace app {

namespace {

// A wait for game time that has not moved for this long (the game stays paused) fails.
constexpr double kStillGameTimeLimit = 60;

std::string Lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

std::string Trim(std::string_view s) {
  size_t b = s.find_first_not_of(" \t\r");
  if (b == std::string::npos) return {};
  size_t e = s.find_last_not_of(" \t\r");
  return std::string(s.substr(b, e - b + 1));
}

// A default stream prints six significant digits, so a float 0.1 reads "0.1" and not 0.100000001.
// ExpectStore relies on this for stored floats.
std::string Seconds(double s) {
  std::ostringstream o;
  o << s;
  return o.str();
}

// The lines a button shows: every active label on it or below it.
std::vector<std::string> ShownLines(engine::GameObject* g) {
  std::vector<std::string> out;
  for (auto* t : g->GetComponentsInChildren<engine::ui::Text>(false)) {
    if (!t->isActiveAndEnabled()) continue;
    std::istringstream in(t->text);
    // A label may hold several lines, and each is taken by itself, so a script can name a button
    // by one of them. Blank lines and repeats are dropped.
    for (std::string line; std::getline(in, line);)
      if (std::string l = Trim(line); !l.empty() && std::find(out.begin(), out.end(), l) == out.end()) out.push_back(l);
  }
  return out;
}

// For messages: an object Play that shows two lines reads Play "Start / Level 2".
std::string Describe(engine::GameObject* g) {
  std::vector<std::string> lines = ShownLines(g);
  std::string out = g->name();
  if (!lines.empty()) {
    out += " \"";
    for (size_t i = 0; i < lines.size(); ++i) out += (i ? " / " : "") + lines[i];
    out += "\"";
  }
  return out;
}

// The caller must pass lowerName already in lower case; only the object's side is converted here.
bool Named(engine::GameObject* g, const std::string& lowerName) {
  if (Lower(g->name()) == lowerName) return true;
  for (const std::string& l : ShownLines(g))
    if (Lower(l) == lowerName) return true;
  return false;
}

// The centre of a control in UI space (reference pixels, y up).
engine::Vec2 CentreOf(const engine::ui::Selectable& s) {
  // Without a RectTransform the centre falls back to a default Vec2.
  auto* rt = s.GetComponent<engine::ui::RectTransform>();
  return rt ? rt->TransformPoint(rt->rect().Center()) : engine::Vec2{};
}

// Other kinds of Selectable are passed over by click steps, even when their name matches.
bool IsClickable(const engine::ui::Selectable* s) {
  return dynamic_cast<const engine::ui::Button*>(s) || dynamic_cast<const engine::ui::Toggle*>(s) ||
         dynamic_cast<const engine::ui::InputField*>(s);
}

}  // namespace

// Gives the first reason that applies, or an empty string when a click at the centre would reach
// the control. Just the centre is tested, so a control covered there is refused even if its edge
// is free.
std::string WhyNotClickable(const engine::ui::Selectable& s) {
  if (!s.IsInteractable()) return "not interactable";
  if (engine::ui::CanvasGroup::AlphaOf(s.gameObject()) <= 0.001f) return "hidden";
  engine::Vec2 c = CentreOf(s);
  if (c.x < 0 || c.y < 0 || c.x > engine::kReferenceWidth || c.y > engine::kReferenceHeight) return "off screen";
  engine::ui::Canvas::Hit hit = engine::ui::Canvas::RaycastAll(c);
  if (!hit) return "takes no pointer";
  // The ray may hit a child, such as the label on a button, so the hit is first traced to the
  // Selectable that handles it.
  if (engine::ui::EventSystem::FindHandler<engine::ui::Selectable>(hit.gameObject) != s.gameObject())
    return "covered by " + hit.gameObject->path();
  return {};
}

// The interface counts y upwards and the pointer counts it downwards: a centre 100 above the
// bottom edge becomes the reference height minus 100.
engine::Vec2 ClickPoint(const engine::ui::Selectable& s) {
  engine::Vec2 c = CentreOf(s);
  return {c.x, engine::kReferenceHeight - c.y};
}

// The body asks script_ and not the parameter, which has been moved from by then. If plugging in
// fails, padError_ keeps the reason until a pad step reports it.
ScriptDriver::ScriptDriver(Script script, engine::Engine& engine, engine::InputModule& input, engine::RenderModule& render)
    : script_(std::move(script)), engine_(&engine), input_(&input), render_(&render) {
  // Plugged in before the first frame, so that the input has opened it when the first pad step comes.
  if (script_.UsesPad()) pad_.Attach(engine::PadFamily::Letters, padError_);
}

// Index, phase and started_ are kept, so the script goes on where it was. The replay pointers are
// cleared because they belong to the old session; SetTheatre must be called after this, not
// before, if a replay is being watched.
void ScriptDriver::Rebind(engine::Engine& engine, engine::InputModule& input, engine::RenderModule& render) {
  engine_ = &engine;
  input_ = &input;
  render_ = &render;
  theatre_ = nullptr;
  replay_ = nullptr;
  // The step under way goes on in the new session; its clock starts again there.
  gameStart_ = realStart_ = 0;
}

// Give both pointers together: Start checks theatre_ before a checksum step, and ExpectChecksum
// then reads replay_.
void ScriptDriver::SetTheatre(Theatre* theatre, const engine::InputReplay* replay) {
  theatre_ = theatre;
  replay_ = replay;
}

// Finds a screenshot step that cannot work before the run starts, instead of minutes into it.
bool ScriptDriver::CheckRunnable(const Script& script, bool canScreenshot, std::string& error) {
  for (const ScriptStep& s : script.steps)
    if (s.kind == ScriptStep::Kind::Screenshot && !canScreenshot) {
      error = "script " + script.file + ":" + std::to_string(s.line) + ": " + s.text +
              ": a screenshot needs --screenshot or a window (not --headless)";
      return false;
    }
  return true;
}

// Needs a current step, so index_ must be below the number of steps. Returns Poll::Failed so that
// a step can end with "return Fail(...)".
ScriptDriver::Poll ScriptDriver::Fail(const std::string& what) {
  const ScriptStep& s = script_.steps[index_];
  engine::Log::Error("script " + script_.file + ":" + std::to_string(s.line) + ": " + s.text + ": " + what);
  done_ = true;
  exitCode_ = 1;
  return Poll::Failed;
}

void ScriptDriver::Interrupt(const std::string& why) {
  if (done_) return;
  // Past the last step there is no line to blame, so the run just ends, without an error.
  if (index_ < script_.steps.size()) {
    Fail(why);
  } else {
    done_ = true;
  }
}

// Quitting is a success during the last step and a failure before it. With three steps, index_ 1
// fails and index_ 2 is reported as ok.
void ScriptDriver::GameQuit() {
  if (done_) return;
  // Written as index_ + 1 because size() - 1 would wrap round for an empty script.
  if (index_ + 1 < script_.steps.size()) {
    Fail("the game quit before the script ended");
    return;
  }
  if (index_ < script_.steps.size()) {
    const ScriptStep& s = script_.steps[index_];
    std::printf("script: %d %s: ok (the game quit)\n", s.line, s.text.c_str());
    std::fflush(stdout);
  }
  done_ = true;
}

// True means a frame has to run before the script can go on; false means the run is over. Steps
// that finish at once follow each other in the same call, so an expect step sees the same state in
// which the step before it ended.
bool ScriptDriver::BeforeFrame() {
  while (!done_) {
    if (index_ >= script_.steps.size()) {
      done_ = true;  // the end of the script ends the run
      break;
    }
    const ScriptStep& s = script_.steps[index_];
    // started_ is set before Start runs, not after, because StartTheatre may set it back to false
    // to be started again next time.
    Poll p = started_ ? Check(s, false) : (started_ = true, Start(s));
    if (p == Poll::Pending) return true;
    if (p == Poll::Failed) break;
    std::printf("script: %d %s: ok\n", s.line, s.text.c_str());
    std::fflush(stdout);
    if (s.kind == ScriptStep::Kind::Quit) {
      done_ = true;
      break;
    }
    // The next step must begin with started_ false, or it would be polled without its clocks and
    // phase having been reset.
    ++index_;
    started_ = false;
  }
  return false;
}

void ScriptDriver::AfterFrame() {
  // A step that has put off its start has started_ false, so the frames it waits are not counted.
  if (done_ || !started_ || index_ >= script_.steps.size()) return;
  ++framesRun_;
  const ScriptStep& s = script_.steps[index_];
  switch (s.kind) {
    case ScriptStep::Kind::Key:
      // Phase 0 holds the key, phase 1 gives the release a frame of its own, and phase 2 lets
      // Check finish. With no time given the key goes up after the first frame and the step ends
      // after the second.
      if (phase_ == 0 && framesRun_ >= holdFrames_) {
        input_->ReleaseKey(s.key);
        phase_ = 1;
      } else if (phase_ == 1) {
        phase_ = 2;
      }
      break;
    case ScriptStep::Kind::Pad:
      // One phase later than for a key, since phase 0 is spent in CheckPad waiting for the pad to
      // be opened.
      if (phase_ == 1 && framesRun_ >= holdFrames_) {
        pad_.SetButton(s.padButton, false);
        phase_ = 2;
      } else if (phase_ == 2) {
        phase_ = 3;
      }
      break;
    case ScriptStep::Kind::PadAxis:
      // Without a time the axis keeps its value and the step moves on after one frame. With a time
      // it is put back to 0 first.
      if (phase_ == 1 && (!s.held || framesRun_ >= holdFrames_)) {
        if (s.held) pad_.SetAxis(s.padAxis, 0);
        phase_ = 2;
      } else if (phase_ == 2) {
        phase_ = 3;
      }
      break;
    case ScriptStep::Kind::Click:
      if (phase_ == 0) {
        engine::ui::Selectable* target = clicked_.get();
        // The press has had one frame to arrive. The target may be gone by now, or something may
        // have moved over it, and then the step fails instead of releasing on the wrong control.
        if (!target || !target->isPointerDown()) {
          // clickAt_ counts y downwards, so it is turned back for the raycast.
          engine::ui::Canvas::Hit hit = engine::ui::Canvas::RaycastAll({clickAt_.x, engine::kReferenceHeight - clickAt_.y});
          Fail("the press did not reach the button (the pointer at " + Seconds(clickAt_.x) + ", " + Seconds(clickAt_.y) +
               " hit " + (hit ? hit.gameObject->path() : std::string("nothing")) + ")");
          return;
        }
        // Released at the point of the press; one more frame then passes before the step is done,
        // so the next step sees what the click did.
        input_->PointerUp(clickAt_);
        phase_ = 1;
      } else if (phase_ == 1) {
        phase_ = 2;
      }
      break;
    case ScriptStep::Kind::Theatre:
      // StepFrame was asked for in phase 0; two counted frames bring the phase to 2, where Check
      // reports the step done.
      if (s.name == "frame-step" && phase_ < 2) ++phase_;
      break;
    default:
      break;
  }
}

ScriptDriver::Poll ScriptDriver::Start(const ScriptStep& s) {
  const engine::TimeState& t = engine_->time();
  // Waits are measured from these two clocks. Game time can stand still in a pause while unscaled
  // time goes on.
  gameStart_ = t.time;
  realStart_ = t.unscaledTime;
  framesRun_ = 0;
  phase_ = 0;
  clicked_.reset();
  if ((s.kind == ScriptStep::Kind::Key || s.kind == ScriptStep::Kind::Type || s.kind == ScriptStep::Kind::Click || s.kind == ScriptStep::Kind::Pad ||
       s.kind == ScriptStep::Kind::PadAxis || s.kind == ScriptStep::Kind::PadFamily ||
       s.kind == ScriptStep::Kind::PadUnplug) &&
      replay_)
    return Fail("in a replay the recording gives the input; a script only watches it");
  if ((s.kind == ScriptStep::Kind::Theatre || s.kind == ScriptStep::Kind::ExpectChecksum) && !theatre_)
    return Fail("no replay is being watched (open one from REPLAYS, or give --replay)");
  switch (s.kind) {
    case ScriptStep::Kind::Theatre:
      return StartTheatre(s);
    case ScriptStep::Kind::Key:
      // Holds are counted in whole frames. A time of 0 rounds to 0 and is raised to 1, so a press
      // lasts at least one frame.
      holdFrames_ = std::max(1L, std::lround(s.seconds / kScriptFrameTime));
      input_->PressKey(s.key);
      // A keyboard's editing keys also reach a text field being edited, as SDL's do.
      switch (s.key) {
        case engine::Key::Backspace: case engine::Key::Delete: case engine::Key::LeftArrow:
        case engine::Key::RightArrow: case engine::Key::Home: case engine::Key::End:
        case engine::Key::Return: case engine::Key::KeypadEnter: case engine::Key::Escape:
          input_->QueueTextEdit({s.key, {}, false});
          break;
        default:
          break;
      }
      return Poll::Pending;
    case ScriptStep::Kind::Click:
      return StartClick(s);
    case ScriptStep::Kind::Type:
      // Typed as the keyboard types: the text field being edited takes it next frame.
      input_->QueueTextEdit({engine::Key::None, s.name, false});
      return Poll::Pending;
    case ScriptStep::Kind::Pad:
    case ScriptStep::Kind::PadAxis:
      holdFrames_ = std::max(1L, std::lround(s.seconds / kScriptFrameTime));
      return CheckPad(s);
    case ScriptStep::Kind::PadUnplug:
      // Nothing more is sent; Check waits until the input no longer counts an open pad.
      pad_.Detach();
      return Poll::Pending;
    case ScriptStep::Kind::PadFamily:
      // The old pad has to go first, since the family is given when a pad is attached.
      pad_.Detach();
      if (!pad_.Attach(s.padFamily, padError_)) return Fail(padError_);
      return CheckPad(s);
    case ScriptStep::Kind::Quit:
      return Poll::Done;
    default:
      // Checked at once, so "wait 0" or an expectation that already holds finishes without a
      // frame.
      return Check(s, false);
  }
}

// Phase 0 waits until the input has opened the pad (a press before that would reach nobody); then
// the press, its hold and its release, as AfterFrame counts them.
ScriptDriver::Poll ScriptDriver::CheckPad(const ScriptStep& s) {
  // After a pad-unplug step, pad and pad-axis steps end here until pad-family plugs a pad in
  // again.
  if (!pad_.attached()) return Fail(padError_.empty() ? "the virtual pad is not plugged in" : padError_);
  // AfterFrame moves the phase from 1 to 3; until then there is nothing to do but wait.
  if (phase_ != 0) return phase_ == 3 ? Poll::Done : Poll::Pending;
  // A pad plugged in again: its removal and arrival reach the input on the next frames.
  if (s.kind == ScriptStep::Kind::PadFamily && framesRun_ < 2) return Poll::Pending;
  if (input_->openPadCount() == 0) {
    if (framesRun_ > 60) return Fail("the input did not open the virtual pad within 60 frames");
    return Poll::Pending;
  }
  // The count starts anew at the press. Otherwise the frames spent waiting for the pad would
  // shorten the hold.
  framesRun_ = 0;
  phase_ = 1;
  if (s.kind == ScriptStep::Kind::Pad) pad_.SetButton(s.padButton, true);
  else if (s.kind == ScriptStep::Kind::PadAxis) pad_.SetAxis(s.padAxis, s.padValue);
  // A family step has nothing to hold or release, so it is done as soon as the new pad is open.
  return s.kind == ScriptStep::Kind::PadFamily ? Poll::Done : Poll::Pending;
}

// Sorts the active controls in one pass: those that match and can be clicked, those that match but
// are refused, with the reason, and all that can be clicked now. The last two lists serve the
// error messages.
ScriptDriver::Poll ScriptDriver::StartClick(const ScriptStep& s) {
  const std::string wanted = Lower(s.name);
  std::vector<engine::ui::Selectable*> ready;
  std::string refused, clickable;
  for (engine::ui::Selectable* sel : engine::ui::Selectable::All()) {
    if (!IsClickable(sel) || !sel->isActiveAndEnabled()) continue;
    const std::string why = WhyNotClickable(*sel);
    if (Named(sel->gameObject(), wanted)) {
      if (why.empty()) ready.push_back(sel);
      else refused += (refused.empty() ? "" : "; ") + sel->gameObject()->path() + " (" + why + ")";
    }
    if (why.empty()) clickable += (clickable.empty() ? "" : ", ") + Describe(sel->gameObject());
  }
  // Two matches are an error and not a choice of the first, so that a click never depends on the
  // order of the list.
  if (ready.size() > 1) {
    std::string list;
    for (auto* sel : ready) list += (list.empty() ? "" : ", ") + sel->gameObject()->path();
    return Fail("several buttons are named " + s.name + ": " + list);
  }
  if (ready.empty()) {
    if (!refused.empty()) return Fail("no clickable button is named " + s.name + ": " + refused);
    return Fail("no button is named " + s.name + " (clickable now: " + (clickable.empty() ? "none" : clickable) + ")");
  }
  clickAt_ = ClickPoint(*ready[0]);
  // Kept so that AfterFrame can ask this same control whether the press arrived.
  clicked_ = engine::Ref<engine::ui::Selectable>(ready[0]);
  input_->PointerDown(clickAt_);
  return Poll::Pending;
}

ScriptDriver::Poll ScriptDriver::StartTheatre(const ScriptStep& s) {
  const double now = engine_->time().time;
  // Every control waits for the replay to reach its origin (a kept flight's take-off) first.
  if (!theatre_->Arrived(now)) {
    // Makes BeforeFrame call Start again on the next frame, so the control is applied once the
    // replay has arrived.
    started_ = false;
    return Poll::Pending;
  }
  if (s.name == "pause" || s.name == "play") {
    theatre_->SetPaused(s.name == "pause");
  } else if (s.name == "speed") {
    if (!theatre_->SetSpeed(static_cast<float>(s.seconds))) return Fail("the speeds are 0.25, 0.5, 1, 2 and 4");
  } else if (s.name == "hud") {
    theatre_->SetHud(s.value == "on");
  } else if (s.name == "leave") {
    theatre_->Leave();
  } else if (s.name == "seek") {
    theatre_->Seek(s.seconds, now);
    // The replay may already stand at the wanted second, and then no frame is needed.
    return Check(s, false);
  } else if (s.name == "frame-step") {
    if (!theatre_->paused()) return Fail("a frame step needs the replay paused");
    theatre_->StepFrame();
    return Poll::Pending;
  }
  return Poll::Done;
}

ScriptDriver::Poll ScriptDriver::ExpectChecksum() {
  const double now = engine_->time().time;
  // Cuts the fraction off: at 12.9 s the entry for second 12 is looked up, though the sum is taken
  // of the state as it is now.
  const long second = static_cast<long>(now);
  const auto& checks = replay_->checks();
  auto it = checks.find(second);
  if (it == checks.end()) return Fail("the recording holds no state at second " + std::to_string(second));
  const uint64_t sum = GameStateChecksum();
  if (sum != it->second)
    return Fail("the state is " + engine::HexSum(sum) + ", the recording holds " + engine::HexSum(it->second) +
                " at second " + std::to_string(second));
  return Poll::Done;
}

ScriptDriver::Poll ScriptDriver::ExpectStore(const ScriptStep& s) {
  engine::KeyValueStore& store = engine::ProcessStore();
  std::string stored;
  // Stays true for ints and floats. Stored text is compared as text even if it looks like a
  // number, so the text "5" does not equal "5.0".
  bool number = true;
  if (auto i = store.FindInt(s.name)) stored = std::to_string(*i);
  else if (auto f = store.FindFloat(s.name)) stored = Seconds(*f);
  else if (auto text = store.FindString(s.name)) {
    stored = *text;
    number = false;
  } else {
    return Fail("the store has no value '" + s.name + "'");
  }
  bool result = false;
  std::string error;
  if (!CompareStoreValue(stored, number, s.op, s.value, result, error)) return Fail(error);
  if (!result) return Fail("the stored value is " + stored);
  return Poll::Done;
}

std::string ScriptDriver::OpenWindowNames() const {
  std::string out;
  Quorvel::UIController* ui = Quorvel::UIController::instance.get();
  if (!ui || !ui->WindowManager) return "none";
  for (Quorvel::ClosableWindowCtrl* w : ui->WindowManager->OpenWindows()) {
    if (!w->IsActive()) continue;
    std::string name = w->gameObject()->name();
    // A window made from a template is listed under the template's field name, the one that window
    // steps take, instead of its object name.
    for (const auto& f : Quorvel::WindowTemplateFields())
      if (w->sourceTemplate() && (ui->*(f.field)).get() == w->sourceTemplate().get()) name = std::string(f.name);
    out += (out.empty() ? "" : ", ") + name;
  }
  return out.empty() ? "none" : out;
}

ScriptDriver::Poll ScriptDriver::Check(const ScriptStep& s, bool) {
  const engine::TimeState& t = engine_->time();
  // After Rebind both starting points are 0, so a step carried over measures from the beginning of
  // the new session's clocks.
  const double game = t.time - gameStart_, real = t.unscaledTime - realStart_;
  // Sums of frame times fall slightly short: 0.1 added ten times gives 0.9999999999999999. Without
  // this margin a wait of 1 s would take a frame too many.
  constexpr double kEpsilon = 1e-6;
  switch (s.kind) {
    case ScriptStep::Kind::Wait:
      if (game + kEpsilon >= s.seconds) return Poll::Done;
      // Allows the wanted time and the limit on top: "wait 5" fails once more than 65 s of real
      // time have gone by without 5 s of game time.
      if (real > s.seconds + kStillGameTimeLimit)
        return Fail("game time stood still (is the game paused? wait-real counts real time); " + Seconds(game) +
                    " s of game time passed in " + Seconds(real) + " s");
      return Poll::Pending;
    case ScriptStep::Kind::WaitReal:
      return real + kEpsilon >= s.seconds ? Poll::Done : Poll::Pending;
    case ScriptStep::Kind::Key:
    case ScriptStep::Kind::Click:
      return phase_ == 2 ? Poll::Done : Poll::Pending;
    case ScriptStep::Kind::Type:
      // The queued text needs one frame to be taken by the field.
      return framesRun_ >= 1 ? Poll::Done : Poll::Pending;
    case ScriptStep::Kind::Pad:
    case ScriptStep::Kind::PadAxis:
    case ScriptStep::Kind::PadFamily:
      return CheckPad(s);
    case ScriptStep::Kind::PadUnplug:
      // The removal reaches the input on a later frame.
      if (input_->openPadCount() == 0) return Poll::Done;
      return framesRun_ > 60 ? Fail("the input still had the pad 60 frames after it was pulled out") : Poll::Pending;
    case ScriptStep::Kind::Window: {
      if (Quorvel::OpenWindowOf(s.name)) return Poll::Done;
      Quorvel::UIController* ui = Quorvel::UIController::instance.get();
      const Quorvel::WindowTemplateField* f = Quorvel::FindWindowTemplateField(s.name);
      // A known field with no template can never open, so the step fails now instead of waiting
      // for the timeout.
      if (ui && f && !(ui->*(f->field)))
        return Fail("the interface has no " + s.name + " (the template field is empty in UI.json)");
      // Real time is used, so the timeout also runs out while the game is paused.
      if (real + kEpsilon >= s.seconds)
        return Fail(s.name + " did not open within " + Seconds(s.seconds) + " s (open: " + OpenWindowNames() + ")");
      return Poll::Pending;
    }
    case ScriptStep::Kind::NoWindow:
      // Looks at this one moment: the step passes at once if the window is closed, and does not
      // watch it afterwards.
      if (Quorvel::OpenWindowOf(s.name)) return Fail(s.name + " is open (open: " + OpenWindowNames() + ")");
      return Poll::Done;
    case ScriptStep::Kind::ExpectStore:
      return ExpectStore(s);
    case ScriptStep::Kind::ExpectText: {
      const std::string wanted = Lower(s.name);
      std::string shown;
      // Both scenes are searched, since a label may hang in the persistent scene as well as in the
      // active one.
      for (engine::Scene* scene : {&engine_->activeScene(), &engine_->persistentScene()})
        for (const auto& root : scene->roots())
          for (engine::ui::Text* t : root->GetComponentsInChildren<engine::ui::Text>(false)) {
            if (!t->isActiveAndEnabled() || t->text.empty()) continue;
            if (Lower(t->text).find(wanted) != std::string::npos) return Poll::Done;
            // The limit is tested before a label is added, so the list in the message can end
            // somewhat above 300 characters but is never cut inside a label.
            if (shown.size() < 300) shown += (shown.empty() ? "\"" : ", \"") + t->text + "\"";
          }
      return Fail("no label on screen reads \"" + s.name + "\" (shown: " + shown + ")");
    }
    case ScriptStep::Kind::Screenshot: {
      if (t.frameCount == 0) return Poll::Pending;  // nothing drawn yet
      // A replay may stand where no frame was drawn (a seek runs ahead undrawn): draw it now.
      if (theatre_) theatre_->Draw(t.time);
      std::string error;
      if (!render_->SaveScreenshot(s.name, error)) return Fail(error);
      return Poll::Done;
    }
    case ScriptStep::Kind::Theatre:
      // A seek ends where the replay stands at the second (a seek back first starts a new session);
      // a frame step once its frame ran.
      if (!theatre_) return Poll::Pending;
      // Arrived is asked afresh on each poll, so a seek holds no state of its own here and can
      // finish in a new session.
      if (s.name == "seek") return theatre_->Arrived(t.time) ? Poll::Done : Poll::Pending;
      return phase_ == 2 ? Poll::Done : Poll::Pending;
    case ScriptStep::Kind::ExpectChecksum:
      return ExpectChecksum();
    case ScriptStep::Kind::Quit:
      return Poll::Done;
  }
  return Poll::Done;
}

}  // namespace app
