/*
 * Drives the input module as a device would and checks what a game reads back: key, pad and
 * pointer calls go to an InputModule, a frame runs, and the static Input queries are then compared
 * for that frame. The InputTest cases share a fixture that puts one module into the engine; they
 * cover press edges, axes, bindings kept as JSON, key capture and pointers. The replay cases build
 * their own engines: a scripted run is recorded to a file, then played into a second engine that
 * must end in the same state. The order call, frame, query matters, because press and release
 * edges last for a single frame.
 */
#include <gtest/gtest.h>

#include <fstream>

#include <cmath>

#include "engine/EngineFixture.h"
#include "engine/input/Input.h"
#include "engine/input/Replay.h"
#include "engine/render/Screen.h"
#include "engine/time/Random.h"
#include "engine/time/Time.h"
#include "support/TempDir.h"

using namespace engine;
using enginetest::EngineTest;


// The fixture owns the module while the engine is handed only a raw pointer to it, so the module
// has to be registered after the base SetUp and taken out of the engine before it is destroyed.
class InputTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    input = std::make_unique<InputModule>();
    E().AddModule(input.get());
  }
  void TearDown() override {
    // Removal comes before the reset: the other way round the engine would be left with a pointer
    // to a deleted module during the base TearDown.
    E().RemoveModule(input.get());
    input.reset();
    EngineTest::TearDown();
  }
  std::unique_ptr<InputModule> input;
};

TEST_F(InputTest, KeysHeldPressedReleasedAndPadButtonsActingAsKeys) {
  input->PressKey(Key::G);
  Frames(1);
  EXPECT_TRUE(Input::GetKeyDown(Key::G));
  EXPECT_TRUE(Input::GetKey(Key::G));
  // With no new call the key stays held, but its down edge is gone: GetKeyDown is true for the one
  // frame in which the press arrived.
  Frames(1);
  EXPECT_FALSE(Input::GetKeyDown(Key::G));
  EXPECT_TRUE(Input::GetKey(Key::G));
  input->ReleaseKey(Key::G);
  Frames(1);
  EXPECT_TRUE(Input::GetKeyUp(Key::G));
  EXPECT_FALSE(Input::GetKey(Key::G));

  // Down and up inside one frame still counts as a press (and as held for that frame).
  input->PressKey(Key::M);
  input->ReleaseKey(Key::M);
  Frames(1);
  EXPECT_TRUE(Input::GetKeyDown(Key::M));
  EXPECT_TRUE(Input::GetKeyUp(Key::M));
  EXPECT_TRUE(Input::GetKey(Key::M));
  // The release was already taken in the frame before, so the hold that was granted for that
  // single frame ends here without another call.
  Frames(1);
  EXPECT_FALSE(Input::GetKey(Key::M));

  // Gamepad A is the shoot key G; the key stays held while either holds it.
  input->PressPad(PadButton::A);
  Frames(1);
  EXPECT_TRUE(Input::GetKeyDown(Key::G));
  EXPECT_TRUE(Input::GetPadButtonDown(PadButton::A));
  // The key takes over in the same frame in which the pad lets go. G has a holder before and
  // after, so no up edge may appear; it comes only when the last holder is released.
  input->PressKey(Key::G);
  input->ReleasePad(PadButton::A);
  Frames(1);
  EXPECT_TRUE(Input::GetKey(Key::G));
  EXPECT_FALSE(Input::GetKeyUp(Key::G));
  input->ReleaseKey(Key::G);
  Frames(1);
  EXPECT_TRUE(Input::GetKeyUp(Key::G));
}

