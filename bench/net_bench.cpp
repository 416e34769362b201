// A lockstep match of two sides on loopback, paced at 60 frames a second as a game plays: the
// input delay the round trip leads to, and the bytes each side sends a second (ENet's headers,
// the acknowledgements and the pings included) for a 12-byte seat input.
#include <benchmark/benchmark.h>

#include <chrono>

#include "support/LockstepPair.h"

namespace {

struct Played {
  double delay = 0, bytesPerSecond = 0;
};

Played PlayLoopbackMatch() {
  testing_support::Match m;
  m.Join(m.hostPort);
  const auto start = std::chrono::steady_clock::now();
  m.Run(600, true, std::chrono::seconds(30));
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  Played p;
  p.delay = (m.host.lockstep->delay() + m.guest.lockstep->delay()) / 2.0;
  p.bytesPerSecond = static_cast<double>(m.host.lockstep->transport().bytesSent() +
                                         m.guest.lockstep->transport().bytesSent()) / 2.0 / seconds;
  return p;
}

void net_loopback_input_delay_frames(benchmark::State& state) {
  Played p;
  for (auto _ : state) p = PlayLoopbackMatch();
  state.counters["net_loopback_input_delay_frames"] = p.delay;
}
BENCHMARK(net_loopback_input_delay_frames)->Iterations(1)->Unit(benchmark::kMillisecond);

void net_match_bytes_per_second(benchmark::State& state) {
  Played p;
  for (auto _ : state) p = PlayLoopbackMatch();
  state.counters["net_match_bytes_per_second"] = p.bytesPerSecond;
}
BENCHMARK(net_match_bytes_per_second)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
