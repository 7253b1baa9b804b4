/*
 * Plays timelines defined in JSON on a headless stage and checks, frame by frame, what they do to
 * the clip, its children and the sound. A test defines a clip, takes references to the children it
 * watches and then steps the driver. Errors that come up while stepping or drawing are collected
 * and fetched with takeErrors, whereas a wrong call made by the test itself throws AssetError at
 * once.
 */
#include <gmock/gmock.h>

#include "platform/asset/AssetLibrary.h"
#include "platform/display/Bitmap.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Stage.h"
#include "support/Boxes.h"
#include "support/Headless.h"

namespace rt {
namespace {

using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::ThrowsMessage;

struct MovieClipTest : testing::Test, Headless {
    MovieClip& show(const char* json) {
        runtime->assets().defineClip("Clip", json);
        return runtime->stage().addNew<MovieClip>("Clip");
    }
    // Looks before it steps, so the first value belongs to the current frame, and the driver ends
    // as many steps on as there were looks: two looks from frame 1 see frames 1 and 2 and leave a
    // running clip at 3.
    template <class Look>
    auto overFrames(int frames, Look look) {
        std::vector<decltype(look())> seen;
        for (int frame = 0; frame < frames; ++frame, driver->step()) seen.push_back(look());
        return seen;
    }
};

TEST_F(MovieClipTest, PlaysToAStopAndLoopsWhenPlayedOn) {
    MovieClip& clip = show(R"({"frames": 4, "stops": [3], "labels": {"open": 2}})");
    // Frame 3 is seen twice because the clip stops there. The label of frame 2 still holds, as
    // frame 3 has none of its own.
    EXPECT_THAT(overFrames(4, [&] { return clip.currentFrame(); }), ElementsAre(1, 2, 3, 3));
    EXPECT_FALSE(clip.isPlaying());
    EXPECT_EQ(clip.currentLabel(), "open");

    clip.play();
    EXPECT_THAT(overFrames(3, [&] { return clip.currentFrame(); }), ElementsAre(3, 4, 1));

    // A number past the end lands on the last frame, 4, and nextFrame() does not wrap round from
    // there, whereas an unknown label throws.
    clip.gotoAndStop(99);
    clip.nextFrame();
    EXPECT_EQ(clip.currentFrame(), 4);
    EXPECT_THAT([&] { clip.gotoAndPlay("shut"); }, ThrowsMessage<AssetError>(HasSubstr("\"shut\"")));
}

TEST_F(MovieClipTest, AFrameScriptRunsAfterTheFrameListenersAndMayJumpToALabel) {
    MovieClip& clip = show(R"({"frames": 9, "labels": {"close": 7}})");
    std::vector<std::string> log;
    clip.addEventListener(Event::ENTER_FRAME, [&] { log.push_back("tick " + std::to_string(clip.currentFrame())); });
    clip.addFrameScript(1, [&] { log.push_back("script 1"); });
    clip.addFrameScript(2, [&] {
        // The target's script waits until this one is done: "script 2" is logged first, then frame
        // 7's script runs within the same step, with no tick in between.
        clip.gotoAndPlay("close");
        log.push_back("script 2");
    });
    clip.addFrameScript(7, [&] { log.push_back("script 7"); });

    driver->step(2);
    EXPECT_THAT(log, ElementsAre("script 1", "tick 2", "script 2", "script 7", "tick 8"));
}

TEST_F(MovieClipTest, FrameScriptsThatNeverEndAreAnError) {
    MovieClip& clip = show(R"({"frames": 3})");
    clip.addFrameScript(2, [&] { clip.gotoAndStop(3); });
    clip.addFrameScript(3, [&] { clip.gotoAndStop(2); });
    // Frames 2 and 3 send the clip to each other, so a step that followed every jump would not
    // return; an error is reported instead.
    driver->step(2);
    EXPECT_THAT(takeErrors(), ElementsAre(HasSubstr("never end")));
}

TEST_F(MovieClipTest, AFrameShowsHidesPlaysAndStopsItsChildrenAndCuesTheSoundInOrder) {
    std::vector<std::string> cues;
    // A cue is logged as the number of its kind followed by its name; "4" and "5", the fade-out
    // and the stop of the music, carry no name.
    runtime->assets().setClipSoundPlayer([&](std::string_view name, AssetLibrary::ClipSound cue) {
        cues.push_back(std::to_string(static_cast<int>(cue)) + std::string(name));
    });
    MovieClip& clip = show(R"({"frames": 5, "labels": {"again": 2}, "children": [
        {"name": "mark", "clip": {"frames": 6, "labels": {"turn": 4}}},
        {"name": "box", "clip": {"children": [{"name": "lid", "clip": {}}]}}],
      "actions": {
        "1": [{"hide": "box.lid"}, {"stop": "mark", "at": 1}],
        "2": [{"show": "box.lid"}, {"play": "mark", "from": "turn"}, {"sound": "A"}, {"stopSound": "B"}],
        "3": [{"music": "M"}, {"fadeInMusic": "N"}, {"fadeOutMusic": true}, {"stopMusic": true}, {"stop": "mark"},
              {"hide": "box.lid"}],
        "4": [{"goto": "again"}, {"sound": "never"}]}})");
    MovieClip& mark = clip.child("mark");
    const auto lid = [&] { return clip.child<DisplayObject>("box.lid").visible(); };
    // Frame 2 starts mark at its label, 4, and the next step moves it to 5 before the action of
    // frame 3 stops it.
    driver->step();
    EXPECT_EQ(clip.currentFrame(), 2);
    EXPECT_TRUE(lid());
    EXPECT_EQ(mark.currentFrame(), 4) << "played from its label";
    driver->step();
    EXPECT_FALSE(lid());
    EXPECT_FALSE(mark.isPlaying());
    EXPECT_EQ(mark.currentFrame(), 5);
    // Within this one step the clip reaches 4, jumps to 2 and carries out the actions of frame 2
    // again; hence the second "0A" and "1B", and nothing from behind the goto.
    driver->step();
    EXPECT_EQ(clip.currentFrame(), 2) << "a jump of its own ends the frame's actions";
    EXPECT_THAT(cues, ElementsAre("0A", "1B", "2M", "3N", "4", "5", "0A", "1B"));
}

