#include <gtest/gtest.h>

#include <sys/file.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "app/WindowIcon.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/render/RenderBackend.h"
#include "engine/serial/JsonText.h"
#include "engine/render/Texture.h"

namespace {
namespace fs = std::filesystem;

struct Result {
  int code;
  std::string output;
};
// Runs the game binary with no display at all (as on a build machine).
// `env` holds further operands of env(1) (-u NAME first, then NAME=VALUE).
Result Skyrend(const std::string& args, const std::string& env = "") {
  std::string cmd = "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER " + env + " " + std::string(SKYREND_BINARY) +
                    " " + args + " 2>&1";
  Result r{-1, ""};
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return r;
  char buf[512];
  while (fgets(buf, sizeof buf, p)) r.output += buf;
  int status = pclose(p);
  r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

class AppTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test's name keep tests that run side by side out of each other's
    // folders.
    dir = fs::temp_directory_path() / ("skyrend_app_" + std::to_string(::getpid()) + "_" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Process ids come round again, so a folder left by an earlier run may still be here.
    fs::remove_all(dir);
    // The folders start without a Boot.json. Tests of a failed start rely on that; the others
    // write their own or use the shipped assets.
    fs::create_directories(dir / "assets/scenes");
    fs::create_directories(dir / "assets/sprites");
  }
  void TearDown() override { fs::remove_all(dir); }
  // The temporary stream closes at the end of the statement, so the file is complete before a
  // program is started on it. The parent folder must already exist.
  void Write(const std::string& rel, const std::string& text) { std::ofstream(dir / rel) << text; }
  fs::path dir;
};
}  // namespace

// The window's icon is the icon set's 64 px picture, whole.
TEST(WindowIcon, IsTheIconSetsPicture) {
  const fs::path png = fs::path(SKYREND_ASSETS_DIR).parent_path() / "dist/icons/hicolor/64x64/apps/example.skyrend.Skyrend.png";
  std::ifstream in(png, std::ios::binary);
  const std::string file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ASSERT_FALSE(file.empty()) << png;
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(app::kWindowIconPng), app::kWindowIconPngSize), file);
}

TEST_F(AppTest, HelpListsOptionsAndKeys) {
  Result r = Skyrend("--help");
  EXPECT_EQ(r.code, 0);
  for (const char* s : {"--screenshot FILE", "--record FILE", "--replay FILE", "--script FILE", "expect-store KEY OP VALUE", "Throttle:", "LeftShift", "F11 fullscreen", "A=G"})
    EXPECT_NE(r.output.find(s), std::string::npos) << s;
}

// Without --assets a build tree's program uses the source's assets, through the link beside it;
// an --assets folder that is not there is an error.
TEST_F(AppTest, FindsTheAssetsBesideItself) {
  Result r = Skyrend("--headless --frames 1 --verbose --data-dir " + dir.string());
  EXPECT_EQ(r.code, 0) << r.output;
  const fs::path beside = fs::path(SKYREND_BINARY).parent_path() / "assets";
  // The newline is part of the search, so the path must end there and a longer one does not match.
  EXPECT_NE(r.output.find("[debug] assets: " + beside.string() + "\n"), std::string::npos) << r.output;
  // Compares the folders themselves and not their spelling, so a link to the source's assets
  // passes.
  EXPECT_TRUE(fs::equivalent(beside, SKYREND_ASSETS_DIR));

  r = Skyrend("--headless --frames 1 --assets " + (dir / "missing").string());
  EXPECT_EQ(r.code, 1);
  EXPECT_NE(r.output.find("skyrend: --assets " + (dir / "missing").string() + ": no such folder"), std::string::npos)
      << r.output;
}