TEST_F(InputTest, AxesFollowKeysAndSticks) {
  // Vertical: sensitivity and gravity 3 per second; 10 frames = 1/6 s.
  input->PressKey(Key::UpArrow);
  // At 60 frames a second this is 10 / 60 * 3 = 0.5. The raw axis ignores the ramp and reads the
  // full 1 as soon as the key is held.
  Frames(10);
  EXPECT_NEAR(Input::GetAxis("Vertical"), 0.5f, 1e-4);
  EXPECT_EQ(Input::GetAxisRaw("Vertical"), 1);
  input->ReleaseKey(Key::UpArrow);
  input->PressKey(Key::DownArrow);  // against the sign: snaps to 0 first
  // Starting from 0.5 without the snap, these 10 frames would only bring the axis back to 0; with
  // it the whole ramp runs downwards and ends at -0.5.
  Frames(10);
  EXPECT_NEAR(Input::GetAxis("Vertical"), -0.5f, 1e-4);
  input->ReleaseKey(Key::DownArrow);
  // Gravity could cover 30 / 60 * 3 = 1.5 here, three times the distance left. The exact
  // comparison with 0 shows that the return stops at the centre and does not overshoot.
  Frames(30);
  EXPECT_EQ(Input::GetAxis("Vertical"), 0);

  // Throttle is a lever from 0 to 1 at 1 per second that stays where it is left.
  input->PressKey(Key::LeftShift);
  Frames(30);
  input->ReleaseKey(Key::LeftShift);
  Frames(30);
  EXPECT_NEAR(Input::GetAxis("Throttle"), 0.5f, 1e-4);
  input->PressKey(Key::LeftControl);
  // A full second takes 1 off a lever standing at 0.5, which would leave -0.5 if the axis were not
  // held at its lower bound.
  Frames(60);
  EXPECT_EQ(Input::GetAxis("Throttle"), 0);  // not below its minimum
  input->ReleaseKey(Key::LeftControl);

  // Sticks: beyond the dead zone (0.19) rescaled; Vertical is the stick inverted (SDL's y is down).
  input->SetPadAxis(PadAxis::LeftY, -1);
  Frames(1);
  EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), 1);
  input->SetPadAxis(PadAxis::LeftY, 0.1f);
  Frames(1);
  EXPECT_EQ(Input::GetAxis("Vertical"), 0);
  // Rescaling past the dead zone gives (0.595 - 0.19) / (1 - 0.19) = 0.405 / 0.81 = 0.5, so the
  // axis starts from 0 at the edge of the zone instead of jumping to 0.19.
  input->SetPadAxis(PadAxis::RightTrigger, 0.595f);
  Frames(1);
  EXPECT_NEAR(Input::GetAxis("Throttle"), 0.5f, 1e-3);
  input->SetPadAxis(PadAxis::RightTrigger, 0);
  Frames(1);
  EXPECT_EQ(Input::GetAxis("Throttle"), 0);  // back to what the keys left
  // A name that no axis has reads as a resting axis, not as a failure.
  EXPECT_EQ(Input::GetAxis("NoSuchAxis"), 0);
}

