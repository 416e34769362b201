/*
 * Plays lockstep matches between two games in one process over the loopback and checks that both
 * run the same frames on the same inputs, or end with a message that says why. Most tests take a
 * Match, join the guest to a port, run to a frame number and compare the checksums of the two
 * worlds. The tests of bad messages replace the guest with a bare Transport, so that they can send
 * bytes a real Lockstep would not. Nothing moves unless it is pumped, so the hand-written loops
 * have to serve each side they need, under a limit that stops them from hanging.
 */
#include "engine/net/Lockstep.h"

#include <chrono>
#include <random>
#include <vector>

#include <gtest/gtest.h>

#include "engine/net/Wire.h"
#include "support/LockstepPair.h"
#include "support/LogCapture.h"
#include "support/LossyRelay.h"

namespace engine::net {
namespace {

using namespace std::chrono_literals;
using testing_support::LogCapture;

using testing_support::kInputSize;
using testing_support::Match;
using testing_support::Side;
using testing_support::SetupFor;

TEST(Lockstep, TwoSidesRunTheSameFramesWithTheSameInputs) {
  Match m;
  m.Join(m.hostPort);
  m.Run(600, false);
  ASSERT_FALSE(m.host.lockstep->ended()) << m.host.lockstep->endMessage();
  ASSERT_FALSE(m.guest.lockstep->ended()) << m.guest.lockstep->endMessage();
  EXPECT_EQ(m.host.lockstep->frame(), 600);
  EXPECT_EQ(m.guest.lockstep->frame(), 600);
  // Equal sums alone would also come from two worlds that never changed, so the checks that follow
  // make sure that both seats moved.
  EXPECT_EQ(m.host.world.Sum(), m.guest.world.Sum());
  EXPECT_EQ(m.guest.lockstep->match(), "seed=7");
  // The worlds moved: the inputs of both seats reached both sides.
  EXPECT_NE(m.host.world.x[0], 0);
  EXPECT_NE(m.host.world.x[1], 0);
  // Loopback's round trip is well under a frame: the shortest delay.
  EXPECT_EQ(m.host.lockstep->delay(), 2);
}

TEST(Lockstep, ThroughALossyLateRelayTheGamesStayTheSame) {
  Match m;
  // The guest joins the relay's port and not the host's, so the traffic of both sides passes
  // through the relay.
  testing_support::LossyRelay relay(m.hostPort, {});
  m.Join(relay.port());
  m.Run(300, true, 30s);
  ASSERT_FALSE(m.host.lockstep->ended()) << m.host.lockstep->endMessage();
  ASSERT_FALSE(m.guest.lockstep->ended()) << m.guest.lockstep->endMessage();
  EXPECT_EQ(m.host.lockstep->frame(), 300);
  EXPECT_EQ(m.guest.lockstep->frame(), 300);
  EXPECT_EQ(m.host.world.Sum(), m.guest.world.Sum());
  // Without this the test could pass on a run in which no packet was lost, and would then say
  // nothing about loss.
  EXPECT_GT(relay.dropped(), 0);
  // 80 ms each way: the delay grew past the shortest, within the bounds.
  EXPECT_GT(m.host.lockstep->roundTripMs(), 120);
  for (Side* s : {&m.host, &m.guest}) {
    EXPECT_GT(s->lockstep->delay(), 2);
    EXPECT_LE(s->lockstep->delay(), 8);
  }
}

TEST(Lockstep, ADriftIsFoundAtTheSecondItShowsOnBothSides) {
  Match m;
  m.Join(m.hostPort);
  // Frame 150 is 2.5 seconds in at 60 frames a second. The checksums of seconds 1 and 2 still
  // agree, and the one taken at frame 180 is the first that can differ, hence second 3 in the
  // message.
  m.guest.driftAt = 150;  // within second 2; the check before frame 180 sees it
  m.Run(600, false);
  for (Side* s : {&m.host, &m.guest}) {
    ASSERT_TRUE(s->lockstep->ended());
    EXPECT_EQ(s->lockstep->endMessage(), "The two games drifted apart at second 3");
    EXPECT_EQ(s->lockstep->driftSecond(), 3);
    // It runs on at most the delay's frames while the other side's checksum comes.
    EXPECT_LE(s->lockstep->frame(), 180 + 8);
  }
}

TEST(Lockstep, AnotherVersionIsRefusedNamingBoth) {
  Match m("1.1");
  m.Join(m.hostPort);
  m.Run(60, false, 5s);
  for (Side* s : {&m.host, &m.guest}) {
    ASSERT_TRUE(s->lockstep->ended());
    // The versions are compared before play begins, so not a single frame may have run.
    EXPECT_EQ(s->lockstep->frame(), 0);
  }
  // Each side names the other game first and itself second, so the two texts mirror each other.
  EXPECT_EQ(m.host.lockstep->endMessage(),
            "the other game is version 1.1 with content c0ffee, this one is version 1.0 with content c0ffee");
  EXPECT_EQ(m.guest.lockstep->endMessage(),
            "the other game is version 1.0 with content c0ffee, this one is version 1.1 with content c0ffee");
}

TEST(Lockstep, TheOtherSideGoneIsToldWithinSixSeconds) {
  struct Case {
    const char* name;
    bool leaves;  // says goodbye; otherwise it vanishes as a killed process does
    const char* told;
  };
  for (const Case& c : {Case{"leaves", true, "the other player left"},
                        Case{"killed", false, "no packet from the other player for 5 s"}}) {
    SCOPED_TRACE(c.name);
    Match m;
    m.Join(m.hostPort);
    m.Run(120, false);
    ASSERT_EQ(m.host.lockstep->frame(), 120);
    if (c.leaves) m.guest.lockstep->Leave();
    // Happens in both cases. Without the Leave before it no goodbye reaches the host, which then
    // has only the silence to go by.
    m.guest.lockstep.reset();
    const auto gone = std::chrono::steady_clock::now();
    // The limit lies one second above the 5 s of silence after which the host gives up. Frames are
    // still tried meanwhile, to show that the host uses up the inputs it already has and then
    // waits.
    while (!m.host.lockstep->ended() && std::chrono::steady_clock::now() - gone < 6s) {
      m.host.lockstep->Pump(5);
      m.host.TryFrame();
    }
    ASSERT_TRUE(m.host.lockstep->ended());
    EXPECT_EQ(m.host.lockstep->endMessage(), c.told);
    // Stalled at the first frame whose input never came, never guessed.
    EXPECT_LE(m.host.lockstep->frame(), 120 + 8);
  }
}

TEST(Lockstep, ABadMessageEndsOnlyThatConnection) {
  const uint8_t input[kInputSize] = {}, other[kInputSize] = {1};
  // Carries the same version and content as the host's own, so the greeting is accepted and the
  // end of the match can only come from the message that follows.
  const Bytes hello = WireWriter(MessageKind::Hello)
                          .U16(1).U8(1).U16(kInputSize).U8(60).Text("1.0").Text("c0ffee").LongText("")
                          .bytes();
  struct Case {
    const char* name;
    std::vector<Bytes> messages;  // after a proper hello
    const char* logged;
  };
  // The sizes in the messages count the whole packet. The short input is 1 byte of kind, 4 of
  // frame number and 3 of input, so 8. The run that is too long is 1 + 4 + 4 + 1, one input of 12
  // bytes and a stray byte, so 23.
  const Case cases[] = {
      {"empty", {{}}, "an empty message"},
      {"unknown kind", {{99, 1, 2}}, "a message of unknown kind 99"},
      {"short input", {WireWriter(MessageKind::Input).U32(0).Raw(input, 3).bytes()}, "an input of 8 bytes"},
      {"input far ahead", {WireWriter(MessageKind::Input).U32(500).Raw(input, kInputSize).bytes()},
       "the input of frame 500 where frame 0 was due"},
      {"input twice", {WireWriter(MessageKind::Input).U32(0).Raw(input, kInputSize).bytes(),
                       WireWriter(MessageKind::Input).U32(0).Raw(input, kInputSize).bytes()},
       "the input of frame 0 where frame 1 was due"},
      {"copies that disagree", {WireWriter(MessageKind::Input).U32(0).Raw(input, kInputSize).bytes(),
                                WireWriter(MessageKind::InputRun).U32(0).U32(0).U8(1).Raw(other, kInputSize).bytes()},
       "two different inputs for frame 0"},
      {"checksum of a later second", {WireWriter(MessageKind::Check).U32(40).U64(1).bytes()},
       "the checksum of second 40 where second 1 was due"},
      {"run longer than it says",
       {WireWriter(MessageKind::InputRun).U32(0).U32(0).U8(1).Raw(input, kInputSize).U8(0).bytes()},
       "a run of inputs of 23 bytes"},
      {"long ping", {WireWriter(MessageKind::Ping).U32(1).U8(0).bytes()}, "a ping of the wrong size"},
      {"second hello", {hello}, "a second hello"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LogCapture log;
    Side host;
    std::string error;
    // Port 0 lets the system pick a free one, which is then read back for the guest to connect to.
    auto listening = Transport::Host("127.0.0.1", 0, error);
    ASSERT_TRUE(listening) << error;
    const uint16_t port = listening->port();
    host.lockstep = std::make_unique<Lockstep>(std::move(listening), true, SetupFor(host));
    // A hand-made guest: a proper hello, then the bad messages.
    auto raw = Transport::Connect("127.0.0.1", port, error);
    ASSERT_TRUE(raw) << error;
    bool sent = false;
    // The bound on the rounds turns a host that never ends the match into a failed check instead
    // of a test that hangs.
    for (int i = 0; i < 400 && !host.lockstep->ended(); ++i) {
      host.lockstep->Pump(1);
      if (raw->Poll(1).kind == NetEvent::Kind::Connected) {
        raw->Send(hello, true);
        // The copy's run rides the unreliable channel: sent after the reliable input has landed.
        for (const Bytes& m : c.messages) {
          // The empty message has no first byte to look at, so that is asked first; it goes out
          // reliably like the others except the run.
          raw->Send(m, m.empty() || m[0] != static_cast<uint8_t>(MessageKind::InputRun));
          // Both ends are served for a while after each message, so that it has arrived before the
          // next is sent. The cases that depend on order, such as the input sent twice, need this.
          for (int k = 0; k < 20; ++k) host.lockstep->Pump(1), raw->Poll(1);
        }
        sent = true;
      }
    }
    ASSERT_TRUE(sent);
    ASSERT_TRUE(host.lockstep->ended());
    EXPECT_NE(host.lockstep->endMessage().find(c.logged), std::string::npos) << host.lockstep->endMessage();
    // One fault gives one line in the log, and the line names the address it came from. Only the
    // host part is compared, as the guest's port differs from run to run.
    ASSERT_EQ(log.errors.size(), 1u);
    EXPECT_NE(log.errors[0].find("127.0.0.1:"), std::string::npos) << log.errors[0];
    EXPECT_NE(log.errors[0].find(c.logged), std::string::npos) << log.errors[0];
  }
}

TEST(Lockstep, RandomMessagesOfEveryKindAreTakenOrRefusedWithOneLine) {
  const Bytes hello = WireWriter(MessageKind::Hello)
                          .U16(1).U8(1).U16(kInputSize).U8(60).Text("1.0").Text("c0ffee").LongText("")
                          .bytes();
  // A fixed seed makes the rounds repeat, so the round number in the trace is enough to find a
  // failing message again.
  std::mt19937 rng(11);
  for (int round = 0; round < 40; ++round) {
    // The first byte runs from 1 to 7 and up to 39 random bytes follow, so the kind is mostly
    // plausible and the fault lies in the length or the contents.
    Bytes message{static_cast<uint8_t>(1 + rng() % 7)};
    for (unsigned n = rng() % 40; n > 0; --n) message.push_back(static_cast<uint8_t>(rng()));
    SCOPED_TRACE(round);
    LogCapture log;
    Side host;
    std::string error;
    auto listening = Transport::Host("127.0.0.1", 0, error);
    ASSERT_TRUE(listening) << error;
    const uint16_t port = listening->port();
    host.lockstep = std::make_unique<Lockstep>(std::move(listening), true, SetupFor(host));
    auto raw = Transport::Connect("127.0.0.1", port, error);
    ASSERT_TRUE(raw) << error;
    bool sent = false;
    // Once the message is sent the loop still goes on past round 60, which gives the host time to
    // read it; without that a message could count as accepted merely because it had not arrived.
    for (int i = 0; i < 200 && !(sent && i > 60) && !host.lockstep->ended(); ++i) {
      host.lockstep->Pump(1);
      if (raw->Poll(1).kind == NetEvent::Kind::Connected) {
        raw->Send(hello, true);
        raw->Send(message, true);
        sent = true;
      }
    }
    ASSERT_TRUE(sent);
    // A refusal that happens to read well ends the match without a fault; anything else is one line.
    const bool refused = host.lockstep->endMessage().starts_with("the other game refused");
    EXPECT_EQ(log.errors.size(), host.lockstep->ended() && !refused ? 1u : 0u) << log.AllErrors();
  }
}

TEST(Lockstep, AThirdGameIsTurnedAwayAndTheMatchPlaysOn) {
  LogCapture log;
  Match m;
  m.Join(m.hostPort);
  m.Run(60, false);
  std::string error;
  auto third = Transport::Connect("127.0.0.1", m.hostPort, error);
  ASSERT_TRUE(third) << error;
  NetEvent e;
  // Only the host and the newcomer are served here; the guest stands still until Run takes the
  // match up again.
  for (int i = 0; i < 2000 && e.kind != NetEvent::Kind::Closed; ++i) {
    m.host.lockstep->Pump();
    e = third->Poll(1);
  }
  EXPECT_EQ(e.kind, NetEvent::Kind::Closed);
  // The number is the frame to reach and not a count of further frames: the match stands at 60 and
  // ends at 240.
  m.Run(240, false);
  EXPECT_FALSE(m.host.lockstep->ended()) << m.host.lockstep->endMessage();
  EXPECT_EQ(m.guest.lockstep->frame(), 240);
  EXPECT_EQ(m.host.world.Sum(), m.guest.world.Sum());
  ASSERT_EQ(log.errors.size(), 1u);
  EXPECT_NE(log.errors[0].find("turned away"), std::string::npos) << log.errors[0];
}

TEST(Transport, NobodyListeningIsToldWithinSixSeconds) {
  // A free port: one just let go of.
  std::string error;
  uint16_t port = 0;
  {
    auto probe = Transport::Host("127.0.0.1", 0, error);
    ASSERT_TRUE(probe) << error;
    // The probe gives the port back at the end of this block, so that nobody is listening there
    // when the connection is tried.
    port = probe->port();
  }
  auto t = Transport::Connect("127.0.0.1", port, error);
  // Connecting succeeds at first even with nobody there; the failure arrives later from Poll as a
  // Closed event that carries the reason.
  ASSERT_TRUE(t) << error;
  NetEvent e;
  const auto start = std::chrono::steady_clock::now();
  while (e.kind != NetEvent::Kind::Closed && std::chrono::steady_clock::now() - start < 6s) e = t->Poll(10);
  ASSERT_EQ(e.kind, NetEvent::Kind::Closed);
  EXPECT_NE(e.reason.find("could not connect to 127.0.0.1:" + std::to_string(port)), std::string::npos) << e.reason;
}

}  // namespace
}  // namespace engine::net
