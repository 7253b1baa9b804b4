#pragma once

namespace rt {

/// Gives back to the system the memory that the process holds for nothing: the free pages amid the allocator's heap,
/// and the pages of the font files and of the word segmenter's dictionary that are mapped but no longer read. Costs a
/// fraction of a millisecond.
void giveBackMemory();

/// Gives back what has piled up since: the pages of the font files and of the dictionary once the process has mapped
/// some megabytes of them (a burst of new texts maps them by the megabyte), and the heap's freed pages once they come
/// to some megabytes. Otherwise it only looks, in some microseconds.
void giveBackWhatPiledUp();

}  // namespace rt
