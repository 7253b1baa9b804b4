/*
 * Drives the lesson layer of a probe scene in its two modes, a finger that points at a target and
 * a scenario of lines that are tapped away. A test calls a hook of the scene, steps the driver so
 * that the frame loop can act on it, and then reads the layer's flags, its text fields or the
 * visibility of display objects found by their dotted names. A finger set during a scenario takes
 * its place. Two tests go further and check how soon a portrait is painted and how the layer
 * looks.
 */
#include "media/BitmapContainer.h"
#include "media/BitmapDataMaster.h"
#include "media/NPCTextLayer.h"
#include "platform/Runtime.h"
#include "platform/display/Stage.h"
#include "platform/text/TextField.h"
#include "shell/MyClickManager.h"
#include "shell/ShellTest.h"
#include "story/Tutorial.h"
#include "support/Boxes.h"
#include "support/ExpectedImage.h"

namespace {

using testing::ElementsAre;

/// The lesson layer of the probe scene, reached through the scene's hooks as the game scenes reach it.
struct TutorialTest : ShellTest {
    // A cast to a reference throws std::bad_cast, so a scene with a layer of another class fails
    // here at once.
    Tutorial& layer() { return dynamic_cast<Tutorial&>(*scene().tutorial); }
    /// Without the breaks of its layout.
    std::string boxText() {
        std::string text = layer().textLayer.npcTextDialog().child<rt::TextField>("npc_txt").text();
        // The scenario texts that the tests compare with have no layout breaks. A newline byte
        // never occurs inside a UTF-8 character, so erasing it leaves the Japanese text whole.
        std::erase(text, '\n');
        return text;
    }
    std::string speaker() { return layer().textLayer.npcTextDialog().child<rt::TextField>("name_txt").text(); }
    /// Taps the line out and then away, and names what the box showed.
    std::string tapAwayLine() {
        // The first step puts the line in the box, perhaps only in part. The first tap writes it
        // out, six frames let that happen, and the second tap moves on.
        driver->step();
        const std::string shown = boxText();
        driver->tap(rt::Point{320, 900});
        driver->step(6);
        const std::string complete = boxText();
        driver->tap(rt::Point{320, 900});
        driver->step();
        // If the box is already empty after the first tap, the text read before that tap is the
        // answer.
        return complete.empty() ? shown : complete;
    }
    // The finger's own origin in stage coordinates, whatever containers it sits in.
    rt::Point fingerOnStage() { return layer().assist.finger.localToGlobal({}); }
};

TEST_F(TutorialTest, TheFingerPointsAtItsTargetAndLetsTheTapThrough) {
    rt::Sprite& button = addBox(scene(), "button", {400, 700, 120, 60});
    int taps = 0;
    app().myClickManager->addEventListener(button, [&] { ++taps; });

    // The offset of 20 is added to the target's y, so the finger stands at (400, 700 + 20), and 45
    // becomes its rotation. The empty message keeps the message box hidden.
    scene().setAssist("", button, false, 20, 45);
    driver->step();
    EXPECT_TRUE(layer().isStart);
    EXPECT_FALSE(scene().busy) << "the lesson never holds the scene";
    EXPECT_EQ(fingerOnStage(), (rt::Point{400, 720}));
    EXPECT_EQ(layer().assist.finger.rotation(), 45);
    EXPECT_FALSE(driver->isVisible("Tutorial.assist.msgBox"));
    EXPECT_TRUE(driver->isVisible("Tutorial.assist.finger"));

    // This point lies inside the button, which spans 400 to 520 across and 700 to 760 down, and
    // right beside the finger. A count of 1 shows that the layer does not swallow the tap.
    driver->tap(rt::Point{420, 720});
    driver->step();
    EXPECT_EQ(taps, 1);

    // A second call on a running lesson replaces the first; no stop is needed between them.
    scene().setAssist("ここをタップ！", button);
    driver->step();
    EXPECT_TRUE(driver->isVisible("Tutorial.assist.msgBox"));
    EXPECT_EQ(layer().assist.msgBox.child<rt::TextField>("msg_txt").text(), "ここをタップ！");
}

TEST_F(TutorialTest, AFollowingFingerStaysOnAMovingTargetWithoutItsRotation) {
    rt::Sprite& row = addBox(scene(), "row", {100, 300, 200, 40});
    scene().setAssist("", row, true, 0, 30);
    // The target moves after the call and before the frame, so the expected (150, 500) can only
    // come from a position read while the frame runs. The rotation of 30 is ignored for a finger
    // that follows.
    row.setPosition(150, 500);
    driver->step();
    EXPECT_EQ(fingerOnStage(), (rt::Point{150, 500}));
    EXPECT_EQ(layer().assist.finger.rotation(), 0);
}

TEST_F(TutorialTest, AScenarioShowsEachLineUntilTappedAwayAndClosesAfterTheLast) {
    scene().playTutorialScenerio("lupe");
    std::vector<std::string> shown;
    // The limit of five makes a scenario that never ends fail on its count of lines instead of
    // hanging the test.
    for (int line = 0; line < 5 && layer().isStart; ++line) shown.push_back(tapAwayLine());
    EXPECT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown.front(), Tutorial::scenario("lupe").front().text);
    EXPECT_FALSE(layer().isStart);
    EXPECT_TRUE(layer().isEnd);
    EXPECT_FALSE(driver->isVisible("Tutorial.textLayer"));
    EXPECT_FALSE(scene().busy);

