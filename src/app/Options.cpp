/*
 * Turns the command line into an Options record, derives the seat plan of a match from it, and
 * builds the help text. Checking has two stages: each argument is read and checked by itself in a
 * loop, then the combinations are checked once all fields are known, so those later checks do not
 * depend on the order of the options. The functions share no state beyond the Options handed to
 * them. SeatPlanOf leans on the words ParseOptions lets through, and the key list in the help is
 * built from the engine's binding tables, not from a copy kept here.
 */
#include "app/Options.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "app/InstallLayout.h"
#include "app/Script.h"
#include "engine/input/Input.h"
#include "foundation/KeyBindings.h"

namespace app {

namespace {
// Reads a whole decimal number and writes out only on success. strtol skips leading blanks and
// takes a sign, so +7 gives 7, while 0x10 stops at the x and is refused. errno is cleared first
// because strtol sets it on overflow but does not reset it.
bool ParseLong(const char* s, long& out) {
  errno = 0;
  char* end = nullptr;
  long v = std::strtol(s, &end, 10);
  // errno catches a number that does not fit a long, for which strtol returns a clamped value.
  // *end refuses trailing text, as in 12abc, and end == s refuses the empty string, where nothing
  // was read and *end is already the terminator.
  if (errno || !end || *end || end == s) return false;
  out = v;
  return true;
}
}  // namespace

// Fills o from argv[1] on and returns false, with error set, at the first argument or combination
// that does not fit. What was read before that stays in o, so a caller must not use it after a
// failure. A repeated named option overwrites its earlier value. --help and --version do not end
// the loop, so a faulty argument after them still fails.
bool ParseOptions(int argc, char** argv, Options& o, std::string& error) {
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    // Takes the next argument as the value and moves i past it, so the loop does not read it again
    // as an option. The value is taken as it stands, even with a leading dash, which is how
    // --mission -1 gets its number.
    auto value = [&](std::string& dst) {
      if (i + 1 >= argc) {
        error = a + " needs a value";
        return false;
      }
      dst = argv[++i];
      return true;
    };
    auto number = [&](long& dst) {
      std::string v;
      if (!value(v)) return false;
      if (!ParseLong(v.c_str(), dst)) {
        error = a + " needs a whole number, not '" + v + "'";
        return false;
      }
      return true;
    };
    long n = 0;
    if (a == "--headless") o.headless = true;
    else if (a == "--help" || a == "-h") o.help = true;
    else if (a == "--version") o.version = true;
    else if (a == "--autopilot") o.autopilot = true;
    else if (a == "--verbose") o.verbose = true;
    else if (a == "--frames") {
      if (!number(n)) return false;
      // 0 is refused, so o.frames == 0 can only mean that the option was not given.
      if (n < 1) {
        error = "--frames needs a count of at least 1, not " + std::to_string(n);
        return false;
      }
      o.frames = n;
    } else if (a == "--seed") {
      if (!number(n)) return false;
      // A negative seed wraps modulo 2^64: -1 becomes 18446744073709551615.
      o.seed = static_cast<uint64_t>(n);
    } else if (a == "--mission") {
      if (!number(n)) return false;
      // Which campaign missions exist is known once the content is read; this keeps the number whole.
      if (n < -2 || n > 9999) {
        error = "--mission needs a mission number (-2, -1 for the tutorial, 0 for the next, 1 and up), not " +
                std::to_string(n);
        return false;
      }
      o.mission = static_cast<int>(n);
      // Mission 0 is a valid request as well as the default of o.mission, so it takes this flag to
      // tell a requested mission from none.
      o.missionSet = true;
    } else if (a == "--players") {
      if (!number(n)) return false;
      if (n != 1 && n != 2) {
        error = "--players is 1 or 2, not " + std::to_string(n);
        return false;
      }
      o.players = static_cast<int>(n);
    } else if (a == "--mode") {
      if (!value(o.mode)) return false;
      // An empty word is refused here too, so after parsing an empty o.mode means that --mode was
      // not given; the checks after the loop rely on that.
      if (o.mode != "coop" && o.mode != "versus") {
        error = "--mode is coop or versus, not '" + o.mode + "'";
        return false;
      }
    } else if (a == "--seat1" || a == "--seat2") {
      // The reference picks the field, so both seats share one check. The word is stored before it
      // is checked, but one that passes is never empty, which leaves empty to mean that the option
      // was not given.
      std::string& seat = a == "--seat1" ? o.seat1 : o.seat2;
      if (!value(seat)) return false;
      if (seat != "human" && seat != "easy" && seat != "normal" && seat != "hard") {
        error = a + " is human, easy, normal or hard, not '" + seat + "'";
        return false;
      }
    } else if (a == "--data-dir") {
      if (!value(o.dataDir)) return false;
      // An empty name is no folder, not the default one.
      if (o.dataDir.empty()) {
        error = "--data-dir needs a folder";
        return false;
      }
    } else if (a == "--assets") {
      if (!value(o.assetsDir)) return false;
    } else if (a == "--screenshot") {
      if (!value(o.screenshot)) return false;
    } else if (a == "--record") {
      if (!value(o.record)) return false;
    } else if (a == "--replay") {
      if (!value(o.replay)) return false;
    } else if (a == "--script") {
      if (!value(o.script)) return false;
    } else if (a == "--campaign-sim") {
      if (!value(o.campaignSim)) return false;
    } else if (a == "--host") {
      if (!number(n)) return false;
      if (n < 1 || n > 65535) {
        error = "--host needs a port from 1 to 65535, not " + std::to_string(n);
        return false;
      }
      o.hostPort = n;
    } else if (a == "--join") {
      std::string v;
      if (!value(v)) return false;
      // The last colon splits host and port, so a host with colons of its own keeps them: ::1:7000
      // gives host ::1 and port 7000.
      const size_t colon = v.rfind(':');
      long port = 0;
      // The order of the tests matters: npos has to be ruled out before colon + 1 serves as an
      // offset, and ParseLong has to succeed before port is compared. A colon at 0 means that the
      // host is empty.
      if (colon == std::string::npos || colon == 0 || !ParseLong(v.c_str() + colon + 1, port) || port < 1 || port > 65535) {
        error = "--join needs HOST:PORT (a port from 1 to 65535), not '" + v + "'";
        return false;
      }
      o.joinHost = v.substr(0, colon);
      o.joinPort = port;
    } else if (a == "--frame-log") {
      if (!value(o.frameLog)) return false;
    } else if (a == "--seek") {
      if (!number(n)) return false;
      if (n < 0) {
        error = "--seek needs a second of game time from 0 on, not " + std::to_string(n);
        return false;
      }
      o.seek = static_cast<double>(n);
    } else if (!a.starts_with("-") && o.replay.empty()) {
      // A bare argument is the recording to watch. The branch needs o.replay to be empty, so a
      // second bare name, or one after --replay FILE, is reported as an unknown option.
      o.replay = a;
      o.watch = true;
    } else {
      error = "unknown option '" + a + "'";
      return false;
    }
  }
  // From here on the fields are checked against each other. Past this test and the next one, a
  // mode is named exactly when there are two players.
  if (o.players == 2 && o.mode.empty()) {
    error = "--players 2 needs --mode coop or --mode versus";
    return false;
  }
  if (!o.mode.empty() && o.players != 2) {
    error = "--mode " + o.mode + " is for two players: add --players 2";
    return false;
  }
  if ((!o.seat1.empty() || !o.seat2.empty()) && o.players != 2) {
    error = "--seat1 and --seat2 choose who flies the seats of two players: add --players 2";
    return false;
  }
  // Co-op flies a mission straight away: the next one unless --mission says which.
  if (o.players == 2) o.missionSet = true;
  // missionSet is true for two players by now, which is how this one test refuses --players 2 as
  // well as --mission.
  if (!o.campaignSim.empty() && (o.missionSet || !o.script.empty() || !o.replay.empty() || !o.record.empty())) {
    error = "--campaign-sim plays the whole campaign by itself; it takes no --mission, --players, --script, --record or --replay";
    return false;
  }
  const bool online = o.hostPort > 0 || o.joinPort > 0;
  // Has to come before the missionSet test for --join further down: two players have set
  // missionSet, so --join with --players 2 would otherwise be refused for a --mission that was not
  // typed.
  if (o.joinPort > 0 && o.players == 2) {
    error = "--join plays the host's match, co-op or not; it takes no --players or --mode";
    return false;
  }
  if (o.hostPort > 0 && o.joinPort > 0) {
    error = "--host and --join: a game either hosts or joins";
    return false;
  }
  if (online && (!o.replay.empty() || !o.script.empty() || !o.campaignSim.empty())) {
    error = "--host and --join play with the other game; they take no --replay, --script or --campaign-sim";
    return false;
  }
  // --players 2 satisfies this without --mission, since missionSet was set above and o.mission
  // stays 0, the next mission.
  if (o.hostPort > 0 && !o.missionSet) {
    error = "--host plays one mission with the other game: it needs --mission N (or --players 2 --mode coop)";
    return false;
  }
  if (o.joinPort > 0 && o.missionSet) {
    error = "--join plays the host's mission; it takes no --mission";
    return false;
  }