TEST_F(MovieClipTest, AFrameActionOnAMissingChildNamesIt) {
    show(R"({"frames": 2, "actions": {"2": [{"show": "ghost"}]}})");
    driver->step();
    EXPECT_THAT(takeErrors(), ElementsAre(HasSubstr("\"ghost\"")));
}

TEST_F(MovieClipTest, AChildExistsOnItsFramesOnlyAndKeepsItsDepth) {
    // The range includes both ends, 3 and 5. The guest returns between floor and roof, while the
    // box added by code stays on top; the seventh look is at frame 1 again.
    MovieClip& clip = show(R"({"frames": 6, "children": [
        {"name": "floor", "clip": {}}, {"name": "guest", "clip": {}, "frames": [3, 5]}, {"name": "roof", "clip": {}}]})");
    addBox(clip, "code", {});
    const char* without = "floor roof code";
    const char* with = "floor guest roof code";
    EXPECT_THAT(overFrames(7, [&] { return childNames(clip); }),
                ElementsAre(without, without, with, with, with, without, without));
    // The clip stands at frame 2 now: the guest is off the display list and has no parent, yet
    // child() still finds it.
    EXPECT_EQ(clip.getChildByName("guest"), nullptr);
    EXPECT_EQ(clip.child("guest").parent(), nullptr);
}

