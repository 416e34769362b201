/*
 * A single thread polls two loopback sockets, front_ facing the guest and back_ facing the host,
 * and drops or queues each datagram it reads. Queued ones leave by the opposite socket in order of
 * due time, not of arrival. The stop flag and the counters are atomic because other threads use
 * them while the loop runs.
 */
#include "support/LossyRelay.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <queue>
#include <random>
#include <vector>

namespace testing_support {
namespace {

using Clock = std::chrono::steady_clock;

sockaddr_in Loopback(uint16_t port) {
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_port = htons(port);
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  return a;
}

// Port 0 lets the system pick a free port.
int BoundSocket() {
  const int s = socket(AF_INET, SOCK_DGRAM, 0);
  sockaddr_in a = Loopback(0);
  bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a);
  return s;
}

struct Held {
  Clock::time_point due;
  bool toHost;
  std::vector<uint8_t> data;
  // With std::greater this puts the earliest due time on top of the queue.
  bool operator>(const Held& o) const { return due > o.due; }
};

}  // namespace

LossyRelay::LossyRelay(uint16_t hostPort, RelayFaults faults) : faults_(faults), hostPort_(hostPort) {
  front_ = BoundSocket();
  back_ = BoundSocket();
  sockaddr_in a{};
  socklen_t len = sizeof a;
  getsockname(front_, reinterpret_cast<sockaddr*>(&a), &len);
  port_ = ntohs(a.sin_port);
  thread_ = std::thread([this] { Run(); });
}

LossyRelay::~LossyRelay() {
  // Join before closing, so that Run never polls a closed descriptor.
  stop_ = true;
  thread_.join();
  close(front_);
  close(back_);
}

void LossyRelay::Run() {
  std::mt19937 rng(faults_.seed);
  std::uniform_real_distribution<double> share(0, 1);
  std::uniform_int_distribution<int> jitter(-faults_.jitterMs, faults_.jitterMs);
  std::priority_queue<Held, std::vector<Held>, std::greater<>> held;
  sockaddr_in guest{};
  bool guestKnown = false;
  const sockaddr_in host = Loopback(hostPort_);
  const auto end = Clock::now() + std::chrono::minutes(1);
  std::vector<uint8_t> buffer(2048);
  while (!stop_ && Clock::now() < end) {
    pollfd fds[2] = {{front_, POLLIN, 0}, {back_, POLLIN, 0}};
    // The 1 ms timeout keeps due datagrams and the stop flag from waiting on new traffic.
    poll(fds, 2, 1);
    for (int i = 0; i < 2; ++i) {
      if (!(fds[i].revents & POLLIN)) continue;
      sockaddr_in from{};
      socklen_t len = sizeof from;
      const ssize_t n = recvfrom(fds[i].fd, buffer.data(), buffer.size(), 0, reinterpret_cast<sockaddr*>(&from), &len);
      if (n <= 0) continue;
      if (i == 0) {
        // Learned even from a datagram dropped below; the host's answers go to this address.
        guest = from;
        guestKnown = true;
      }
      if (share(rng) < faults_.dropShare) {
        ++dropped_;
        continue;
      }
      // With 80 ms delay and 20 ms jitter the hold is 60 to 100 ms, so a later datagram can
      // overtake an earlier one.
      held.push({Clock::now() + std::chrono::milliseconds(faults_.delayMs + jitter(rng)), i == 0,
                 std::vector<uint8_t>(buffer.begin(), buffer.begin() + n)});
    }
    while (!held.empty() && held.top().due <= Clock::now()) {
      const Held& h = held.top();
      // Sent from back_, so the host's replies arrive there.
      if (h.toHost)
        sendto(back_, h.data.data(), h.data.size(), 0, reinterpret_cast<const sockaddr*>(&host), sizeof host);
      else if (guestKnown)
        sendto(front_, h.data.data(), h.data.size(), 0, reinterpret_cast<const sockaddr*>(&guest), sizeof guest);
      ++forwarded_;
      held.pop();
    }
  }
}

}  // namespace testing_support