  return true;
}

namespace {
// Joins the key names with a slash, so keys named A and B give A/B. An empty list gives a single
// dash, which keeps its place in the line filled.
std::string KeyList(const std::vector<engine::Key>& keys) {
  std::string out;
  for (engine::Key k : keys) out += (out.empty() ? "" : "/") + std::string(engine::KeyName(k));
  return out.empty() ? "-" : out;
}
}  // namespace

// Lists the built-in bindings, not the ones in force: it starts from Defaults, adds the second
// seat, and reads neither the shipped input.json nor the player's.
std::string KeysText() {
  engine::InputBindings b = engine::InputBindings::Defaults();
  Quorvel::KeyBindings::AddSecondSeat(b);  // the "...P2" ones: the second player's
  std::string out =
      "keys (changed on the settings' keys page, or in <data-dir>/input.json), named by their place\n"
      "on the keyboard as input.json and scripts take them; the game's screens name them as the\n"
      "keyboard's layout prints them:\n";
  for (const auto& a : b.axes) {
    std::string line = "  " + a.name + ": " + KeyList(a.positive) + " +, " + KeyList(a.negative) + " -";
    // A negative gamepadAxis means that the axis has no pad axis, so it must not reach the cast.
    if (a.gamepadAxis >= 0) line += ", gamepad " + std::string(engine::PadAxisName(static_cast<engine::PadAxis>(a.gamepadAxis)));
    out += line + "\n";
  }
  out += "  buttons:";
  for (const auto& button : b.buttons) out += " " + button.name + "=" + KeyList(button.keys);
  // These keys are fixed text, not read from b, so a change to them has to be made here by hand.
  out += "\n  Space brake (held), S deals, Escape back and pause, F11 fullscreen\n"
         "  gamepad buttons:";
  for (int i = 0; i < engine::kPadButtonCount; ++i) {
    // padKeys is indexed by pad button and holds the key bound to that button; a button with
    // Key::None is left out of the list.
    engine::Key k = b.padKeys[static_cast<size_t>(i)];
    if (k == engine::Key::None) continue;
    out += " " + std::string(engine::PadButtonName(static_cast<engine::PadButton>(i))) + "=" + std::string(engine::KeyName(k));
  }
  return out + "\n";
}