// A start says nothing unless asked: the shipped game up to its main menu and through a mission
// prints only the result line; --verbose adds what it did.
TEST_F(AppTest, AStartIsQuietUnlessVerbose) {
  const std::string data = " --data-dir " + (dir / "data").string();
  Result r = Skyrend("--headless --frames 300" + data);
  EXPECT_EQ(r.code, 0) << r.output;
  EXPECT_EQ(r.output, "");
  r = Skyrend("--headless --mission 1 --autopilot" + data);
  EXPECT_EQ(r.code, 0) << r.output;
  EXPECT_EQ(r.output.rfind("result: VICTORY mission=1 ", 0), 0u) << r.output;
  EXPECT_EQ(r.output.find('\n'), r.output.size() - 1) << r.output;
  r = Skyrend("--headless --frames 300 --verbose" + data);
  EXPECT_NE(r.output.find("[info] main scene ready\n"), std::string::npos) << r.output;
}

// A boot scene with a sprite, a corner-coloured quad and a particle burst, rendered without a display.
TEST_F(AppTest, ScreenshotWithoutADisplay) {
  auto red = engine::Texture::Solid(16, 16, {200, 30, 30, 255});
  engine::Image img{16, 16, std::vector<uint8_t>(red->pixels(), red->pixels() + 16 * 16 * 4)};
  std::string err;
  ASSERT_TRUE(img.SavePNG((dir / "assets/sprites/red.png").string(), err)) << err;
  Write("assets/scenes/Boot.json", R"({"objects": [
    {"name": "Camera", "components": [{"type": "OrthographicCamera", "size": 5, "backgroundColor": "#102030"}]},
    {"name": "Box", "components": [{"type": "SpriteRenderer", "sprite": "sprites/red.png"}]},
    {"name": "Quad", "transform": {"position": [-5, 0, 0], "scale": 2},
     "components": [{"type": "QuadMesh", "colors": ["#ff0000", "#00ff00", "#0000ff", "#ffffff"]}]},
    {"name": "FX", "transform": {"position": [5, 0, 0]},
     "components": [{"type": "ParticleEmitter", "rateOverTime": 0, "looping": false, "bursts": [{"time": 0, "count": 5}],
                     "speed": [0, 0], "startSize": [1, 1], "startColor": "#ffff00"}]}]})");
  fs::path shot = dir / "shot.png";
  Result r = Skyrend("--assets " + (dir / "assets").string() + " --data-dir " + (dir / "data").string() + " --screenshot " +
                     shot.string() + " --frames 3");
  ASSERT_EQ(r.code, 0) << r.output;
  auto tex = engine::Texture::LoadFile(shot.string(), err);
  ASSERT_TRUE(tex) << err;
  EXPECT_EQ(tex->width(), 1920);
  EXPECT_EQ(tex->PixelAt(960, 540), (engine::Color32{200, 30, 30, 255}));        // the sprite
  EXPECT_EQ(tex->PixelAt(10, 10), (engine::Color32{16, 32, 48, 255}));           // the background
  EXPECT_EQ(tex->PixelAt(960 + 540, 540), (engine::Color32{255, 255, 0, 255}));  // the burst
  engine::Color32 quad = tex->PixelAt(960 - 540, 540);                            // the quad's blend
  EXPECT_GT(quad.r + quad.g + quad.b, 200);
  EXPECT_NE(quad, (engine::Color32{16, 32, 48, 255}));
}

