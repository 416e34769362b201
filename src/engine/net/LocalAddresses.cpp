/*
 * Walks the system's interface list and collects the IPv4 addresses as text, ordinary ones before
 * loopback. On other platforms, or when the list cannot be read, the result is empty.
 */
#include "engine/net/LocalAddresses.h"

#include <algorithm>

#if defined(__unix__) || defined(__APPLE__)
#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#endif

namespace engine::net {

std::vector<std::string> LocalIPv4Addresses() {
  std::vector<std::string> out, loopback;
#if defined(__unix__) || defined(__APPLE__)
  ifaddrs* list = nullptr;
  if (getifaddrs(&list) != 0) return out;
  for (ifaddrs* i = list; i; i = i->ifa_next) {
    // An interface without an address has a null ifa_addr, and only AF_INET entries may be read as
    // sockaddr_in below.
    if (!i->ifa_addr || i->ifa_addr->sa_family != AF_INET || !(i->ifa_flags & IFF_UP)) continue;
    char text[INET_ADDRSTRLEN] = {};
    const auto* in = reinterpret_cast<const sockaddr_in*>(i->ifa_addr);
    if (!inet_ntop(AF_INET, &in->sin_addr, text, sizeof text)) continue;
    std::vector<std::string>& to = (i->ifa_flags & IFF_LOOPBACK) ? loopback : out;
    if (std::find(to.begin(), to.end(), text) == to.end()) to.emplace_back(text);
  }
  freeifaddrs(list);
#endif
  out.insert(out.end(), loopback.begin(), loopback.end());
  return out;
}

}  // namespace engine::net
