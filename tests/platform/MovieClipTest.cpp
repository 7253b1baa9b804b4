#include <gmock/gmock.h>

#include "platform/asset/AssetLibrary.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Stage.h"
#include "support/Boxes.h"
#include "support/Headless.h"

namespace rt {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::ThrowsMessage;

struct MovieClipTest : testing::Test, Headless {
    MovieClip& show(const char* json) {
        runtime->assets().defineClip("Clip", json);
        return runtime->stage().addNew<MovieClip>("Clip");
    }
    template <class Look>
    auto overFrames(int frames, Look look) {
        std::vector<decltype(look())> seen;
        for (int frame = 0; frame < frames; ++frame, driver->step()) seen.push_back(look());
        return seen;
    }
};

TEST_F(MovieClipTest, PlaysToAStopAndLoopsWhenPlayedOn) {
    MovieClip& clip = show(R"({"frames": 4, "stops": [3], "labels": {"open": 2}})");
    EXPECT_THAT(overFrames(4, [&] { return clip.currentFrame(); }), ElementsAre(1, 2, 3, 3));
    EXPECT_FALSE(clip.isPlaying());
    EXPECT_EQ(clip.currentLabel(), "open");

    clip.play();
    EXPECT_THAT(overFrames(3, [&] { return clip.currentFrame(); }), ElementsAre(3, 4, 1));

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
    driver->step(2);
    EXPECT_THAT(takeErrors(), ElementsAre(HasSubstr("never end")));
}

TEST_F(MovieClipTest, AChildExistsOnItsFramesOnlyAndKeepsItsDepth) {
    MovieClip& clip = show(R"({"frames": 6, "children": [
        {"name": "floor", "clip": {}}, {"name": "guest", "clip": {}, "frames": [3, 5]}, {"name": "roof", "clip": {}}]})");
    addBox(clip, "code", {});
    const char* without = "floor roof code";
    const char* with = "floor guest roof code";
    EXPECT_THAT(overFrames(7, [&] { return childNames(clip); }),
                ElementsAre(without, without, with, with, with, without, without));
    EXPECT_EQ(clip.getChildByName("guest"), nullptr);
    EXPECT_EQ(clip.child("guest").parent(), nullptr);
}

TEST_F(MovieClipTest, ANestedClipRunsOnlyWhilePresentAndStartsAfresh) {
    MovieClip& clip =
        show(R"({"frames": 4, "children": [{"name": "guest", "clip": {"frames": 9}, "frames": [3, 4]}]})");
    MovieClip& guest = clip.child("guest");
    std::vector<int> greeted;
    guest.addFrameScript(1, [&] { greeted.push_back(clip.currentFrame()); });
    EXPECT_THAT(overFrames(8, [&] { return guest.currentFrame(); }), ElementsAre(1, 1, 1, 2, 1, 1, 1, 2));
    EXPECT_THAT(greeted, ElementsAre(3, 3));
}

TEST_F(MovieClipTest, EachKeyedPropertyRunsBetweenItsOwnKeys) {
    MovieClip& clip = show(R"({"frames": 6, "children": [{"name": "dot", "clip": {}, "y": 7,
        "keys": {"2": {"x": 10}, "3": {"alpha": 0.5}, "4": {"x": 30, "visible": false}, "5": {"x": 0}}}]})");
    DisplayObject& dot = clip.child("dot");
    dot.setY(99);
    EXPECT_THAT(overFrames(6, [&] { return dot.x(); }), ElementsAre(10, 10, 20, 30, 0, 0));
    EXPECT_THAT(overFrames(5, [&] { return dot.visible(); }), ElementsAre(true, true, true, false, false));
    EXPECT_EQ(dot.y(), 99) << "a property without keys belongs to the code";
}

TEST_F(MovieClipTest, ARegisteredClassMakesTheChildrenOfItsName) {
    struct Gauge : Sprite {};
    runtime->assets().registerClass<Gauge>("Gauge");
    MovieClip& clip = show(
        R"({"children": [{"name": "panel", "clip": {"children": [{"name": "gauge", "clip": "Gauge", "x": 4}]}}]})");
    EXPECT_EQ(clip.child<Gauge>("panel.gauge").x(), 4);
    EXPECT_THAT([&] { clip.child<Gauge>("panel"); }, ThrowsMessage<AssetError>(HasSubstr("\"panel\"")));
    EXPECT_THAT([&] { clip.child("panel.dial"); }, ThrowsMessage<AssetError>(HasSubstr("\"panel.dial\"")));
}

}  // namespace
}  // namespace rt
