/*
 * Decides what happens to an address that an advert's view is about to open. leaves tells whether
 * the step goes from the loaded advert to another page, insideAny whether the target belongs to a
 * listed place, and openOutside hands web addresses to the system. The functions keep no state and
 * work on text alone; host comparisons go through split, which lowers the host's case but not the
 * path's.
 */
#include "ads/AdLinks.h"

#include <algorithm>
#include <cctype>
#include <iostream>

#include "platform/device/OpenURL.h"
#include "state/MyUtil.h"

namespace AdLinks {
namespace {

std::string lower(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

bool isWeb(const std::string& url) {
    // Eight characters are enough for the longer of the two prefixes.
    const std::string head = lower(url.substr(0, 8));
    return head.starts_with("http://") || head.starts_with("https://");
}

struct Place {
    std::string host;
    std::string path;
};

/// Splits "scheme://user@host:port/path?query" into its host and its path; a text without a scheme is read as
/// "host/path".
Place split(const std::string& address) {
    std::size_t start = address.find("://");
    start = start == std::string::npos ? 0 : start + 3;
    const std::size_t end = std::min(address.find_first_of("/?#", start), address.size());
    std::string authority = address.substr(start, end - start);
    if (const std::size_t at = authority.rfind('@'); at != std::string::npos) authority.erase(0, at + 1);
    // A bracketed IPv6 host contains colons itself, so it is cut after the bracket and not at the
    // first colon.
    if (authority.starts_with('[')) {
        authority = authority.substr(0, authority.find(']') + 1);
    } else if (const std::size_t colon = authority.find(':'); colon != std::string::npos) {
        authority.resize(colon);
    }
    std::string path = address.substr(end);
    path.resize(std::min(path.find_first_of("?#"), path.size()));
    return {lower(authority), path};
}

}  // namespace

std::string baseOf(const std::string& location) {
    const std::size_t key = location.find("&xram=");
    return key != std::string::npos && key > 0 ? location.substr(0, key) : location;
}

bool leaves(const std::string& adUrl, const std::string& loadedUrl, const std::string& current, const std::string& next,
            bool good) {
    const std::string base = baseOf(current);
    // Same base means the advert itself, so a reload with another xram value is no leave. A view
    // that has already moved on from loadedUrl gives false as well.
    return base == adUrl && current != next && base != next && good && current == loadedUrl;
}

std::string hostOf(const std::string& url) {
    return url.find("://") == std::string::npos ? "" : split(url).host;
}

bool inside(const std::string& url, const std::string& place) {
    const std::string trimmed = MyUtil::trim(place);
    if (trimmed.empty()) return false;
    const Place wanted = split(trimmed);
    const std::string host = hostOf(url);
    if (wanted.host.empty() || host.empty()) return false;
    // The dot before the ending is required: for the place b.c the host a.b.c matches and ab.c
    // does not.
    const bool sameHost = host == wanted.host || (host.size() > wanted.host.size() && host.ends_with(wanted.host) &&
                                                  host[host.size() - wanted.host.size() - 1] == '.');
    // A plain prefix test: an empty path admits the whole host, and "/ad" also admits "/ads/x".
    return sameHost && split(url).path.starts_with(wanted.path);
}

bool insideAny(const std::string& url, const std::vector<std::string>& places) {
    return std::ranges::any_of(places, [&url](const std::string& place) { return inside(url, place); });
}

bool openOutside(const std::string& url) {
    if (!isWeb(url)) {
        std::cerr << "zarmenia: an advert's link to \"" << url.substr(0, 200) << "\" is not opened\n";
        return false;
    }
    return rt::openURL(url);
}

}  // namespace AdLinks