TEST_F(MovieClipTest, ANestedClipRunsOnlyWhilePresentAndStartsAfresh) {
    MovieClip& clip =
        show(R"({"frames": 4, "children": [{"name": "guest", "clip": {"frames": 9}, "frames": [3, 4]}]})");
    MovieClip& guest = clip.child("guest");
    std::vector<int> greeted;
    guest.addFrameScript(1, [&] { greeted.push_back(clip.currentFrame()); });
    // The guest waits at 1 while absent, shows 1 and 2 on the clip's frames 3 and 4, then starts
    // over. Its script runs on arrival, both times on frame 3.
    EXPECT_THAT(overFrames(8, [&] { return guest.currentFrame(); }), ElementsAre(1, 1, 1, 2, 1, 1, 1, 2));
    EXPECT_THAT(greeted, ElementsAre(3, 3));
}

TEST_F(MovieClipTest, EachKeyedPropertyRunsBetweenItsOwnKeys) {
    MovieClip& clip = show(R"({"frames": 6, "children": [{"name": "dot", "clip": {}, "y": 7,
        "keys": {"2": {"x": 10}, "3": {"alpha": 0.5}, "4": {"x": 30, "visible": false}, "5": {"x": 0}}}]})");
    DisplayObject& dot = clip.child("dot");
    dot.setY(99);
    // Frame 3 lies halfway between the x keys on 2 and 4, hence 20; the key on 3 has no x and does
    // not count. Before the first key and after the last, the nearest value holds.
    EXPECT_THAT(overFrames(6, [&] { return dot.x(); }), ElementsAre(10, 10, 20, 30, 0, 0));
    EXPECT_THAT(overFrames(5, [&] { return dot.visible(); }), ElementsAre(true, true, true, false, false));
    EXPECT_EQ(dot.y(), 99) << "a property without keys belongs to the code";
}

TEST_F(MovieClipTest, APropertySetByCodeIsNoLongerMovedByKeysUntilTheChildComesBackAfresh) {
    // Every property is keyed from 0 on frame 1 to 40 on frame 5; the child is gone on frame 6.
    MovieClip& clip = show(R"({"frames": 6, "children": [{"name": "dot", "clip": {}, "frames": [1, 5], "keys": {
        "1": {"x": 0, "y": 0, "scaleX": 0, "scaleY": 0, "rotation": 0, "alpha": 0},
        "5": {"x": 40, "y": 40, "scaleX": 40, "scaleY": 40, "rotation": 40, "alpha": 40}}}]})");
    DisplayObject& dot = clip.child("dot");
    const struct {
        const char* name;
        void (DisplayObject::*set)(double);
        double (DisplayObject::*get)() const;
        // A property that the code leaves alone, to show that the keys go on moving it: 10, 20, 30
        // and 40 on frames 2 to 5.
        double (DisplayObject::*stillKeyed)() const;
    } cases[] = {
        {"x", &DisplayObject::setX, &DisplayObject::x, &DisplayObject::y},
        {"y", &DisplayObject::setY, &DisplayObject::y, &DisplayObject::x},
        {"scaleX", &DisplayObject::setScaleX, &DisplayObject::scaleX, &DisplayObject::scaleY},
        {"scaleY", &DisplayObject::setScaleY, &DisplayObject::scaleY, &DisplayObject::rotation},
        {"rotation", &DisplayObject::setRotation, &DisplayObject::rotation, &DisplayObject::alpha},
        {"alpha", &DisplayObject::setAlpha, &DisplayObject::alpha, &DisplayObject::x},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.name);
        clip.gotoAndPlay(2);
        (dot.*each.set)(-7);
        EXPECT_THAT(
            overFrames(4, [&] { return std::pair((dot.*each.get)(), (dot.*each.stillKeyed)()); }),
            ElementsAre(std::pair(-7.0, 10.0), std::pair(-7.0, 20.0), std::pair(-7.0, 30.0), std::pair(-7.0, 40.0)));
        driver->step();  // from frame 6, where it is gone, back to frame 1
        EXPECT_EQ((dot.*each.get)(), 0) << "a child that comes back is the timeline's again";
    }
}

