// Two games in lockstep over loopback: the program as host and guest, and the program against a
// host made here that refuses, or vanishes as a killed process does.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <fstream>
#include <sstream>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <future>
#include <map>
#include <tuple>
#include <thread>
#include <string>
#include <vector>

#include "app/NetPlay.h"
#include "app/Recording.h"
#include "engine/input/Replay.h"
#include "engine/net/Lockstep.h"
#include "support/LossyRelay.h"
#include "support/TempDir.h"
#include "support/ScenarioRun.h"

// Passed to posix_spawn by WindowGame, so a spawned game inherits this test's environment before
// env adds the dummy drivers.
extern char** environ;

namespace {

using namespace std::chrono_literals;
using testing_support::TempDir;

// The -1 stands until a run has filled the outcome in, so it cannot pass for a clean exit 0.
struct Outcome {
  int code = -1;
  std::string output;
};

// Runs the program to its end and returns its exit code with stdout and stderr merged. `env` is
// spliced in as further NAME=value words for the env command, so a variable given here reaches
// that one process and not the other player. The call blocks, which is why a test with two players
// puts one of them on a std::async thread.
Outcome Skyrend(const std::string& args, const std::string& env = "") {
  const auto run = testing_support::RunCommand("env SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy " + env + " " +
                                               std::string(SKYREND_BINARY) + " " + args + " 2>&1");
  return {run.code, run.out};
}

// Cuts out the text from "result: " up to the end of that line. Without a newline the count
// becomes huge and substr clamps it to the end of the output. A missing line gives "", so two runs
// that both printed nothing would compare equal; a test has to check one side for content as well.
std::string ResultLine(const std::string& output) {
  const size_t at = output.find("result: ");
  return at == std::string::npos ? "" : output.substr(at, output.find('\n', at) - at);
}

// Port 0 lets the system choose an unused port. The probe is destroyed on return, which frees the
// number for the program to bind. A failed probe gives 0, which callers check before they start a
// game.
uint16_t FreePort() {
  std::string error;
  auto probe = engine::net::Transport::Host("127.0.0.1", 0, error);
  return probe ? probe->port() : 0;
}

TEST(NetPlay, TheCommandLineNamesWhatAHostOrAGuestLacks) {
  struct Case {
    std::vector<std::string> args;
    const char* error;  // empty: accepted
  };
  const Case cases[] = {
      {{"--host", "4000", "--mission", "1", "--autopilot"}, ""},
      {{"--join", "127.0.0.1:4000"}, ""},
      {{"--host", "0"}, "--host needs a port from 1 to 65535, not 0"},
      {{"--host", "4000"}, "--host plays one mission with the other game: it needs --mission N"},
      {{"--host", "4000", "--mission", "2"}, ""},
      {{"--join", "127.0.0.1"}, "--join needs HOST:PORT (a port from 1 to 65535), not '127.0.0.1'"},
      {{"--join", ":4000"}, "--join needs HOST:PORT"},
      {{"--join", "h:70000"}, "--join needs HOST:PORT"},
      {{"--join", "h:1", "--mission", "2"}, "--join plays the host's mission; it takes no --mission"},
      {{"--join", "h:1", "--host", "2"}, "a game either hosts or joins"},
      {{"--join", "h:1", "--replay", "r.jsonl"}, "they take no --replay, --script or --campaign-sim"},
      {{"--host", "4000", "--players", "2", "--mode", "coop", "--autopilot"}, ""},
      {{"--join", "h:1", "--players", "2", "--mode", "coop"}, "--join plays the host's match, co-op or not"},
  };
  for (const Case& c : cases) {
    // ParseOptions takes main's argument shape, so slot 0 holds a program name and the options
    // start at 1. The pointers lead into c.args, which outlives the call.
    std::vector<char*> argv{const_cast<char*>("skyrend")};
    for (const std::string& a : c.args) argv.push_back(const_cast<char*>(a.c_str()));
    app::Options o;
    std::string error;
    const bool ok = app::ParseOptions(static_cast<int>(argv.size()), argv.data(), o, error);
    // Names a failing row by its second argument, so each row needs at least two.
    SCOPED_TRACE(c.args[1]);
    EXPECT_EQ(ok, std::string(c.error).empty()) << error;
    // A refused row needs only a part of the message, such as "--join needs HOST:PORT" for
    // ":4000". For an accepted row the expected text is empty, and find("") succeeds at 0 in any
    // string, so the same check serves both kinds.
    EXPECT_NE(error.find(c.error), std::string::npos) << error;
  }
}

TEST(NetPlay, HostAndGuestPlayTheSameMissionToTheSameResult) {
  TempDir hostDir, guestDir;
  const uint16_t port = FreePort();
  ASSERT_NE(port, 0);
  // The future is declared after the folders and is therefore destroyed first. Its destructor
  // waits for the thread, so even an ASSERT that returns early leaves hostDir alive until the host
  // process has ended.
  auto host = std::async(std::launch::async, [&] {
    return Skyrend("--headless --mission 1 --autopilot --seed 9 --host " + std::to_string(port) + " --data-dir " +
                   hostDir.path().string());
  });
  // Gives the host time to open its port before the guest tries to join.
  std::this_thread::sleep_for(300ms);
  // Mission, seed and autopilot are given to the host alone; the guest has to receive the match
  // over the connection to reach the same result.
  const Outcome guest = Skyrend("--headless --join 127.0.0.1:" + std::to_string(port) + " --data-dir " + guestDir.path().string());
  const Outcome hosted = host.get();
  ASSERT_EQ(hosted.code, 0) << hosted.output;
  ASSERT_EQ(guest.code, 0) << guest.output;
  // Rules out the case where neither game printed a result, which the comparison below would
  // accept.
  EXPECT_NE(ResultLine(hosted.output), "");
  EXPECT_EQ(ResultLine(hosted.output), ResultLine(guest.output));
  // The guest played the host's save in memory: its folder holds no save, only its kept flights.
  for (const auto& entry : std::filesystem::directory_iterator(guestDir.path()))
    EXPECT_EQ(entry.path().filename(), "replays");
}

TEST(NetPlay, ACoopMatchEndsAlikeOnBothAndPaysEachGameItsOwnSave) {
  TempDir hostDir, guestDir;
  const uint16_t port = FreePort();
  ASSERT_NE(port, 0);
  auto host = std::async(std::launch::async, [&] {
    return Skyrend("--headless --players 2 --mode coop --mission 1 --autopilot --seed 3 --host " + std::to_string(port) +
                   " --data-dir " + hostDir.path().string());
  });
  std::this_thread::sleep_for(300ms);
  const Outcome guest = Skyrend("--headless --join 127.0.0.1:" + std::to_string(port) + " --data-dir " + guestDir.path().string());
  const Outcome hosted = host.get();
  ASSERT_EQ(hosted.code, 0) << hosted.output;
  ASSERT_EQ(guest.code, 0) << guest.output;
  const std::string line = ResultLine(hosted.output);
  EXPECT_NE(line.find(" mode=coop"), std::string::npos) << line;
  EXPECT_EQ(ResultLine(guest.output), line);
  const size_t at = line.find("coins=");
  ASSERT_NE(at, std::string::npos);
  // "coins=" is six characters, so at + 6 is the first digit, and stoi stops at the first
  // character that is not one: "coins=120 x" would give 120.
  const int coins = std::stoi(line.substr(at + 6));
  EXPECT_GT(coins, 0);
  // Both saves were fresh: each holds the match's coins.
  for (const TempDir* dir : {&hostDir, &guestDir})
    EXPECT_EQ(engine::SqliteKeyValueStore::Open(dir->path() / "store.db")->GetInt("coin", -1), coins) << dir->path();
}

// A versus match of computer pilots on two games, straight or through the lossy relay.
struct VersusMatch {
  Outcome host, guest;
  // Plays the whole match inside the constructor, so both outcomes are final once the object
  // exists. The checks here are EXPECT because ASSERT returns from its function and cannot be used
  // in a constructor.
  VersusMatch(const std::string& frames, bool relay) {
    TempDir hostDir, guestDir;
    const uint16_t port = FreePort();
    EXPECT_NE(port, 0);
    auto hosting = std::async(std::launch::async, [&] {
      return Skyrend("--headless --players 2 --mode versus --seat1 hard --seat2 easy --seed 6 " + frames + " --host " +
                     std::to_string(port) + " --data-dir " + hostDir.path().string());
    });
    std::this_thread::sleep_for(300ms);
    std::unique_ptr<testing_support::LossyRelay> lossy;
    // The relay stands between the two: the host still listens on `port`, while the guest joins
    // the relay's port. It is a local of the constructor and so outlives both runs.
    if (relay) lossy = std::make_unique<testing_support::LossyRelay>(port, testing_support::RelayFaults{});
    guest = Skyrend("--headless " + frames + " --join 127.0.0.1:" + std::to_string(relay ? lossy->port() : port) +
                    " --data-dir " + guestDir.path().string());
    host = hosting.get();
  }
};

TEST(NetPlay, AVersusMatchOfComputerPilotsEndsAlikeOnBothGames) {
  // Every second's checksum agreed (a drift ends the match with exit 1), and so does the end.
  const VersusMatch match("", false);
  // The exit codes come first, with the full output, because a match that ended early may have no
  // result line worth comparing.
  ASSERT_EQ(match.host.code, 0) << match.host.output;
  ASSERT_EQ(match.guest.code, 0) << match.guest.output;
  EXPECT_NE(ResultLine(match.host.output).find(" mode=versus score="), std::string::npos) << match.host.output;
  EXPECT_EQ(ResultLine(match.guest.output), ResultLine(match.host.output));
}

TEST(NetPlay, AVersusMatchThroughALossyRelayStaysInStep) {
  // 10 % of the datagrams lost, 80 +- 20 ms each way: ten seconds of the match, every checksum alike.
  const VersusMatch match("--frames 600", true);
  // The frame limit cuts the match short, so the exit codes and the absence of a drift message are
  // checked here, not the final score.
  EXPECT_EQ(match.host.code, 0) << match.host.output;
  EXPECT_EQ(match.guest.code, 0) << match.guest.output;
  EXPECT_EQ(match.guest.output.find("drifted"), std::string::npos) << match.guest.output;
}

// A host made here, of the given version, on the shipped content.
struct TestHost {
  // Held by pointer so that a test can destroy it in the middle of a match and close the socket.
  std::unique_ptr<engine::net::Lockstep> lockstep;
  uint16_t port = 0;
  explicit TestHost(const std::string& version) {
    std::string error, content;
    // Hashing the same shipped content as the program leaves the version as the one thing a test
    // makes differ. With the program's own version, the guest accepts this host and plays.
    EXPECT_TRUE(app::ContentHash(SKYREND_ASSETS_DIR, content, error)) << error;
    app::Options o;
    o.mission = 1;
    o.missionSet = o.autopilot = true;
    engine::MemoryKeyValueStore store;
    engine::net::LockstepSetup setup;
    setup.version = version;
    setup.content = content;
    // Has to equal the size of the input arrays the tests hand to Ready().
    setup.inputSize = app::kSeatInputSize;
    setup.match = app::NetPlay::MatchText(1, o, store);
    auto t = engine::net::Transport::Host("127.0.0.1", 0, error);
    EXPECT_TRUE(t) << error;
    // Read before the next line moves the transport away.
    port = t->port();
    lockstep = std::make_unique<engine::net::Lockstep>(std::move(t), true, std::move(setup));
  }
};

// Takes what follows the first space, up to the end of the line: "name 1.2" gives "1.2". If there
// is no space, npos + 1 wraps to 0 and the whole first line is kept.
std::string ProgramVersion() {
  const Outcome r = Skyrend("--version");
  std::string v = r.output.substr(r.output.find(' ') + 1);
  return v.substr(0, v.find('\n'));
}

TEST(NetPlay, AGuestOfAnotherVersionIsRefusedNamingBoth) {
  TestHost host("0.0.0-other");
  TempDir dir;
  // The guest runs on another thread because this one has to keep pumping the host; without Pump
  // the join would get no answer.
  auto guest = std::async(std::launch::async, [&] {
    return Skyrend("--headless --join 127.0.0.1:" + std::to_string(host.port) + " --data-dir " + dir.path().string());
  });
  // The loop below ends when the host has refused the guest, or after ten seconds, so a guest that
  // never arrives cannot hang it.
  const auto start = std::chrono::steady_clock::now();
  while (!host.lockstep->ended() && std::chrono::steady_clock::now() - start < 10s) host.lockstep->Pump(5);
  const Outcome r = guest.get();
  EXPECT_EQ(r.code, 1);
  const std::string version = ProgramVersion();
  EXPECT_NE(r.output.find("the other game is version 0.0.0-other with content "), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("this one is version " + version + " with content "), std::string::npos) << r.output;
}

TEST(NetPlay, AGuestWhoseHostVanishesIsToldWithinSixSeconds) {
  TestHost host(ProgramVersion());
  TempDir dir;
  auto guest = std::async(std::launch::async, [&] {
    return Skyrend("--headless --join 127.0.0.1:" + std::to_string(host.port) + " --data-dir " + dir.path().string());
  });
  // Some frames of the match (short of the first checksum, which this host cannot give), then the
  // host is gone without a word.
  const uint8_t input[app::kSeatInputSize] = {};
  const auto start = std::chrono::steady_clock::now();
  // Stops at frame 50, at an early end of the match or after ten seconds; the ASSERT after the
  // loop tells the first from the other two.
  while (host.lockstep->frame() < 50 && !host.lockstep->ended() && std::chrono::steady_clock::now() - start < 10s) {
    host.lockstep->Pump(1);
    // Advance is called only once Ready accepts the frame. Until then the same neutral input is
    // offered again after the next Pump.
    if (host.lockstep->Ready(input)) host.lockstep->Advance();
  }
  ASSERT_EQ(host.lockstep->frame(), 50) << host.lockstep->endMessage();
  host.lockstep.reset();  // the socket closes, nothing is said: as a killed process
  // Timed from the closing of the socket. guest.get() returns when the process has exited, so the
  // six seconds cover the guest's 5 s of silence and its shutdown.
  const auto gone = std::chrono::steady_clock::now();
  const Outcome r = guest.get();
  EXPECT_EQ(r.code, 1);
  EXPECT_NE(r.output.find("skyrend: no packet from the other player for 5 s"), std::string::npos) << r.output;
  EXPECT_LT(std::chrono::steady_clock::now() - gone, 6s);
}

TEST(NetPlay, AGuestWhoseGameDriftsFromTheHostsStopsAtThatSecondWithItsRecording) {
  // This host's "state" is never the guest's: the first second's comparison finds them apart.
  TestHost host(ProgramVersion());
  TempDir dir;
  // The recording lies beside the guest's data folder, not in it, at a path given by --record.
  const std::string recording = (dir.path() / "guest.jsonl").string();
  auto guest = std::async(std::launch::async, [&] {
    return Skyrend("--headless --join 127.0.0.1:" + std::to_string(host.port) + " --data-dir " +
                   (dir.path() / "data").string() + " --record " + recording);
  });
  const uint8_t input[app::kSeatInputSize] = {};
  const auto start = std::chrono::steady_clock::now();
  while (!host.lockstep->ended() && std::chrono::steady_clock::now() - start < 10s) {
    host.lockstep->Pump(1);
    if (host.lockstep->Ready(input)) host.lockstep->Advance();
  }
  // The host finds the drift too, at the same second that the guest reports below.
  EXPECT_EQ(host.lockstep->driftSecond(), 1);
  const Outcome r = guest.get();
  EXPECT_EQ(r.code, 1);
  EXPECT_NE(r.output.find("skyrend: The two games drifted apart at second 1"), std::string::npos) << r.output;
  std::string error;
  engine::InputReplay kept;
  ASSERT_TRUE(kept.Open(recording, error)) << error;
  // The recording must reach the second that failed: its checksum is there, not just the input
  // before it.
  EXPECT_EQ(kept.checks().count(1), 1u);
}

TEST(NetPlay, TwoGamesThatDriftApartBothStopAtThatSecondAndEachKeepsItsRecording) {
  // The guest's simulation is nudged before second 3: the checksums of 1 and 2 agree, 3 does not.
  TempDir hostDir, guestDir;
  const uint16_t port = FreePort();
  ASSERT_NE(port, 0);
  auto host = std::async(std::launch::async, [&] {
    return Skyrend("--headless --mission 1 --autopilot --seed 4 --host " + std::to_string(port) + " --data-dir " +
                   hostDir.path().string());
  });
  std::this_thread::sleep_for(300ms);
  const Outcome guest = Skyrend("--headless --join 127.0.0.1:" + std::to_string(port) + " --data-dir " +
                                    guestDir.path().string(),
                                "SKYREND_TEST_NUDGE_SECOND=3");
  const Outcome hosted = host.get();
  // Checksums by side and then by second, collected from both recordings so they can be compared
  // after the loop.
  std::map<std::string, std::map<long, std::string>> checks;
  for (const auto& [side, out, dir] : {std::tuple{"host", hosted, &hostDir}, std::tuple{"guest", guest, &guestDir}}) {
    SCOPED_TRACE(side);
    EXPECT_EQ(out.code, 1) << out.output;
    EXPECT_NE(out.output.find("skyrend: The two games drifted apart at second 3"), std::string::npos) << out.output;
    // For the host this is replays/drift-second-3-host.rec in its own data folder. No --record was
    // given, so the game keeps this file by itself and names it in its output.
    const std::filesystem::path kept = dir->path() / "replays" / ("drift-second-3-" + std::string(side) + ".rec");
    EXPECT_NE(out.output.find("the recording of this game, for the bug report: " + kept.string()), std::string::npos)
        << out.output;
    std::string error;
    engine::InputReplay recording;
    ASSERT_TRUE(recording.Open(kept.string(), error)) << error;
    // The last second that agreed and the first that did not.
    for (long second : {2L, 3L}) {
      ASSERT_EQ(recording.checks().count(second), 1u) << second;
      checks[side][second] = engine::HexSum(recording.checks().at(second));
    }
  }
  // Equal sums at 2 show that both recordings are of the same match up to there; different sums at
  // 3 show that they hold the drift itself.
  EXPECT_EQ(checks["host"][2], checks["guest"][2]);
  EXPECT_NE(checks["host"][3], checks["guest"][3]);
}

// The program in a window (on the dummy driver) of its own, its output going to a file.
struct WindowGame {
  // -1 means there is no process to kill.
  pid_t pid = -1;
  std::filesystem::path log;
  // Starts the game without waiting for it, unlike Skyrend(), and keeps its process id. env
  // replaces itself with the program, so that id belongs to the game, and Kill() hits the game and
  // not a shell around it.
  WindowGame(const std::vector<std::string>& args, const std::filesystem::path& logFile) : log(logFile) {
    std::vector<std::string> all{"/usr/bin/env", "SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy", SKYREND_BINARY, "--verbose"};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    // The pointers lead into the strings of `all`, which must not grow or change from here until
    // the spawn.
    for (std::string& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // Comes after the open: descriptor 2 becomes a copy of 1, which by then is the log, so errors
    // and normal output share one file.
    posix_spawn_file_actions_adddup2(&files, 1, 2);
    if (posix_spawn(&pid, argv[0], &files, nullptr, argv.data(), environ) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&files);
  }
  // Ends the game even when an ASSERT leaves the test early. A test declares its folders first, so
  // the game is gone before they are.
  ~WindowGame() { Kill(); }
  void Kill() {
    // Also makes a second call harmless, as when the destructor follows an explicit Kill(). The
    // check matters because kill() with 0 or -1 signals a whole group of processes, not one.
    if (pid <= 0) return;
    kill(pid, SIGKILL);
    // Collects the dead child, so that no zombie stays and the process is gone when Kill()
    // returns.
    waitpid(pid, nullptr, 0);
    pid = -1;
  }
  std::string Output() const {
    std::ifstream in(log);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  // Waits until the output holds `text`, at most `limit`.
  bool WaitFor(const std::string& text, std::chrono::milliseconds limit) const {
    // Each round reads the whole log again, so text printed before the call counts as well.
    const auto start = std::chrono::steady_clock::now();
    while (std::chrono::steady_clock::now() - start < limit) {
      if (Output().find(text) != std::string::npos) return true;
      std::this_thread::sleep_for(50ms);
    }
    return false;
  }
};

TEST(NetPlay, AGameWhoseOtherPlayerIsKilledIsBackAtItsMainMenuWithinSixSeconds) {
  // Both in windows, so that the match runs at its pace; the host is killed two seconds in.
  TempDir hostDir, guestDir;
  // With a fresh save the program starts at the flight school; this sets both games up to have the
  // main menu to return to.
  for (const TempDir* dir : {&hostDir, &guestDir})
    engine::SqliteKeyValueStore::Open(dir->path() / "store.db")->SetInt("tutorial_finished", 1);
  const uint16_t port = FreePort();
  ASSERT_NE(port, 0);
  WindowGame host({"--mission", "1", "--autopilot", "--host", std::to_string(port), "--data-dir", hostDir.path().string()},
                  hostDir.path() / "out.txt");
  // Waits for the host's own message instead of a fixed time, so the guest does not join too
  // early.
  ASSERT_TRUE(host.WaitFor("for the other game to join", 10s)) << host.Output();
  WindowGame guest({"--join", "127.0.0.1:" + std::to_string(port), "--data-dir", guestDir.path().string()},
                   guestDir.path() / "out.txt");
  ASSERT_TRUE(guest.WaitFor("network: playing with", 10s)) << guest.Output();
  std::this_thread::sleep_for(2s);
  host.Kill();
  // The wait starts at the kill, so it leaves about a second beyond the 5 s of silence for the
  // guest to get back to its menu.
  EXPECT_TRUE(guest.WaitFor("back at the main menu after the match ended: no packet from the other player for 5 s", 6s))
      << guest.Output();
  // Its own save again: the host's match never reached it.
  EXPECT_NE(guest.Output().find("skyrend: no packet from the other player for 5 s; back to the main menu"), std::string::npos);
}

TEST(NetPlay, AWindowWhoseJoinFindsNobodyOpensAtItsMainMenuAndSaysWhy) {
  TempDir dir;
  engine::SqliteKeyValueStore::Open(dir.path() / "store.db")->SetInt("tutorial_finished", 1);
  const uint16_t port = FreePort();  // free again: nobody listens there
  ASSERT_NE(port, 0);
  WindowGame guest({"--join", "127.0.0.1:" + std::to_string(port), "--data-dir", dir.path().string()},
                   dir.path() / "out.txt");
  // The same reason has to appear twice: in the log line about the menu and in the program's own
  // "skyrend: " message.
  const std::string why = "could not connect to 127.0.0.1:" + std::to_string(port);
  EXPECT_TRUE(guest.WaitFor("back at the main menu after the match ended: " + why, 10s)) << guest.Output();
  EXPECT_NE(guest.Output().find("skyrend: " + why), std::string::npos) << guest.Output();
}

}  // namespace
