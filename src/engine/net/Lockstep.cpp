/*
 * Runs the two-player match from the transport's events. Pump drains them, greets the other side
 * once connected and hands each message to Receive, which fills remote_. Ready schedules the local
 * sample into local_, sends it and says whether both queues hold the current frame; the caller
 * then reads Input, simulates and calls Advance. Both queues start at frame_, while sent_ starts
 * at sentBase_ and is trimmed separately. Whatever stops the match goes through End, which keeps
 * the first reason.
 */
#include "engine/net/Lockstep.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/net/Wire.h"

namespace engine::net {
namespace {

constexpr uint16_t kProtocol = 1;
constexpr auto kPingEvery = std::chrono::milliseconds(100);
// Both the most SendRun packs and the most OnRun accepts, so the two sides must agree on it.
constexpr size_t kRunLength = 16;
// Ours kept for the runs when the other side says nothing of what it has.
constexpr long kSentKept = 64;

uint32_t MsSince(Clock::time_point start) {
  return static_cast<uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count());
}

}  // namespace

// delay_ reads the member setup_, which is declared before it and so already holds the moved
// value. Only a host takes its match text here; a guest's stays empty until the hello arrives.
Lockstep::Lockstep(std::unique_ptr<Transport> transport, bool host, LockstepSetup setup)
    : transport_(std::move(transport)), setup_(std::move(setup)), seat_(host ? 0 : 1), delay_(setup_.minDelay) {
  if (host) match_ = setup_.match;
  start_ = lastPing_ = Clock::now();
  if (setup_.inputSize == 0 || setup_.inputSize > 1024) End("an input record must have 1 to 1024 bytes");
}

void Lockstep::Pump(int waitMs) {
  // After the end the connection still lets its last messages go.
  if (ended_) {
    for (int i = 0; i < 64 && !transport_->closed(); ++i)
      if (transport_->Poll(i == 0 ? waitMs : 0).kind == NetEvent::Kind::None) break;
    return;
  }
  // Bounded, so that a flood cannot hold the frame.
  for (int i = 0; i < 512 && !ended_; ++i) {
    NetEvent e = transport_->Poll(i == 0 ? waitMs : 0);
    if (e.kind == NetEvent::Kind::None) break;
    // The hello goes out once, and its fields must keep the order in which OnHello reads them. The
    // ping right behind it gets a round trip measured early, since pings are answered even before
    // the hello has been handled.
    if (e.kind == NetEvent::Kind::Connected && !helloSent_) {
      helloSent_ = true;
      transport_->Send(WireWriter(MessageKind::Hello)
                           .U16(kProtocol)
                           .U8(static_cast<uint8_t>(seat_))
                           .U16(static_cast<uint16_t>(setup_.inputSize))
                           .U8(static_cast<uint8_t>(setup_.framesPerSecond))
                           .Text(setup_.version)
                           .Text(setup_.content)
                           .LongText(match_)
                           .bytes(),
                       true);
      SendPing();
    } else if (e.kind == NetEvent::Kind::Message) {
      Receive(e.data);
    } else if (e.kind == NetEvent::Kind::Closed) {
      // Only a lost or closed connection sets this. A drift, a refusal or a malformed message
      // leaves it false, so Ready then runs no further frame.
      keepFrames_ = true;
      End(e.reason);
    }
  }
  if (!ended_ && transport_->connected() && Clock::now() - lastPing_ >= kPingEvery) SendPing();
}

// The time sent is on our own clock and the pong echoes it unchanged, so the two machines' clocks
// need not agree.
void Lockstep::SendPing() {
  lastPing_ = Clock::now();
  transport_->Send(WireWriter(MessageKind::Ping).U32(MsSince(start_)).bytes(), false);
}

