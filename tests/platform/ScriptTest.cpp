/*
 * Plays short text scripts against a stage of named, overlapping boxes and checks the clicks,
 * clocks and error messages that result. Each test gets a fresh dialog from the fixture, and run()
 * hands its text to runScript() as play.txt, the name the expected messages quote. A listener on
 * the shown button counts the clicks.
 */
#include <gmock/gmock.h>

#include "platform/display/Stage.h"
#include "platform/drive/Script.h"
#include "platform/event/PointerEvent.h"
#include "support/Boxes.h"
#include "support/Headless.h"

namespace rt {
namespace {

struct ScriptTest : testing::Test, Headless {
    ScriptTest() {
        Sprite& dialog = addBox(runtime->stage(), "dialog", {100, 100, 300, 300});
        addBox(addBox(dialog, "row", {}), "ok", {0, 0, 100, 100}).addEventListener(PointerEvent::CLICK, [this] {
            ++clicks;
        });
        addBox(dialog, "buried", {200, 200, 50, 50});
        // In stage coordinates the lid spans 140 to 400 both ways. It covers buried (300 to 350)
        // entirely and ok (100 to 200) from 140 on, its centre included.
        addBox(dialog, "lid", {40, 40, 260, 260});
        // While hidden, this more direct match for dialog.ok must not be chosen, nor take the tap
        // at 105 105, which falls inside it.
        addBox(dialog, "ok", {0, 0, 10, 10}).setVisible(false);
    }

    void run(const std::string& text) {
        std::istringstream script(text);
        runScript(*driver, script, "play.txt");
    }

    int clicks = 0;
};

TEST_F(ScriptTest, TapsTheShownMatchWhereItIsNotCovered) {
    run("# a comment\n\nexpect dialog.ok visible\nexpect ghost hidden\ntap dialog.ok  # half under the lid\ntap 105 "
        "105");
    EXPECT_EQ(clicks, 2);
    run("tap 0 0\ntap 639 1119\nwait 0\nsleep 0\nsleep 3155760000\npress 0 0\nmove 639 1119\nrelease 639 1119");
}

TEST_F(ScriptTest, SleepMovesTheWallClockAlone) {
    const auto before = time.epochSeconds();
    run("sleep 900\nwait 24");
    // At 24 frames a second the wait adds 1 s to the 900 slept, while nowMs() counts only the
    // waited 1000 ms.
    EXPECT_EQ(time.epochSeconds() - before, 901);
    EXPECT_NEAR(time.nowMs(), 1000, 1e-6);
}

TEST_F(ScriptTest, AFailureNamesItsLineAndCause) {
    const std::pair<std::string, std::string> cases[] = {
        {"tap ghost", "nothing on the stage is named \"ghost\""},
        {"tap buried", "\"buried\" cannot be tapped: \"lid\" takes the touch"},
        {"expect ghost visible", "\"ghost\" is not visible"},
        {"wait soon", "\"soon\" is not a number"},
        {"shot /no/such/folder.png", "/no/such/folder.png"},
        {"dance", "unknown command"},
        {"wait -3", "cannot wait -3 frames: expected 0 or more"},
        {"sleep -0.5", "cannot wait -0.5 seconds: expected 0 or more"},
        {"tap -1 500", "-1 500 is off the stage, which spans 0 0 to 640 1120"},
        {"tap 320 1120", "320 1120 is off the stage"},
        {"tap 640 0", "640 0 is off the stage"},
        {"press 320 -2", "320 -2 is off the stage"},
        {"move 700 500", "700 500 is off the stage"},
        {"release 320 1500", "320 1500 is off the stage"},
        {"drag 320 2000 5", "320 2000 is off the stage"},
        {"drag 320 500 -4", "cannot drag over -4 frames: expected 0 or more"},
        {"sleep 1e300", "cannot sleep 1e300 seconds: the clock takes at most 3155760000"},
        {"sleep 3155760001", "cannot sleep 3155760001 seconds"}};
    for (const auto& [line, cause] : cases) {
        const std::string script = "wait 1\n" + line;
        EXPECT_THAT([&] { run(script); },
                    testing::ThrowsMessage<std::runtime_error>(testing::HasSubstr("play.txt:2: " + cause)));
    }
}

}  // namespace
}  // namespace rt