std::string EnvironmentText() {
  return "environment:\n"
         "  SKYREND_WORLD_CLOCK_URL  the world time service (scheme, host, port), asked for the UTC time;\n"
         "                           overrides the build setting; empty: never asked\n"
         "  SKYREND_TEST_NUDGE_SECOND  for tests of network play: nudge this game's simulation just\n"
         "                           before second N of the match, so that the two games drift apart\n";
}

// A named seat wins over --autopilot: with --autopilot --seat2 human, seat 0 gives normal and seat
// 1 gives human. The result is never empty after ParseOptions, and MakeRecordingHeader stores it,
// so a recording of two players names its pilots outright.
std::string SeatPilotName(const Options& o, int seat) {
  const std::string& named = seat == 0 ? o.seat1 : o.seat2;
  if (!named.empty()) return named;
  return o.autopilot ? "normal" : "human";
}

Quorvel::SeatPlan SeatPlanOf(const Options& o) {
  using Quorvel::SeatPilot;
  Quorvel::SeatPlan plan;
  // Fewer than two players means Solo whatever o.mode says, and two players with a word other than
  // versus means Coop. ParseOptions lets only coop and versus through, so the command line brings
  // no third word here.
  plan.mode = o.players < 2 ? Quorvel::PlayMode::Solo : o.mode == "versus" ? Quorvel::PlayMode::Versus : Quorvel::PlayMode::Coop;
  plan.seats.assign(static_cast<size_t>(o.players < 2 ? 1 : 2), Quorvel::Seat{});
  for (size_t seat = 0; seat < plan.seats.size(); ++seat) {
    const std::string name = SeatPilotName(o, static_cast<int>(seat));
    // A word not listed falls through to Human, as human itself does. With --players 2 --mode
    // versus --seat2 hard the plan is Versus, with Human in seat 0 and Hard in seat 1.
    plan.seats[seat].pilot = name == "easy" ? SeatPilot::Easy : name == "normal" ? SeatPilot::Normal
                             : name == "hard" ? SeatPilot::Hard : SeatPilot::Human;
  }
  return plan;
}

