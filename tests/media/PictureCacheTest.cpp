/*
 * Checks how BitmapDataMaster makes, shares and releases pictures, and the two display objects
 * that show them. The fixture registers a picture source with a white square of known place, so
 * single alpha values tell a sharp picture from a blurred one. The cache disposes a bitmap in
 * place: a test that still holds the pointer sees its width fall to 0. Scene changes are imitated
 * by calls of disposeNotUseImages().
 */
#include <algorithm>
#include <vector>

#include "media/BitmapContainer.h"
#include "media/BitmapDataMaster.h"
#include "media/MediaTest.h"
#include "media/RenderMC.h"
#include "platform/asset/AssetLibrary.h"

namespace {

/// Object 900 is a white square in a clear margin, with dirt under either spelling and a glow on its front only.
class PictureCacheTest : public MediaTest {
protected:
    PictureCacheTest() {
        launch();
        runtime->assets().addPictureSource([](std::string_view name) -> Picture {
            // Both spellings of the dirt name occur, one for each side. There is no back picture
            // and no back glow, which later tests rely on.
            for (const char* own : {"900-F-ZOOM", "900-F-yogore-ZOOM", "900-R-ZOOM-yogore", "900-F-BL"}) {
                if (name != own) continue;
                auto picture = std::make_shared<rt::BitmapData>(40, 40);
                picture->fillRect({10, 10, 20, 20}, WHITE);
                return picture;
            }
            return nullptr;
        });
    }

    static constexpr std::uint32_t WHITE = 0xFFFFFFFF;
    BitmapDataMaster& cache() { return *app().bitmapDataMaster; }
    static unsigned alphaAt(const Picture& picture, int x, int y) { return picture->getPixel32(x, y) >> 24; }
};

TEST_F(PictureCacheTest, ReleasesAtTheThirdSceneDeletionAfterTheLastRequest) {
    const Picture dropped = cache().getItemImage(900);
    const Picture frame = cache().getCache("TAP_WAVE").at(1);
    const Picture wanted = cache().getCoinImage(7);
    const Picture signature = cache().getSignature(19);
    const Picture secret = cache().getItemThumbnail(1, true);

    cache().disposeNotUseImages();
    cache().disposeNotUseImages();
    EXPECT_GT(dropped->width(), 0);
    EXPECT_GT(frame->width(), 0);
    // Level 9 gives the same picture as 7, and asking for it counts as a new request. That is why
    // this one outlives the third deletion while the others go.
    EXPECT_EQ(cache().getCoinImage(9), wanted);

    cache().disposeNotUseImages();
    EXPECT_EQ(dropped->width(), 0);
    EXPECT_EQ(frame->width(), 0);
    EXPECT_GT(wanted->width(), 0);
    // A released picture is made again on request, with its full size.
    EXPECT_EQ(cache().getItemImage(900)->width(), 40);
    // Signatures and the secret thumbnail are not released at all, and the secret one is the same
    // bitmap for treasures 1 and 2.
    EXPECT_EQ(cache().getSignature(19), signature);
    EXPECT_EQ(cache().getItemThumbnail(2, true), secret);
}

TEST_F(PictureCacheTest, TheSoftPictureIsALightBlurOfTheSharpOne) {
    const Picture sharp = cache().getItemRealImage(900);
    const Picture soft = cache().getItemImage(900);
    EXPECT_EQ(soft->rect(), sharp->rect());
    EXPECT_EQ(alphaAt(sharp, 9, 20), 0u);
    EXPECT_EQ(soft->getPixel32(20, 20), WHITE);
    // The square begins at x = 10. The blur reaches pixel 9 but not 5, and the middle stays fully
    // white.
    EXPECT_EQ(alphaAt(soft, 5, 20), 0u);
    EXPECT_GT(alphaAt(soft, 9, 20), 0u);
    EXPECT_LT(alphaAt(soft, 9, 20), alphaAt(soft, 10, 20));
    EXPECT_LT(alphaAt(soft, 10, 20), 255u);
    // The square covers 10 to 29, so pixel 30 mirrors pixel 9. Equal alpha on both sides, and at
    // the top, means an even blur; 2 allows for rounding.
    EXPECT_NEAR(alphaAt(soft, 9, 20), alphaAt(soft, 30, 20), 2) << "the blur must not shift the picture";
    EXPECT_NEAR(alphaAt(soft, 9, 20), alphaAt(soft, 20, 9), 2);
}

TEST_F(PictureCacheTest, TheSoftPictureIsTheSameMadeFromTheSharpOneInTheCache) {
    const Picture first = cache().getItemImage(900);
    // A copy, because the third deletion empties the bitmap behind first.
    const std::vector<std::uint32_t> painted(first->pixels().begin(), first->pixels().end());
    for (int deletion = 0; deletion < 3; ++deletion) cache().disposeNotUseImages();
    // Asked for first this time, so that the soft picture is made with the sharp one already in
    // the cache. The blur must work on a copy and leave it unchanged.
    const Picture sharp = cache().getItemRealImage(900);
    const Picture soft = cache().getItemImage(900);
    EXPECT_TRUE(std::ranges::equal(soft->pixels(), painted));
    EXPECT_NE(soft, sharp);
    EXPECT_EQ(alphaAt(sharp, 9, 20), 0u) << "the sharp one stays as it was";
}

TEST_F(PictureCacheTest, DirtAndGlowAreTheCallersOwn) {
    const PictureSides sharp = cache().createYogoreImageZoomClone(900);
    const PictureSides soft = cache().createYogoreImageBlurClone(900);
    // Index 1 is the front and 2 the back; index 0 stays empty.
    for (const int side : {1, 2}) {
        EXPECT_EQ(alphaAt(sharp[side], 9, 20), 0u);
        EXPECT_GT(alphaAt(soft[side], 9, 20), 0u);
        // The caller may dispose its clones; the requests after the loop show that the cache's own
        // pictures are untouched.
        sharp[side]->dispose();
        soft[side]->dispose();
    }
    EXPECT_EQ(cache().getYogoreImageZoomUra(900)->getPixel32(20, 20), WHITE);
    EXPECT_EQ(cache().getYogoreImageOmoteBlur(900)->getPixel32(20, 20), WHITE);

    const PictureSides glow = cache().getBlackLightImage(900);
    // A missing glow is a null entry, unlike missing dirt, for which a clear picture of one pixel
    // stands in.
    EXPECT_TRUE(!glow[0] && glow[1] && !glow[2]);
    EXPECT_NE(cache().getBlackLightImage(900)[1], glow[1]);
}

TEST_F(PictureCacheTest, OnlyDirtAndGlowMayBeMissing) {
    const Picture clean = cache().createYogoreImageBlurClone(901)[2];
    EXPECT_EQ(clean->rect(), (rt::Rectangle{0, 0, 1, 1}));
    EXPECT_EQ(alphaAt(clean, 0, 0), 0u);
    // The second round shows that a failed request leaves nothing behind in the cache that would
    // answer the next one, or upset the deletion in between.
    for (int attempt = 0; attempt < 2; ++attempt) {
        // The false asks for the back, which the source does not have.
        EXPECT_THROW(cache().getItemImage(900, false), rt::AssetError);
        EXPECT_THROW(cache().getItemThumbnail(901), rt::AssetError);
        EXPECT_THROW(cache().getCache("Nothing"), rt::AssetError);
        cache().disposeNotUseImages();
    }
}

TEST_F(PictureCacheTest, AClipBecomesFramesWithinItsFirstBounds) {
    runtime->assets().defineClip("Slide", R"({ "name": "Slide", "frames": 3, "children": [
        { "shape": { "rect": [-5, -5, 10.9, 10], "fill": "#FFFFFF" },
          "keys": { "1": { "x": 0 }, "3": { "x": 8 } } } ] })");
    const PictureFrames frames = cache().getCache("Slide");
    // Frames are numbered from 1 as in a clip, so three frames make four entries with the first
    // one null.
    ASSERT_EQ(frames.size(), 4u);
    EXPECT_EQ(frames[0], nullptr);
    for (const int frame : {1, 2, 3}) {
        EXPECT_EQ(frames[frame]->rect(), (rt::Rectangle{0, 0, 10, 10}));
        // The shape moves 4 pixels per frame while the bounds stay those of frame 1, with 10.9 cut
        // to 10. Frame 2 is therefore white from x = 4 and frame 3 from x = 8, and the rest is cut
        // off.
        for (int x = 0; x < 10; ++x) EXPECT_EQ(alphaAt(frames[frame], x, 0), x >= 4 * (frame - 1) ? 255u : 0u);
    }
    EXPECT_EQ(cache().getCache("Slide"), frames);
    // A plain picture counts as a clip of one frame, again after the empty entry.
    EXPECT_EQ(cache().getCache("900-F-BL").size(), 2u);
}

