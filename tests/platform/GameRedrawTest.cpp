#include <gmock/gmock.h>

#include <random>

#include "platform/display/BitmapData.h"
#include "platform/display/Stage.h"
#include "platform/render/StageRenderer.h"
#include "support/HeadlessGame.h"

namespace {

/// Counts the pixels in which drawing only the changes differs from drawing everything.
int partialDrawingErrors(HeadlessGame& game) {
    game.runtime->render();
    const rt::BitmapData part = game.runtime->display();
    game.runtime->stage().markDirty();
    game.runtime->render();
    int differing = 0;
    for (int y = 0; y < part.height(); ++y) {
        for (int x = 0; x < part.width(); ++x)
            differing += part.getPixel32(x, y) != game.runtime->display().getPixel32(x, y);
    }
    return differing;
}

// The real scenes, with their clips, tweens, texts and curtain, and a player tapping about.
TEST(GameRedrawTest, EveryFrameOfTheGameDrawnInPartsLooksAsDrawnWhole) {
    HeadlessGame game;
    game.launch();
    std::mt19937 random(3);
    int partial = 0;
    for (int frame = 0; frame < 400; ++frame) {
        if (frame > 30 && random() % 10 == 0) {
            game.driver->tap(rt::Point{static_cast<double>(random() % 640), static_cast<double>(random() % 1120)});
        }
        game.driver->step();
        ASSERT_EQ(partialDrawingErrors(game), 0) << "frame " << frame;
        game.driver->step();
        game.runtime->render();
        partial += game.runtime->renderer().lastShare() < 1;
    }
    game.takeErrors();  // what the taps may find wrong is the scenes' tests' to say
    EXPECT_GT(partial, 100);
}

}  // namespace