// The option list is written by hand, so a new option, range or default has to be changed here as
// well as in ParseOptions or Options, such as the seed's default of 1. The asset search path and
// the pad's button and axis names come from functions, and KeysText and EnvironmentText close the
// text.
std::string UsageText() {
  return "usage: skyrend [options] [FILE.rec]\n"
         "  FILE.rec            watch a recording in the replay theatre (in the window: Space pause,\n"
         "                      Left/Right seek, -/= speed, . frame, H interface, WASD camera, Esc)\n"
         "  --seek S            start watching at second S of game time\n"
         "  --headless          run without a window or sound\n"
         "  --frames N          run N frames, then exit\n"
         "  --seed N            seed of the random generator (default 1)\n"
         "  --data-dir DIR      where progress and keys are stored (default: $XDG_DATA_HOME/Skyrend/\n"
         "                      or ~/.local/share/Skyrend/); one copy of the game at a time\n"
         "  --assets DIR        the asset folder (default: the first of\n"
         "                      " + AssetSearchText() + ")\n"
         "  --screenshot FILE   render offscreen after --frames and write a PNG\n"
         "  --record FILE       write each frame's input to FILE, with what the run started from\n"
         "                      (version, content, seed, options, store) and a state checksum\n"
         "                      every second of game time\n"
         "  --replay FILE       play a recording back from its own start; a recording of another\n"
         "                      version or other content is refused, and a replay that departs\n"
         "                      names the first second that differs (exit 1)\n"
         "  --campaign-sim FILE play the whole campaign from a fresh save (headless, in memory)\n"
         "                      with the test pilot, buying airplanes and upgrades; one table\n"
         "                      row per mission goes to FILE\n"
         "  --mission N         start mission N directly (no menus); with --headless the program\n"
         "                      ends with the mission and prints one line:\n"
         "                      result: VICTORY|DEFEAT mission=N distance=KM kills=N coins=N seconds=S\n"
         "  --autopilot         a test pilot flies the airplane (every mission the menus start)\n"
         "  --players 2 --mode coop\n"
         "                      two players fly the mission (the next one, or --mission N) from one\n"
         "                      runway, the second on its own keys; the result line names the mode\n"
         "  --players 2 --mode versus\n"
         "                      two airplanes fight over the arena, each from its own runway: the\n"
         "                      first to 5 downs wins, or after 5 minutes the one ahead (level: a\n"
         "                      draw); the result line ends mode=versus score=A-B\n"
         "  --seat1 human|easy|normal|hard\n"
         "  --seat2 human|easy|normal|hard\n"
         "                      who flies that seat of two players: a player on the seat's keys or\n"
         "                      the computer at that strength (--autopilot: normal in every seat)\n"
         "  --script FILE       play a scenario of player actions from the splash on; the run lasts\n"
         "                      as long as the script (exit 0), the first failing step prints\n"
         "                      'script FILE:LINE: what failed' (exit 1). One step a line, # comments:\n"
         "                        wait S            S seconds of game time pass (frames of 1/60 s)\n"
         "                        wait-real S       S seconds of real time pass (also while paused)\n"
         "                        click NAME        press and release the pointer on the one shown,\n"
         "                                          uncovered, interactable button whose object name\n"
         "                                          or text (any line, any case) is NAME\n"
         "                        key NAME [S]      press a key (names as below), hold it S seconds\n"
         "                        type TEXT         type TEXT into the text field being edited\n"
         "                        pad BUTTON [S]    press a button of a virtual pad, hold it S seconds\n"
         "                                          (" + PadButtonNames() + ")\n"
         "                        pad-axis AXIS V [S]  move a stick (-1..1) or trigger (0..1) of the\n"
         "                                          virtual pad to V, for S seconds or until moved\n"
         "                                          (" + PadAxisNames() + ")\n"
         "                        pad-family F      plug the virtual pad in as Letters or Shapes\n"
         "                        pad-unplug        pull the virtual pad out (pad-family plugs it in)\n"
         "                        window NAME [S]   wait at most S seconds (default 10) until the\n"
         "                                          window of template field NAME is open\n"
         "                                          (MainMenuWindow, MissionsWindow, ResultWindow...)\n"
         "                        no-window NAME    fail if that window is open\n"
         "                        expect-store KEY OP VALUE   compare a stored value (== != < <= > >=)\n"
         "                        expect-text TEXT  a label on screen reads TEXT (any case)\n"
         "                        screenshot FILE   write a PNG of this frame (--screenshot or a window)\n"
         "                        quit              end the run\n"
         "                      watching a replay (a script given with --replay, or after WATCH):\n"
         "                        pause             hold the replay\n"
         "                        play              run it on\n"
         "                        frame-step        one frame on, then hold\n"
         "                        speed X           0.25 to 4 times game speed\n"
         "                        seek S            to second S of game time\n"
         "                        hud on|off        show or hide the interface\n"
         "                        expect-checksum   the state is the one recorded at this second\n"
         "                        leave             back to the game (or the end of the run)\n"
         "  --host PORT         host a mission played by two games in lockstep: wait on PORT for\n"
         "                      the other game (--join), then both play this one's --mission with\n"
         "                      its seed and save (this game's player flies; --autopilot: the test\n"
         "                      pilots); with --players 2 --mode coop each game's player flies one\n"
         "                      airplane of a co-op match and each game pays its own save the\n"
         "                      result's coins. Both print the same result line. A game of another\n"
         "                      version or content is refused; the other leaving, no packet for\n"
         "                      5 s or the two games drifting apart ends it (exit 1)\n"
         "  --join HOST:PORT    join the game hosting at HOST:PORT and play its mission; the save\n"
         "                      here is not touched\n"
         "  --frame-log FILE    write each frame's length (and when the main menu first takes\n"
         "                      input) to FILE, for the window benchmark\n"
         "  --verbose           also print the info and debug lines (warnings and errors always show)\n"
         "  --help, -h          list the options and the keys, then exit\n"
         "  --version           print the version, then exit\n" +
         KeysText() + EnvironmentText();
}

}  // namespace app
