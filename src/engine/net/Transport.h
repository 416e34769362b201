#pragma once
// One connection to the other game: a host that waits on a port for one other game, or a guest
// that connects to HOST:PORT. Messages are byte strings on two channels: reliable and ordered (inputs,
// checks, the handshake) or unreliable (pings). No packet for five seconds ends the connection,
// whatever ENet itself thinks of the peer.
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine::net {

using Bytes = std::vector<uint8_t>;
using Clock = std::chrono::steady_clock;

constexpr std::chrono::milliseconds kSilenceLimit{5000};

struct NetEvent {
  enum class Kind { None, Connected, Message, Closed };
  Kind kind = Kind::None;
  Bytes data;          // Message
  std::string reason;  // Closed: why, in words for the player
};

// What the lockstep needs of a connection. The game's is ENet's (Host, Connect); a fuzz harness
// or a test feeds the lockstep its own events through another.
class Transport {
 public:
  // Listens on `bindAddress` ("" for every address of the machine) and `port` (0: any free one).
  static std::unique_ptr<Transport> Host(const std::string& bindAddress, uint16_t port, std::string& error);
  static std::unique_ptr<Transport> Connect(const std::string& host, uint16_t port, std::string& error);
  // Without Close the other side learns nothing and times out: what a killed process leaves.
  virtual ~Transport() = default;

  // The next event, waiting at most waitMs for one.
  virtual NetEvent Poll(int waitMs = 0) = 0;
  virtual bool Send(const Bytes& message, bool reliable) = 0;
  // Tells the other side and ends the connection; what is queued goes out first.
  virtual void Close() = 0;
  // Ends the connection once what is queued has reached the other side; Poll carries on until
  // then (or until the silence limit).
  virtual void CloseAfterSending() = 0;
  virtual bool connected() const = 0;
  virtual bool closed() const = 0;
  // The port listened on (a host) or connected from.
  virtual uint16_t port() const = 0;
  // "address:port" of the other side, or of the address being connected to.
  virtual const std::string& peerName() const = 0;
  // UDP payload bytes, headers included.
  virtual uint64_t bytesSent() const = 0;
  virtual uint64_t bytesReceived() const = 0;
};

}  // namespace engine::net