TEST_F(AppTest, RecordReplayAndTheirErrors) {
  Write("assets/scenes/Boot.json", R"({"objects": []})");
  // The store the recording starts from travels in its header.
  fs::create_directories(dir / "data");
  engine::SqliteKeyValueStore::Open(dir / "data/store.db")->SetInt("coin", 77);
  fs::path rec = dir / "run.jsonl";
  const std::string assets = " --assets " + (dir / "assets").string();
  Result r = Skyrend("--headless --frames 130 --seed 9 --data-dir " + (dir / "data").string() + assets + " --record " +
                     rec.string());
  ASSERT_EQ(r.code, 0) << r.output;
  std::ifstream in(rec);
  std::string first;
  std::getline(in, first);
  const engine::Json header = engine::Json::parse(first);
  EXPECT_EQ(header["input"], 3);
  EXPECT_TRUE(header["settings"]["bindings"]["axes"].contains("Throttle")) << first;
  EXPECT_EQ(header["seed"], 9);
  EXPECT_EQ(header["version"].get<std::string>().empty(), false);
  EXPECT_EQ(header["content"].get<std::string>().size(), 16u);
  EXPECT_EQ(header["options"], engine::Json::parse(R"({"autopilot":false})"));
  EXPECT_EQ(header["store"]["coin"], 77);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_NE(text.find(R"({"check":2,"sum":")"), std::string::npos) << text;
  EXPECT_EQ(Skyrend("--headless" + assets + " --replay " + rec.string()).code, 0);

  // Each fault is named: another version, other content, a state that departs, a broken line.
  auto edited = [&](const std::string& from, const std::string& to) {
    std::string all = first + "\n" + text;
    const size_t at = all.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) all.replace(at, from.size(), to);
    Write("edited.jsonl", all);
    return Skyrend("--headless" + assets + " --replay " + (dir / "edited.jsonl").string());
  };
  const std::string content = header["content"];
  const std::string check2 = text.substr(text.find(R"({"check":2,"sum":")"), 35);
  const struct {
    std::string from, to, says;
  } faults[] = {
      {"\"version\":\"", "\"version\":\"9", "recorded by skyrend 9"},
      {content, "0000000000000000", "recorded with other content"},
      {check2, R"({"check":2,"sum":"0000000000000001")", "departs from the recording at second 2 of game time"},
  };
  for (const auto& f : faults) {
    r = edited(f.from, f.to);
    EXPECT_EQ(r.code, 1) << f.says;
    EXPECT_NE(r.output.find(f.says), std::string::npos) << r.output;
  }
  // Something added to the content makes it other content.
  Write("assets/scenes/Extra.json", "{}");
  r = Skyrend("--headless" + assets + " --replay " + rec.string());
  EXPECT_NE(r.output.find("recorded with other content"), std::string::npos) << r.output;

  Write("bad.jsonl", "{\"input\": 1}\n{\"dt\": \"soon\"}\n");
  r = Skyrend("--headless --replay " + (dir / "bad.jsonl").string());
  EXPECT_NE(r.code, 0);
  EXPECT_NE(r.output.find("bad.jsonl:2: missing the frame time"), std::string::npos) << r.output;
}

TEST_F(AppTest, HelpNamesTheDesktopKeysAndTheWorldClockSetting) {
  Result r = Skyrend("--help");
  for (const char* s : {"Brakes=B", "Gear=L", "Guns=G", "Pause=P", "F11 fullscreen", "SKYREND_WORLD_CLOCK_URL"})
    EXPECT_NE(r.output.find(s), std::string::npos) << s;
}

// A start that fails shows why (here in the offscreen picture) and ends with a failure status.
TEST_F(AppTest, AFailedStartSaysWhyAndFails) {
  const std::string assets = " --assets " + (dir / "assets").string() + " --data-dir " + (dir / "data").string();
  const fs::path shot = dir / "shot.png";
  // Nothing has written Boot.json in this test, so the start fails on the missing scene.
  Result r = Skyrend("--screenshot " + shot.string() + " --frames 3" + assets);
  EXPECT_EQ(r.code, 1) << r.output;
  EXPECT_NE(r.output.find("scenes/Boot.json: not found"), std::string::npos) << r.output;
  // The picture is saved even though the run ends with status 1.
  EXPECT_TRUE(fs::exists(shot));

  // 1e400 is beyond the largest double, about 1.8e308, so the parser itself rejects the file
  // before any scene is built.
  Write("assets/scenes/Boot.json", R"({"objects": [{"name": "X", "transform": {"rotation": 1e400}}]})");
  r = Skyrend("--headless --frames 3" + assets);
  EXPECT_EQ(r.code, 1) << r.output;
  EXPECT_NE(r.output.find("Boot.json: malformed JSON (number overflow parsing '1e400')"), std::string::npos)
      << r.output;
}

// Numbers out of range are command-line errors; output that cannot be written is a failure.
TEST_F(AppTest, BadNumbersAndFailedWritesEndWithAFailureStatus) {
  Write("assets/scenes/Boot.json", R"({"objects": []})");
  const std::string assets = " --assets " + (dir / "assets").string() + " --data-dir " + (dir / "data").string();
  struct Case {
    std::string args;
    int code;
    const char* says;
  };
  const Case cases[] = {
      {"--headless --frames -1", 2, "--frames needs a count of at least 1"},
      {"--headless --mission 4294967297", 2, "--mission needs a mission number"},
      {"--headless --players 3 --mode coop", 2, "--players is 1 or 2"},
      {"--headless --players 2", 2, "--players 2 needs --mode coop or --mode versus"},
      {"--headless --mode coop", 2, "--mode coop is for two players"},
      {"--headless --players 2 --mode duel", 2, "--mode is coop or versus"},
      {"--headless --players 2 --mode versus --seat2 ace", 2, "--seat2 is human, easy, normal or hard, not 'ace'"},
      {"--headless --seat1 hard", 2, "--seat1 and --seat2 choose who flies the seats of two players"},
      {"--headless --join h:5000 --players 2 --mode coop", 2, "--join plays the host's match, co-op or not"},
      {"--headless --frames 5 --record /dev/full" + assets, 1, "the recording could not be written"},
      {"--screenshot /dev/full" + assets, 1, "/dev/full: cannot be written"},
      {"--headless --frames 5 --frame-log /dev/full" + assets, 1, "--frame-log /dev/full: cannot be written"},
      // A window with no display at all would run unseen until killed.
      {"--frames 2" + assets, 1, "no display to open the window on (DISPLAY and WAYLAND_DISPLAY are not set)"},
      // The shipped campaign: a mission it does not have.
      {"--headless --mission 999 --data-dir " + (dir / "data").string(), 1, "--mission 999: there is no such mission"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args);
    Result r = Skyrend(c.args);
    EXPECT_EQ(r.code, c.code) << r.output;
    EXPECT_NE(r.output.find(c.says), std::string::npos) << r.output;
  }
}

// Names in the document that select nothing in the main scene are named once it is up; the shipped
// content has none.
TEST_F(AppTest, NamesThatSelectNothingAreErrorLines) {
  const std::string data = " --data-dir " + (dir / "data").string();
  Result r = Skyrend("--headless --frames 120" + data);
  EXPECT_EQ(r.code, 0) << r.output;
  // These two words are common to both messages expected below, so their absence covers sounds and
  // effects alike.
  EXPECT_EQ(r.output.find("names no"), std::string::npos) << r.output;

  // The edits go into a full copy, so the shipped content stays as it is.
  fs::copy(SKYREND_ASSETS_DIR, dir / "shipped", fs::copy_options::recursive);
  std::ifstream in(dir / "shipped/appconfig.txt");
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The quotes belong to the search text, so a longer name that contains one of these is not
  // touched. Only the first match of each is replaced.
  for (const auto& [from, to] : {std::pair<std::string, std::string>{"\"SoldierShot\"", "\"NoSuchShot\""},
                                 {"\"FXBulletHit\"", "\"FXNowhere\""}}) {
    const auto at = text.find(from);
    ASSERT_NE(at, std::string::npos) << from;
    text.replace(at, from.size(), to);
  }
  std::ofstream(dir / "shipped/appconfig.txt") << text;
  r = Skyrend("--headless --frames 120 --assets " + (dir / "shipped").string() + data);
  // A name that selects nothing is reported but does not stop the game.
  EXPECT_EQ(r.code, 0) << r.output;
  EXPECT_NE(r.output.find(".fireSound: \"NoSuchShot\" names no sound"), std::string::npos) << r.output;
  EXPECT_NE(r.output.find(".explosionFX: \"FXNowhere\" names no effect"), std::string::npos) << r.output;
}

// In a window the failed start waits for the player: Escape (as Quit) ends it, with status 1.
TEST_F(AppTest, TheFailedStartScreenQuitsFromTheKeyboard) {
  std::string replay = "{\"input\": 1}\n";
  for (int i = 0; i < 3000; ++i) replay += i == 5 ? "{\"dt\": 0.016, \"ev\": [[\"kd\", \"Escape\"]]}\n" : "{\"dt\": 0.016}\n";
  Write("quit.jsonl", replay);
  const std::string cmd = "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy " + std::string(SKYREND_BINARY) + " --assets " +
                          (dir / "assets").string() + " --data-dir " + (dir / "data").string() + " --replay " +
                          (dir / "quit.jsonl").string() + " --verbose 2>&1";
  FILE* p = popen(cmd.c_str(), "r");
  ASSERT_TRUE(p);
  std::string output;
  char buf[512];
  while (fgets(buf, sizeof buf, p)) output += buf;
  const int status = pclose(p);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 1) << output;
  EXPECT_NE(output.find("scenes/Boot.json: not found"), std::string::npos) << output;
  EXPECT_NE(output.find("quit from the screen of the failed start"), std::string::npos) << output;
}

