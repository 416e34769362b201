#pragma once
// A mission played by two games in lockstep (--host PORT, --join HOST:PORT). The host decides the
// match: its seed, options and store go over as a recording's header does, and the guest plays
// them on a store in memory, so its own save stays as it was. Each frame runs once both games
// have each other's input for it; the state checksum is compared every second.
//
// Each game's input record is its player's controls (the keys and the pad of the player's own
// set), taken after each frame; before each frame both games fly every seat's airplane from the
// records of that frame, so a key pressed on one game acts on both alike.
#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "airplane/KeysAndScreenInput.h"
#include "app/Options.h"
#include "app/SeatInput.h"
#include "engine/net/Lockstep.h"
#include "engine/platform/KeyValueStore.h"

namespace app {


// SDL's events pumped; false once the window was asked to close.
bool PumpWindowEvents();

class NetPlay {
 public:
  // Listens (host) or connects (guest) and waits for the handshake: a host at most a minute for
  // the other game to join. A guest's options, seed and store are replaced by the host's.
  static std::unique_ptr<NetPlay> Start(Options& options, const std::string& version, const std::string& content,
                                        uint64_t& seed, std::string& error);
  // Start in steps, for the menus, whose frames go on meanwhile: Open listens or starts the
  // connection and returns at once; Poll, once a frame, says how the handshake goes; after Done,
  // Begin gives a guest the host's options, seed and store.
  static std::unique_ptr<NetPlay> Open(const Options& options, const std::string& version, const std::string& content,
                                       uint64_t seed, std::string& error);
  enum class Handshake { Waiting, Done, Failed };
  // waitLimit: how long a host waits for the other game (zero: until it is closed).
  Handshake Poll(int waitMs, std::chrono::seconds waitLimit, std::string& error);
  bool Begin(Options& options, const std::string& version, const std::string& content, uint64_t& seed,
             std::string& error);
  // The host's match: what the guest will play.
  static std::string MatchText(uint64_t seed, const Options& options, const engine::KeyValueStore& store);

  // Called while a frame waits for the other game: keeps a window's events flowing; false when
  // the player closed the window (this game then leaves the match).
  using WindowPump = std::function<bool()>;
  // Waits until the next frame can run; false (and error()) when the match ended.
  bool WaitForFrame(const WindowPump& pump = {});
  bool hosting() const { return lockstep_->seat() == 0; }
  // The window was closed while a frame waited.
  bool windowClosed() const { return windowClosed_; }
  // Before the frame: every seat's airplane takes that seat's record of the frame.
  void FeedSeats();
  // After the frame: this game's record for a later frame is taken from its player's controls.
  void FrameDone();
  // The result is out: the last inputs reach the other game before the connection closes. From
  // then on frames run without the other game (its result window is its own).
  void Finish();
  bool finished() const { return finished_; }
  const std::string& error() const { return lockstep_->endMessage(); }
  engine::net::Lockstep& lockstep() { return *lockstep_; }
  // The end of a co-op match on a guest: the coins of the result go into this player's own save
  // (the match ran on the host's, in memory). False, with the reason, when they could not.
  static bool PayOwnSave(int coins, std::string& error);
  // After a drift: the recording of this game moves out of the session file (when it is one)
  // to a name of its own beside the kept flights, and the log says where. Returns what is left
  // to remove ("" when nothing is).
  static std::string KeepDriftRecording(const std::string& recording, bool sessionFile,
                                        const engine::net::Lockstep& lockstep);

 private:
  std::unique_ptr<engine::net::Lockstep> lockstep_;
  // SKYREND_TEST_NUDGE_SECOND: the frame after which this game's simulation is nudged, or -1.
  long nudgeFrame_ = -1;
  bool windowClosed_ = false, finished_ = false;
  // The player's own keys, read for the record (the slot's source is fed, never read live).
  Quorvel::KeysAndScreenInput sampler_;
  uint8_t local_[kSeatInputSize] = {};
  int players_ = 1;
  int port_ = 0;  // a host's
  std::chrono::steady_clock::time_point opened_, started_;
};

}  // namespace app
