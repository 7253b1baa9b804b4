#pragma once

#include <istream>
#include <string>

#include "platform/drive/Driver.h"

namespace rt {

/// Plays a script of one command a line; "#" starts a comment.
///
///     tap PATH | tap X Y | wait FRAMES | shot FILE.png | expect PATH visible | expect PATH hidden
///     deactivate | activate | sleep SECONDS | settle (waits for the network's answers)
///     dismiss PATH (taps it where it shows, as an advert that a server may or may not send)
///     check (the screen check, which a shot runs too where the driver asks)
///     press PATH | press X Y | move PATH | move X Y | release PATH | release X Y | drag X Y FRAMES
///
/// Throws std::runtime_error naming `source` and the line at the first command that is wrong or fails.
void runScript(Driver& driver, std::istream& script, const std::string& source);

}  // namespace rt
