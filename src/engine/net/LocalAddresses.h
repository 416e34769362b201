#pragma once
// This machine's IPv4 addresses, for a host to tell the other player.
#include <string>
#include <vector>

namespace engine::net {

// The up interfaces' IPv4 addresses ("192.168.1.20"), the loopback last; empty when none is known.
std::vector<std::string> LocalIPv4Addresses();

}  // namespace engine::net
