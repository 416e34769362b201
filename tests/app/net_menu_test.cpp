// Two players over the network from the menus: HOST GAME and JOIN GAME played by scenario scripts
// on two processes over loopback, and what the windows check of a typed address.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <future>
#include <sstream>
#include <string>
#include <thread>

#include "engine/net/Transport.h"
#include "foundation/LocalStore.h"
#include "foundation/NetLobby.h"
#include "support/ScenarioRun.h"

namespace {

using namespace std::chrono_literals;
using testing_support::TempDir;

uint16_t FreePort() {
  std::string error;
  auto probe = engine::net::Transport::Host("127.0.0.1", 0, error);
  return probe ? probe->port() : 0;
}

// The shipped scenario with its ports filled in, written into the run's folder.
std::string ScriptWithPorts(const TempDir& dir, const char* name, uint16_t port, uint16_t deadPort) {
  std::ifstream in(testing_support::ShippedScenario(name));
  std::stringstream text;
  text << in.rdbuf();
  std::string s = text.str();
  for (const auto& [mark, value] : {std::pair{std::string("{PORT}"), port}, std::pair{std::string("{DEADPORT}"), deadPort}})
    for (size_t at; (at = s.find(mark)) != std::string::npos;) s.replace(at, mark.size(), std::to_string(value));
  const std::string file = (dir / "script.txt").string();
  std::ofstream(file) << s;
  return file;
}

std::string ResultLine(const std::string& output) {
  const size_t at = output.find("result: ");
  return at == std::string::npos ? "" : output.substr(at, output.find('\n', at) - at);
}

TEST(NetMenus, AGameHostedFromTheMenuAndOneJoinedFromTheMenuPlayTheSameMatch) {
  TempDir hostDir, guestDir;
  const uint16_t port = FreePort();
  uint16_t deadPort = FreePort();
  while (deadPort == port) deadPort = FreePort();
  ASSERT_NE(port, 0);
  ASSERT_NE(deadPort, 0);
  testing_support::SeedStore(hostDir, {{"tutorial_finished", 1}, {"net_host_port", port}});
  testing_support::SeedStore(guestDir, {{"tutorial_finished", 1}});
  const std::string hostScript = ScriptWithPorts(hostDir, "host_game_from_the_menu.txt", port, deadPort);
  const std::string guestScript = ScriptWithPorts(guestDir, "join_game_from_the_menu.txt", port, deadPort);
  auto host = std::async(std::launch::async, [&] {
    return testing_support::PlayScript(hostDir, hostScript, "--autopilot");
  });
  // The guest's first join goes where nobody listens; its real one comes once the host waits.
  const testing_support::ScenarioRun guest = testing_support::PlayScript(guestDir, guestScript);
  const testing_support::ScenarioRun hosted = host.get();
  ASSERT_EQ(hosted.code, 0) << hosted.out;
  ASSERT_EQ(guest.code, 0) << guest.out;
  const std::string line = ResultLine(hosted.out);
  EXPECT_NE(line.find(" mode=coop"), std::string::npos) << hosted.out;
  EXPECT_EQ(ResultLine(guest.out), line);
  // The guest's own save remembers the address it joined; nothing outside its folder was written.
  EXPECT_EQ(engine::SqliteKeyValueStore::Open(guestDir / "store.db")->GetString("net_joined", ""),
            "127.0.0.1:" + std::to_string(port));
  EXPECT_FALSE(std::filesystem::exists("x"));
}

TEST(NetMenus, ATypedAddressIsAHostAndAPortAndNothingElse) {
  struct Case {
    const char* text;
    const char* host;  // nullptr: refused
    int port;
  };
  const Case cases[] = {
      {"127.0.0.1:5000", "127.0.0.1", 5000},
      {"game-host.example.net:1", "game-host.example.net", 1},
      {"h:65535", "h", 65535},
      {"h:65536", nullptr, 0},
      {"h:0", nullptr, 0},
      {"h:", nullptr, 0},
      {":5000", nullptr, 0},
      {"127.0.0.1", nullptr, 0},
      {"h:50x", nullptr, 0},
      {"h:+50", nullptr, 0},
      {"h: 50", nullptr, 0},
      {"h:99999999999999999999", nullptr, 0},
      {"a b:5000", nullptr, 0},
      {"h;rm -rf x:5000", nullptr, 0},
      {"$(id):5000", nullptr, 0},
      {"-oProxy:5000", nullptr, 0},
      {"[::1]:5000", nullptr, 0},
  };
  for (const Case& c : cases) {
    std::string host = "unchanged", error;
    int port = -1;
    const bool ok = Quorvel::NetLobby::ParseAddress(c.text, host, port, error);
    EXPECT_EQ(ok, c.host != nullptr) << c.text << ": " << error;
    if (c.host) {
      EXPECT_EQ(host, c.host);
      EXPECT_EQ(port, c.port);
    } else {
      EXPECT_FALSE(error.empty()) << c.text;
      EXPECT_EQ(host, "unchanged") << c.text;
    }
  }
}

TEST(NetMenus, TheLastFiveAddressesJoinedAreKeptNewestFirstOnce) {
  auto kv = std::make_unique<engine::MemoryKeyValueStore>();
  Quorvel::LocalStore store(*kv);
  for (const char* a : {"a:1", "b:2", "c:3", "d:4", "e:5", "f:6", "c:3"}) Quorvel::NetLobby::Remember(store, a);
  EXPECT_EQ(Quorvel::NetLobby::RecentAddresses(store), (std::vector<std::string>{"c:3", "f:6", "e:5", "d:4", "b:2"}));
  // A save edited by hand: what is not an address is never offered.
  store.SetData(Quorvel::StoreKeys::NET_JOINED, std::string("ok:7\n;reboot\n\nh:0\nok:7"));
  EXPECT_EQ(Quorvel::NetLobby::RecentAddresses(store), (std::vector<std::string>{"ok:7"}));
  // The port setting, and a hand-edited one out of range.
  EXPECT_EQ(Quorvel::NetLobby::HostPort(store), Quorvel::NetLobby::kDefaultPort);
  store.SetData(Quorvel::StoreKeys::NET_HOST_PORT, 70000);
  EXPECT_EQ(Quorvel::NetLobby::HostPort(store), Quorvel::NetLobby::kDefaultPort);
}

}  // namespace
