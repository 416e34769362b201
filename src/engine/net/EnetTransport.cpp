/*
 * Carries messages between two players over ENet, one side listening and the other calling. Poll
 * drives the link: it services the host, which also does ENet's handshakes and resends, and turns
 * at most one ENet event per call into a NetEvent. The owner therefore has to keep polling even
 * when it expects nothing. A link ends through an event or silence seen in Poll, through Close,
 * which waits briefly, or through CloseAfterSending, which leaves the ending to later Polls.
 */
#include "engine/net/EnetTransport.h"

#include <enet/enet.h>

#include <mutex>

#include "engine/core/Log.h"

namespace engine::net {
namespace {

constexpr size_t kChannels = 2;  // 0 reliable and ordered, 1 unreliable

// ENet is started once per process and the outcome is kept, so after a failed start each later
// call fails too, without another try.
bool StartEnet(std::string& error) {
  static std::once_flag once;
  static bool ok = false;
  std::call_once(once, [] {
    ok = enet_initialize() == 0;
    if (ok) std::atexit(enet_deinitialize);
  });
  if (!ok) error = "the network library does not start";
  return ok;
}

std::string NameOf(const ENetAddress& address) {
  char ip[64] = "?";
  enet_address_get_host_ip(&address, ip, sizeof ip);
  return std::string(ip) + ":" + std::to_string(address.port);
}

}  // namespace

std::unique_ptr<Transport> Transport::Host(const std::string& bindAddress, uint16_t port, std::string& error) {
  if (!StartEnet(error)) return nullptr;
  ENetAddress address{};
  address.host = ENET_HOST_ANY;
  address.port = port;
  if (!bindAddress.empty() && enet_address_set_host_ip(&address, bindAddress.c_str()) != 0) {
    error = "'" + bindAddress + "' is not an address to listen on";
    return nullptr;
  }
  // Room for a second caller, so that it is turned away with a word instead of silence.
  ENetHost* host = enet_host_create(&address, 2, kChannels, 0, 0);
  if (!host) {
    error = "cannot listen on port " + std::to_string(port) + " (is another game using it?)";
    return nullptr;
  }
  auto t = std::make_unique<EnetTransport>();
  t->host_ = host;
  t->hosting_ = true;
  return t;
}

std::unique_ptr<Transport> Transport::Connect(const std::string& hostName, uint16_t port, std::string& error) {
  if (!StartEnet(error)) return nullptr;
  ENetAddress address{};
  if (enet_address_set_host(&address, hostName.c_str()) != 0) {
    error = "cannot find the address of '" + hostName + "'";
    return nullptr;
  }
  address.port = port;
  ENetHost* host = enet_host_create(nullptr, 1, kChannels, 0, 0);
  if (!host) {
    error = "cannot open a network socket";
    return nullptr;
  }
  ENetPeer* peer = enet_host_connect(host, &address, kChannels, 0);
  if (!peer) {
    enet_host_destroy(host);
    error = "cannot start a connection to " + hostName + ":" + std::to_string(port);
    return nullptr;
  }
  auto t = std::make_unique<EnetTransport>();
  t->host_ = host;
  t->peer_ = peer;
  t->peerName_ = NameOf(address);
  // The handshake has only begun here. Starting the clock now lets the silence limit in Poll bound
  // the attempt as well.
  t->lastHeard_ = Clock::now();
  return t;
}

EnetTransport::~EnetTransport() {
  if (host_) enet_host_destroy(host_);
}

// A reset drops the peer without telling the other side. Setting closed_ makes later Polls return
// an empty event, so Closed is reported once.
NetEvent EnetTransport::CloseWith(std::string reason) {
  if (peer_) enet_peer_reset(peer_);
  peer_ = nullptr;
  connected_ = false;
  closed_ = true;
  return {NetEvent::Kind::Closed, {}, std::move(reason)};
}

NetEvent EnetTransport::Poll(int waitMs) {
  if (closed_ || !host_) return {};
  ENetEvent e;
  // A negative wait becomes 0; cast to unsigned as it is, it would turn into a very long one.
  const int got = enet_host_service(host_, &e, static_cast<enet_uint32>(waitMs < 0 ? 0 : waitMs));
  if (got < 0) return CloseWith("the network failed");
  if (got > 0) {
    switch (e.type) {
      case ENET_EVENT_TYPE_CONNECT:
        // A listening side has no peer_ until its first caller, and a calling side gets its own
        // peer back, so only a further caller lands here.
        if (peer_ && peer_ != e.peer) {
          Log::Error("network: " + NameOf(e.peer->address) + " wanted to join a game that has its two players; turned away");
          enet_peer_disconnect_now(e.peer, 0);
          return {};
        }
        peer_ = e.peer;
        peerName_ = NameOf(e.peer->address);
        connected_ = true;
        lastHeard_ = Clock::now();
        // ENet reads these as milliseconds. With minimum and maximum equal, it gives up on
        // unacknowledged reliable data at the same limit that Poll uses.
        enet_peer_timeout(peer_, 0, static_cast<enet_uint32>(kSilenceLimit.count()), static_cast<enet_uint32>(kSilenceLimit.count()));
        return {NetEvent::Kind::Connected, {}, {}};
      case ENET_EVENT_TYPE_RECEIVE: {
        // The bytes are copied out because the packet is destroyed next, whoever sent it.
        NetEvent out{NetEvent::Kind::Message, Bytes(e.packet->data, e.packet->data + e.packet->dataLength), {}};
        enet_packet_destroy(e.packet);
        if (e.peer != peer_) return {};
        // Only messages move this clock, since ENet's own pings raise no event. A side with
        // nothing to say must still send something within kSilenceLimit.
        lastHeard_ = Clock::now();
        return out;
      }
      case ENET_EVENT_TYPE_DISCONNECT:
        if (e.peer != peer_) return {};
        peer_ = nullptr;  // ENet has already let it go
        if (closing_) return CloseWith("closed");
        if (!connected_) return CloseWith("could not connect to " + peerName_);
        return CloseWith("the other player left");
      case ENET_EVENT_TYPE_NONE:
        break;
    }
  }
  // A host that has nobody yet waits as long as it likes.
  if (peer_ && Clock::now() - lastHeard_ > kSilenceLimit)
    return CloseWith(closing_ || connected_ ? "no packet from the other player for 5 s" : "could not connect to " + peerName_ + " within 5 s");
  return {};
}

// True means queued, not delivered: the packet leaves with the next service or flush. ENet owns
// the packet once the send succeeds; after a failure it is still ours to destroy.
bool EnetTransport::Send(const Bytes& message, bool reliable) {
  if (!connected()) return false;
  ENetPacket* packet = enet_packet_create(message.data(), message.size(), reliable ? ENET_PACKET_FLAG_RELIABLE : 0);
  if (!packet) return false;
  if (enet_peer_send(peer_, reliable ? 0 : 1, packet) != 0) {
    enet_packet_destroy(packet);
    return false;
  }
  return true;
}

void EnetTransport::Close() {
  if (closed_) return;
  if (peer_ && connected_) {
    // What is queued leaves first: a disconnect drops the queues.
    enet_host_flush(host_);
    enet_peer_disconnect(peer_, 0);
    enet_host_flush(host_);
    // A short wait for the goodbye to leave; the other side times out if it does not.
    ENetEvent e;
    // Waits at most about 100 ms (20 rounds of 5 ms). Messages that arrive meanwhile are thrown
    // away.
    for (int i = 0; i < 20; ++i) {
      const int got = enet_host_service(host_, &e, 5);
      if (got < 0 || (got > 0 && e.type == ENET_EVENT_TYPE_DISCONNECT)) break;
      if (got > 0 && e.type == ENET_EVENT_TYPE_RECEIVE) enet_packet_destroy(e.packet);
    }
  }
  peer_ = nullptr;
  connected_ = false;
  closed_ = true;
}

// Returns without waiting: ENet disconnects once the queued packets are out. peer_ stays set while
// connected_ goes false, so Poll goes on until the disconnect or the silence limit yields Closed.
void EnetTransport::CloseAfterSending() {
  if (closed_ || closing_) return;
  if (!peer_ || !connected_) return Close();
  enet_peer_disconnect_later(peer_, 0);
  enet_host_flush(host_);
  closing_ = true;
  connected_ = false;
}

// Asks the socket instead of remembering the request, so hosting on port 0 gives the port the
// system picked.
uint16_t EnetTransport::port() const {
  ENetAddress a{};
  if (!host_ || enet_socket_get_address(host_->socket, &a) != 0) return 0;
  return a.port;
}

uint64_t EnetTransport::bytesSent() const { return host_ ? host_->totalSentData : 0; }
uint64_t EnetTransport::bytesReceived() const { return host_ ? host_->totalReceivedData : 0; }

}  // namespace engine::net
