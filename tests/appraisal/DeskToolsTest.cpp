/*
 * Works the desk's tools through presses, moves and releases, then checks what is seen, what is
 * heard and what the desk has stored. A typical test lays an item, takes a tool up, slides it
 * frame by frame and releases it. Sound checks depend on order: sounded() empties the log it
 * returns, so it reports what began since the last call, while heardAt() leaves the log as it is.
 */
#include "DeskTest.h"
#include "appraisal/Analyzer.h"
#include "appraisal/WeightMeter.h"
#include "media/BitmapDataMaster.h"
#include "media/RenderMC.h"
#include "platform/drive/Script.h"
#include "platform/text/TextField.h"
#include "support/ExpectedImage.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// Objects of the shipped content: a yellow bottle with a signature under a dirty label, and a black one with a
// signature, a star that glows under the lamp, three ingredients and a feel word that sounds.
constexpr int DIRTY_BOTTLE = 21;
constexpr int GLOWING = 43;

// A stage point clear of the item: a tool held here neither measures, weighs nor analyses.
constexpr rt::Point AWAY{320, 900};
// About 41.7 ms. Timing checks allow this much lateness, since a delay that runs out between two
// frames is acted on in the next one.
constexpr double FRAME_MS = 1000.0 / 24;

/// Where the ink of a picture lies, as its box in the picture's own pixels.
rt::Rectangle inkBox(const rt::BitmapData& picture) {
    int left = picture.width(), top = picture.height(), right = -1, bottom = -1;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            // Ink is alpha 0x80 or more, so faint edge pixels stay outside the box.
            if (picture.getPixel32(x, y) >> 24 < 0x80) continue;
            left = std::min(left, x), right = std::max(right, x), top = std::min(top, y), bottom = std::max(bottom, y);
        }
    }
    // The far edges lie one past the last ink: a single inked pixel at (3, 5) gives a box of 1 × 1
    // from (3, 5) to (4, 6).
    return rt::Rectangle::fromEdges(left, top, right + 1, bottom + 1);
}

// Counts pixels whose whole 32-bit value is 0; one with no alpha but some colour left would not
// count.
int clearPixels(const rt::BitmapData& picture) {
    int count = 0;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) count += picture.getPixel32(x, y) == 0;
    }
    return count;
}

class DeskToolsTest : public DeskTest {
protected:
    // The name must be that of a MovieClip already on the stage.
    rt::MovieClip& art(const char* name) { return *dynamic_cast<rt::MovieClip*>(driver->find(name)); }
    Analyzer& analyzer() { return desk().analyzer; }
    /// The stage point of the middle of the item's dirt.
    rt::Point dirtMiddle() {
        return onItem(inkBox(*desk().images.yogoreContainerF->bitmapData()).center().x,
                      inkBox(*desk().images.yogoreContainerF->bitmapData()).center().y);
    }
};

TEST_F(DeskToolsTest, OnlyTheUnlockedToolsThatAreNotInHandShowTheirButtons) {
    // Each row gives the unlocked tools, the tool to take up, and what buttons() returns before
    // and during. With 1, 2 and 4 unlocked and 2 in hand, 11-1-- becomes 1--1--: the held tool's
    // button goes, and the locked ones stay hidden throughout.
    const struct {
        std::vector<int> unlocked;
        int held;
        const char* idle;
        const char* holding;
    } cases[] = {
        {{1}, 1, "1-----", "------"},
        {{1, 2, 4}, 2, "11-1--", "1--1--"},
        {{1, 2, 3, 4, 5, 6}, 6, "111111", "11111-"},
    };
    for (const auto& [unlocked, held, idle, holding] : cases) {
        SCOPED_TRACE(idle);
        // A new desk for each row, so that no tool or button state is carried over from the row
        // before.
        clearDesk();
        lay(DIRTY_BOTTLE, unlocked);
        EXPECT_EQ(buttons(), idle);
        takeUp(held, AWAY);
        EXPECT_EQ(desk().COMMAND(), held);
        EXPECT_EQ(buttons(), holding);
        driver->release(AWAY);
        EXPECT_EQ(desk().COMMAND(), ExamDesk::COMMAND_HAND) << "a release anywhere drops the tool";
        EXPECT_EQ(buttons(), idle);
    }
}

