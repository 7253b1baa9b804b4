#pragma once

#include <optional>
#include <string>
#include <vector>

/// One line of an ending's dialogue. Every field is optional: a line without a speaker keeps the last one, a line
/// without text leaves the last text on screen.
struct EndingLine {
    std::optional<std::string> speaker;
    std::optional<std::string> text;
    /// Sound ids, played from the last.
    std::vector<std::string> se;
    /// The figure ("青年", "案内人") turned to its "default" look, and the one turned "dark"; empty for none.
    std::string def;
    std::string dark;
    /// Frames per typed character.
    int speed = 1;
    /// The line goes on by itself after a while.
    bool autoNext = false;
};

/// The scripts of an ending, from 1; slot 0 is empty.
using EndingScripts = std::vector<std::vector<EndingLine>>;

/// The scripts of ending 1 or 2, from textfile/EndingScriptMaster.txt, read on first use. Throws MasterDataError
/// naming the row of a line that names no ending or no script.
const EndingScripts& endingScripts(int endingNo);
