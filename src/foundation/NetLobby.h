#pragma once
// The way from the menus into a network match: the windows ask (host, join, cancel) and read how
// it goes; the main loop, which owns the connection, takes the request and writes the status.
#include <string>
#include <vector>

namespace Quorvel {
class LocalStore;
}

namespace Quorvel::NetLobby {

// As the command line's examples.
constexpr int kDefaultPort = 5000;
constexpr size_t kRecentAddresses = 5;

struct Request {
  enum class Kind { None, Host, Join, Cancel } kind = Kind::None;
  std::string mode;  // a host's: "coop" or "versus"
  std::string host;  // a guest's
  int port = 0;
};
void RequestHost(const std::string& mode, int port);
void RequestJoin(const std::string& host, int port);
void Cancel();
Request TakeRequest();

struct Status {
  enum class Phase { Idle, Waiting, Failed } phase = Phase::Idle;
  std::string message;                 // why it failed
  int port = 0;                        // a host's
  std::vector<std::string> addresses;  // a host's IPv4 addresses
};
Status& CurrentStatus();

// HOST:PORT typed by the player: a host name or IPv4 address (letters, digits, '.', '-'), a
// colon and a port from 1 to 65535, nothing else. False with a message for the player.
bool ParseAddress(const std::string& text, std::string& host, int& port, std::string& error);

// The port a host listens on (a setting, kDefaultPort unless changed).
int HostPort(const LocalStore& store);
// The last addresses joined, newest first; Remember puts one in front (once).
std::vector<std::string> RecentAddresses(const LocalStore& store);
void Remember(LocalStore& store, const std::string& address);

}  // namespace Quorvel::NetLobby
