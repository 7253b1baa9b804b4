#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "platform/text/TextFormat.h"

/// Lines of text that break nowhere are composed of kept pieces rather than laid out by Pango whole each time (see
/// GlyphLine). What the rest of the game and its tests see of that, without the text libraries.
namespace rt::composedLines {

/// Whether lines are composed at all; without, every text goes to Pango's layout.
bool& enabled();

/// Whether the runs would be composed, rather than left to Pango's layout.
bool composes(const std::vector<TextRun>& runs);

/// What differs between the line composed of the runs and the line of Pango's own layout of them: the runs of
/// glyphs, their fonts and colours, each glyph with its advance and place, and the box of their ink. "" where nothing
/// differs; "not composed" where the runs are left to Pango.
std::string differenceFromPango(const std::vector<TextRun>& runs);

/// Lets go of the kept items, pieces and tables of figures.
void releaseKept();
/// How many things are kept, of all three kinds.
std::size_t keptCount();

}  // namespace rt::composedLines
