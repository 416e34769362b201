/*
 * Holds one pending request and one shared status through which the menus and the main loop talk
 * without calling each other, and parses and stores join addresses. Taking the request empties the
 * slot, and a newer request overwrites one not yet taken. Stored addresses pass through the same
 * parser as typed ones.
 */
#include "foundation/NetLobby.h"

#include <algorithm>
#include <utility>

#include "foundation/LocalStore.h"

namespace Quorvel::NetLobby {
namespace {

Request& Pending() {
  static Request request;
  return request;
}

bool HostChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '-';
}

}  // namespace

void RequestHost(const std::string& mode, int port) { Pending() = {Request::Kind::Host, mode, "", port}; }
void RequestJoin(const std::string& host, int port) { Pending() = {Request::Kind::Join, "", host, port}; }
void Cancel() { Pending() = {Request::Kind::Cancel, "", "", 0}; }
Request TakeRequest() { return std::exchange(Pending(), Request{}); }

Status& CurrentStatus() {
  static Status status;
  return status;
}

bool ParseAddress(const std::string& text, std::string& host, int& port, std::string& error) {
  // The last colon splits the text, so "a:b:5000" gives the host "a:b", which fails the character
  // check. Refusing a colon at 0 keeps the name non-empty, as front() below needs.
  const size_t colon = text.rfind(':');
  if (colon == std::string::npos || colon == 0) {
    error = "TYPE AN ADDRESS AS HOST:PORT";
    return false;
  }
  const std::string name = text.substr(0, colon), digits = text.substr(colon + 1);
  if (name.size() > 253 || !std::all_of(name.begin(), name.end(), HostChar) || name.front() == '-' ||
      name.front() == '.') {
    error = "THE HOST IS A NAME OR AN IPV4 ADDRESS";
    return false;
  }
  long n = 0;
  for (char c : digits) {
    // The limit is tested before each multiplication, so n stays at or below 655359 however many
    // digits come. "70000" leaves the loop whole and fails the range check after it; "00080"
    // passes as 80.
    if (c < '0' || c > '9' || n > 65535) {
      n = -1;
      break;
    }
    n = n * 10 + (c - '0');
  }
  if (digits.empty() || n < 1 || n > 65535) {
    error = "THE PORT IS A NUMBER FROM 1 TO 65535";
    return false;
  }
  host = name;
  port = static_cast<int>(n);
  return true;
}

int HostPort(const LocalStore& store) {
  const int port = store.GetDataInt(StoreKeys::NET_HOST_PORT, kDefaultPort);
  return port >= 1 && port <= 65535 ? port : kDefaultPort;
}

std::vector<std::string> RecentAddresses(const LocalStore& store) {
  const std::string text = store.GetDataString(StoreKeys::NET_JOINED, "");
  std::vector<std::string> out;
  size_t at = 0;
  while (at < text.size() && out.size() < kRecentAddresses) {
    size_t end = text.find('\n', at);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(at, end - at), host, error;
    int port = 0;
    // The store is outside input too: only what a join would take is shown.
    if (ParseAddress(line, host, port, error) && std::find(out.begin(), out.end(), line) == out.end()) out.push_back(line);
    at = end + 1;
  }
  return out;
}

void Remember(LocalStore& store, const std::string& address) {
  std::vector<std::string> list = RecentAddresses(store);
  // Removing the address first moves a repeat to the front instead of listing it twice. A new one
  // can make six entries, and the resize then drops the oldest.
  list.erase(std::remove(list.begin(), list.end(), address), list.end());
  list.insert(list.begin(), address);
  if (list.size() > kRecentAddresses) list.resize(kRecentAddresses);
  std::string text;
  for (const std::string& line : list) text += (text.empty() ? "" : "\n") + line;
  store.SetData(StoreKeys::NET_JOINED, text);
}

}  // namespace Quorvel::NetLobby