TEST_F(InputTest, SettingsFileChangesBindings) {
  InputBindings b = InputBindings::Defaults();
  std::string err;
  // Parsing lays the text over the bindings already there: a list that is given replaces the old
  // list whole, and a setting that is not mentioned keeps its value. A null takes the key away
  // from a pad button, which is why pressing B below must not hold M.
  ASSERT_TRUE(b.Parse(R"({"axes": {"Vertical": {"positive": ["I"], "sensitivity": 0},
                                    "Roll": {"positive": ["L"], "negative": ["J"], "gravity": 0}},
                          "gamepadButtons": {"A": "Return", "B": null}})",
                      "input.json", err))
      << err;
  EXPECT_EQ(b.Find("Vertical")->positive, std::vector<Key>{Key::I});
  EXPECT_EQ(b.Find("Vertical")->negative, (std::vector<Key>{Key::DownArrow, Key::Keypad2}));  // untouched
  input->SetBindings(b);
  input->PressKey(Key::I);
  input->PressKey(Key::L);
  input->PressPad(PadButton::A);
  input->PressPad(PadButton::B);
  Frames(1);
  EXPECT_EQ(Input::GetAxis("Vertical"), 1);  // sensitivity 0: at once
  EXPECT_GT(Input::GetAxis("Roll"), 0);
  EXPECT_TRUE(Input::GetKeyDown(Key::Return));
  EXPECT_FALSE(Input::GetKey(Key::M));

  struct Case {
    const char* text;
    const char* error;
  };
  // Each message leads with the file name and the path to the faulty value, with list positions
  // counted from 0: 'Wx' is the second key of its list and so is reported as positive[1].
  const Case cases[] = {
      {R"({"axes": {"Vertical": {"positive": ["W", "Wx"]}}})", "input.json: axes.Vertical.positive[1]: unknown key 'Wx'"},
      {R"({"axes": {"Yaw": {"gamepadAxis": "Stick"}}})", "input.json: axes.Yaw.gamepadAxis: expected a gamepad axis"},
      {R"({"axes": {"Yaw": {"min": 1, "max": 0}}})", "input.json: axes.Yaw: 'min' is above 'max'"},
      {R"({"axes": {"Yaw": {"speed": 1}}})", "input.json: axes.Yaw.speed: unknown setting"},
      {R"({"gamepadButtons": {"Z": "G"}})", "input.json: gamepadButtons.Z: unknown gamepad button"},
      {R"({"keys": {}})", "input.json: keys: unknown section"},
      {R"({"buttons": {"Guns": "G"}})", "input.json: buttons.Guns: expected a list of key names"},
      {R"({"buttons": {"Guns": ["G", 7]}})", "input.json: buttons.Guns[1]: expected a key name"},
      {R"({"axes": )", "input.json:1:"},
  };
  for (const Case& c : cases) {
    InputBindings d = InputBindings::Defaults();
    std::string e;
    EXPECT_FALSE(d.Parse(c.text, "input.json", e));
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // test. It lets the malformed JSON case fix the file and line while leaving the rest of the
    // message open.
    EXPECT_EQ(e.rfind(c.error, 0), 0u) << e;
    EXPECT_EQ(d.Find("Yaw")->min, -1);  // a failed file changes nothing
  }
  // A player without a settings file is the normal case, so a file that does not exist counts as
  // success, while one that exists and is wrong counts as failure.
  EXPECT_TRUE(b.LoadFile("/nonexistent/input.json", err));  // no file: the defaults stay

  // The player's file binds the axes there are: a misspelt one is an error, not a new axis.
  testing_support::TempDir dir;
  const std::string file = (dir / "input.json").string();
  std::ofstream(file) << R"({"axes": {"Throtle": {"positive": ["W"]}}})";
  InputBindings player = InputBindings::Defaults();
  EXPECT_FALSE(player.LoadFile(file, err));
  EXPECT_EQ(err.rfind(file + ": axes.Throtle: unknown axis (the axes are Horizontal, Vertical", 0), 0u) << err;
  EXPECT_EQ(player.Find("Throtle"), nullptr);
}

// Named buttons follow their keys (and the pad buttons acting as those keys); what is written
// reads back as the same bindings.
TEST_F(InputTest, ButtonsFollowTheirKeysAndTheSettingsFileRoundTrips) {
  InputBindings b = InputBindings::Defaults();
  std::string err;
  ASSERT_TRUE(b.Parse(R"({"buttons": {"Brakes": ["K", "Space"], "Flaps": ["V"]},
                          "axes": {"Throttle": {"positive": ["W"], "dead": 0.25}}})",
                      "input.json", err))
      << err;
  EXPECT_EQ(b.FindButton("Guns")->keys, std::vector<Key>{Key::G});  // untouched
  input->SetBindings(b);
  // Taken after the first SetBindings, so that the check at the end measures exactly one further
  // change. The number lets a reader of the bindings notice that they were replaced.
  const int version = input->bindingsVersion();
  input->PressKey(Key::Space);
  Frames(1);
  EXPECT_TRUE(Input::GetButtonDown("Brakes"));
  EXPECT_FALSE(Input::GetButtonDown("Flaps"));
  EXPECT_TRUE(Input::GetButton("Brakes"));
  EXPECT_FALSE(Input::GetAxisKey("Vertical", 1));
  input->PressPad(PadButton::A);  // acts as G: the guns
  Frames(1);
  EXPECT_TRUE(Input::GetButtonDown("Guns"));
  EXPECT_FALSE(Input::GetButtonDown("Brakes"));  // held, not pressed again

  testing_support::TempDir dir;
  // The test does not make the "keys" folder itself, so saving has to create the missing directory
  // on the way.
  const std::string file = (dir / "keys" / "input.json").string();
  ASSERT_TRUE(b.SaveFile(file, err)) << err;
  // Loading starts from the defaults again, so a changed binding can only be present in the result
  // if it was really written to the file.
  InputBindings back = InputBindings::Defaults();
  ASSERT_TRUE(back.LoadFile(file, err)) << err;
  EXPECT_EQ(back.ToJson(), b.ToJson());
  EXPECT_EQ(back.Find("Throttle")->positive, std::vector<Key>{Key::W});
  EXPECT_FLOAT_EQ(back.Find("Throttle")->dead, 0.25f);
  EXPECT_EQ(back.FindButton("Flaps")->keys, std::vector<Key>{Key::V});
  EXPECT_EQ(back.padKeys, b.padKeys);
  input->SetBindings(back);
  EXPECT_EQ(input->bindingsVersion(), version + 1);
}