TEST_F(MovieClipTest, VisibilitySetByCodeOutlastsTheKeys) {
    MovieClip& clip = show(R"({"frames": 3, "children": [{"name": "dot", "clip": {},
        "keys": {"1": {"visible": false}, "3": {"visible": true}}}]})");
    DisplayObject& dot = clip.child("dot");
    EXPECT_FALSE(dot.visible());
    // Changes nothing to see, as the dot is hidden already, but makes the value the code's, so
    // that the key on 3 no longer shows it.
    dot.setVisible(false);
    EXPECT_THAT(overFrames(4, [&] { return dot.visible(); }), ElementsAre(false, false, false, false));
}

TEST_F(MovieClipTest, AScriptForAFrameOutsideTheClipNamesTheClipAndTheFrame) {
    MovieClip& clip = show(R"({"frames": 3})");
    for (const int frame : {0, -1, 4}) {
        EXPECT_THAT(
            [&] { clip.addFrameScript(frame, [] {}); },
            ThrowsMessage<AssetError>(AllOf(HasSubstr("\"Clip\""), HasSubstr("frame " + std::to_string(frame)))));
    }
    clip.addFrameScript(3, [] {});
}

TEST_F(MovieClipTest, ARegisteredClassMakesTheChildrenOfItsName) {
    struct Gauge : Sprite {};
    runtime->assets().registerClass<Gauge>("Gauge");
    MovieClip& clip = show(
        R"({"children": [{"name": "panel", "clip": {"children": [{"name": "gauge", "clip": "Gauge", "x": 4}]}}]})");
    // Names joined by dots lead down through the children. A child of another class and a missing
    // one both throw, and the error gives the path that was asked for.
    EXPECT_EQ(clip.child<Gauge>("panel.gauge").x(), 4);
    EXPECT_THAT([&] { clip.child<Gauge>("panel"); }, ThrowsMessage<AssetError>(HasSubstr("\"panel\"")));
    EXPECT_THAT([&] { clip.child("panel.dial"); }, ThrowsMessage<AssetError>(HasSubstr("\"panel.dial\"")));
}

TEST_F(MovieClipTest, APictureThatTheFirstFrameLeavesOutIsPaintedWhenItFirstShowsOrIsLookedAt) {
    std::vector<std::string> painted;
    runtime->assets().addPictureSource([&](std::string_view name) -> std::shared_ptr<BitmapData> {
        if (name == "Torn") return nullptr;
        painted.emplace_back(name);
        return std::make_shared<BitmapData>(name == "Wide" ? 30 : 10, 10, true, 0xFF336699);
    });
    MovieClip& clip = show(R"({"frames": 4, "children": [
        {"picture": "Shown"},
        {"name": "wide", "picture": "Wide", "frames": [2, 2], "x": 50},
        {"name": "face", "picture": "Face", "frames": [3, 3], "glow": {"color": "#FFFFFF", "blur": 4}},
        {"name": "torn", "picture": "Torn", "frames": [4, 4]}]})");
    clip.stop();
    EXPECT_THAT(painted, ElementsAre("Shown"));

    clip.gotoAndStop(2);
    EXPECT_EQ(driver->screenshot().getPixel32(55, 5), 0xFF336699);
    EXPECT_THAT(painted, ElementsAre("Shown", "Wide"));
    EXPECT_EQ(clip.child<Bitmap>("face").width(), 10) << "looked at, it is painted";
    EXPECT_THAT(painted, ElementsAre("Shown", "Wide", "Face"));
    EXPECT_EQ(clip.child<Bitmap>("face").filters().size(), 1U);

    clip.gotoAndStop(4);
    driver->screenshot();
    // Torn gets no pixels from the source above, and the error points to its place in the JSON,
    // counted from 0.
    EXPECT_THAT(takeErrors(), ElementsAre(AllOf(HasSubstr("children[3].picture"), HasSubstr("\"Torn\""))));
    EXPECT_EQ(clip.child<Bitmap>("torn").bitmapData(), nullptr);
}

}  // namespace
}  // namespace rt
