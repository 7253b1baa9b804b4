#pragma once

#include <string>
#include <string_view>

namespace rt {

/// Whether a host setting ("127.0.0.1:8080", "localhost", "[::1]:80") names this machine.
bool isLoopbackHost(std::string_view host);

/// The address of a path on one of the game's servers. It is https, except to a loopback host, which the tests and
/// the local server speak plain http with; the host setting alone decides, with any scheme written into it dropped.
std::string serverURL(std::string_view host, std::string_view pathAndQuery);

}  // namespace rt
