/*
 * Puts an ENet host and peer behind the Transport interface, so the lockstep can poll, send and
 * close without seeing any ENet type.
 */
#pragma once
// The connection over ENet.
#include "engine/net/Transport.h"

struct _ENetHost;
struct _ENetPeer;

namespace engine::net {

class EnetTransport final : public Transport {
 public:
  EnetTransport() = default;
  ~EnetTransport() override;
  // A copy would hold the same raw ENet pointers as the original.
  EnetTransport(const EnetTransport&) = delete;
  EnetTransport& operator=(const EnetTransport&) = delete;

  NetEvent Poll(int waitMs = 0) override;
  bool Send(const Bytes& message, bool reliable) override;
  void Close() override;
  void CloseAfterSending() override;
  bool connected() const override { return peer_ != nullptr && connected_; }
  bool closed() const override { return closed_; }
  uint16_t port() const override;
  const std::string& peerName() const override { return peerName_; }
  uint64_t bytesSent() const override;
  uint64_t bytesReceived() const override;

 private:
  // Lets Transport's static Host and Connect reach the private handles and flags of an object they
  // make.
  friend class Transport;
  NetEvent CloseWith(std::string reason);

  _ENetHost* host_ = nullptr;
  _ENetPeer* peer_ = nullptr;
  bool hosting_ = false, connected_ = false, closing_ = false, closed_ = false;
  std::string peerName_;
  Clock::time_point lastHeard_;
};

}  // namespace engine::net