void Lockstep::Receive(const Bytes& message) {
  WireReader r(message);
  MessageKind kind;
  if (!r.Kind(kind)) return Malformed("an empty message");
  switch (kind) {
    case MessageKind::Hello:
      if (running_) return Malformed("a second hello");
      return OnHello(r);
    case MessageKind::Refuse: {
      std::string why;
      if (!r.Text(why) || !r.AtEnd()) return Malformed("a refusal of the wrong size");
      return End("the other game refused the match: " + why);
    }
    case MessageKind::Input: {
      uint32_t frame = 0;
      const uint8_t* data = nullptr;
      // The hello precedes the inputs on the same ordered channel, so here, unlike for a run, an
      // early input is an error.
      if (!running_) return Malformed("an input before the hello");
      if (!r.U32(frame) || !r.Raw(setup_.inputSize, data) || !r.AtEnd())
        return Malformed("an input of " + std::to_string(message.size()) + " bytes");
      // The reliable channel is ordered: each input is the one after the last.
      if (frame != reliableNext_)
        return Malformed("the input of frame " + std::to_string(frame) + " where frame " +
                         std::to_string(reliableNext_) + " was due");
      ++reliableNext_;
      bool taken = false;
      // taken is ignored: a run may have brought this frame already, and then TakeRemote only
      // checks that the copies agree.
      TakeRemote(frame, data, taken);
      return;
    }
    case MessageKind::InputRun:
      // Unreliable, it can overtake the hello held back by a loss.
      if (!running_) return;
      return OnRun(r, message.size());
    case MessageKind::Check: {
      uint32_t second = 0;
      uint64_t sum = 0;
      if (!running_) return Malformed("a checksum before the hello");
      if (!r.U32(second) || !r.U64(sum) || !r.AtEnd()) return Malformed("a checksum of the wrong size");
      // Seconds must come in sequence and at most two past ours, which also keeps theirChecks_
      // small. At frame 150 and 60 frames a second, reached is 2 and second 4 is the last one
      // accepted.
      const long reached = frame_ / setup_.framesPerSecond;
      if (second != nextTheirSecond_ || second > reached + 2)
        return Malformed("the checksum of second " + std::to_string(second) + " where second " +
                         std::to_string(nextTheirSecond_) + " was due");
      ++nextTheirSecond_;
      theirChecks_[second] = sum;
      return CompareChecks();
    }
    case MessageKind::Ping: {
      uint32_t at = 0;
      if (!r.U32(at) || !r.AtEnd()) return Malformed("a ping of the wrong size");
      transport_->Send(WireWriter(MessageKind::Pong).U32(at).bytes(), false);
      return;
    }
    case MessageKind::Pong: {
      uint32_t at = 0;
      if (!r.U32(at) || !r.AtEnd()) return Malformed("a pong of the wrong size");
      const uint32_t now = MsSince(start_);
      if (at > now) return Malformed("a pong of a ping never sent");
      // The first sample sets the average and half of itself as deviation: 80 ms gives 80 and 40.
      // A next sample of 100 gives a deviation of 0.75 * 40 + 0.25 * 20 = 35, then an average of
      // 82.5. The deviation goes first because it needs the old average.
      const double sample = now - at;
      if (!rttKnown_) {
        srtt_ = sample;
        rttvar_ = sample / 2;
        rttKnown_ = true;
      } else {
        rttvar_ = 0.75 * rttvar_ + 0.25 * std::abs(srtt_ - sample);
        srtt_ = 0.875 * srtt_ + 0.125 * sample;
      }
      return;
    }
  }
  // Each case returns, so only a kind byte outside the enum gets here.
  Malformed("a message of unknown kind " + std::to_string(static_cast<int>(kind)));
}

// Appends only the frame right after the last one held, so remote_ never has a gap. A frame
// further ahead but within the limit returns true with taken false and is dropped; its reliable
// copy comes later in order.
bool Lockstep::TakeRemote(long frame, const uint8_t* data, bool& taken) {
  taken = false;
  const long expected = frame_ + static_cast<long>(remote_.size());
  // The other side cannot run a frame without our input for it, so it stands at most one frame
  // past our last, and schedules at most maxDelay beyond that. With frame_ 100, three inputs in
  // local_ and maxDelay 8, ours is 102 and frame 111 is the last accepted.
  const long ours = std::max(frame_, frame_ + static_cast<long>(local_.size()) - 1);
  if (frame > ours + setup_.maxDelay + 1) {
    Malformed("the input of frame " + std::to_string(frame) + " where frame " + std::to_string(expected) + " was due");
    return false;
  }
  if (frame < frame_) return true;  // already run: a late copy
  if (frame < expected) {
    if (!std::equal(data, data + setup_.inputSize, remote_[static_cast<size_t>(frame - frame_)].begin())) {
      Malformed("two different inputs for frame " + std::to_string(frame));
      return false;
    }
    return true;
  }
  if (frame == expected) {
    remote_.emplace_back(data, data + setup_.inputSize);
    taken = true;
  }
  return true;
}