    // Starts on the layer that has just ended, so this also shows that a finished layer can be
    // used again.
    scene().playTutorialScenerio("buy");
    EXPECT_EQ(tapAwayLine(), Tutorial::scenario("buy").front().text);
    EXPECT_FALSE(layer().isStart) << "a one-line scenario closes with its first tap away";
}

TEST_F(TutorialTest, EveryScenarioOfTheShopAndTheDeskHasItsLines) {
    const std::pair<const char*, std::size_t> lines[] = {
        {"contact", 7},  {"catalog", 1},  {"lupe", 3},     {"touch", 1},    {"buy", 1},     {"bought", 4},
        {"command2", 7}, {"command3", 5}, {"command4", 5}, {"command5", 6}, {"command6", 7}};
    for (const auto& [id, count] : lines) {
        const auto& scenario = Tutorial::scenario(id);
        EXPECT_EQ(scenario.size(), count) << id;
        for (const Tutorial::Line& line : scenario) {
            // Just the first line of "contact" has an unknown speaker. Comparing addresses works
            // because `scenario` and `line` are references into the same list.
            EXPECT_EQ(std::string_view(line.speaker),
                      std::string_view(id) == "contact" && &line == &scenario.front() ? "????" : Tutorial::ASSISTANT);
            const std::string_view text = line.text;
            // Counts characters, not bytes: UTF-8 continuation bytes have the form 10xxxxxx and
            // are skipped, so a kana of three bytes counts once.
            EXPECT_LE(std::ranges::count_if(text, [](char byte) { return (byte & 0xC0) != 0x80; }), 41) << text;
        }
    }
    EXPECT_THAT([] { Tutorial::scenario("command7"); },
                testing::ThrowsMessage<std::invalid_argument>(testing::HasSubstr("command7")));

    scene().playTutorialScenerio("contact");
    driver->step();
    EXPECT_EQ(speaker(), "????");
}

/// The frames before the first tap, each in a game whose cache has not yet painted the portrait.
struct PortraitAheadTest : TutorialTest, testing::WithParamInterface<int> {};

TEST_P(PortraitAheadTest, TheYoungMansPortraitIsPaintedBeforeHisLineHoweverSoonTheLineBeforeIsTappedAway) {
    BitmapDataMaster& pictures = *app().bitmapDataMaster;
    // With the portrait already in the cache the test would prove nothing, so it stops here.
    ASSERT_FALSE(pictures.holds(Tutorial::ASSISTANT_PORTRAIT));
    scene().playTutorialScenerio("contact");
    driver->step(GetParam());
    // A tap at every frame, from the first: one writes the line out, one more that the box takes moves on.
    bool paintedBefore = false;
    for (int tap = 0; tap < 20 && speaker() != Tutorial::ASSISTANT; ++tap) {
        // Read before the tap, so after the loop it tells what the cache held ahead of the frame
        // that first showed his line.
        paintedBefore = pictures.holds(Tutorial::ASSISTANT_PORTRAIT);
        driver->tap(rt::Point{320, 900});
        driver->step();
    }
    // The loop may also end by running out of its 20 taps; the checks below make sense only when
    // his line is on show.
    ASSERT_EQ(speaker(), Tutorial::ASSISTANT);
    EXPECT_TRUE(paintedBefore) << "not in the frame that shows his line";
    const Picture shown = layer().textLayer.charContainer().bitmapData();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown, pictures.getBitmapData(Tutorial::ASSISTANT_PORTRAIT));
}