TEST_F(DeskToolsTest, TheRulerMeasuresOnlyWhileItLiesOnTheItem) {
    lay(GLOWING);
    const rt::Point onto{430, 300};
    takeUp(ExamDesk::COMMAND_RULER, AWAY);
    EXPECT_THAT(sounded(), ElementsAre("LupeSound"));
    EXPECT_TRUE(driver->isVisible("big_ruler"));
    EXPECT_EQ(analyzer().mode(), Analyzer::NONE);

    slide(onto);
    EXPECT_THAT(sounded(), ElementsAre("RulerSound"));
    EXPECT_TRUE(analyzer().scanner().visible());
    const ObjectData& data = *item_->objectData();
    // The label cuts the width to whole centimetres, as the cast does here, and does not round it.
    EXPECT_EQ(analyzer().scanner().child<rt::TextField>("scalebox.w_txt").text(),
              "幅:" + std::to_string(static_cast<int>(data.width)) + "cm");
    slide(onto + rt::Point{6, 0});
    EXPECT_THAT(sounded(), IsEmpty()) << "one sound while it stays on";

    // Leaving the item ends the measurement, so coming back counts as a fresh start with its own
    // sound.
    slide(AWAY);
    EXPECT_FALSE(analyzer().scanner().visible());
    slide(onto);
    EXPECT_THAT(sounded(), ElementsAre("RulerSound")) << "on again, the grid draws itself again";
    // Frame 2 is where a measurement starts; a later frame would mean the old grid was shown again
    // as it stood.
    EXPECT_EQ(analyzer().scanner().currentFrame(), 2);

    driver->release(onto);
    EXPECT_FALSE(driver->isVisible("big_ruler"));
    // The ruler goes back to its resting place and is not left where the finger let go.
    EXPECT_EQ(art("big_ruler").x(), 285);
    EXPECT_EQ(art("big_ruler").y(), 449);
    EXPECT_FALSE(analyzer().scanner().visible());
}

TEST_F(DeskToolsTest, TheClothWipesOnlyWhileItMovesAndRubsAudiblyAtMostOnceASecond) {
    lay(DIRTY_BOTTLE);
    const rt::Point start = dirtMiddle() + rt::Point{-30, -8};
    const rt::BitmapData& dirt = *desk().images.yogoreContainerF->bitmapData();

    takeUp(ExamDesk::COMMAND_WIPER, start);
    // Counted after the take-up, so that anything wiped in its first frame is not blamed on the
    // cloth held still.
    const int clearBefore = clearPixels(dirt);
    for (int frame = 0; frame < 30; ++frame) slide(start);
    EXPECT_EQ(clearPixels(dirt), clearBefore) << "a cloth held still wipes nothing";
    EXPECT_THAT(heardAt("ClothSound"), IsEmpty());
    sounded();

    // From the press again: the first rub sounds no earlier than half a second after it.
    lay(DIRTY_BOTTLE);
    // Pressed directly and not through takeUp(), which would run a frame before the time of the
    // press is read.
    driver->press("command4");
    const double pressed = time.nowMs();
    // Six passes of twelve frames: x runs from 0 to 55 in steps of 5 and y from 0 to 15 in steps
    // of 3. As start lies at (−30, −8) from the dirt's middle, the cloth stays within 30 px of it
    // each way, and it moves in each frame after the first.
    for (int frame = 0; frame < 72; ++frame) slide(start + rt::Point{(frame % 12) * 5.0, (frame / 12) * 3.0});
    const std::vector<double> rubs = heardAt("ClothSound");
    // The 72 frames last 3000 ms. Rubs come shortly after 500, 1500 and 2500 ms, and a fourth
    // could not come before 3500.
    ASSERT_EQ(rubs.size(), 3u);
    EXPECT_GT(rubs[0] - pressed, 500);
    EXPECT_LE(rubs[0] - pressed, 500 + FRAME_MS + 1);
    for (std::size_t i = 1; i < rubs.size(); ++i) {
        EXPECT_GT(rubs[i] - rubs[i - 1], 1000);
        EXPECT_LE(rubs[i] - rubs[i - 1], 1000 + FRAME_MS + 1);
    }
    // Fetched anew, because the second lay() set the item up again after dirt was taken.
    const rt::BitmapData& wiped = *desk().images.yogoreContainerF->bitmapData();
    // The picture from bitmapDataMaster serves as the unwiped measure, which works only as long as
    // wiping on the desk does not reach it.
    EXPECT_GT(clearPixels(wiped),
              clearPixels(*app().bitmapDataMaster->getYogoreImageOmoteBlur(item_->objectData()->imageNo)));
    EXPECT_EQ(clearPixels(*desk().images.realYogoreImages[1]) >
                  clearPixels(*app().bitmapDataMaster->getYogoreImageZoomOmote(item_->objectData()->imageNo)),
              true)
        << "the loupe sees the wiped spot too";
    // Index 1 is the front and 2 the rear. Only the front was showing, so the rear's lens copy
    // must have lost nothing.
    EXPECT_EQ(clearPixels(*desk().images.realYogoreImages[2]),
              clearPixels(*app().bitmapDataMaster->getYogoreImageZoomUra(item_->objectData()->imageNo)));
}

