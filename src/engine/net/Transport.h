#pragma once
// One connection over ENet: a host that waits on a port for one other game, or a guest that
// connects to HOST:PORT. Messages are byte strings on two channels: reliable and ordered (inputs,
// checks, the handshake) or unreliable (pings). No packet for five seconds ends the connection,
// whatever ENet itself thinks of the peer.
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct _ENetHost;
struct _ENetPeer;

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

class Transport {
 public:
  // Listens on `bindAddress` ("" for every address of the machine) and `port` (0: any free one).
  static std::unique_ptr<Transport> Host(const std::string& bindAddress, uint16_t port, std::string& error);
  static std::unique_ptr<Transport> Connect(const std::string& host, uint16_t port, std::string& error);
  // Without Close the other side learns nothing and times out: what a killed process leaves.
  ~Transport();
  Transport(const Transport&) = delete;
  Transport& operator=(const Transport&) = delete;

  // The next event, waiting at most waitMs for one.
  NetEvent Poll(int waitMs = 0);
  bool Send(const Bytes& message, bool reliable);
  // Tells the other side and ends the connection; what is queued goes out first.
  void Close();
  // Ends the connection once what is queued has reached the other side; Poll carries on until
  // then (or until the silence limit).
  void CloseAfterSending();
  bool connected() const { return peer_ != nullptr && connected_; }
  bool closed() const { return closed_; }
  // The port listened on (a host) or connected from.
  uint16_t port() const;
  // "address:port" of the other side, or of the address being connected to.
  const std::string& peerName() const { return peerName_; }
  // UDP payload bytes, ENet's headers included.
  uint64_t bytesSent() const;
  uint64_t bytesReceived() const;

 private:
  Transport() = default;
  NetEvent CloseWith(std::string reason);

  _ENetHost* host_ = nullptr;
  _ENetPeer* peer_ = nullptr;
  bool hosting_ = false, connected_ = false, closing_ = false, closed_ = false;
  std::string peerName_;
  Clock::time_point lastHeard_;
};

}  // namespace engine::net