void Lockstep::OnRun(WireReader& r, size_t size) {
  uint32_t needs = 0, first = 0;
  uint8_t count = 0;
  // The fixed part is 10 bytes: kind 1, needs 4, first 4, count 1. Three inputs of 4 bytes make
  // 22.
  if (!r.U32(needs) || !r.U32(first) || !r.U8(count) || count == 0 || count > kRunLength ||
      size != 10 + count * setup_.inputSize)
    return Malformed("a run of inputs of " + std::to_string(size) + " bytes");
  const long lastOurs = frame_ + static_cast<long>(local_.size()) - 1;
  if (needs < sentBase_ || needs > lastOurs + 1)
    return Malformed("a run that needs our frame " + std::to_string(needs) + ", beyond " + std::to_string(lastOurs + 1));
  // needs acknowledges all our frames before it: with sentBase_ 100 and needs 105, frames 100 to
  // 104 leave sent_.
  while (sentBase_ < static_cast<long>(needs) && !sent_.empty()) {
    sent_.pop_front();
    ++sentBase_;
  }
  for (uint8_t i = 0; i < count; ++i) {
    const uint8_t* data = nullptr;
    // The result needs no test, as the size check above has shown that count whole records are
    // present.
    r.Raw(setup_.inputSize, data);
    bool taken = false;
    if (!TakeRemote(static_cast<long>(first) + i, data, taken)) return;
    // A run that starts past what we have leaves a gap: the reliable copy fills it.
    if (!taken && static_cast<long>(first) + i >= frame_ + static_cast<long>(remote_.size())) return;
  }
}

void Lockstep::SendRun() {
  if (sent_.empty()) return;
  const size_t count = std::min(sent_.size(), kRunLength);
  WireWriter w(MessageKind::InputRun);
  // The first frame of theirs we still lack, which lets the other side trim its own sent_.
  w.U32(static_cast<uint32_t>(frame_ + remote_.size()))
      .U32(static_cast<uint32_t>(sentBase_))
      .U8(static_cast<uint8_t>(count));
  for (size_t i = 0; i < count; ++i) w.Raw(sent_[i].data(), setup_.inputSize);
  transport_->Send(w.bytes(), false);
}

void Lockstep::OnHello(WireReader& r) {
  uint16_t protocol = 0, inputSize = 0;
  uint8_t seat = 0, fps = 0;
  std::string version, content, match;
  if (!r.U16(protocol) || !r.U8(seat) || !r.U16(inputSize) || !r.U8(fps) || !r.Text(version) || !r.Text(content) ||
      !r.LongText(match) || !r.AtEnd())
    return Malformed("a hello of the wrong size");
  auto refuse = [this](const std::string& why) {
    // The refusal must be queued before End starts closing, or the other side would not learn the
    // reason.
    transport_->Send(WireWriter(MessageKind::Refuse).Text(why).bytes(), true);
    End(why);
  };
  if (protocol != kProtocol)
    return refuse("the other game speaks network protocol " + std::to_string(protocol) + ", this one " +
                  std::to_string(kProtocol));
  if (version != setup_.version || content != setup_.content)
    return refuse("the other game is version " + version + " with content " + content + ", this one is version " +
                  setup_.version + " with content " + setup_.content);
  // Seats are 0 and 1, so the other side's must be the one we do not hold.
  if (seat != 1 - seat_) return refuse("both games want seat " + std::to_string(seat_ + 1));
  if (inputSize != setup_.inputSize || fps != setup_.framesPerSecond)
    return refuse("the other game sends " + std::to_string(inputSize) + "-byte inputs at " + std::to_string(fps) +
                  " frames a second, this one " + std::to_string(setup_.inputSize) + " at " +
                  std::to_string(setup_.framesPerSecond));
  if (seat_ == 1) match_ = match;
  running_ = true;
  Log::Debug("network: playing with " + transport_->peerName() + " in seat " + std::to_string(seat_ + 1));
}