TEST_F(DeskToolsTest, TheScaleLiftsTheItemAndPutsItDownWithASoundAfterTheRelease) {
    lay(GLOWING);
    const rt::Point over{320, 250};
    takeUp(ExamDesk::COMMAND_WEIGHTSCALES, AWAY);
    EXPECT_THAT(sounded(), ElementsAre("LupeSound"));
    // The status is 0 while the item is down or on its way down, and 1 from the frame in which the
    // scale reaches it.
    EXPECT_EQ(desk().weight_tw_status, 0);

    slide(over);
    EXPECT_EQ(desk().weight_tw_status, 1);
    EXPECT_EQ(desk().weight_meter.reading(), "0.00");
    // With the frame above this makes 21, about 875 ms, by which time the item has risen its 25 px
    // and the meter has slid to its place.
    for (int frame = 0; frame < 20; ++frame) slide(over);
    EXPECT_NEAR(desk().images.y(), ExamDesk::ITEM_DEF_Y - 25, 1e-6);
    EXPECT_NEAR(desk().weight_meter.x(), 462, 1e-6);
    EXPECT_THAT(sounded(), ElementsAre("WeightMeterSound"));
    // The reading starts at 30 % and gains a tenth of the weight a frame, so it needs seven frames
    // to stand at the whole; eight are enough.
    for (int frame = 0; frame < 8; ++frame) slide(over);
    EXPECT_EQ(desk().weight_meter.reading(), "0.28");

    driver->release(over);
    const double releasedAt = time.nowMs();
    EXPECT_EQ(desk().weight_meter.reading(), "0.00") << "at once";
    EXPECT_EQ(desk().weight_tw_status, 0);
    // One second, which leaves ample room for the 400 ms of the put-down and for a second,
    // unwanted sound to show itself.
    driver->step(24);
    const std::vector<double> puts = heardAt("PutSound");
    ASSERT_EQ(puts.size(), 1u);
    // The sound belongs to the moment the item lands, 400 ms after the release. The lower bound
    // allows 1 ms for rounding, the upper one a further frame.
    EXPECT_GE(puts[0] - releasedAt, 400 - 1);
    EXPECT_LE(puts[0] - releasedAt, 400 + FRAME_MS + 1);
    EXPECT_NEAR(desk().images.y(), ExamDesk::ITEM_DEF_Y, 1e-6);
    EXPECT_FALSE(desk().weight_meter.visible());

    // Leaving the item halfway through a lift puts it down from wherever it got to.
    takeUp(ExamDesk::COMMAND_WEIGHTSCALES, over);
    // Six frames with the one in takeUp(), far fewer than the 21 allowed for a whole lift above.
    driver->step(5);
    const double halfway = desk().images.y();
    slide(AWAY);
    EXPECT_EQ(desk().weight_tw_status, 0);
    // One frame has passed since the finger left, so the item has barely begun to sink. A jump to
    // either end of the lift would fall outside these 3 px.
    EXPECT_NEAR(desk().images.y(), halfway, 3);
    driver->step(24);
    EXPECT_NEAR(desk().images.y(), ExamDesk::ITEM_DEF_Y, 1e-6);
}

