#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "app/BootFailureScreen.h"
#include "app/CampaignSim.h"
#include "app/ContentNames.h"
#include "app/FlightLog.h"
#include "app/FrameLog.h"
#include "app/FramePacer.h"
#include "app/InstallLayout.h"
#include "app/NetPlay.h"
#include "app/Options.h"
#include "app/PlayerKeys.h"
#include "app/Recording.h"
#include "app/Script.h"
#include "app/ScriptDriver.h"
#include "app/StateChecksum.h"
#include "app/Theatre.h"
#include "app/WindowIcon.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/input/Replay.h"
#include "engine/input/SimulationSettings.h"
#include "engine/platform/Analytics.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/LocalNotifications.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/platform/Review.h"
#include "engine/render/Font.h"
#include "engine/render/RenderModule.h"
#include "engine/serial/Assets.h"
#include "engine/serial/ComponentTypes.h"
#include "menus/MainMenuWindowCtrl.h"
#include "mission/MissionRun.h"
#include "mission/SceneController.h"
#include "engine/ui/EventSystem.h"
#include "foundation/Config.h"
#include "foundation/DisplaySettings.h"
#include "foundation/Main.h"
#include "foundation/LocalStore.h"
#include "foundation/NetLobby.h"
#include "foundation/ReplayShelf.h"
#include "engine/net/LocalAddresses.h"
#include "ui/UIController.h"

namespace Quorvel {
void RegisterGameComponents();
}

