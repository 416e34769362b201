#pragma once
// Two lockstep sides in one process on loopback, each running a small deterministic world from
// both seats' inputs: what the network tests and the bench play.
#include <chrono>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>

#include "engine/net/Lockstep.h"

namespace testing_support {

using namespace std::chrono_literals;
using engine::net::Lockstep;
using engine::net::LockstepSetup;
using engine::net::Transport;

inline constexpr size_t kInputSize = 12;

// A small deterministic world: two movers driven by their seats' inputs and a random stream.
struct ToyWorld {
  int64_t x[2] = {0, 0}, v[2] = {0, 0};
  uint32_t rng = 12345;
  void Step(const uint8_t* a, const uint8_t* b) {
    const uint8_t* in[2] = {a, b};
    for (int s = 0; s < 2; ++s) {
      int32_t push = 0;
      std::memcpy(&push, in[s], sizeof push);
      v[s] += push % 7 - 3;
      x[s] += v[s];
      rng = rng * 1664525u + 1013904223u + static_cast<uint32_t>(x[s]);
    }
  }
  uint64_t Sum() const {
    uint64_t h = 14695981039346656037ull;
    auto add = [&h](uint64_t v) { h = (h ^ v) * 1099511628211ull; };
    for (int s = 0; s < 2; ++s) add(static_cast<uint64_t>(x[s])), add(static_cast<uint64_t>(v[s]));
    add(rng);
    return h;
  }
};

// A seat's player: its input for a frame depends on the seat and the frame it was sampled at.
inline void SampleInput(int seat, long frame, uint8_t* out) {
  std::memset(out, 0, kInputSize);
  const int32_t push = static_cast<int32_t>((frame * 2654435761u + seat * 97u) >> 7);
  std::memcpy(out, &push, sizeof push);
  out[kInputSize - 1] = static_cast<uint8_t>(seat);
}

struct Side {
  std::unique_ptr<Lockstep> lockstep;
  ToyWorld world;
  long driftAt = -1;  // the frame at which this side's world goes astray, for the drift test

  bool TryFrame() {
    uint8_t in[kInputSize];
    SampleInput(lockstep->seat(), lockstep->frame(), in);
    if (!lockstep->Ready(in)) return false;
    world.Step(lockstep->Input(0), lockstep->Input(1));
    if (lockstep->frame() == driftAt) world.x[0] += 1;
    lockstep->Advance();
    return true;
  }
};

inline LockstepSetup SetupFor(Side& side, std::string version = "1.0", std::string content = "c0ffee") {
  LockstepSetup s;
  s.version = std::move(version);
  s.content = std::move(content);
  s.inputSize = kInputSize;
  s.match = "seed=7";
  s.checksum = [&side] { return side.world.Sum(); };
  return s;
}

struct Match {
  Side host, guest;
  uint16_t hostPort = 0;

  explicit Match(std::string guestVersion = "1.0") {
    std::string error;
    auto listening = Transport::Host("127.0.0.1", 0, error);
    if (!listening) throw std::runtime_error(error);
    hostPort = listening->port();
    host.lockstep = std::make_unique<Lockstep>(std::move(listening), true, SetupFor(host));
    guestSetup = SetupFor(guest, std::move(guestVersion));
  }
  void Join(uint16_t port) {
    std::string error;
    auto connecting = Transport::Connect("127.0.0.1", port, error);
    if (!connecting) throw std::runtime_error(error);
    guest.lockstep = std::make_unique<Lockstep>(std::move(connecting), false, guestSetup);
  }
  // Both sides until each ran `frames` frames or ended; paced: a frame at most every 1/60 s of
  // real time, as a game plays. Bounded by `limit` of real time.
  void Run(long frames, bool paced, std::chrono::milliseconds limit = 20s) {
    const auto start = std::chrono::steady_clock::now();
    auto due = [&](const Side& s) {
      return !paced || std::chrono::steady_clock::now() - start >= s.lockstep->frame() * 1000ms / 60;
    };
    while (std::chrono::steady_clock::now() - start < limit) {
      bool busy = false;
      for (Side* s : {&host, &guest}) {
        if (!s->lockstep) continue;
        s->lockstep->Pump();
        if (!s->lockstep->ended() && s->lockstep->frame() < frames && due(*s)) busy |= s->TryFrame();
      }
      const bool over = [&] {
        for (Side* s : {&host, &guest})
          if (s->lockstep && !s->lockstep->ended() && s->lockstep->frame() < frames) return false;
        return true;
      }();
      if (over) break;
      if (!busy) std::this_thread::sleep_for(1ms);
    }
  }
  LockstepSetup guestSetup;
};

}  // namespace testing_support