TEST_F(AppTest, TheCampaignSimulatorTakesNoMissionOrInput) {
  for (const char* extra : {"--mission 3", "--replay x.jsonl", "--script s.txt", "--record r.jsonl", "--players 2 --mode coop"}) {
    Result r = Skyrend(std::string("--campaign-sim ") + (dir / "table.txt").string() + " " + extra);
    EXPECT_EQ(r.code, 2) << extra;
    EXPECT_NE(r.output.find("--campaign-sim plays the whole campaign by itself"), std::string::npos) << r.output;
  }
}

namespace {
// The save goes where the base directory rules put it, or where --data-dir says; with no such
// folder the program says why and stops, and never falls back to the current folder.
TEST_F(AppTest, TheDataFolderFollowsTheBaseDirectoryRules) {
  fs::create_directories(dir / "home");
  fs::create_directories(dir / "cwd");
  Write("file", "x");
  const std::string home = (dir / "home").string();
  struct Case {
    std::string env, args;
    int code;
    const char* says;
  };
  const Case cases[] = {
      {"-u HOME -u XDG_DATA_HOME", "", 1, "no folder for the save: neither XDG_DATA_HOME nor HOME holds an absolute path"},
      {"-u XDG_DATA_HOME HOME=relative", "", 1, "no folder for the save"},
      {"-u HOME -u XDG_DATA_HOME", "--data-dir \"\"", 2, "--data-dir needs a folder"},
      {"", "--data-dir " + (dir / "file").string(), 1, "is not a folder"},
      {"-u XDG_DATA_HOME HOME=" + (dir / "file").string(), "", 1, "cannot make the data folder"},
      // A relative XDG_DATA_HOME is ignored: the folder under HOME is used.
      {"HOME=" + home + " XDG_DATA_HOME=rel", "", 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.env + " " + c.args);
    Result r = Skyrend("--headless --frames 2 " + c.args, "-C " + (dir / "cwd").string() + " " + c.env);
    EXPECT_EQ(r.code, c.code) << r.output;
    EXPECT_NE(r.output.find(c.says), std::string::npos) << r.output;
  }
  EXPECT_TRUE(fs::is_regular_file(dir / "home/.local/share/Skyrend/store.db"));
  EXPECT_TRUE(fs::is_empty(dir / "cwd"));
}

// A second copy on a save in use says so and stops without touching it; another folder plays.
TEST_F(AppTest, ASecondCopyOnTheSameSaveStops) {
  const std::string data = " --data-dir " + (dir / "data").string();
  ASSERT_EQ(Skyrend("--headless --frames 2" + data).code, 0);
  const auto before = fs::last_write_time(dir / "data/store.db");
  const int held = ::open((dir / "data/lock").c_str(), O_RDWR);
  ASSERT_GE(held, 0);
  ASSERT_EQ(::flock(held, LOCK_EX | LOCK_NB), 0);
  Result r = Skyrend("--headless --frames 2" + data);
  EXPECT_EQ(r.code, 1) << r.output;
  EXPECT_NE(r.output.find("Skyrend is already running with this save (" + (dir / "data").string() + ")"),
            std::string::npos)
      << r.output;
  EXPECT_EQ(fs::last_write_time(dir / "data/store.db"), before);
  EXPECT_EQ(Skyrend("--headless --frames 2 --data-dir " + (dir / "other").string()).code, 0);
  ::close(held);
  EXPECT_EQ(Skyrend("--headless --frames 2" + data).code, 0);
}
}  // namespace