// While a key is captured (a settings page waiting for the key to bind) nobody else sees a press;
// the capturer gets the first of the frame.
TEST_F(InputTest, ACapturedKeyReachesOnlyTheCapturer) {
  input->BeginKeyCapture();
  input->PressKey(Key::K);
  input->PressKey(Key::G);
  Frames(1);
  EXPECT_EQ(input->capturedKey(), Key::K);
  EXPECT_FALSE(Input::GetKeyDown(Key::K));
  EXPECT_FALSE(Input::GetButtonDown("Guns"));
  // Ending the capture also clears the captured key, so a later reader cannot take an old key for
  // a new one. G is still down at this point, and the check after the next frame uses a fresh key,
  // M, whose press must reach the game again.
  input->EndKeyCapture();
  EXPECT_EQ(input->capturedKey(), Key::None);
  input->ReleaseKey(Key::K);
  input->PressKey(Key::M);
  Frames(1);
  EXPECT_TRUE(Input::GetButtonDown("Bomb"));
}

// SDL names the keys (for the layout once its video runs); words apart and in capitals.
TEST(KeyNames, ShownAsAPlayerReadsThem) {
  const std::pair<Key, const char*> cases[] = {
      {Key::B, "B"},           {Key::LeftShift, "LEFT SHIFT"}, {Key::PageDown, "PAGE DOWN"},
      {Key::Alpha1, "1"},      {Key::Keypad8, "KEYPAD 8"},     {Key::F11, "F11"},
      {Key::UpArrow, "UP"},    {Key::Return, "RETURN"},        {Key::LeftControl, "LEFT CTRL"},
      {Key::Space, "SPACE"},   {Key::KeypadEnter, "KEYPAD ENTER"}, {Key::Comma, ","},
      {Key::Mouse0, "LEFT MOUSE"}, {Key::None, ""},
  };
  for (auto [k, name] : cases) EXPECT_EQ(KeyDisplayName(k), name) << KeyName(k);
  // Every keyboard key has its physical place, and comes back from it.
  for (int i = 1; i < kKeyCount; ++i) {
    const Key k = static_cast<Key>(i);
    // Mouse buttons have no place on the keyboard and are left out. For the others the round trip
    // also proves that no two keys share a scancode, since one of the two would come back as the
    // other.
    if (k == Key::Mouse0 || k == Key::Mouse1 || k == Key::Mouse2) continue;
    EXPECT_EQ(KeyFromScancode(ScancodeOf(k)), k) << KeyName(k);
  }
}

TEST_F(InputTest, PointerDownDragUpInReferenceAndScreenPixels) {
  Screen::SetWindowSize(960, 540);  // half size: screen = reference / 2
  input->PointerDown({100, 200});
  Frames(1);
  ASSERT_EQ(Input::pointerEvents().size(), 1u);
  EXPECT_EQ(Input::pointerEvents()[0].phase, PointerEvent::Phase::Down);
  EXPECT_EQ(Input::pointerEvents()[0].screenPosition, Vec2(50, 100));
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_EQ(Input::pointerCount(), 1);
  // Both moves fall into one frame and are measured from the last position of the pointer: (10, 0)
  // and then (20, -10) add up to the single delta (30, -10).
  input->PointerMove({110, 200});
  input->PointerMove({130, 190});  // one drag per frame, deltas added
  input->PointerDown({1500, 900}, 1);
  Frames(1);
  ASSERT_EQ(Input::pointerEvents().size(), 2u);
  EXPECT_EQ(Input::pointerEvents()[0].phase, PointerEvent::Phase::Drag);
  EXPECT_EQ(Input::pointerEvents()[0].delta, Vec2(30, -10));
  EXPECT_EQ(Input::pointerEvents()[1].id, 1);
  EXPECT_EQ(Input::pointerCount(), 2);
  input->PointerUp({130, 190});
  input->PointerUp({1500, 900}, 1);
  Frames(1);
  EXPECT_EQ(Input::pointerEvents().size(), 2u);
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  // The count already leaves out pointers lifted in this frame, although their two Up events are
  // still there to be read.
  EXPECT_EQ(Input::pointerCount(), 0);
  EXPECT_EQ(Input::mousePosition(), Vec2(130, 190));
  input->PointerMove({300, 300});  // hovering moves the mouse without drag events
  Frames(1);
  EXPECT_TRUE(Input::pointerEvents().empty());
  EXPECT_EQ(Input::mousePosition(), Vec2(300, 300));
  // The window size is set through a static call, so the full size is put back for whatever runs
  // next.
  Screen::SetWindowSize(1920, 1080);
}

