/*
 * Plays finger scripts against a dialog with an ok button, and checks the pointer events they
 * cause, the errors they report and the sounds of clip frames. The stage hears what bubbles up
 * from the objects pressed and writes each event with its rounded position to seen, while the
 * button counts its clicks. A script goes through run as text, under a file name that its errors
 * then quote.
 */
#include <gmock/gmock.h>

#include <sstream>

#include "platform/asset/AssetLibrary.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Stage.h"
#include "platform/drive/Script.h"
#include "platform/event/PointerEvent.h"
#include "support/Boxes.h"
#include "support/Headless.h"

namespace rt {
namespace {

struct FingerTest : testing::Test, Headless {
    FingerTest() {
        Sprite& dialog = addBox(runtime->stage(), "dialog", {100, 100, 300, 300});
        addBox(dialog, "ok", {0, 0, 40, 40}).addEventListener(PointerEvent::CLICK, [this] { ++clicks; });
        for (const char* type : {PointerEvent::DOWN, PointerEvent::MOVE, PointerEvent::UP}) {
            runtime->stage().addEventListener(type, [this, type](Event& event) {
                const auto& pointer = static_cast<PointerEvent&>(event);
                seen.push_back(std::string(type) + " " + std::to_string(std::lround(pointer.stageX())) + "," +
                               std::to_string(std::lround(pointer.stageY())));
            });
        }
    }

    void run(const std::string& text) {
        std::istringstream script(text);
        runScript(*driver, script, "play.txt");
    }

    std::vector<std::string> seen;
    int clicks = 0;
};

TEST_F(FingerTest, PressesSlidesAndLiftsAtPointsAndOnObjects) {
    const double start = time.nowMs();
    // A name stands for the middle of the object: ok covers 100 to 140 both ways, hence 120,120.
    // The drag goes from 150,150 to 190,110 in 4 equal moves of 10 right and 10 up. The first two
    // presses make no click, as one ends off the button and the other starts off it.
    run("press dialog.ok\nmove 150 150\ndrag 190 110 4\nrelease 300 300\npress 10 10\nrelease dialog.ok\n"
        "press dialog.ok\nrelease dialog.ok");
    EXPECT_THAT(seen, testing::ElementsAre("pointerDown 120,120", "pointerMove 150,150", "pointerMove 160,140",
                                           "pointerMove 170,130", "pointerMove 180,120", "pointerMove 190,110",
                                           "pointerUp 300,300", "pointerDown 10,10", "pointerUp 120,120",
                                           "pointerDown 120,120", "pointerUp 120,120"));
    EXPECT_EQ(clicks, 1) << "only the last press and release are on the button";
    EXPECT_GT(time.nowMs() - start, 4 * 1000.0 / 24 - 1) << "the drag takes a frame for each move";
}

TEST_F(FingerTest, AWrongFingerCommandNamesItsLine) {
    // The number of arguments decides how they are read. A single one is a name, even if it is 1,
    // two are a point, and drag wants a third for its moves.
    const std::pair<std::string, std::string> cases[] = {
        {"press ghost", "nothing on the stage is named \"ghost\""},
        {"release 1", "nothing on the stage is named \"1\""},
        {"drag 1 2", "unknown command, or wrong arguments for \"drag\""},
        {"move 1 two", "\"two\" is not a number"}};
    for (const auto& [line, cause] : cases) {
        EXPECT_THAT([&] { run("wait 1\n" + line); },
                    testing::ThrowsMessage<std::runtime_error>(testing::HasSubstr("play.txt:2: " + cause)));
    }
}

TEST_F(FingerTest, AClipFramePlaysItsSoundWhenEntered) {
    std::vector<std::string> played;
    runtime->assets().setClipSoundPlayer(
        [&](std::string_view name, AssetLibrary::ClipSound) { played.emplace_back(name); });
    runtime->assets().defineClip("Jingle",
                                 R"({"frames": 4, "stops": [4], "sounds": {"2": "GO1Sound", "4": "E16Sound"}})");
    auto& clip = runtime->stage().addNew<MovieClip>("Jingle");
    driver->step(5);
    // Five steps carry the clip past frame 2 to its stop at 4, where staying on does not repeat
    // the sound. Going back to frame 2 enters it anew, with no step needed.
    EXPECT_THAT(played, testing::ElementsAre("GO1Sound", "E16Sound"));
    clip.gotoAndStop(2);
    EXPECT_THAT(played, testing::ElementsAre("GO1Sound", "E16Sound", "GO1Sound"));

    EXPECT_THAT([&] { runtime->assets().defineClip("Bad", R"({"frames": 2, "sounds": {"3": "GO1Sound"}})"); },
                testing::Throws<AssetError>());
}

}  // namespace
}  // namespace rt