TEST_F(DeskToolsTest, TheAnalyserGainsAFrameOnTheItemAndLosesOneOffIt) {
    lay(GLOWING);
    const rt::Point on{404, 344};  // the probe's sensor lies 84 px left of and 82 px above the finger
    takeUp(ExamDesk::COMMAND_ANALYZER, AWAY);
    rt::MovieClip& machine = art("machine");
    EXPECT_TRUE(machine.visible());
    EXPECT_EQ(machine.currentFrame(), 1);
    EXPECT_THAT(sounded(), ElementsAre("LupeSound"));

    // The machine's current frame is the progress of the analysis: from 1, ten frames on the item
    // lead to 11, and three frames off it lead back to 8.
    for (int frame = 0; frame < 10; ++frame) slide(on);
    EXPECT_EQ(machine.currentFrame(), 11);
    EXPECT_THAT(sounded(), ElementsAre("AnalyzeSound"));
    EXPECT_TRUE(machine.child("laser").visible());

    for (int frame = 0; frame < 3; ++frame) slide(AWAY);
    EXPECT_EQ(machine.currentFrame(), 8);
    // Leaving the item silences the analysis; its sound is not left to play out.
    EXPECT_TRUE(std::ranges::none_of(runtime->sound().playing(),
                                     [](const auto& channel) { return channel->sound().name == "AnalyzeSound"; }));

    // From frame 8, forty more reach the end, so the machine has at most 48 frames. Frames beyond
    // the last leave it there.
    for (int frame = 0; frame < 40; ++frame) slide(on);
    EXPECT_EQ(machine.currentFrame(), machine.totalFrames());
    EXPECT_EQ(analyzer().mode(), Analyzer::SEIBUN);
    EXPECT_EQ(machine.child("analyzer.monitor").currentFrame(), 2);
    EXPECT_THAT(sounded(), testing::Contains("RulerSound"));

    // Before the end these three frames would have cost three frames of progress.
    for (int frame = 0; frame < 3; ++frame) slide(AWAY);
    EXPECT_EQ(machine.currentFrame(), machine.totalFrames()) << "a finished analysis stands";
    EXPECT_EQ(analyzer().mode(), Analyzer::SEIBUN);

    driver->release(AWAY);
    EXPECT_FALSE(machine.visible());
    EXPECT_EQ(analyzer().mode(), Analyzer::NONE);
    takeUp(ExamDesk::COMMAND_ANALYZER, AWAY);
    EXPECT_EQ(machine.currentFrame(), 1) << "the next take-up starts afresh";
}

TEST_F(DeskToolsTest, TheLoupeLooksUpAndLeftOfTheFingerAtTheDirtOfTheSideShown) {
    lay(DIRTY_BOTTLE);
    // The tap only sets change_view_btn; the view turns in the host's next frame, hence the step.
    driver->tap("changeview_btn");
    driver->step();
    EXPECT_EQ(desk().VIEW, ExamDesk::REAR);
    EXPECT_THAT(sounded(), ElementsAre("ClickSound"));

    const rt::Point finger{400, 380};
    takeUp(ExamDesk::COMMAND_LUPE, finger);
    EXPECT_THAT(sounded(), ElementsAre("LupeSound"));
    auto& viewer = art("lupe_viewer");
    EXPECT_TRUE(viewer.visible());
    // The viewer's corner lies 150 px up and left of the finger, but the point it looks at only
    // 100 px, as checked below.
    EXPECT_EQ((rt::Point{viewer.x(), viewer.y()}), (finger - rt::Point{150, 150}));
    // With the rear showing, both pictures in the lens must be the rear's: index 2 for the dirt
    // and false for the item.
    EXPECT_EQ(viewer.child<BitmapContainer>("lupe_world.yogoreCapture").bitmapData(),
              desk().images.realYogoreImages[2]);
    EXPECT_EQ(viewer.child<BitmapContainer>("lupe_world.container").bitmapData(),
              app().bitmapDataMaster->getItemRealImage(item_->objectData()->imageNo, false));

    const rt::Point look = desk().images.globalToLocal(finger - rt::Point{100, 100});
    EXPECT_EQ(desk().search_p, look);
    // Turns a distance in the desk's view into one in the lens's larger pictures. If the scale
    // were 0.5, a look point at x = 30 would put the lens picture at x = −60, which brings the
    // matching pixel to the lens's centre.
    const double m = 1 / ShouhinMC::DESK_SCALE;
    const auto& lens = viewer.child<BitmapContainer>("lupe_world.container");
    EXPECT_NEAR(lens.x(), -look.x * m, 1e-6);
    EXPECT_NEAR(lens.y(), -look.y * m, 1e-6);
    // The desk behind the item moves by the same factor, but from a start 68 px higher.
    EXPECT_NEAR(viewer.child<rt::DisplayObject>("lupe_world.desk").y(), -look.y * m - 68, 1e-6);
    // The lens's centre lies on the look point, so the loupe shows what the desk shows there.
    EXPECT_EQ(viewer.child<rt::DisplayObject>("lupe_world").localToGlobal({0, 0}), (finger - rt::Point{100, 100}));

    // A tap on the item is lost while the loupe is held.
    driver->release(finger);
    takeUp(ExamDesk::COMMAND_LUPE, finger);
    EXPECT_EQ(desk().item_touch_flg, 0);

    // A new item comes front up.
    driver->release(finger);
    lay(GLOWING);
    // The rear was showing until now, so the front here comes from laying the item and not from a
    // default.
    EXPECT_EQ(desk().VIEW, ExamDesk::FRONT);
    EXPECT_TRUE(desk().images.isFront());
}

