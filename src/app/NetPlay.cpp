/*
 * Runs a two-seat match in lockstep over the network. Open makes the connection, Poll drives the
 * handshake and Begin takes over the agreed match; Start does all three and blocks meanwhile. In
 * play, each frame goes through WaitForFrame, which holds the game until the inputs are there,
 * FeedSeats, which gives them to the airplanes, and FrameDone, which samples this player's keys
 * into local_ for the next wait. Finish gives the airplanes back to local keys and closes the
 * connection.
 */
#include "app/NetPlay.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>

#include "app/Recording.h"
#include "app/StateChecksum.h"
#include "engine/core/Log.h"
#include "engine/serial/JsonText.h"
#include "engine/platform/DataFolder.h"
#include "engine/time/Random.h"
#include "foundation/CoinLedger.h"
#include "foundation/LocalStore.h"
#include "mission/SceneController.h"

namespace app {
namespace {

constexpr auto kWaitForGuest = std::chrono::seconds(60);

}  // namespace

// Built through the recording header so that a guest can apply it like one. The version and
// content stay empty here because LockstepSetup carries them separately.
std::string NetPlay::MatchText(uint64_t seed, const Options& options, const engine::KeyValueStore& store) {
  const engine::RecordingHeader h = MakeRecordingHeader("", "", seed, options, store);
  return engine::Json({{"seed", h.seed}, {"options", h.options}, {"store", h.store}}).dump();
}

std::unique_ptr<NetPlay> NetPlay::Start(Options& options, const std::string& version, const std::string& content,
                                        uint64_t& seed, std::string& error) {
  std::unique_ptr<NetPlay> play = Open(options, version, content, seed, error);
  if (!play) return nullptr;
  if (options.hostPort > 0)
    engine::Log::Info("waiting on port " + std::to_string(options.hostPort) + " for the other game to join");
  Handshake h = Handshake::Waiting;
  // Poll itself waits up to 10 ms, so the empty body does not spin.
  while ((h = play->Poll(10, kWaitForGuest, error)) == Handshake::Waiting) {
  }
  if (h == Handshake::Failed || !play->Begin(options, version, content, seed, error)) return nullptr;
  return play;
}

std::unique_ptr<NetPlay> NetPlay::Open(const Options& options, const std::string& version, const std::string& content,
                                       uint64_t seed, std::string& error) {
  const bool host = options.hostPort > 0;
  std::unique_ptr<engine::net::Transport> transport =
      host ? engine::net::Transport::Host("", static_cast<uint16_t>(options.hostPort), error)
           : engine::net::Transport::Connect(options.joinHost, static_cast<uint16_t>(options.joinPort), error);
  if (!transport) return nullptr;
  engine::net::LockstepSetup setup;
  setup.version = version;
  setup.content = content;
  setup.inputSize = kSeatInputSize;
  setup.checksum = MatchStateChecksum;
  if (host) {
    setup.match = MatchText(seed, options, engine::ProcessStore());
    // Checked before the lockstep exists, so an oversized save fails here and not during the
    // handshake.
    if (setup.match.size() > 65535) {
      error = "the save is too large to send to the other game (" + std::to_string(setup.match.size()) + " bytes)";
      return nullptr;
    }
  }
  std::unique_ptr<NetPlay> play(new NetPlay);
  // The tests' way to make one of two games differ, as a bug would.
  if (const char* nudge = std::getenv("SKYREND_TEST_NUDGE_SECOND"); nudge && *nudge)
    play->nudgeFrame_ = std::atol(nudge) * setup.framesPerSecond - 1;
  play->lockstep_ = std::make_unique<engine::net::Lockstep>(std::move(transport), host, std::move(setup));
  play->port_ = options.hostPort;
  play->opened_ = std::chrono::steady_clock::now();
  return play;
}

// Pumps only while the handshake is open and tests for the end first, so a match that has ended is
// never reported as Done. The time limit binds the host alone, and a limit of zero lets it wait
// without end.
NetPlay::Handshake NetPlay::Poll(int waitMs, std::chrono::seconds waitLimit, std::string& error) {
  engine::net::Lockstep& ls = *lockstep_;
  if (!ls.running() && !ls.ended()) ls.Pump(waitMs);
  if (ls.ended()) {
    error = ls.endMessage();
    return Handshake::Failed;
  }
  if (ls.running()) return Handshake::Done;
  if (hosting() && waitLimit.count() > 0 && std::chrono::steady_clock::now() - opened_ > waitLimit) {
    error = "nobody joined within a minute on port " + std::to_string(port_);
    return Handshake::Failed;
  }
  return Handshake::Waiting;
}

bool NetPlay::Begin(Options& options, const std::string& version, const std::string& content, uint64_t& seed,
                    std::string& error) {
  engine::net::Lockstep& ls = *lockstep_;
  players_ = options.players;
  started_ = std::chrono::steady_clock::now();
  // The host keeps its own options, seed and store; the rest replaces the guest's with the host's.
  if (hosting()) return true;
  // The host's match, checked as a recording's header is (the version and content already were).
  engine::Json match;
  if (!engine::ParseJson(ls.match(), "the host's match", match, error)) return false;
  engine::RecordingHeader header;
  header.version = version;
  header.content = content;
  if (!match.is_object() || !match.contains("seed") || !match["seed"].is_number_unsigned() ||
      !match.value("options", engine::Json()).is_object() || !match.value("store", engine::Json()).is_object()) {
    error = "the host sent a match without its seed, options and store";
    return false;
  }
  header.seed = match["seed"].get<uint64_t>();
  header.options = match["options"];
  header.store = match["store"];
  auto store = std::make_unique<engine::MemoryKeyValueStore>();
  if (!ApplyRecordingHeader(header, "the host's match", version, content, options, seed, *store, error)) return false;
  // Installed only once the header has been accepted, so a refused match leaves the process store
  // as it was. From here on the game reads the host's store from memory and not the guest's save.
  engine::InstallProcessStore(std::move(store));
  // Read again, since applying the host's options can change the number of players.
  players_ = options.players;
  return true;
}

bool PumpWindowEvents() {
  SDL_PumpEvents();
  // SDL_HasEvent leaves the event in the queue, so the game's own event loop still finds the quit.
  return !SDL_HasEvent(SDL_QUIT);
}

bool NetPlay::WaitForFrame(const WindowPump& pump) {
  if (finished_) return true;
  lockstep_->Pump();
  // A late input stalls the frame; the silence limit bounds the wait.
  auto lastPump = std::chrono::steady_clock::now();
  // Ready gets the keys that FrameDone sampled after the previous frame.
  while (!lockstep_->Ready(local_)) {
    if (lockstep_->ended()) return false;
    lockstep_->Pump(1);
    // Keeps the window answering during a long stall, at most about every 15 ms. A closed window
    // leaves the match before returning, and windowClosed_ tells this from a match that ended by
    // itself.
    if (pump && std::chrono::steady_clock::now() - lastPump > std::chrono::milliseconds(15)) {
      lastPump = std::chrono::steady_clock::now();
      if (!pump()) {
        windowClosed_ = true;
        lockstep_->Leave();
        return false;
      }
    }
  }
  return true;
}

void NetPlay::FeedSeats() {
  Quorvel::SceneController* sc = Quorvel::SceneController::instance.get();
  if (!sc || finished_) return;
  // Each game watches its own seat's airplane.
  if (players_ > 1) sc->cameraSlot = lockstep_->seat();
  Quorvel::MissionContext& context = sc->missionContext();
  // At least seat 0 and at most two seats are fed: a slotCount of 0 still feeds one. A seat
  // without a record for this frame is passed over.
  for (int seat = 0; seat < 2 && seat < std::max(sc->slotCount, 1); ++seat)
    if (const uint8_t* record = lockstep_->Input(seat))
      Quorvel::KeysAndScreenInput::OfSlot(context, static_cast<size_t>(seat)).Feed(DecodeSeatInput(record));
}

void NetPlay::FrameDone() {
  if (finished_) return;
  Quorvel::AirplaneInput mine;
  sampler_.Read(mine);
  EncodeSeatInput(mine, local_);
  lockstep_->Advance();
  // Advance has moved on, so frame() - 1 is the frame just played. At 60 frames a second a setting
  // of 2 gives frame 119, the last of the second second. One extra random draw is enough to make
  // the two games' sequences differ.
  if (lockstep_->frame() - 1 == nudgeFrame_) {
    engine::Random::Global().NextU32();
    engine::Log::Info("nudged this game's simulation after frame " + std::to_string(nudgeFrame_) +
                      " (SKYREND_TEST_NUDGE_SECOND)");
  }
}

// Renames a session file within its folder, for example to drift-second-12-host.rec, and leaves a
// file that is not a session file where it is. Returns the path only in the latter case; a session
// file gives an empty string even when the rename fails.
std::string NetPlay::KeepDriftRecording(const std::string& recording, bool sessionFile,
                                        const engine::net::Lockstep& lockstep) {
  namespace fs = std::filesystem;
  fs::path kept = recording;
  if (sessionFile) {
    kept = fs::path(recording).parent_path() /
           ("drift-second-" + std::to_string(lockstep.driftSecond()) + (lockstep.seat() == 0 ? "-host.rec" : "-guest.rec"));
    std::error_code ec;
    fs::rename(recording, kept, ec);
    if (ec) {
      engine::Log::Error("the recording of this game stays in " + recording + " (" + ec.message() + ")");
      return "";
    }
  }
  engine::Log::Error("the recording of this game, for the bug report: " + kept.string());
  return sessionFile ? "" : recording;
}

// Pays into store.db directly, because a guest's process store is the in-memory copy of the
// host's.
bool NetPlay::PayOwnSave(int coins, std::string& error) {
  const std::filesystem::path file = engine::DataFolder() / "store.db";
  std::unique_ptr<engine::SqliteKeyValueStore> own = engine::SqliteKeyValueStore::Open(file);
  if (!own) {
    error = file.string() + ": the save cannot be opened, the " + std::to_string(coins) + " coins of the match are not paid";
    return false;
  }
  // A store of its own for the payment; the match's stays the one the game reads.
  Quorvel::LocalStore* const playing = Quorvel::LocalStore::instance;
  bool paid = false;
  {
    Quorvel::LocalStore save(*own);
    // Counts as paid only when the ledger took the coins and the store also reports them saved.
    paid = Quorvel::CoinLedger::Commit(save, {coins, {}, {}}) && own->saveState() == engine::KeyValueStore::SaveState::Saved;
  }
  // Put back after the temporary store is destroyed, so that neither its constructor nor its
  // destructor decides which store the game goes on reading.
  Quorvel::LocalStore::instance = playing;
  if (!paid) error = file.string() + ": the " + std::to_string(coins) + " coins of the match could not be saved";
  else engine::Log::Info("paid the " + std::to_string(coins) + " coins of the match into " + file.string());
  return paid;
}

void NetPlay::Finish() {
  if (finished_) return;
  // Set first, so a second call does nothing and the per-frame methods let the game run on without
  // the network.
  finished_ = true;
  // The seats' airplanes answer their own game's keys again, not the last record.
  if (Quorvel::SceneController* sc = Quorvel::SceneController::instance.get())
    for (size_t seat = 0; seat < sc->missionContext().inputs.size(); ++seat)
      Quorvel::KeysAndScreenInput::OfSlot(sc->missionContext(), seat).Unfeed();
  // What the match cost the network, for the benchmark (--verbose shows it).
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started_).count();
  if (seconds > 0)
    engine::Log::Info("network: " + std::to_string(static_cast<long>(lockstep_->transport().bytesSent() / seconds)) +
                      " bytes a second sent over " + std::to_string(lockstep_->frame()) + " frames, input delay " +
                      std::to_string(lockstep_->delay()) + " frames");
  // The other game may be a few frames behind and still needs the inputs sent; it closes too.
  lockstep_->transport().CloseAfterSending();
  const auto start = std::chrono::steady_clock::now();
  // Polls until the connection has closed, but for two seconds at most, so a silent partner cannot
  // hold up the exit.
  while (!lockstep_->transport().closed() && std::chrono::steady_clock::now() - start < std::chrono::seconds(2))
    lockstep_->transport().Poll(5);
}

}  // namespace app
