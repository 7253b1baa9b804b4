/*
 * Reads the dialogue table of both endings once and hands out the scripts of one. Each row names
 * its ending and script, and its remaining cells become one line, appended in table order. Rows
 * are checked as they come, gaps between scripts only after the last row, so a caller gets either
 * complete scripts or a MasterDataError.
 */
#include "story/EndingScript.h"

#include <array>
#include <sstream>

#include "state/MasterDataError.h"
#include "state/TextTable.h"

namespace {

constexpr const char* FILE_NAME = "EndingScriptMaster.txt";
constexpr int ENDINGS = 2;
/// A script's line starts a new script only once the one before it has a line.
constexpr int MAX_SCRIPTS = 9;

/// "0" stands for an empty cell.
std::optional<std::string> cell(const MasterRow& row, int column) {
    const std::string& text = row.text(column);
    if (text.empty() || text == "0") return std::nullopt;
    return text;
}

EndingLine lineOf(const MasterRow& row) {
    EndingLine line{cell(row, 3), cell(row, 4)};
    std::istringstream sounds(cell(row, 5).value_or(""));
    // Empty ids are skipped, so "12,,15" gives two sounds and an empty cell none.
    for (std::string id; std::getline(sounds, id, ',');) {
        if (!id.empty()) line.se.push_back(id);
    }
    line.def = cell(row, 6).value_or("");
    line.dark = cell(row, 7).value_or("");
    // At least one frame per character, even where the cell holds 0.
    line.speed = std::max(row.integer(8), 1);
    line.autoNext = row.integer(9) == 1;
    return line;
}

std::array<EndingScripts, ENDINGS + 1> readScripts() {
    std::array<EndingScripts, ENDINGS + 1> endings;
    const TextTable table(FILE_NAME);
    int number = 0;
    for (const MasterRow& row : table.rows()) {
        ++number;
        const int ending = row.integer(1);
        const int script = row.integer(2);
        if (ending < 1 || ending > ENDINGS || script < 1 || script > MAX_SCRIPTS) {
            throw MasterDataError(FILE_NAME, number, "no ending 1 or 2 with a script from 1");
        }
        EndingScripts& scripts = endings[ending];
        // The list grows to the script's own index: a first row for script 3 makes slots 0 to 3.
        // Slots 1 and 2 may stay empty until their rows come; the check after the loop rejects
        // those still empty.
        if (static_cast<int>(scripts.size()) <= script) scripts.resize(script + 1);
        scripts[script].push_back(lineOf(row));
    }
    for (int ending = 1; ending <= ENDINGS; ++ending) {
        const EndingScripts& scripts = endings[ending];
        for (std::size_t script = 1; script < scripts.size(); ++script) {
            if (scripts[script].empty()) throw MasterDataError(FILE_NAME, number, "a script has no line");
        }
    }
    return endings;
}

}  // namespace

const EndingScripts& endingScripts(int endingNo) {
    // Built on the first call and shared by later ones. If reading throws, nothing is kept and the
    // next call reads again.
    static const std::array<EndingScripts, ENDINGS + 1> endings = readScripts();
    return endings.at(endingNo == 2 ? 2 : 1);
}
