#pragma once

#include <string>
#include <vector>

/// How the advert pages' taps are judged: which moves of a page view leave for the system browser, and which stay
/// inside it.
namespace AdLinks {

/// The address of the page a view loaded, without its random key: cut before "&xram=" when that comes after the
/// first character.
std::string baseOf(const std::string& location);

/// A move away from the page of the current good load, and only that, leaves for the browser: the view still shows
/// `loadedUrl` (the address of that load), which came from `adUrl`, and the move goes somewhere else.
bool leaves(const std::string& adUrl, const std::string& loadedUrl, const std::string& current, const std::string& next,
            bool good);

/// The host of an absolute address, in lower case; "" when it has none.
std::string hostOf(const std::string& url);

/// Whether an address lies inside a place given as a host with an optional path ("ads.example/inplace"): its host
/// is that host or one below it, and its path begins with that path. An empty place holds nothing.
bool inside(const std::string& url, const std::string& place);
bool insideAny(const std::string& url, const std::vector<std::string>& places);

/// Opens an http or https address in the system browser; anything else is dropped. True when it opened.
bool openOutside(const std::string& url);

}  // namespace AdLinks
