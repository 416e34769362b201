// The lockstep's handshake and messages, fed through a transport without a socket. The first
// byte chooses the seat (bit 0: a guest) and whether a proper hello from the other side comes
// first (bit 1), so that the messages of a running match are reached at once; the rest is a
// list of messages, each a 16-bit length and its bytes. Between messages frames are offered and
// run, so inputs and checksums land on a moving match. Whatever comes, the lockstep takes it or
// ends the match with a line; it never reads past a message.
#include <cstdint>
#include <deque>
#include <memory>
#include <string>

#include "FuzzSupport.h"
#include "engine/net/Lockstep.h"
#include "engine/net/Wire.h"

namespace {

using engine::net::Bytes;
using engine::net::NetEvent;

class FedTransport final : public engine::net::Transport {
 public:
  std::deque<NetEvent> events;
  NetEvent Poll(int) override {
    if (events.empty()) return {};
    NetEvent e = std::move(events.front());
    events.pop_front();
    if (e.kind == NetEvent::Kind::Closed) closed_ = true;
    return e;
  }
  bool Send(const Bytes&, bool) override { return !closed_; }
  void Close() override { closed_ = true; }
  void CloseAfterSending() override { closed_ = true; }
  bool connected() const override { return !closed_; }
  bool closed() const override { return closed_; }
  uint16_t port() const override { return 1; }
  const std::string& peerName() const override { return name_; }
  uint64_t bytesSent() const override { return 0; }
  uint64_t bytesReceived() const override { return 0; }

 private:
  bool closed_ = false;
  std::string name_ = "fuzz:1";
};

constexpr size_t kInputSize = 16;

NetEvent Message(Bytes bytes) {
  NetEvent e;
  e.kind = NetEvent::Kind::Message;
  e.data = std::move(bytes);
  return e;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::QuietLog();
  if (size == 0) return 0;
  const bool guest = data[0] & 1, helloFirst = data[0] & 2;
  auto transport = std::make_unique<FedTransport>();
  FedTransport& fed = *transport;
  fed.events.push_back({NetEvent::Kind::Connected, {}, {}});
  if (helloFirst)
    fed.events.push_back(Message(engine::net::WireWriter(engine::net::MessageKind::Hello)
                                     .U16(1)
                                     .U8(guest ? 0 : 1)
                                     .U16(kInputSize)
                                     .U8(60)
                                     .Text("1.0")
                                     .Text("c0ffee")
                                     .LongText(guest ? "{\"seed\":1}" : "")
                                     .bytes()));
  for (size_t at = 1; at + 2 <= size;) {
    const size_t length = data[at] | static_cast<size_t>(data[at + 1]) << 8;
    at += 2;
    const size_t take = length < size - at ? length : size - at;
    fed.events.push_back(Message(Bytes(data + at, data + at + take)));
    at += take;
  }
  fed.events.push_back({NetEvent::Kind::Closed, {}, "the other player left"});
  engine::net::LockstepSetup setup;
  setup.version = "1.0";
  setup.content = "c0ffee";
  setup.inputSize = kInputSize;
  setup.checksum = [] { return uint64_t{7}; };
  if (!guest) setup.match = "{\"seed\":1}";
  engine::net::Lockstep lockstep(std::move(transport), !guest, std::move(setup));
  const uint8_t input[kInputSize] = {};
  for (int round = 0; round < 4096 && !lockstep.ended(); ++round) {
    lockstep.Pump(0);
    if (lockstep.Ready(input)) {
      if (!lockstep.Input(0) || !lockstep.Input(1)) __builtin_trap();  // a frame without its inputs
      lockstep.Advance();
    }
    if (fed.events.empty()) break;
  }
  return 0;
}
