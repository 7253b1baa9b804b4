/*
 * Checks the two dialogue boxes, for the player and for other characters: typing, taps, portraits
 * and the queue of notices. The tests act as the box's host: in each frame the driver steps first,
 * then play_loop() and frameEnd() run. The text and the isCallNext() flag show how far a line has
 * come. Notices wait in a queue shared by all NPCTextLayer boxes, which a new launch empties.
 */
#include "media/BitmapContainer.h"
#include "media/BitmapDataMaster.h"
#include "media/MediaTest.h"
#include "media/NPCTextLayer.h"
#include "media/PLAYERTextLayer.h"
#include "support/ExpectedImage.h"

using testing::AllOf;
using testing::Contains;
using testing::Not;

namespace {

class DialogueTest : public MediaTest {
protected:
    DialogueTest() { launchToTitle(); }

    /// Runs frames as a host does.
    void frames(TextLayer& box, int count) {
        while (count-- > 0) {
            driver->step();
            box.play_loop();
            box.frameEnd();
        }
    }
    /// One frame with a tap, well away from the box itself.
    void tapFrame(TextLayer& box) {
        // The tap is handed in before the step, so the box meets it within this same frame.
        driver->tap(rt::Point{20, 20});
        frames(box, 1);
    }
    static std::string textOf(rt::MovieClip& dialog, const char* field) {
        return dialog.child<rt::TextField>(field).text();
    }
};

TEST_F(DialogueTest, ATapCompletesTheLineAndALaterOneAsksForTheNext) {
    auto& box = backdrop().addNew<PLAYERTextLayer>();
    const rt::MovieClip& marker = box.talkDialog().child("end_marker");
    EXPECT_FALSE(box.visible() || box.isActive());

    // The second pass shows that playText() starts afresh from a finished line and clears its
    // request for the next one.
    for (int line = 0; line < 2; ++line) {
        box.playText("今日はここまで");
        // One character appears per frame, so two frames show the first two of seven.
        frames(box, 2);
        EXPECT_EQ(textOf(box.talkDialog(), "in_txt"), "今日");
        EXPECT_THAT(sounding(), Contains("CL1Sound"));
        EXPECT_FALSE(marker.visible());

        tapFrame(box);
        EXPECT_EQ(textOf(box.talkDialog(), "in_txt"), "今日はここまで");
        EXPECT_THAT(sounding(), AllOf(Contains("ClickSound"), Not(Contains("CL1Sound"))));
        EXPECT_TRUE(marker.visible() && marker.isPlaying());

        // The first four taps after the line is complete are ignored and the fifth counts, so
        // hasty tapping cannot skip a line unread.
        for (int frame = 1; frame <= 4; ++frame) tapFrame(box);
        EXPECT_FALSE(box.isCallNext());
        tapFrame(box);
        EXPECT_TRUE(box.isCallNext() && box.isActive());
    }
    box._stop();
    EXPECT_FALSE(box.visible() || box.isActive() || box.isCallNext());
}

TEST_F(DialogueTest, AnEarlyTapIsNotRemembered) {
    auto& box = backdrop().addNew<NPCTextLayer>();
    box.playText(nullptr, "", "はい");
    frames(box, 3 + 2);
    tapFrame(box);
    // Ten frames without a tap: one that came too soon is dropped, not held back until the box is
    // ready for it.
    frames(box, 10);
    EXPECT_FALSE(box.isCallNext());
}

TEST_F(DialogueTest, PortraitsAreOnlyEverScaledDown) {
    auto& box = backdrop().addNew<NPCTextLayer>();
    // A picture 500 high is halved to 250, while one of 200 keeps its size and is not enlarged.
    for (const auto& [height, scale] : {std::pair{500, 0.5}, {200, 1.0}}) {
        box.playText(std::make_shared<rt::BitmapData>(100, height), "鑑定士", "…");
        EXPECT_EQ(box.charContainer().scaleX(), scale);
        // In its own coordinates the picture is centred on x and stands on y = 0.
        EXPECT_EQ(box.charContainer().boundsUnder({}), (rt::Rectangle{-50, -1.0 * height, 100, 1.0 * height}));
        // Leaves the container mirrored, so the next round shows that playText() sets the scale
        // anew and does not build on the old one.
        box.charContainer().setScaleX(-scale);
    }
}

TEST_F(DialogueTest, TheQueueOutlivesABoxButNotTheApp) {
    rt::Sprite& host = backdrop();
    NPCTextLayer::notify(nullptr, "一人目", "あ");
    NPCTextLayer::notify(nullptr, "二人目", "い");
    for (const char* speaker : {"一人目", "二人目"}) {
        auto& box = host.addNew<NPCTextLayer>();
        ASSERT_TRUE(NPCTextLayer::isExistNotify());
        box.playNotify();
        EXPECT_EQ(textOf(box.npcTextDialog(), "name_txt"), speaker);
        box._remove();
        // A host may run the loop once more after the removal; the box must bear that.
        box.play_loop();
    }
    auto& box = host.addNew<NPCTextLayer>();
    // With the queue empty nothing starts.
    box.playNotify();
    EXPECT_FALSE(box.isActive());

    NPCTextLayer::notify(nullptr, "三人目", "う");
    launch();
    EXPECT_FALSE(NPCTextLayer::isExistNotify());
}

TEST_F(DialogueTest, LooksAsExpectedWhileTyping) {
    auto& box = backdrop().addNew<NPCTextLayer>();
    box.playText(app().bitmapDataMaster->getTavrinshiImage(0), "鑑定士",
                 "いらっしゃいませ。お持ちの品を、ひとつずつ丁寧に拝見いたします。");
    frames(box, 26);
    EXPECT_TRUE(matchesExpectedImage(screenRows(540, 480), "dialogue_typing"));
}

}  // namespace