TEST_F(PictureCacheTest, APlayerShowsAFrameATickAndKeepsTheLast) {
    const PictureFrames frames{nullptr, cache().getCoinImage(1), cache().getCoinImage(2), cache().getCoinImage(3)};
    auto& player = backdrop().addNew<RenderMC>();
    // Without images a start has no effect.
    player._start();
    player.play_loop();
    EXPECT_FALSE(player.isStart());

    player.setImages(frames);
    // The argument is the number of runs: 2 shows the three frames twice, over six ticks.
    // Afterwards the player has stopped but still shows the last frame.
    for (const auto& [runs, shown] : {std::pair{1, std::vector{1, 2, 3}}, {2, {1, 2, 3, 1, 2, 3}}}) {
        player._start(runs);
        for (const int frame : shown) {
            EXPECT_TRUE(player.isStart());
            EXPECT_EQ(player.myBmp().bitmapData(), frames[frame]);
            player.play_loop();
        }
        EXPECT_FALSE(player.isStart());
        EXPECT_EQ(player.myBmp().bitmapData(), frames[3]);
    }
    player._remove();
}

TEST_F(PictureCacheTest, AHolderAlignsEachPictureThatItIsGiven) {
    auto& holder = backdrop().addNew<BitmapContainer>();
    const auto position = [&] { return rt::Point{holder.myBmp()->x(), holder.myBmp()->y()}; };
    holder.autoAlignX = BitmapContainer::AlignX::Center;
    holder.autoAlignY = BitmapContainer::AlignY::Bottom;
    holder.setBitmapData(std::make_shared<rt::BitmapData>(100, 80));
    // Taking the picture away leaves the position as it was, at −100 / 2 and −80.
    holder.setBitmapData(nullptr);
    EXPECT_EQ(position(), (rt::Point{-50, -80}));

    holder.autoAlignX = BitmapContainer::AlignX::None;
    holder.autoAlignY = BitmapContainer::AlignY::Top;
    holder.setBitmapData(std::make_shared<rt::BitmapData>(10, 8));
    // None leaves x where the previous picture put it, and Top sets y to 0.
    EXPECT_EQ(position(), (rt::Point{-50, 0}));
    holder.alignCenter();
    EXPECT_EQ(position(), (rt::Point{-5, -4}));

    holder.destroy();
    // After destroy() a new picture is not taken up, and aligning without one must do no harm.
    holder.setBitmapData(std::make_shared<rt::BitmapData>(10, 8));
    holder.alignCenterXBottomY();
    EXPECT_EQ(holder.bitmapData(), nullptr);
    EXPECT_EQ(holder.numChildren(), 0);
}

}  // namespace
