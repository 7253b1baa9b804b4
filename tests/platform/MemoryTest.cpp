/*
 * Measures memory in two ways: by the process's resident pages around giveBackWhatPiledUp, and by
 * the program's own count of the bytes that pictures hold. The first test compares with a full
 * heap, the second with the counts taken at its start.
 */
#include <gmock/gmock.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/Memory.h"
#include "platform/display/BitmapData.h"
#include "platform/text/TextField.h"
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
        // Written to, since untouched pages would not count as resident.
        std::fill_n(blocks.back().get(), 16 << 10, 1);
    }
    const long full = ownKb();
    const auto freeEveryOther = [&](std::size_t count) {
        for (std::size_t block = 0; block < count; block += 2) blocks[block].reset();
    };

    // Frees 50 blocks, 800 KB; had they been given back, the drop would exceed the 640 KB allowed
    // here.
    freeEveryOther(100);
    giveBackWhatPiledUp();
    EXPECT_GT(ownKb(), full - (512 + 128)) << "under a megabyte is left to the allocator";
    // Now 800 blocks, 12800 KB, are free, of which more than 8192 KB must leave the process.
    freeEveryOther(blocks.size());
    giveBackWhatPiledUp();
    EXPECT_LT(ownKb(), full - (8 << 10));
}

TEST(MemoryTest, PicturesAreCountedWhileTheyHoldTheirPixels) {
    const auto grown = [before = pictureMemory()] {
        const PictureMemory now = pictureMemory();
        return std::pair{static_cast<long>(now.all - before.all), static_cast<long>(now.texts - before.texts)};
    };
    {
        auto picture = std::make_shared<BitmapData>(100, 50);
        EXPECT_EQ(grown().first, 100 * 50 * 4);
        auto copy = picture->clone();
        EXPECT_EQ(grown().first, 2 * 100 * 50 * 4);
        // The pixels go here although the object lives on, so the count follows the pixels and not
        // the owners.
        picture->dispose();
        EXPECT_EQ(grown().first, 100 * 50 * 4);
    }
    EXPECT_EQ(grown(), std::pair(0L, 0L));

    {
        TextField field({.size = 24}, 200, 40);
        field.setText("査定額");
        BitmapData target(200, 40);
        target.draw(field);
        EXPECT_GT(grown().second, 0) << "steady text keeps a picture";
        // The overall count includes the texts' pictures: 32000 bytes for the target plus whatever
        // the field keeps.
        EXPECT_EQ(grown().first, 200 * 40 * 4 + grown().second);
        field.releaseDrawings();
        EXPECT_EQ(grown().second, 0);
        target.draw(field);
        EXPECT_GT(grown().second, 0);
    }
    EXPECT_EQ(grown(), std::pair(0L, 0L)) << "a text's picture goes with its field";
}

}  // namespace
}  // namespace rt
