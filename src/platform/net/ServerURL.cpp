/*
 * Decides whether a host is this machine and builds server addresses accordingly: plain http for
 * loopback, https for the rest. Hosts are compared as text, with no name lookup.
 */
#include "platform/net/ServerURL.h"

#include <cctype>

namespace rt {
namespace {

std::string_view withoutScheme(std::string_view host) {
    for (std::string_view scheme : {"https://", "http://"}) {
        if (host.starts_with(scheme)) host.remove_prefix(scheme.size());
    }
    while (host.ends_with('/')) host.remove_suffix(1);
    return host;
}

bool isIPv4Loopback(std::string_view name) {
    int parts = 0;
    std::size_t start = 0;
    // The <= makes a dot at the end yield an empty part, which is refused: "127.0.0.1." fails, as
    // does an empty name.
    while (start <= name.size()) {
        const std::size_t dot = std::min(name.find('.', start), name.size());
        const std::string_view part = name.substr(start, dot - start);
        // Three digits at most keep the value below 1000, so it cannot overflow.
        if (part.empty() || part.size() > 3) return false;
        int value = 0;
        for (char c : part) {
            if (!std::isdigit(static_cast<unsigned char>(c))) return false;
            value = value * 10 + (c - '0');
        }
        if (value > 255 || (parts == 0 && value != 127)) return false;
        ++parts;
        start = dot + 1;
    }
    return parts == 4;
}

}  // namespace

bool isLoopbackHost(std::string_view host) {
    host = withoutScheme(host);
    std::string_view name = host;
    // An IPv6 address needs brackets, which set its colons apart from the port's: "[::1]:8080"
    // leaves "::1" and the rest ":8080".
    if (name.starts_with('[')) {
        const std::size_t close = name.find(']');
        if (close == std::string_view::npos) return false;
        const std::string_view rest = name.substr(close + 1);
        if (!rest.empty() && !rest.starts_with(':')) return false;
        return name.substr(1, close - 1) == "::1";
    }
    name = name.substr(0, name.find(':'));
    if (name == "localhost") return true;
    return isIPv4Loopback(name);
}

std::string serverURL(std::string_view host, std::string_view pathAndQuery) {
    const std::string_view bare = withoutScheme(host);
    std::string url = isLoopbackHost(bare) ? "http://" : "https://";
    url.append(bare);
    if (!pathAndQuery.starts_with('/')) url += '/';
    url.append(pathAndQuery);
    return url;
}

}  // namespace rt
