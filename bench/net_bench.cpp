// A lockstep match of two sides on loopback, paced at 60 frames a second as a game plays: the
// input delay the round trip leads to, and the bytes each side sends a second (ENet's headers,
// the acknowledgements, the pings and the unreliable runs included) for a 12-byte seat input.
// The same through the lossy relay (10 % lost, 80 ms each way with 20 ms of jitter): the delay
// reached there and how many seconds of real time a second of the game took.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>

#include "support/LockstepPair.h"
#include "support/LossyRelay.h"

namespace {

struct Played {
  double delay = 0, bytesPerSecond = 0, realPerGameSecond = 0;
};

Played PlayMatch(bool relayed) {
  constexpr long kFrames = 600;
  testing_support::Match m;
  std::unique_ptr<testing_support::LossyRelay> relay;
  if (relayed) relay = std::make_unique<testing_support::LossyRelay>(m.hostPort, testing_support::RelayFaults{});
  m.Join(relayed ? relay->port() : m.hostPort);
  const auto start = std::chrono::steady_clock::now();
  m.Run(kFrames, true, std::chrono::seconds(40));
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  Played p;
  p.realPerGameSecond = seconds / (std::min(m.host.lockstep->frame(), m.guest.lockstep->frame()) / 60.0);
  p.delay = (m.host.lockstep->delay() + m.guest.lockstep->delay()) / 2.0;
  p.bytesPerSecond = static_cast<double>(m.host.lockstep->transport().bytesSent() +
                                         m.guest.lockstep->transport().bytesSent()) / 2.0 / seconds;
  return p;
}

// One match of each kind, shared by the figures it gives.
const Played& Loopback() {
  static const Played p = PlayMatch(false);
  return p;
}
const Played& Relayed() {
  static const Played p = PlayMatch(true);
  return p;
}

void net_loopback_input_delay_frames(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(Loopback());
  state.counters["net_loopback_input_delay_frames"] = Loopback().delay;
}
BENCHMARK(net_loopback_input_delay_frames)->Iterations(1)->Unit(benchmark::kMillisecond);

void net_match_bytes_per_second(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(Loopback());
  state.counters["net_match_bytes_per_second"] = Loopback().bytesPerSecond;
}
BENCHMARK(net_match_bytes_per_second)->Iterations(1)->Unit(benchmark::kMillisecond);

void net_relay_input_delay_frames(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(Relayed());
  state.counters["net_relay_input_delay_frames"] = Relayed().delay;
}
BENCHMARK(net_relay_input_delay_frames)->Iterations(1)->Unit(benchmark::kMillisecond);

void net_relay_real_seconds_per_game_second(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(Relayed());
  state.counters["net_relay_real_seconds_per_game_second"] = Relayed().realPerGameSecond;
}
BENCHMARK(net_relay_real_seconds_per_game_second)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