namespace {
// A headless mission that has not ended after 20 minutes of game time is stuck.
constexpr long kMissionFrameLimit = 60L * 60 * 20;
// A quarter of a second without a change in the picture makes it still: then a frame runs on input
// or ten times a second. Animations of four pictures a second or more never count as still; a
// scene that loads in steps (behind a picture that may not move) is never still.
constexpr int kStillAfterFrames = 15;
constexpr int kStillWaitMs = 100;

bool HasDisplay() {
  const char* driver = std::getenv("SDL_VIDEODRIVER");
  if (driver && *driver) return true;  // the caller chose
  return std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY");
}

// The test pilot takes over each airplane the mission controller puts on the runway.
void PilotTheMission() {
  Quorvel::SceneController* sc = Quorvel::SceneController::instance.get();
  engine::Transform* plane = sc ? sc->playerTransform() : nullptr;
  if (!plane) return;
  engine::GameObject* airplane = plane->gameObject();
  for (const auto& c : airplane->components())
    if (c->typeName() == "AutopilotCtrl") return;
  if (const engine::ComponentType* pilot = engine::ComponentRegistry::Get().Find("AutopilotCtrl"))
    airplane->AttachComponent(pilot->create());
}

// What is left of the options when a network match is over: the game at its menus.
void MenusOnly(app::Options& o) {
  o.hostPort = o.joinPort = 0;
  o.missionSet = o.autopilot = false;
  o.players = 1;
  o.mode.clear();
  o.seat1.clear();
  o.seat2.clear();
}

// The menus' network requests, taken once a frame. True once the handshake is done.
bool PumpLobby(const app::Options& options, std::string& content, std::unique_ptr<app::NetPlay>& pending,
               app::Options& pendingOptions, bool window) {
  namespace lobby = Quorvel::NetLobby;
  using Status = lobby::Status;
  const lobby::Request request = lobby::TakeRequest();
  if (request.kind != lobby::Request::Kind::None) {
    // A new request (or BACK) closes the socket of the one before.
    pending.reset();
    lobby::CurrentStatus() = {};
  }
  if (request.kind == lobby::Request::Kind::Host || request.kind == lobby::Request::Kind::Join) {
    app::Options o = options;
    MenusOnly(o);
    o.autopilot = options.autopilot;  // a test's computer pilots fly the match too
    if (request.kind == lobby::Request::Kind::Host) {
      o.hostPort = request.port;
      o.players = 2;
      o.mode = request.mode;
      o.missionSet = true;
    } else {
      o.joinHost = request.host;
      o.joinPort = request.port;
    }
    std::string error;
    Status& status = lobby::CurrentStatus();
    if (content.empty() && !app::ContentHash(o.assetsDir, content, error)) {
    } else if ((pending = app::NetPlay::Open(o, SKYREND_VERSION, content, o.seed, error))) {
      pendingOptions = o;
      status.phase = Status::Phase::Waiting;
      status.port = o.hostPort;
      if (o.hostPort > 0) status.addresses = engine::net::LocalIPv4Addresses();
      engine::Log::Info(o.hostPort > 0 ? "waiting on port " + std::to_string(o.hostPort) + " for the other game to join"
                                       : "joining " + o.joinHost + ":" + std::to_string(o.joinPort));
      return false;
    }
    status.phase = Status::Phase::Failed;
    status.message = error;
    engine::Log::Error("skyrend: " + error);
    return false;
  }
  if (!pending) return false;
  std::string error;
  // Headless, nothing paces the frames: a frame's wait for the network keeps the game's time
  // near real time meanwhile (a script's timeouts count game time).
  switch (pending->Poll(window ? 0 : 16, std::chrono::seconds(0), error)) {
    case app::NetPlay::Handshake::Waiting:
      return false;
    case app::NetPlay::Handshake::Failed:
      pending.reset();
      lobby::CurrentStatus() = {Status::Phase::Failed, error, 0, {}};
      engine::Log::Error("skyrend: " + error);
      return false;
    case app::NetPlay::Handshake::Done:
      break;
  }
  lobby::CurrentStatus() = {};
  if (!pending->hosting() && Quorvel::LocalStore::instance)
    lobby::Remember(*Quorvel::LocalStore::instance, pendingOptions.joinHost + ":" + std::to_string(pendingOptions.joinPort));
  engine::Log::Info("the other game is here: the match starts");
  return true;
}

int Fail(const std::string& message) {
  engine::Log::Error(message);
  return 1;
}

// A video driver that shows nothing, chosen by SDL itself when it found no display.
bool InvisibleDriver(const char* driver) {
  return driver && (std::string_view(driver) == "offscreen" || std::string_view(driver) == "dummy");
}

// A start from a desktop menu has no terminal: before the window exists, a failure is also shown
// in a message box (on a real display only, never on a test's dummy driver).
int FailBeforeTheWindow(const std::string& message, bool window) {
  engine::Log::Error(message);
  const char* chosen = std::getenv("SDL_VIDEODRIVER");
  if (window && (std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY")) && !InvisibleDriver(chosen))
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Skyrend could not start", message.c_str(), nullptr);
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  app::Options options;
  std::string error;
  if (!app::ParseOptions(argc, argv, options, error)) {
    std::fprintf(stderr, "skyrend: %s\n%s", error.c_str(), app::UsageText().c_str());
    return 2;
  }
  if (options.help) {
    std::fputs(app::UsageText().c_str(), stdout);
    return 0;
  }
  if (options.version) {
    std::printf("skyrend %s\n", SKYREND_VERSION);
    return 0;
  }
  engine::Log::SetVerbose(options.verbose);
  if (!options.campaignSim.empty()) options.headless = true;
  const bool screenshot = !options.screenshot.empty();
  const bool window = !options.headless && !screenshot;
  if ((options.assetsDir = app::ResolveAssetFolder(options.assetsDir, error)).empty())
    return FailBeforeTheWindow("skyrend: " + error, window);
  engine::Log::Debug("assets: " + options.assetsDir);
  // The whole script is read and checked before anything starts.
  std::unique_ptr<app::Script> script;
  if (!options.script.empty()) {
    script = std::make_unique<app::Script>();
    if (!app::LoadScript(options.script, *script, error) || !app::ScriptDriver::CheckRunnable(*script, window || screenshot, error))
      return Fail(error);
  }
  // A screenshot renders offscreen and needs no display; SDL still wants a video driver for events.
  if (screenshot && !HasDisplay()) setenv("SDL_VIDEODRIVER", "dummy", 1);
  if (window && !HasDisplay())
    return Fail("skyrend: no display to open the window on (DISPLAY and WAYLAND_DISPLAY are not set); "
                "use --headless, or --screenshot FILE to draw offscreen");
  if (window || screenshot) {
    Uint32 systems = SDL_INIT_VIDEO | SDL_INIT_EVENTS | (window ? SDL_INIT_GAMECONTROLLER : 0u);
    if (SDL_Init(systems) != 0)
      return FailBeforeTheWindow(std::string("skyrend: SDL does not start: ") + SDL_GetError(), window);
    // A display that cannot be reached makes SDL fall back to drivers that show nothing: a window
    // there would run unseen until killed. A driver the caller chose (tests choose dummy) is meant.
    const char* chosen = std::getenv("SDL_VIDEODRIVER");
    if (window && !(chosen && *chosen) && InvisibleDriver(SDL_GetCurrentVideoDriver())) {
      SDL_Quit();
      return Fail("skyrend: no display could be opened (DISPLAY \"" + std::string(std::getenv("DISPLAY") ? std::getenv("DISPLAY") : "") +
                  "\", WAYLAND_DISPLAY \"" + std::string(std::getenv("WAYLAND_DISPLAY") ? std::getenv("WAYLAND_DISPLAY") : "") +
                  "\"); use --headless, or --screenshot FILE to draw offscreen");
    }
  }
  IMG_Init(IMG_INIT_PNG);

  engine::RegisterEngineComponents();
  Quorvel::RegisterGameComponents();
  engine::Assets::SetRoot(options.assetsDir);
  // The save's folder, by the base directory rules unless --data-dir names one; never the current
  // folder by accident.
  {
    std::filesystem::path folder = options.dataDir;
    if (options.dataDir.empty() ? !engine::DefaultDataFolder(folder, error) : !engine::PrepareDataFolder(folder, error))
      return FailBeforeTheWindow("skyrend: " + error, window);
    engine::SetDataFolder(folder);
  }
  // No review prompt on the desktop: a request opens the game's store page instead.
  engine::InstallReviewBackend(std::make_unique<engine::DesktopReviewBackend>(Quorvel::__Config::appLink));

  std::string content;
  const bool online = options.hostPort > 0 || options.joinPort > 0;
  if ((!options.replay.empty() || !options.record.empty() || online) && !app::ContentHash(options.assetsDir, content, error))
    return Fail("skyrend: " + error);
  // A guest plays the host's match on a store in memory: its own save stays as it was.
  std::unique_ptr<app::NetPlay> net;
  // A network match that ended on a fault in a window (or never began): the message, said again
  // at the main menu.
  std::string matchEnded;
  // A window whose match could not begin (refused, nobody there) opens at its menus and says why.
  auto startFailed = [&](const std::string& why) {
    if (!window) return Fail("skyrend: " + why);
    matchEnded = why;
    engine::Log::Error("skyrend: " + why + "; the game opens at its main menu");
    MenusOnly(options);
    return 0;
  };
  if (options.joinPort > 0) {
    uint64_t hostSeed = options.seed;
    if ((net = app::NetPlay::Start(options, SKYREND_VERSION, content, hostSeed, error))) {
      options.seed = hostSeed;
      // Nothing of the guest's run lands in its data folder.
      engine::InstallAnalyticsBackend(std::make_unique<engine::MemoryAnalyticsBackend>());
      engine::InstallNotificationBackend(std::make_unique<engine::DesktopNotificationBackend>());
    } else if (startFailed(error) != 0) {
      return 1;
    }
  }
  // HOST GAME / JOIN GAME: the connection the menus asked for, pumped each frame until its
  // handshake is done; then the session starts again as the match, with these options.
  std::unique_ptr<app::NetPlay> pending;
  app::Options pendingOptions;
  bool pendingDone = false;
  std::unique_ptr<app::CampaignSim> sim;
  if (!options.campaignSim.empty()) sim = app::CampaignSim::Start(options.campaignSim);
  // Two copies on one save would each keep their own coins and overwrite the other's: the second
  // says so (in its window too) and stops, on a store in memory so that it touches nothing.
  // A replay and the campaign simulator run on a store in memory and touch no save.
  bool alreadyRunning = false;
  if (!sim && !net && options.replay.empty()) {
    std::string detail;
    const engine::FolderLock lock = engine::LockDataFolder(engine::DataFolder(), detail);
    if (lock == engine::FolderLock::HeldByAnother) {
      alreadyRunning = true;
      engine::InstallProcessStore(std::make_unique<engine::MemoryKeyValueStore>(engine::KeyValueStore::SaveState::Unsaved));
    } else if (lock == engine::FolderLock::Unavailable) {
      engine::Log::Debug("no lock on the data folder: " + detail);
    }
  }
  if (options.hostPort > 0 && !alreadyRunning) {
    uint64_t hostSeed = options.seed;
    if (!(net = app::NetPlay::Start(options, SKYREND_VERSION, content, hostSeed, error)) && startFailed(error) != 0) return 1;
  }

  int rc = 0;
  // The run is one session or several: the theatre plays a recording in a session of its own (a
  // seek back starts it again), then the player's own run starts again where it came from.
  const app::Options played = options;
  bool watchedFromGame = false;
  bool ownSaveAgain = false;
  app::Theatre::Start theatreStart;
  theatreStart.second = options.seek;
  std::unique_ptr<engine::RenderBackend> keptBackend;
  std::unique_ptr<app::ScriptDriver> driver;
  const bool scriptUsesPad = script && script->UsesPad();
  for (bool again = true; again;) {
    again = false;
    std::unique_ptr<engine::InputReplay> replay;
    uint64_t seed = options.seed;
    Quorvel::ReplayShelf::SetReplaying(!options.replay.empty());
    if (!options.replay.empty()) {
      replay = std::make_unique<engine::InputReplay>();
      if (!replay->Open(options.replay, error)) return Fail("skyrend: " + error);
      seed = replay->seed();
      if (content.empty() && !app::ContentHash(options.assetsDir, content, error)) return Fail("skyrend: " + error);
      // Any replay runs on a store in memory and keeps its analytics and notifications there too:
      // the player's data folder is never written. A full recording brings its options and store.
      auto store = std::make_unique<engine::MemoryKeyValueStore>();
      if (replay->header().format >= 2 &&
          !app::ApplyRecordingHeader(replay->header(), options.replay, SKYREND_VERSION, content, options, seed, *store,
                                     error))
        return Fail("skyrend: " + error);
      engine::InstallProcessStore(std::move(store));
      engine::InstallAnalyticsBackend(std::make_unique<engine::MemoryAnalyticsBackend>());
      engine::InstallNotificationBackend(std::make_unique<engine::DesktopNotificationBackend>());
    } else if (watchedFromGame || ownSaveAgain) {
      // Back from the theatre or from a guest's match: the player's own save again.
      ownSaveAgain = false;
      engine::InstallProcessStore(nullptr);
      engine::InstallAnalyticsBackend(nullptr);
      engine::InstallNotificationBackend(nullptr);
    }
    engine::Engine engine;
    engine.SeedRandom(seed);

    engine::AudioSystem::Get().Init(window ? engine::AudioSystem::Kind::Auto : engine::AudioSystem::Kind::Silent);

    // A script that presses the virtual pad reads SDL's events headless too.
    engine::InputModule input(window || screenshot || scriptUsesPad);
    // The player's own keys; a headless run reads them only from an explicit --data-dir. A replay
    // plays with the keys and settings its recording holds.
    app::RegisterBindingsSetting();
    app::RegisterKeepingSetting();
    input.SetBindings(app::LoadKeyBindings(!replay && (window || !options.dataDir.empty())));
    if (replay && !engine::ApplySimulationSettings(replay->header().settings, options.replay, error))
      return Fail("skyrend: " + error);
    engine::InputRecorder recorder;
    // A run of the player's (a window, or a given data folder) keeps its flights: it is recorded
    // from the start, into --record's file or a session file on the replay shelf.
    const bool keepFlights = !replay && !sim && !alreadyRunning && (window || !options.dataDir.empty());
    if (!replay) Quorvel::ReplayShelf::SetKeeping(keepFlights);
    std::string recordTo = options.record;
    // A network game is always recorded: on a drift both recordings go into the bug report.
    if (recordTo.empty() && (keepFlights || net)) {
      std::error_code ec;
      std::filesystem::create_directories(Quorvel::ReplayShelf::Folder(), ec);
      recordTo = (Quorvel::ReplayShelf::Folder() / "session.rec").string();
      if (content.empty() && !app::ContentHash(options.assetsDir, content, error)) return Fail("skyrend: " + error);
    }
    if (!recordTo.empty()) {
      if (!recorder.Open(recordTo, app::MakeRecordingHeader(SKYREND_VERSION, content, seed, options, engine::ProcessStore()),
                         error)) {
        if (!options.record.empty()) return Fail("skyrend: " + error);
        engine::Log::Error(error + " (the flights of this run are not kept)");
      }
      if (recorder.isOpen()) input.SetRecorder(&recorder);
    }
    std::unique_ptr<app::FlightLog> flights;
    if (keepFlights && recorder.isOpen()) flights = std::make_unique<app::FlightLog>(recorder);
    if (replay) input.SetReplay(replay.get());
    engine::StateChecks checks(app::GameStateChecksum, recorder.isOpen() ? &recorder : nullptr, replay.get(),
                               options.replay);

    std::unique_ptr<engine::RenderBackend> backend = std::move(keptBackend);
    if (backend) {
    } else if (screenshot) {
      backend = engine::CreateOffscreenBackend(error);
    } else if (window) {
      engine::WindowOptions wo;
      wo.title = "Skyrend";
      wo.fullscreen = Quorvel::DisplaySettings::IsFullscreen();
      wo.iconPng = app::kWindowIconPng;
      wo.iconPngSize = app::kWindowIconPngSize;
      backend = engine::CreateWindowBackend(wo, error);
    } else {
      backend = engine::CreateHeadlessBackend();
    }
    if (!backend) return FailBeforeTheWindow("skyrend: " + error, window);
    engine::RenderModule render(std::move(backend));
    render.listsWithoutPicture = false;  // nobody looks at a headless frame
    // Input first: its BeginFrame opens every frame.
    engine.AddModule(&input);
    // The UI's pointer and navigation events come right after the input is read.
    engine::ui::EventSystem uiEvents;
    engine.AddModule(&uiEvents);
    engine.AddModule(&render);

    // A window runs on real time: the main scene loads as many steps a frame as fit in a share of
    // the frame, so that the splash keeps moving; a recorded run loads in fixed steps, as its
    // replay will.
    if (window && !replay && !script && !recorder.isOpen()) engine.sceneManager().stepBudgetSeconds = 0.03;
    std::string sceneError;
    if (alreadyRunning) {
      engine::Log::Error("Skyrend is already running with this save (" + engine::DataFolder().string() +
                         "); close it first, or start this one with another --data-dir");
      Quorvel::Main::bootFailed = true;
    } else if (!engine::Assets::Exists("scenes/Boot.json")) {
      engine::Log::Error("scenes/Boot.json: not found in the asset folder \"" + engine::Assets::Root() +
                         "\" (see --assets)");
      Quorvel::Main::bootFailed = true;
    } else if (!engine.sceneManager().LoadScene("Boot", sceneError)) {
      engine::Log::Error(sceneError);
      Quorvel::Main::bootFailed = true;
    }
    // A start that failed: a window (or a screenshot) shows why until the player quits; the
    // status is a failure either way.
    app::BootFailureScreen bootFailure;
    bool namesChecked = false;

    // --mission: straight into the mission; headless, the program ends with it. Without it the
    // game starts at the main menu and the player reaches the missions through the menus.
    std::unique_ptr<Quorvel::MissionRun> run;
    if (options.missionSet)
      run = std::make_unique<Quorvel::MissionRun>(options.mission, app::SeatPlanOf(options));
    // --autopilot without --mission: the test pilot flies every mission the menus start.
    const bool pilotMenuMissions = options.autopilot && !options.missionSet;
    bool reported = false;
    bool resultShown = false;  // of a network match in a window
    if (driver) driver->Rebind(engine, input, render);
    else if (script) driver = std::make_unique<app::ScriptDriver>(std::move(*script), engine, input, render);
    // A replay watched in the window or by a script plays in the theatre.
    std::unique_ptr<app::Theatre> theatre;
    if (replay && (window || driver)) {
      const engine::Json& about = replay->about();
      std::string title = std::filesystem::path(options.replay).filename().string();
      if (about.is_object() && about.contains("flight") && about["flight"].is_object()) {
        // A kept flight says which one it is and where it begins; fields of another shape are left out.
        const engine::Json& flight = about["flight"];
        auto whole = [&flight](const char* key) {
          return flight.contains(key) && flight[key].is_number_integer() ? flight[key].get<long>() : 0L;
        };
        const bool victory = flight.contains("victory") && flight["victory"].is_boolean() && flight["victory"].get<bool>();
        title = Quorvel::ReplayShelf::MissionLabel(static_cast<int>(whole("mission"))) + " " +
                (victory ? "VICTORY" : "DEFEAT");
        theatreStart.frame = whole("start");
      }
      theatre = std::make_unique<app::Theatre>(*replay, input, render, title, theatreStart);
      if (driver) driver->SetTheatre(theatre.get(), replay.get());
    }
    bool switching = false;  // the session ends for another one (a watch, a seek back, leaving the theatre)

    long frames = options.frames;
    if (frames <= 0) frames = screenshot ? 1 : (options.headless ? (run ? kMissionFrameLimit : 600) : -1);
    // A script decides when the run ends; --frames still bounds it.
    if (driver || sim) frames = options.frames > 0 ? options.frames : -1;
    if (replay && (options.frames <= 0 || static_cast<size_t>(frames) > replay->frameCount()))
      frames = static_cast<long>(replay->frameCount());
    // The theatre stays on the last frame until the viewer leaves (or the script ends).
    if (theatre) frames = options.frames > 0 ? options.frames : -1;
    const float fixedFrame = 1.0f / 60.0f;
    const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
    Uint64 last = SDL_GetPerformanceCounter();
    app::FramePacer pacer;
    if (window)
      render.backend().SetBeforePresent([&] {
        const int fps = engine.time().targetFrameRate > 0 ? engine.time().targetFrameRate : 60;
        pacer.BeforePresent(fps, render.backend().vsync() && render.backend().refreshRate() == fps);
      });
    // A window on real time skips frames while its picture stays the same (a menu at rest).
    const bool stillFrames = window && !driver && !replay;
    app::FrameLog frameLog;
    if (!options.frameLog.empty() && !frameLog.Open(options.frameLog, error)) return Fail("skyrend: " + error);
    for (long i = 0; rc == 0 && (frames < 0 || i < frames); ++i) {
      if (driver && !driver->BeforeFrame()) break;
      if (theatre && !theatre->RunsFrame(engine.time().time)) {
        // No game frame in this pass: the same state is drawn again, the viewer's keys read.
        input.PollLive();
        theatre->AfterPass(engine.time().time);
        theatre->Draw(engine.time().time);
        if (driver) driver->AfterFrame();
        if (theatre->leaving() || theatre->restartAt() >= 0 || input.quitRequested()) {
          switching = theatre->leaving() || theatre->restartAt() >= 0;
          break;
        }
        if (window) pacer.EndFrame(60, false);
        continue;
      }
      if (!checks.Check(engine.time().time)) {
        rc = Fail("skyrend: " + checks.error());
        break;
      }
      float dt = driver ? app::kScriptFrameTime : fixedFrame;
      if (replay) {
        dt = replay->nextDelta();
      } else if (window && !driver && !net) {
        Uint64 now = SDL_GetPerformanceCounter();
        // Real frame time, clamped so that a stall (a dragged window) does not become a leap.
        dt = std::clamp(static_cast<float>((now - last) / freq), 0.001f, 0.25f);
        last = now;
      }
      if (Quorvel::Main::bootFailed && !bootFailure.shown()) {
        if (!window && !screenshot) break;
        bootFailure.Show(engine::Log::LastError());
      }
      // In lockstep every frame is 1/60 s and waits for both games' inputs.
      // A window stalled on the other game's input still answers its desktop.
      if (net && !net->WaitForFrame(window ? app::NetPlay::WindowPump(app::PumpWindowEvents) : app::NetPlay::WindowPump())) {
        if (net->windowClosed()) {
          engine::Log::Info("quit while waiting for the other game");
          break;
        }
        if (!window) {
          rc = Fail("skyrend: " + net->error());
          break;
        }
        // In a window the match ends and the game goes back to its main menu.
        matchEnded = net->error();
        engine::Log::Error("skyrend: " + matchEnded + "; back to the main menu");
        switching = true;
        break;
      }
      if (net) net->FeedSeats();
      engine.Frame(dt);
      if (net) net->FrameDone();
      if (frameLog.isOpen() && render.drewLastFrame() && render.backend().hasWindow()) frameLog.Presented();
      if (bootFailure.QuitRequested(input)) {
        engine::Log::Info("quit from the screen of the failed start");
        break;
      }
      if (theatre) theatre->AfterPass(engine.time().time);
      if (driver) driver->AfterFrame();
      if (theatre && (theatre->leaving() || theatre->restartAt() >= 0)) {
        switching = true;
        break;
      }
      // A flight chosen from REPLAYS (a replayed game's own choice is not the viewer's), or a
      // recording dropped on the window, is watched.
      std::string watch = Quorvel::ReplayShelf::TakeWatchRequest();
      if (replay) watch.clear();
      for (const std::string& file : input.TakeDroppedFiles())
        if (file.ends_with(".rec")) watch = file;
      if (!watch.empty() && (!replay || theatre)) {
        options = played;
        options.replay = watch;
        watchedFromGame = watchedFromGame || !replay;
        theatreStart = {};
        switching = true;
        break;
      }
      if (!net && !replay && !theatre && PumpLobby(options, content, pending, pendingOptions, window)) {
        pendingDone = true;
        switching = true;
        break;
      }
      if (engine.quitRequested()) {  // the main menu's Quit
        engine::Log::Info("quit from the game");
        if (driver) driver->GameQuit();
        break;
      }
      if (!matchEnded.empty() && !net && Quorvel::MainMenuWindowCtrl::instance &&
          Quorvel::MainMenuWindowCtrl::instance->IsActive() && Quorvel::UIController::instance) {
        Quorvel::UIController::instance->ShowOverlayMessageWindow(matchEnded, 8.0f);
        engine::Log::Info("back at the main menu after the match ended: " + matchEnded);
        matchEnded.clear();
      }
      if (!namesChecked && Quorvel::UIController::instance) {
        namesChecked = true;  // once the main scene is up
        app::CheckContentNames();
      }
      if (run) {
        const bool wasStarted = run->started();
        run->Tick(Quorvel::SceneController::instance.get());
        // --mission skips the menus: the main menu that the interface opened at start goes.
        if (run->started() && !wasStarted && Quorvel::MainMenuWindowCtrl::instance &&
            Quorvel::MainMenuWindowCtrl::instance->IsActive())
          Quorvel::MainMenuWindowCtrl::instance->Close();
        if (run->finished() && !reported) {
          reported = true;
          if (!run->error().empty()) {
            rc = Fail(run->error());
            break;
          }
          const std::string line = Quorvel::MissionRun::ResultLine(run->result());
          std::printf("%s\n", line.c_str());
          std::fflush(stdout);
          // Co-op pays each game's own save: the host's through the mission as ever, a guest's here.
          if (net && !net->hosting() && options.players > 1 && run->result().coins > 0 &&
              !app::NetPlay::PayOwnSave(run->result().coins, error)) {
            rc = Fail("skyrend: " + error);
            break;
          }
          // Both games reached the result at this frame; what the player does in the result
          // window (a double reward) is this game's own, so the lockstep ends here.
          if (net && window) net->Finish();
          recorder.WriteEnd(line);
          if (replay && !replay->end().empty() && replay->end() != line) {
            rc = Fail("skyrend: " + options.replay + ": the replay ended with \"" + line + "\", the recording with \"" +
                      replay->end() + "\"");
            break;
          }
          // A replay plays every recorded frame, so that the checks after the result are met too.
          if (options.headless && !screenshot && !driver && !replay) break;
        }
      }
      // A match played in a window: once the player leaves its result, the game is back at its
      // main menu on its own save (a guest's match ran on the host's save in memory, and what it
      // played next there would be lost).
      if (net && window && reported && Quorvel::UIController::instance && Quorvel::UIController::instance->WindowManager) {
        const Quorvel::UIController& ui = *Quorvel::UIController::instance;
        const bool open = ui.WindowManager->GetOpenWindow(ui.ResultWindow.get()) != nullptr;
        if (!open && resultShown) {
          matchEnded = "The match is over";
          switching = true;
          break;
        }
        resultShown = resultShown || open;
      }
      if (pilotMenuMissions) PilotTheMission();
      if (flights) flights->Tick();
      if (sim && !sim->Tick()) {
        if (!sim->error().empty()) rc = Fail(sim->error());
        break;
      }
      if (input.quitRequested()) {
        if (driver) driver->Interrupt("the window was closed");
        break;
      }
      // The same frames as ever, each as long as it says: the run stays the same every time.
      if (!window && driver && driver->waitingRealTime()) pacer.Wait(static_cast<int>(1.0f / app::kScriptFrameTime + 0.5f));
      if (window && theatre && !render.drewLastFrame()) {
        // A pass of a fast replay or one running ahead: no picture, so no wait for the display.
      } else if (window) {
        if (input.GetKeyDown(engine::Key::F11)) Quorvel::DisplaySettings::ToggleFullscreen();
        // Hold the frame rate the game asks for (60 by default); a vsynced present at that rate
        // already holds it.
        int fps = engine.time().targetFrameRate > 0 ? engine.time().targetFrameRate : 60;
        if (stillFrames && !pending && render.stillFrames() >= kStillAfterFrames && !engine.sceneManager().loading()) {
          // Nothing has moved for a while: the next frame waits for input, or runs a tenth of a
          // second later (what the picture then shows, it shows at once).
          SDL_WaitEventTimeout(nullptr, kStillWaitMs);
          pacer.Restart();
        } else {
          // A kept picture was not presented, so nothing waited for the display.
          pacer.EndFrame(fps, render.drewLastFrame() && render.backend().vsync() && render.backend().refreshRate() == fps);
        }
      }
      if (frameLog.isOpen()) {
        frameLog.MenuShown(Quorvel::MainMenuWindowCtrl::instance && Quorvel::MainMenuWindowCtrl::instance->IsActive());
        frameLog.FrameEnded();
      }
    }
    if (window) render.backend().SetBeforePresent(nullptr);  // the pacer ends with the session
    if (net) net->Finish();
    if (switching && rc == 0) {
      again = true;
      if (theatre && theatre->restartAt() >= 0) {
        theatreStart = theatre->state();
        theatreStart.second = theatre->restartAt();
      } else if (theatre && theatre->leaving()) {
        // Leaving the theatre: back to the game it was opened from, or the end of the program.
        again = watchedFromGame;
        options = played;
        if (watchedFromGame) options.replay.clear();
      }
    }
    if (driver && !again) {
      if (!driver->done())
        driver->Interrupt(rc != 0 ? std::string("the game stopped on an error")
                                  : "--frames " + std::to_string(frames) + " ran out before the script ended");
      if (rc == 0) rc = driver->exitCode();
    }
    if (Quorvel::Main::bootFailed) rc = 1;
    if (run && !reported && options.headless && rc == 0 && options.frames <= 0 && !driver && !replay)
      rc = Fail("mission " + std::to_string(options.mission) + " did not end within " + std::to_string(frames) +
                " frames");
    if (replay && rc == 0 && !switching && !theatre && !checks.Finish()) rc = Fail("skyrend: " + checks.error());
    if (replay && rc == 0 && !switching && !theatre && !reported && !replay->end().empty())
      rc = Fail("skyrend: " + options.replay + ": the replay ended before the recorded \"" + replay->end() + "\"");
    if (screenshot && (rc == 0 || bootFailure.shown())) {
      if (render.SaveScreenshot(options.screenshot, error)) engine::Log::Info("screenshot: " + options.screenshot);
      else rc = Fail("skyrend: " + error);
    }
    flights.reset();
    if (!recorder.Close() && rc == 0 && !options.record.empty()) rc = 1;
    if (net && net->lockstep().driftSecond() >= 0 && !recordTo.empty())
      recordTo = app::NetPlay::KeepDriftRecording(recordTo, options.record.empty(), net->lockstep());
    // The session file only served the flights, each of which is kept whole.
    if (options.record.empty() && !recordTo.empty()) {
      std::error_code ec;
      std::filesystem::remove(recordTo, ec);
    }
    theatre.reset();
    if (!frameLog.Close(error) && rc == 0) rc = Fail("skyrend: " + error);
    // Progress that never reached the disk: the run did not do its job, whatever else went well.
    if (engine::KeyValueStore& store = engine::ProcessStore();
        store.saveState() != engine::KeyValueStore::SaveState::Saved && !store.RetryPendingWrites() && rc == 0)
      rc = Fail("skyrend: the progress of this run could not be saved");
    if (net && !matchEnded.empty()) {
      // The menus of this game on its own save, whoever hosted.
      ownSaveAgain = !net->hosting();
      Quorvel::Main::skipSplashWaits = true;
      net.reset();
      options = played;
      MenusOnly(options);
    }
    engine.RemoveModule(&render);
    engine.RemoveModule(&uiEvents);
    engine.RemoveModule(&input);
    engine::AudioSystem::Get().Shutdown();
    if (again) keptBackend = render.TakeBackend();
    Quorvel::Main::ReleaseProcessObjects();
    if (pendingDone) {
      // The handshake is done: the next session is the match, as from the command line.
      pendingDone = false;
      net = std::move(pending);
      options = pendingOptions;
      uint64_t hostSeed = options.seed;
      if (net->Begin(options, SKYREND_VERSION, content, hostSeed, error)) {
        options.seed = hostSeed;
        if (!net->hosting()) {
          engine::InstallAnalyticsBackend(std::make_unique<engine::MemoryAnalyticsBackend>());
          engine::InstallNotificationBackend(std::make_unique<engine::DesktopNotificationBackend>());
        }
      } else {
        matchEnded = error;
        engine::Log::Error("skyrend: " + error + "; back to the main menu");
        ownSaveAgain = !net->hosting();
        net.reset();
        options = played;
      }
    }
  }
  engine::Fonts::CloseAll();
  if (TTF_WasInit()) TTF_Quit();
  IMG_Quit();
  SDL_Quit();
  return rc;
}