// Two test pilots fly the first mission together from one runway, and the result line says so; the
// recording holds both seats and its replay ends the same.
TEST_F(AppTest, TwoTestPilotsFlyACoopMissionToAVictoryThatReplays) {
  const std::string rec = (dir / "coop.rec").string();
  Result r = Skyrend("--headless --players 2 --mode coop --autopilot --mission 1 --record " + rec + " --data-dir " +
                         (dir / "data").string(),
                     "SDL_AUDIODRIVER=dummy");
  EXPECT_EQ(r.code, 0) << r.output;
  const size_t at = r.output.find("result: VICTORY mission=1 ");
  ASSERT_NE(at, std::string::npos) << r.output;
  const std::string line = r.output.substr(at, r.output.find('\n', at) - at);
  EXPECT_NE(line.find(" mode=coop"), std::string::npos) << line;
  Result replay = Skyrend("--headless --replay " + rec, "SDL_AUDIODRIVER=dummy");
  EXPECT_EQ(replay.code, 0) << replay.output;
  EXPECT_NE(replay.output.find(line), std::string::npos) << replay.output;
}

namespace {
// A versus run's result line and the seconds and score it ends with.
struct VersusLine {
  std::string line;
  double seconds = 0;
  int a = -1, b = -1;
};
bool ReadVersusLine(const std::string& output, VersusLine& v) {
  const size_t at = output.find("result: ");
  if (at == std::string::npos) return false;
  v.line = output.substr(at, output.find('\n', at) - at);
  const size_t s = v.line.find("seconds=");
  return s != std::string::npos &&
         std::sscanf(v.line.c_str() + s, "seconds=%lf mode=versus score=%d-%d", &v.seconds, &v.a, &v.b) == 3;
}
}  // namespace