bool Lockstep::Ready(const void* localInput) {
  if (!running_) return false;
  // Once the other side has gone, the frames whose inputs came still run: a game that finished
  // first leaves the other the few frames it lacks.
  if (ended_) return keepFrames_ && !local_.empty() && !remote_.empty();
  // Ready may be called repeatedly while a frame stalls; the sample, checksum and run are handled
  // only on the first call for that frame.
  if (offeredFrame_ != frame_) {
    offeredFrame_ = frame_;
    const int fps = setup_.framesPerSecond;
    // The first frame takes the delay the handshake's round trip asks for at once.
    if (frame_ == 0) AdaptDelay(true);
    if (frame_ > 0 && frame_ % fps == 0) {
      AdaptDelay(false);
      const long second = frame_ / fps;
      const uint64_t sum = setup_.checksum ? setup_.checksum() : 0;
      ownChecks_[second] = sum;
      // Sent before comparing, so that on a drift the other side still gets our checksum and can
      // find the same difference.
      transport_->Send(WireWriter(MessageKind::Check).U32(static_cast<uint32_t>(second)).U64(sum).bytes(), true);
      CompareChecks();
      if (ended_) return false;
    }
    Schedule(static_cast<const uint8_t*>(localInput));
    SendRun();
  }
  return !local_.empty() && !remote_.empty();
}

// Fills the frames from the last one scheduled up to frame_ + delay_ with this sample. With a
// delay of 4, frame 0 fills frames 0 to 4, and each later frame adds one. If the delay is 5 at
// frame 60, the sample fills 64 and 65; if it is 3, 64 is past the end and the sample is left out.
void Lockstep::Schedule(const uint8_t* input) {
  const long last = frame_ + static_cast<long>(local_.size()) - 1;
  for (long f = last + 1; f <= frame_ + delay_; ++f) {
    local_.emplace_back(input, input + setup_.inputSize);
    sent_.emplace_back(input, input + setup_.inputSize);
    // Without word from the other side, the oldest leave the run.
    if (sent_.size() > static_cast<size_t>(kSentKept)) {
      sent_.pop_front();
      // Moves with the pop, so that sent_.front() stays the input of frame sentBase_.
      ++sentBase_;
    }
    transport_->Send(WireWriter(MessageKind::Input).U32(static_cast<uint32_t>(f)).Raw(input, setup_.inputSize).bytes(),
                     true);
  }
}

void Lockstep::AdaptDelay(bool jump) {
  if (!rttKnown_) return;
  const double frameMs = 1000.0 / setup_.framesPerSecond;
  // For example, srtt_ 80 and rttvar_ 5 give 45 ms one way; at 60 frames a second that is 2.7
  // frames, rounded up to 3, plus one makes 4.
  const double oneWay = (srtt_ + 2 * rttvar_) / 2;
  const int wanted = std::clamp(static_cast<int>(std::ceil(oneWay / frameMs)) + 1, setup_.minDelay, setup_.maxDelay);
  if (jump) delay_ = wanted;
  else if (wanted > delay_) ++delay_;
  else if (wanted < delay_) --delay_;
}

// The pointer refers to the front record of a queue, so it holds only until Advance pops it.
const uint8_t* Lockstep::Input(int seat) const {
  const std::deque<Bytes>& from = seat == seat_ ? local_ : remote_;
  return from.empty() ? nullptr : from.front().data();
}

// Both queues drop their front together with the count, which keeps each front the input of
// frame_. Does nothing while either input is missing.
void Lockstep::Advance() {
  if (local_.empty() || remote_.empty()) return;
  local_.pop_front();
  remote_.pop_front();
  ++frame_;
}

// Called when either side's checksum arrives, as either may come first. Pairs are compared from
// the oldest second and erased once equal; ours are made in rising order, so the first one missing
// ends the search.
void Lockstep::CompareChecks() {
  for (auto it = theirChecks_.begin(); it != theirChecks_.end();) {
    auto own = ownChecks_.find(it->first);
    if (own == ownChecks_.end()) return;  // not there yet
    if (own->second != it->second) {
      driftSecond_ = it->first;
      return End("The two games drifted apart at second " + std::to_string(it->first));
    }
    ownChecks_.erase(own);
    it = theirChecks_.erase(it);
  }
}

void Lockstep::Malformed(const std::string& what) {
  Log::Error("network: " + transport_->peerName() + " sent " + what + "; the connection is closed");
  End("the other game sent " + what + "; the connection is closed");
}

void Lockstep::End(std::string message) {
  if (ended_) return;
  ended_ = true;
  endMessage_ = std::move(message);
  // The other side learns why (a drift, a refusal) before the connection goes.
  transport_->CloseAfterSending();
}

// If the match had already ended, End changes nothing and the earlier message stays.
void Lockstep::Leave() {
  transport_->Close();
  End("you left the match");
}

Lockstep::~Lockstep() {
  // A short while for the goodbye of a match that just ended.
  for (int i = 0; i < 20 && !transport_->closed(); ++i) transport_->Poll(5);
}

}  // namespace engine::net
