#pragma once
// A UDP relay on loopback between one guest and a host, which loses a share of the datagrams and
// holds the others back for a delay with jitter (each way). It runs in a thread of its own and
// stops when destroyed, or by itself after a minute.
#include <atomic>
#include <cstdint>
#include <thread>

namespace testing_support {

struct RelayFaults {
  double dropShare = 0.10;
  int delayMs = 80, jitterMs = 20;
  uint32_t seed = 7;
};

class LossyRelay {
 public:
  LossyRelay(uint16_t hostPort, RelayFaults faults);
  ~LossyRelay();
  // Where the guest connects (on 127.0.0.1).
  uint16_t port() const { return port_; }
  long forwarded() const { return forwarded_; }
  long dropped() const { return dropped_; }

 private:
  void Run();

  RelayFaults faults_;
  uint16_t hostPort_, port_ = 0;
  int front_ = -1, back_ = -1;
  std::atomic<bool> stop_{false};
  std::atomic<long> forwarded_{0}, dropped_{0};
  std::thread thread_;
};

}  // namespace testing_support