namespace {
// Flies by the axes, shoots on G, turns on taps and wobbles by the random generator.
struct Flyer : Component {
  // These totals build up over the whole run from input, frame time and random numbers, so one
  // differing frame or one extra random draw changes the end result and cannot go unnoticed.
  Vec2 pos;
  int shots = 0, taps = 0;
  float heading = 0;
  void Update() override {
    pos.x += Input::GetAxis("Horizontal") * Time::deltaTime() * 5;
    pos.y += (Input::GetAxis("Vertical") + Random::Global().Range(-0.1f, 0.1f)) * Time::deltaTime() * 5;
    heading += Input::GetAxis("Throttle");
    if (Input::GetKeyDown(Key::G)) ++shots;
    // Adds the x of the release position with its fraction cut off, so the one tap of the script,
    // released at 350.5, gives 350. The total therefore checks the position as well as the event.
    for (auto& e : Input::pointerEvents())
      if (e.phase == PointerEvent::Phase::Up) taps += static_cast<int>(e.position.x);
  }
};

struct Outcome {
  Vec2 pos;
  int shots, taps;
  float heading;
  // The default comparison goes member by member with no tolerance, which is what a replay that
  // claims to be exact has to pass.
  bool operator==(const Outcome&) const = default;
};

// Scripted input over 300 frames of uneven real frame times.
void Script(InputModule& in, int frame) {
  if (frame == 3) in.PressKey(Key::D);
  if (frame == 40) in.PressKey(Key::UpArrow);
  if (frame == 90) in.ReleaseKey(Key::D);
  if (frame % 25 == 0) in.PressKey(Key::G);
  if (frame % 25 == 1) in.ReleaseKey(Key::G);
  // G is up at frame 120, so the pad press counts as a shot of its own beside the keyboard's at
  // frames 0, 25 and so on to 275.
  if (frame == 120) in.PressPad(PadButton::A);
  if (frame == 121) in.ReleasePad(PadButton::A);
  if (frame == 150) in.SetPadAxis(PadAxis::RightTrigger, 0.8f);
  if (frame == 200) in.PointerDown({333.25f, 500});
  if (frame == 201) in.PointerMove({350, 520});
  if (frame == 203) in.PointerUp({350.5f, 520});
  if (frame == 250) in.ReleaseKey(Key::UpArrow);
}
// Runs from about 16.7 ms up to 22.7 ms in a cycle of seven frames. A replay that assumed a fixed
// step would end at another position.
float FrameTime(int frame) { return 1.0f / 60 + static_cast<float>(frame % 7) * 0.001f; }
}  // namespace

