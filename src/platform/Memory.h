#pragma once

namespace rt {

/// Gives back to the system the memory that the process holds for nothing: the free pages amid the allocator's heap,
/// and the pages of the font files and of the word segmenter's dictionary that are mapped but no longer read. Costs a
/// fraction of a millisecond.
void giveBackMemory();

}  // namespace rt
