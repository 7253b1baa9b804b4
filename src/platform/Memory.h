#pragma once

#include <cstddef>

namespace rt {

/// What the pictures in memory take, in bytes, for the reports of where memory goes.
struct PictureMemory {
    std::size_t all = 0;       ///< every picture's pixels, those below included
    std::size_t texts = 0;     ///< the pictures of steady texts
    std::size_t drawings = 0;  ///< the stored drawings of gradients
    std::size_t copies = 0;    ///< the copies of vector drawings
};
PictureMemory pictureMemory();

/// What the saves' database library holds in memory, its page caches among them, in bytes: now and at most so far.
struct DatabaseMemory {
    std::size_t now = 0;
    std::size_t most = 0;
};
DatabaseMemory databaseMemory();

/// Gives back to the system the memory that the process holds for nothing: the free pages amid the allocator's heap,
/// and the pages of the font files and of the word segmenter's dictionary that are mapped but no longer read. Costs a
/// fraction of a millisecond.
void giveBackMemory();

/// Gives back what has piled up since: the pages of the font files and of the dictionary once the process has mapped
/// some megabytes of them (a burst of new texts maps them by the megabyte), and the heap's freed pages once they come
/// to some megabytes. Otherwise it only looks, in some microseconds.
void giveBackWhatPiledUp();

}  // namespace rt