TEST(InputReplayTest, RecordThenReplayReproducesTheRun) {
  // The process id keeps test processes that run at the same time from writing to the same
  // recording.
  std::string path = (std::filesystem::temp_directory_path() / ("skyrend_replay_" + std::to_string(::getpid()) + ".jsonl")).string();
  Outcome recorded{}, replayed{};
  std::vector<std::string> recordedLines;
  {
    Engine engine;
    engine.random().Seed(42);
    InputModule input;
    engine.AddModule(&input);
    InputRecorder rec;
    std::string err;
    // The seed goes into the recording as well as into the generator above; the replay takes it
    // from the file, so both numbers have to agree.
    ASSERT_TRUE(rec.Open(path, 42, err)) << err;
    input.SetRecorder(&rec);
    auto* f = GameObject::Create("Flyer")->AddComponent<Flyer>();
    for (int i = 0; i < 300; ++i) {
      Script(input, i);
      engine.Frame(FrameTime(i));
      recordedLines.push_back(InputRecorder::FrameLine(input.lastFrame()));
    }
    rec.Close();
    // Copied out while the engine that holds the flyer still exists; the block ends just below.
    recorded = {f->pos, f->shots, f->taps, f->heading};
    // The module is declared after the engine and so is destroyed before it, which is why it has
    // to leave the engine first.
    engine.RemoveModule(&input);
  }
  EXPECT_GT(recorded.shots, 5);
  EXPECT_EQ(recorded.taps, 350);
  {
    InputReplay replay;
    std::string err;
    ASSERT_TRUE(replay.Open(path, err)) << err;
    EXPECT_EQ(replay.seed(), 42u);
    // Must hold before the loop goes on, since recordedLines has 300 entries and is indexed once
    // per replayed frame.
    ASSERT_EQ(replay.frameCount(), 300u);
    Engine engine;
    engine.random().Seed(replay.seed());
    InputModule input;
    engine.AddModule(&input);
    input.SetReplay(&replay);
    auto* f = GameObject::Create("Flyer")->AddComponent<Flyer>();
    size_t i = 0;
    while (!replay.done()) {
      // The frame time comes from the recording and not from FrameTime. Comparing the lines frame
      // by frame points at the first frame that differs, where the final totals could only say
      // that something did.
      engine.Frame(replay.nextDelta());
      EXPECT_EQ(InputRecorder::FrameLine(input.lastFrame()), recordedLines[i++]);
    }
    replayed = {f->pos, f->shots, f->taps, f->heading};
    engine.RemoveModule(&input);
  }
  EXPECT_EQ(replayed, recorded);  // bit for bit
  std::filesystem::remove(path);
}

TEST(InputReplayTest, BrokenRecordingsNameTheLine) {
  struct Case {
    const char* text;
    const char* error;
  };
  // Lines are counted from 1 with the header as the first. One line can stand for several frames:
  // "n": 4 counts as four, which is why a closing line that says 5 disagrees with it. A missing
  // closing line is reported at the last line with content, not at the blank one after it.
  const Case cases[] = {
      {"", "r.jsonl:1: empty recording"},
      {"{\"seed\": 1}\n", "r.jsonl:1: not an input recording"},
      {"{\"input\": 1}\n{\"dt\": 0.016}\n{\"ev\": []}\n", "r.jsonl:3: missing the frame time 'dt'"},
      {"{\"input\": 1}\n{\"dt\": 0.016, \"ev\": [[\"kd\", \"Nope\"]]}\n", "r.jsonl:2: event 0: unknown key 'Nope'"},
      {"{\"input\": 1}\n{\"dt\": 0.016, \"ev\": [[\"pd\", 0, 1]]}\n", "r.jsonl:2: event 0: a pointer needs"},
      {"{\"input\": 1}\n{\"dt\": 0.0\n", "r.jsonl:2: malformed JSON line"},
      {"{\"input\": 1}\n", "r.jsonl:1: the recording holds no frames"},
      {"{\"input\": 2}\n{\"dt\": 0.016}\n", "r.jsonl:1: an older recording (format 2)"},
      {"{\"input\": 3}\n{\"dt\": 0.016, \"n\": 4}\n\n", "r.jsonl:2: the recording stops here, without its closing line"},
      {"{\"input\": 3}\n{\"dt\": 0.016, \"n\": 4}\n{\"frames\": 5}\n", "r.jsonl:3: the closing line counts 5 frames, the lines before it hold 4"},
      {"{\"input\": 3}\n{\"dt\": 0.016}\n{\"frames\": 1}\n{\"dt\": 0.016}\n", "r.jsonl:4: a line after the closing line"},
  };
  for (const Case& c : cases) {
    InputReplay r;
    std::string err;
    EXPECT_FALSE(r.Parse(c.text, "r.jsonl", err));
    EXPECT_EQ(err.rfind(c.error, 0), 0u) << err;
  }
  InputReplay r;
  std::string err;
  // Unlike a settings file, a recording that does not exist is an error, because there is nothing
  // to fall back on.
  EXPECT_FALSE(r.Open("/nonexistent/r.jsonl", err));
  EXPECT_NE(err.find("/nonexistent/r.jsonl"), std::string::npos);
}