// With 0 the first tap comes before any frame of the scenario has run, and with 30 well into it.
INSTANTIATE_TEST_SUITE_P(FramesBeforeTheFirstTap, PortraitAheadTest, testing::Values(0, 1, 30));

TEST_F(TutorialTest, AFingerDuringAScenarioEndsItsLines) {
    rt::Sprite& button = addBox(scene(), "button", {100, 100, 50, 50});
    scene().playTutorialScenerio("bought");
    // "bought" has four lines, so three are still to come when the finger is set.
    tapAwayLine();
    scene().setAssist("", button);
    driver->step(30);
    EXPECT_FALSE(driver->isVisible("Tutorial.textLayer"));
    // The finger is a lesson of its own, so the layer counts as started although the scenario's
    // lines are gone.
    EXPECT_TRUE(layer().isStart);
    scene().stopTutorial();
    EXPECT_FALSE(layer().isStart);
    // Stopping a lesson that has already stopped must do no harm.
    scene().stopTutorial();
    EXPECT_FALSE(driver->isVisible("Tutorial"));
}

TEST_F(TutorialTest, TheEndDialogOpensTheFlowchartOnceAndThenCloses) {
    scene().playTutorialEndDialog();
    EXPECT_TRUE(driver->isVisible("Tutorial.end_dialog"));
    // This is 108 frames, at which the flowchart is still closed; it must be open by frame 112.
    driver->step(24 * 4.5);
    EXPECT_FALSE(driver->isVisible("Help"));
    driver->step(4);
    EXPECT_TRUE(driver->isVisible("Help"));
    EXPECT_FALSE(layer().isStart);
    // Stays long after the dialog's end, to frame 312, to show that the lesson does not start
    // again.
    driver->step(200);
    EXPECT_FALSE(layer().isStart);
}

TEST_F(TutorialTest, TheMessageStandsClearOfTheClockTheTargetAndTheFinger) {
    // The clock reaches down to y = 134 + 136 = 270, so a box placed at 330 starts below it.
    rt::Sprite& clock = addBox(scene(), "clock_mc", {396, 134, 236, 136});
    const struct {
        rt::Rectangle target;
        double boxY;
    } cases[] = {
        {{100, 760, 80, 80}, 330},  // under the clock, as the map's first district wants
        {{300, 300, 80, 60}, 790},  // a target under the clock sends it low
        {{200, 360, 120, 40}, 790},
        {{200, 740, 120, 60}, 330},
    };
    // Targets with their top at 300 or 360 send the box down to 790, and those at 740 or 760 leave
    // it at 330.
    for (const auto& c : cases) {
        rt::Sprite& target = addBox(scene(), "target", c.target);
        scene().setAssist("スラム街へ向かいましょう", target);
        driver->step();
        rt::DisplayObject& box = *driver->find("Tutorial.assist.msgBox");
        const rt::Rectangle bounds = box.getBounds(rt::runtime().stage());
        EXPECT_EQ(box.y(), c.boxY) << c.target.y;
        EXPECT_FALSE(bounds.intersects(clock.getBounds(rt::runtime().stage())));
        EXPECT_FALSE(bounds.intersects(target.getBounds(rt::runtime().stage())));
        EXPECT_FALSE(bounds.intersects(driver->find("Tutorial.assist.finger")->getBounds(rt::runtime().stage())));
        // Removed before the next case adds a box of the same name, so each message is measured
        // against its own target alone.
        scene().removeChild(target);
    }
}

TEST_F(TutorialTest, LooksAsItShould) {
    rt::Sprite& button = addBox(scene(), "button", {380, 620, 160, 60});
    scene().setAssist("まずはここをタップ！", button);
    scene().playTutorialScenerio("contact");
    // Taps away the first line of "contact", so the picture shows its second, with forty frames to
    // settle.
    tapAwayLine();
    driver->step(40);
    EXPECT_TRUE(matchesExpectedImage(driver->screenshot(), "tutorial_scenario"));

    scene().setAssist("この品物をタップしてみましょう", button);
    driver->step(3);
    EXPECT_TRUE(matchesExpectedImage(driver->screenshot(), "tutorial_finger"));
}

}  // namespace
