#pragma once

#include <string>

namespace rt {

/// Opens an address outside the game: http and https pages in the system's browser, and the apps that the share
/// popup leaves for (line:, twitter:, fb:), whose failure is ignored. Anything else is dropped with a line on standard
/// error. True when the system took it.
bool openURL(const std::string& url);

}  // namespace rt
