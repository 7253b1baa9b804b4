#pragma once

#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "platform/display/BitmapData.h"
#include "platform/display/Stage.h"
#include "platform/sound/SoundMixer.h"
#include "support/HeadlessGame.h"

/// The running game, for tests of the services that it owns.
class MediaTest : public testing::Test, protected HeadlessGame {
protected:
    /// Hides the game and gives the test an empty backdrop above it.
    rt::Sprite& backdrop() {
        app().setVisible(false);
        auto& backdrop = runtime->stage().addNew<rt::Sprite>();
        backdrop.graphics.beginFill(0x6B5138);
        backdrop.graphics.drawRect(0, 0, rt::Stage::WIDTH, rt::Stage::HEIGHT);
        return backdrop;
    }

    /// A band of the screen, for an expected image.
    rt::BitmapData screenRows(int top, int height) {
        const rt::BitmapData& screen = driver->screenshot();
        const rt::Point origin = runtime->stage().displayOffset();
        rt::BitmapData band(rt::Stage::WIDTH, height);
        band.copyPixels(screen, {origin.x, origin.y + top, band.rect().width, band.rect().height}, {0, 0});
        return band;
    }
};
