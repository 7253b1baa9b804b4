#pragma once

namespace rt {

/// Gives back to the system the memory that the process holds for nothing: the free pages amid the allocator's heap,
/// and the pages of the font files and of the word segmenter's dictionary that are mapped but no longer read. Costs a
/// fraction of a millisecond.
void giveBackMemory();

/// Gives back the pages of the font files and of the dictionary once the process has mapped some megabytes of such
/// pages since they were last given back: a burst of new texts maps them by the megabyte within seconds. Otherwise
/// it only looks, in some microseconds.
void giveBackGrownFilePages();

}  // namespace rt