TEST_F(DeskToolsTest, TheBlackLightShowsTheGlowUnderItsSpotOnly) {
    lay(GLOWING);
    const rt::Point finger{400, 330};
    takeUp(ExamDesk::COMMAND_LIGHT, finger);
    EXPECT_THAT(sounded(), ElementsAre("BlackLightSound"));
    ShouhinMC& images = desk().images;
    EXPECT_TRUE(images.blackLightContainer->visible());
    ASSERT_NE(images.blackLightContainer->bitmapData(), nullptr);
    // The lamp's spot and the mask over the glow belong to different parents, so they can be
    // compared only in stage points. They must coincide, or the glow would appear beside the
    // light.
    const rt::Point spot = art("blackLight").child<rt::DisplayObject>("hikari").localToGlobal({0, 0});
    EXPECT_EQ(images.hikari_mask->localToGlobal({0, 0}), spot);
    slide(finger + rt::Point{-20, 10});
    EXPECT_EQ(images.hikari_mask->localToGlobal({0, 0}), (spot + rt::Point{-20, 10})) << "the spot follows the lamp";

    driver->release(finger);
    EXPECT_FALSE(images.blackLightContainer->visible());
    EXPECT_FALSE(driver->isVisible("blackLight"));
}

TEST_F(DeskToolsTest, AFeelWordReplaysOnlyOnceItHasPlayedOutAndItsTextIsTypedOnce) {
    lay(GLOWING);
    const ObjectData& data = *item_->objectData();
    const rt::Point item = onItem(200, 300);
    driver->tap(item);
    driver->step();
    auto& words = *dynamic_cast<rt::DisplayObjectContainer*>(driver->find("onomatopeContainer"));
    ASSERT_EQ(words.numChildren(), 1);
    auto& word = dynamic_cast<rt::MovieClip&>(words.getChildAt(0));
    EXPECT_EQ(word.name, "Onomatope_" + std::to_string(data.onomatope_no));
    EXPECT_TRUE(word.isPlaying());
    EXPECT_TRUE(driver->isVisible("textDialog"));
    EXPECT_TRUE(desk().isReactionBusy());
    // With the frame just run, about 562 ms have passed since the tap, so the sound due at 500 ms
    // has started.
    driver->advance(520);
    EXPECT_THAT(sounded(), ElementsAre("Ono5Sound")) << "half a second after the tap";

    driver->tap(item);
    driver->step();
    // A restart would sound again 500 ms after the second tap, so 600 ms of silence rule it out.
    driver->advance(600);
    EXPECT_THAT(sounded(), IsEmpty()) << "a word still playing is not restarted";

    // By now the word has played out and the text is being typed.
    driver->advance(400);
    // About 1.6 s after the first tap: 42 + 520 + 42 + 600 + 400 ms.
    EXPECT_FALSE(word.isPlaying());
    const auto typed = [&] { return art("textDialog").child<rt::TextField>("reaction_txt").text(); };
    const std::string sofar = typed();
    // With nothing typed yet, the size check below would hold even if the text began again.
    ASSERT_FALSE(sofar.empty());
    driver->tap(item);
    driver->step();
    EXPECT_TRUE(word.isPlaying()) << "it replays";
    EXPECT_GE(typed().size(), sofar.size()) << "the text goes on, not again from its start";
    driver->advance(600);
    EXPECT_THAT(sounded(), ElementsAre("Ono5Sound"));

    // Typed out, the box stands for 2 s, fades out and hides.
    driver->advance(6000);
    EXPECT_FALSE(driver->isVisible("textDialog"));
    EXPECT_FALSE(desk().isReactionBusy());
    EXPECT_EQ(typed(), data.reaction);
}

