/*
 * Drives MyClickManager with simulated pointer input on two boxes in one panel and checks which
 * handlers run, in what order, and how the pressed box is coloured. Listeners append words to a
 * shared list, so one comparison proves both order and absence. Raw calls on the runtime's pointer
 * deliver the event alone and leave handlers pending, while the driver's gestures also let enough
 * time pass for them to run.
 */
#include "platform/device/PointerInput.h"
#include "shell/MyClickManager.h"
#include "shell/ShellTest.h"
#include "support/Boxes.h"

namespace {

using rt::ColorTransform;
using testing::ElementsAre;
using testing::IsEmpty;

constexpr rt::Point ON_A{50, 50};
constexpr rt::Point ON_B{250, 50};
constexpr rt::Point ELSEWHERE{500, 500};

struct TouchTest : ShellTest {
    // The word is captured by value, but the list is reached through the fixture, so a listener
    // must not run after the fixture is gone.
    rt::Listener note(std::string word) {
        return [this, word] { heard.push_back(word); };
    }

    MyClickManager& clicks = *app().myClickManager;
    rt::Sprite& panel = scene().addNew<rt::Sprite>();
    // Members are initialised in declaration order, so the panel has to stay above the boxes that
    // are added to it.
    rt::Sprite& a = addBox(panel, "a", {0, 0, 100, 100});
    rt::Sprite& b = addBox(panel, "b", {200, 0, 100, 100});
    std::vector<std::string> heard;
};

TEST_F(TouchTest, HandlersRunAMillisecondAfterTheirEventsAndTheButtonDarkensMeanwhile) {
    clicks.addEventListenerDownUp(a, note("press"), note("click"));
    clicks.addEventListener(a, note("second click handler"));
    runtime->pointer().down(ON_A);
    EXPECT_EQ(a.colorTransform(), ColorTransform::brightness(-0.3));
    runtime->pointer().up(ON_A);
    // The colour changes at once with the pointer event, while the handlers still wait for the
    // clock.
    EXPECT_EQ(a.colorTransform(), ColorTransform{});
    EXPECT_THAT(heard, IsEmpty());
    driver->advance(1);
    // The second click handler is not heard: a box that already has a click handler keeps its
    // first one.
    EXPECT_THAT(heard, ElementsAre("press", "click"));
}

TEST_F(TouchTest, SlidingOffCancelsTheClickForGood) {
    clicks.addEventListener(a, note("click"));
    clicks.addEventListenerOut(a, note("out"));
    clicks.setDefaultMeido(a, -0.5);
    driver->press(ON_A);
    driver->moveTo(ELSEWHERE);
    driver->moveTo(ON_A);
    // Coming back darkens the button again, with its own -0.5 in place of -0.3, yet the release
    // below no longer counts as a click.
    EXPECT_EQ(a.colorTransform(), ColorTransform::brightness(-0.5));
    driver->release(ON_A);
    EXPECT_THAT(heard, ElementsAre("out"));
}

TEST_F(TouchTest, APressOnOneButtonAndAReleaseOnAnotherIsOnlyARelease) {
    clicks.addEventListener(a, note("a click"));
    clicks.addEventListenerUP(b, note("b release"));
    clicks.addEventListener(b, note("b click"));
    driver->press(ON_A);
    driver->release(ON_B);
    driver->press(ON_B);
    driver->release(ON_A);
    EXPECT_THAT(heard, ElementsAre("b release"));
}

TEST_F(TouchTest, TheKeyIsThatOfTheInnermostObject) {
    std::vector<int> keys;
    addBox(b, "label", {0, 0, 100, 100});
    for (const auto& [button, key] : {std::pair{&a, 1}, {&b, 2}}) {
        clicks.addEventListener(*button, [&](rt::Event& event) { keys.push_back(clicks.getKey(event)); });
        clicks.setKey(*button, key);
    }
    driver->tap(ON_A);
    driver->tap(ON_B);
    // Until now the unkeyed label inside b was the target and gave key 0; with its children shut
    // off, b itself is the target and gives 2.
    b.mouseChildren = false;
    driver->tap(ON_B);
    EXPECT_THAT(keys, ElementsAre(1, 0, 2));
}

TEST_F(TouchTest, TheRootScenesDraggedAndUnseenObjectsKeepTheirColour) {
    clicks.addEventListenerMove(panel, note("drag"));
    a.setAlpha(0);
    const std::vector<rt::DisplayObject*> objects = {&app(), &scene(), &panel, &a};
    for (rt::DisplayObject* object : objects) clicks.addEventListenerDown(*object, note("press"));
    driver->press(ON_A);
    EXPECT_EQ(heard.size(), objects.size());
    for (const rt::DisplayObject* object : objects)
        EXPECT_EQ(object->colorTransform(), ColorTransform{}) << object->name;
}

TEST_F(TouchTest, ADragIsReportedEachFrameAwayFromThePressPointUntilASuspend) {
    std::vector<double> positions;
    clicks.addEventListenerMove(b, [&](rt::PointerEvent& event) { positions.push_back(event.localX()); });
    driver->press(ON_B);
    driver->step(2);
    // x 270 lies 70 inside b, which starts at 200. The two steps before this report nothing
    // because the pointer had not moved.
    driver->moveTo({270, 50});
    driver->step(2);
    driver->deactivate();
    driver->activate();
    driver->step(2);
    EXPECT_THAT(positions, ElementsAre(70, 70));
}

TEST_F(TouchTest, DroppingAContainersHandlersLeavesNoButtonDarkAndAllowsNewOnes) {
    clicks.addEventListener(a, note("old"));
    driver->press(ON_A);
    clicks.removeEventListenerAll(panel);
    EXPECT_EQ(a.colorTransform(), ColorTransform{});
    clicks.addEventListener(a, note("new"));
    // The pointer went down under the old handler, so this release must not reach the new one;
    // only the full tap does.
    driver->release(ON_A);
    driver->tap(ON_A);
    EXPECT_THAT(heard, ElementsAre("new"));
}

TEST_F(TouchTest, APendingHandlerOutlivesItsButtonButNotItsOwner) {
    auto owner = std::make_unique<rt::Object>();
    clicks.addEventListener(a, [&](rt::PointerEvent& event) { heard.push_back(event.targetObject()->name); });
    clicks.addEventListener(panel, {owner.get(), [&] { heard.push_back("owner"); }});
    driver->press(ON_A);
    runtime->pointer().up(ON_A);

    // Both clicks are already queued here, so removing the listeners cannot stop them; only the
    // loss of the owner silences the second.
    clicks.removeEventListenerAll(scene());
    panel.removeFromParent();
    owner.reset();
    runtime->tick();
    driver->step();
    EXPECT_THAT(heard, ElementsAre("a"));
}

}  // namespace