// Two computer pilots, normal and hard, fight a versus match to its end within five minutes of game
// time, both scoring; the recording holds the seats and its replay ends with the same line and score.
TEST_F(AppTest, TwoComputerPilotsFightAVersusMatchToFiveDownsThatReplays) {
  const std::string rec = (dir / "versus.rec").string();
  Result r = Skyrend("--headless --players 2 --mode versus --seat1 normal --seat2 hard --record " + rec + " --data-dir " +
                         (dir / "data").string(),
                     "SDL_AUDIODRIVER=dummy");
  EXPECT_EQ(r.code, 0) << r.output;
  VersusLine v;
  ASSERT_TRUE(ReadVersusLine(r.output, v)) << r.output;
  const std::string& line = v.line;
  const int a = v.a, b = v.b;
  const double seconds = v.seconds;
  EXPECT_EQ(std::max(a, b), 5) << line;
  EXPECT_GT(std::min(a, b), 0) << "both pilots scored: " << line;
  EXPECT_LE(seconds, 300) << line;
  EXPECT_NE(line.find(" coins=0 "), std::string::npos) << line;
  Result replay = Skyrend("--headless --replay " + rec, "SDL_AUDIODRIVER=dummy");
  EXPECT_EQ(replay.code, 0) << replay.output;
  EXPECT_NE(replay.output.find(line), std::string::npos) << replay.output;
}

// A seat that never takes off is never brought down: the match ends at the configuration's time
// limit all the same; at a level score the line's first word is not VICTORY (seat 1 did not win).
TEST_F(AppTest, AVersusMatchAgainstAnIdleSeatEndsAtTheTimeLimit) {
  Result r = Skyrend("--headless --players 2 --mode versus --seat1 hard --seat2 human --data-dir " + (dir / "data").string(),
                     "SDL_AUDIODRIVER=dummy");
  EXPECT_EQ(r.code, 0) << r.output;
  VersusLine v;
  ASSERT_TRUE(ReadVersusLine(r.output, v)) << r.output;
  const std::string& line = v.line;
  const int a = v.a, b = v.b;
  const double seconds = v.seconds;
  EXPECT_NEAR(seconds, 300, 0.5) << line;
  EXPECT_LT(std::max(a, b), 5) << line;
  EXPECT_EQ(line.rfind("result: VICTORY", 0) == 0, a > b) << line;
}