TEST_F(DeskToolsTest, ReleasesWithTheHandLeaveRipplesThatArePooled) {
    lay(DIRTY_BOTTLE);
    auto& layer = *dynamic_cast<rt::DisplayObjectContainer*>(driver->find("tapEffectContainer"));
    driver->tap(rt::Point{100, 700});
    ASSERT_EQ(layer.numChildren(), 1);
    const rt::DisplayObject* first = &layer.getChildAt(0);
    EXPECT_EQ(first->x(), 100 - 60) << "centred on the release";
    driver->tap("command2");  // over a button too, and the quick press still takes the ruler up
    EXPECT_EQ(layer.numChildren(), 2);
    // Ten frames, about 417 ms, outlast both ripples.
    driver->step(10);
    EXPECT_EQ(layer.numChildren(), 0) << "a played ripple goes back to the pool";
    // Puts the ruler down. A release with a tool in hand leaves no ripple, or the next count would
    // be two.
    driver->release(AWAY);
    driver->tap(rt::Point{500, 800});
    ASSERT_EQ(layer.numChildren(), 1);
    // Two ripples lie idle by now; the same address shows that one of them came back and no third
    // was made.
    EXPECT_EQ(&layer.getChildAt(0), first) << "the newest idle ripple is reused";
}

TEST_F(DeskToolsTest, APressAndReleaseWithinOneFrameStillTakesTheToolUpUntilTheNextRelease) {
    lay(DIRTY_BOTTLE);
    const rt::Point button = driver->touchPoint("command2");
    driver->press(button);
    driver->release(button);
    // No frame has run since the press. The button only asks for the tool, and the desk's next
    // frame takes it up.
    EXPECT_EQ(desk().COMMAND(), ExamDesk::COMMAND_HAND);
    driver->step();
    EXPECT_EQ(desk().COMMAND(), ExamDesk::COMMAND_RULER);
    driver->step(5);
    EXPECT_EQ((rt::Point{art("big_ruler").x(), art("big_ruler").y()}), button) << "it waits where it was pressed";
    // Putting a tool down needs no frame, unlike taking one up: the hand is back as soon as the
    // finger lifts.
    driver->press(AWAY);
    driver->release(AWAY);
    EXPECT_EQ(desk().COMMAND(), ExamDesk::COMMAND_HAND);
}

TEST_F(DeskToolsTest, AFeelWordWithoutArtIsReportedOnceAndTheTapGoesOn) {
    lay(GLOWING);
    // A copy, so that the shipped template keeps its own word.
    ObjectData wordless = *item_->objectData();
    wordless.onomatope_no = 35;
    OBJECT_ITEM odd(100, &wordless);
    // Goes straight to the host, because the fixture's lay() takes an object number and would use
    // the unchanged template.
    host_->lay(odd);
    const rt::Point item = onItem(200, 300);
    driver->tap(item);
    driver->step();
    const std::vector<std::string> errors = takeErrors();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_THAT(errors[0], testing::HasSubstr("Onomatope_35"));
    driver->advance(600);
    EXPECT_THAT(sounded(), ElementsAre("Ono5Sound")) << "its sound still plays";
    EXPECT_TRUE(driver->isVisible("textDialog"));
    // Lets the word's time run out, so that the next tap starts it again and would repeat the
    // report if it were not held back.
    driver->advance(3000);
    driver->tap(item);
    driver->step();
    EXPECT_THAT(takeErrors(), IsEmpty()) << "reported once";
}

TEST_F(DeskToolsTest, RemovingTheDeskCancelsItsDelayedSoundsAndFades) {
    lay(GLOWING);
    const rt::Point over{320, 250};
    takeUp(ExamDesk::COMMAND_WEIGHTSCALES, over);
    driver->step(24);
    driver->tap(onItem(200, 300));  // drops the scale: "put" is due in 0.4 s
    driver->step();                 // the tap: the feel word's sound is due in 0.5 s, the feel box in 1 s
    // Drops what was heard so far, so that the next check covers only what the removal itself
    // causes.
    sounded();
    clearDesk();
    EXPECT_THAT(sounded(), ElementsAre("PutSound")) << "the scale's put-down finishes at once";
    // Longer than the 0.4, 0.5 and 1 s delays above, so a timer that outlived the desk would sound
    // or report an error in this time.
    driver->advance(3000);
    EXPECT_THAT(sounded(), IsEmpty());
    EXPECT_THAT(takeErrors(), IsEmpty());
}

