#pragma once
// Deterministic lockstep of two seats over one Transport. Each frame, each side offers its seat's
// input (an opaque record of a fixed size: the layer knows nothing of what it means); it is
// scheduled for frame N + delay and sent. Frame N runs once both seats' inputs for it are known;
// a late input stalls the frame, it is never guessed. Both sides run the same frames with the
// same inputs, so a deterministic simulation stays the same on both.
//
// Delay rule: from the pings (every 100 ms, unreliable) the round trip is smoothed (srtt, with its
// mean deviation rttvar, as TCP does); the one-way time is (srtt + 2 rttvar) / 2 and the wanted
// delay is ceil(one-way / frame time) + 1, within 2..8 frames. The first frame takes it at once
// (from the pings of the handshake); then once a second of frames the delay moves one frame toward
// it, so one slow ping does not shake it. Each side's delay governs only
// its own input; when it shrinks, the frames already scheduled stay and the samples in between
// are left out; when it grows, the current sample fills the frames in between.
//
// Loss: ENet's reliable channel delivers every input, but a lost datagram waits for its resend,
// a round trip or more. So each frame also sends, unreliably, a run of this side's latest inputs
// from the first one the other side said it still lacks (at most 16), with the frame it needs
// next of ours; whichever copy comes first is taken, and the two must agree.
//
// Handshake: both sides send a hello with the version, the content hash, the seat, the input
// size and the frame rate; any difference refuses the match with a message naming both sides'.
// The host's hello also carries the match (an opaque text: what both run, such as the seed).
//
// Drift: before each frame that starts a whole second of game time, the simulation's checksum
// (a callback) is sent; when the other side's differs, both stop with
// "The two games drifted apart at second N".
//
// Every message is checked before use: its kind, its exact size, the frame of an input (the next
// one expected, and no further ahead than the other side can be) and the second of a checksum.
// A bad one ends the connection with a log line naming the peer and what was wrong.
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/net/Transport.h"

namespace engine::net {

class WireReader;

struct LockstepSetup {
  std::string version, content;  // compared with the other side's
  size_t inputSize = 0;          // bytes of one seat's input for one frame (1..1024)
  int framesPerSecond = 60;
  std::string match;             // a host's: what both sides run (at most 64 KB); a guest learns it
  std::function<uint64_t()> checksum;  // the simulation's state, before a whole second's frame
  int minDelay = 2, maxDelay = 8;
};

class Lockstep {
 public:
  // A hosting transport takes seat 0, a connecting one seat 1.
  Lockstep(std::unique_ptr<Transport> transport, bool host, LockstepSetup setup);
  ~Lockstep();
  Lockstep(const Lockstep&) = delete;
  Lockstep& operator=(const Lockstep&) = delete;

  // Reads what has arrived and sends the pings; waits at most waitMs for the first event.
  void Pump(int waitMs = 0);
  // Offers this side's input for the frame about to run (the first offer of a frame counts) and
  // says whether the frame can run: the handshake is done and both inputs of frame() are known.
  // After the other side left or fell silent, the frames already known still run; after a drift,
  // a refusal or a bad message none does.
  bool Ready(const void* localInput);
  // The input of a seat for frame() (after Ready said yes).
  const uint8_t* Input(int seat) const;
  // frame() has run.
  void Advance();
  // Tells the other side and ends the match.
  void Leave();

  bool running() const { return running_ && !ended_; }
  bool ended() const { return ended_; }
  // Why the match ended, for the player.
  const std::string& endMessage() const { return endMessage_; }
  // The second of game time where the states first differed, or -1.
  long driftSecond() const { return driftSecond_; }
  long frame() const { return frame_; }
  int seat() const { return seat_; }
  int delay() const { return delay_; }
  double roundTripMs() const { return srtt_; }
  const std::string& match() const { return match_; }
  Transport& transport() { return *transport_; }

 private:
  void Receive(const Bytes& message);
  void OnHello(WireReader& reader);
  void End(std::string message);
  void Malformed(const std::string& what);
  void Schedule(const uint8_t* input);
  void SendRun();
  void OnRun(WireReader& reader, size_t size);
  // Takes their input of `frame`, from either copy; false when it was malformed.
  bool TakeRemote(long frame, const uint8_t* data, bool& taken);
  void SendPing();
  void AdaptDelay(bool jump);
  void CompareChecks();

  std::unique_ptr<Transport> transport_;
  LockstepSetup setup_;
  int seat_;
  bool helloSent_ = false, running_ = false, ended_ = false, keepFrames_ = false;
  std::string endMessage_, match_;
  long frame_ = 0;
  // Inputs from frame_ on: ours and theirs.
  std::deque<Bytes> local_, remote_;
  // Ours sent from sentBase_ on, for the runs: trimmed to what the other side still lacks.
  std::deque<Bytes> sent_;
  long sentBase_ = 0;
  long offeredFrame_ = -1;  // the frame whose offer was taken
  int delay_;
  double srtt_ = 0, rttvar_ = 0;
  bool rttKnown_ = false;
  Clock::time_point start_, lastPing_;
  std::map<long, uint64_t> ownChecks_, theirChecks_;
  long nextTheirSecond_ = 1;
  long reliableNext_ = 0;  // the frame of their next input on the reliable channel
  long driftSecond_ = -1;
};

}  // namespace engine::net
