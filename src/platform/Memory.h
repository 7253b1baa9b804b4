#pragma once

#include <filesystem>

namespace rt {

/// Gives back to the system the memory that the process holds for nothing: the free pages amid the allocator's heap,
/// and the pages of the font files and of the folders named below that are mapped but no longer read. Costs a
/// fraction of a millisecond.
void giveBackMemory();

/// Names a folder of data files that a library maps whole and reads here and there, as the dictionary of words:
/// their pages are given back with the font files'.
void giveBackPagesUnder(const std::filesystem::path& folder);

}  // namespace rt