TEST_F(DeskToolsTest, ClosingTheDeskRightAfterTheScaleIsPutDownLandsTheItemAndItsShadows) {
    lay(GLOWING);
    // The three heights that the scale moves, read as one value so that a single comparison covers
    // the item and both its shadows.
    const auto rest = [this] {
        return std::tuple(driver->find("images")->y(), driver->find("shadowContainer")->y(),
                          driver->find("r_shadowContainer")->y());
    };
    const auto resting = rest();
    takeUp(ExamDesk::COMMAND_WEIGHTSCALES, {320, 250});
    driver->step(24);
    driver->tap(onItem(200, 300));
    // About 208 ms, roughly half of the 400 ms put-down, so the item is still in the air.
    driver->step(5);
    sounded();
    // Ends the put-down at its goal and does not freeze it midway, which is why the sound comes at
    // once and the heights match without another frame.
    desk().cancelDelayed();
    EXPECT_EQ(rest(), resting);
    EXPECT_THAT(sounded(), ElementsAre("PutSound"));
    EXPECT_FALSE(driver->isVisible("weight_meter"));

    // The next item of the visit lies where it belongs.
    lay(GLOWING + 1);
    // A motion left over from the last item would shift this one, or sound, within these three
    // seconds.
    driver->advance(3000);
    EXPECT_EQ(rest(), resting);
    EXPECT_THAT(sounded(), IsEmpty());
}

TEST_F(DeskToolsTest, AScriptWipesLooksThroughTheLoupeAndRunsTheAnalyser) {
    lay(GLOWING);
    std::istringstream script(R"(
        press command4          # the cloth
        drag 300 300 6
        drag 340 306 14         # more than half a second of rubbing before it sounds
        release 340 306
        expect nuno hidden
        press command1          # the loupe, looking at the signature
        move 420 440
        wait 2
        expect lupe_viewer visible
        release 420 440
        press command6          # the analyser, its sensor on the item
        drag 404 344 4
        wait 50
        expect seibun visible
        expect monitor visible
        release 404 344
        expect seibun hidden
    )");
    rt::runScript(*driver, script, "desk.txt");
    // Checks only that each sound occurred, not its order or count: several tools share LupeSound
    // when they are taken up.
    EXPECT_THAT(sounded(), testing::IsSupersetOf({"LupeSound", "ClothSound", "AnalyzeSound", "RulerSound"}));
}

/// The shop's desk: a touch zone over the item, and no moves while the hand is held.
class ShopLikeHost : public DeskTestHost {
public:
    // With false, a move without a tool leaves item_touch_flg at 0, so that a tap in the same
    // frame can still be taken.
    bool takesMovesWithHand() const override { return false; }
    void onHandTap() override { ++lessonSteps; }
    // Counts the taps that the desk passes on; the count goes up in the frame after the tap, not
    // at the tap.
    int lessonSteps = 0;
};

TEST_F(DeskToolsTest, TheHostSaysWhetherMovesCountWhileTheHandIsHeld) {
    lay(DIRTY_BOTTLE);
    driver->moveTo(rt::Point{100, 100});
    // The flag holds one touch a frame: 0 for none, 1 for a tap, 2 for a move. Whichever comes
    // first keeps its place, so here the move shuts out the tap that follows.
    EXPECT_EQ(desk().item_touch_flg, 2) << "the owned-item desk samples the move";
    driver->tap(onItem(200, 300));
    EXPECT_EQ(desk().item_touch_flg, 2) << "and a tap later in that frame is not taken";
    driver->step();

    auto& shop = runtime->stage().addNew<ShopLikeHost>();
    shop.lay(*item_);
    driver->moveTo(rt::Point{100, 100});
    EXPECT_EQ(shop.desk->item_touch_flg, 0);
    driver->tap(onItem(200, 300));
    EXPECT_EQ(shop.desk->item_touch_flg, 1);
    driver->step();
    EXPECT_EQ(shop.lessonSteps, 1);
    // The fixture takes down only host_, so this second host has to be removed here.
    shop.remove();
}

}  // namespace
