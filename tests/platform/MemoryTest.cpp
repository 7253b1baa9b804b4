#include <gmock/gmock.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/Memory.h"
#include "support/ProcessStatus.h"

namespace rt {
namespace {

/// The process's own resident pages, in kilobytes.
long ownKb() {
    return statusKb("RssAnon");
}

TEST(MemoryTest, FreedPagesAmidTheHeapAreGivenBackOnceTheyHavePiledUp) {
    if (SANITIZED) GTEST_SKIP() << "the sanitizers' allocator keeps its own pages";
    giveBackMemory();
    // Blocks too small for pages of their own, every other one freed, so that the heap can neither join them nor
    // shrink from its top by itself.
    std::vector<std::unique_ptr<char[]>> blocks;
    for (int block = 0; block < 1600; ++block) {
        blocks.emplace_back(new char[16 << 10]);
        std::fill_n(blocks.back().get(), 16 << 10, 1);
    }
    const long full = ownKb();
    const auto freeEveryOther = [&](std::size_t count) {
        for (std::size_t block = 0; block < count; block += 2) blocks[block].reset();
    };

    freeEveryOther(100);
    giveBackWhatPiledUp();
    EXPECT_GT(ownKb(), full - (512 + 128)) << "under a megabyte is left to the allocator";
    freeEveryOther(blocks.size());
    giveBackWhatPiledUp();
    EXPECT_LT(ownKb(), full - (8 << 10));
}

}  // namespace
}  // namespace rt
