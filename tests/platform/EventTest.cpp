/*
 * Checks how events travel and how long listeners last, on a chain of sprites under the stage: top
 * holds upper, upper holds lower, lower holds leaf. Tests dispatch a made-up event at leaf, or
 * step the driver for frame events, and read what was called, and in what order, from the words
 * that note's listeners push to heard. Counter stands for an object whose method is the listener,
 * to show when its registration and its life end.
 */
#include <gmock/gmock.h>

#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "support/Headless.h"

namespace rt {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

struct Counter : Object {
    explicit Counter(int& tally) : count(tally) {}
    void hear() { ++count; }
    // Kept outside the object, so that a test can still read the count after the owner is gone.
    int& count;
};

struct EventTest : testing::Test, Headless {
    Listener note(std::string word) {
        return [this, word] { heard.push_back(word); };
    }

    Sprite& top = runtime->stage().addNew<Sprite>();
    Sprite& upper = top.addNew<Sprite>();
    Sprite& lower = upper.addNew<Sprite>();
    Sprite& leaf = lower.addNew<Sprite>();
    std::vector<std::string> heard;
};

TEST_F(EventTest, CapturesDownThenBubblesUpPastAListenerRemovedOnTheWay) {
    const Listener doomed = note("doomed");
    top.addEventListener("ping", note("top"));
    top.addEventListener("ping", note("top capture"), true);
    upper.addEventListener("ping", doomed);
    upper.addEventListener("ping", note("upper"));
    lower.addEventListener("ping", [&](Event& event) {
        EXPECT_EQ(event.target(), &leaf);
        EXPECT_EQ(event.currentTarget(), &lower);
        // The path is settled when the dispatch starts, so upper and top still hear the event
        // after lower is cut from them. Listeners are not settled that early: doomed is removed
        // before the event reaches upper, and stays silent.
        upper.removeEventListener("ping", doomed);
        lower.removeFromParent();
        heard.push_back("lower");
    });
    leaf.addEventListener("ping", note("leaf"));

    leaf.dispatchEvent(Event("ping", true));
    EXPECT_THAT(heard, ElementsAre("top capture", "leaf", "lower", "upper", "top"));
}

TEST_F(EventTest, ListenersRunByPriorityAndThoseAddedMeanwhileWait) {
    const Listener doomed = note("doomed");
    leaf.addEventListener("ping", note("first"));
    leaf.addEventListener("ping", doomed);
    leaf.addEventListener(
        "ping",
        [&] {
            heard.push_back("urgent");
            leaf.removeEventListener("ping", doomed);
            leaf.addEventListener("ping", note("late"));
        },
        false, 5);
    lower.addEventListener("ping", note("the event does not bubble"));

    leaf.dispatchEvent(Event("ping"));
    // Priority 5 puts the listener added third in front. It removes doomed from the object now
    // being served, which takes effect at once, while the one it adds must wait for another
    // dispatch.
    EXPECT_THAT(heard, ElementsAre("urgent", "first"));
}

TEST_F(EventTest, AListenerCanStopAndCancelAnEvent) {
    leaf.addEventListener("ping", [](Event& event) {
        event.stopPropagation();
        event.preventDefault();
    });
    leaf.addEventListener("ping", note("same object"));
    top.addEventListener("ping", note("ancestor"));

    // The result is false only if the event was cancelled, and the second event is not cancelable.
    // Stopping propagation spares the ancestors, not the other listeners of the same object.
    EXPECT_FALSE(leaf.dispatchEvent(Event("ping", true, true)));
    EXPECT_TRUE(leaf.dispatchEvent(Event("ping", true, false)));
    EXPECT_THAT(heard, ElementsAre("same object", "same object"));
}

TEST_F(EventTest, AMethodIsRegisteredOnceAndEndsWithItsOwner) {
    int count = 0;
    auto owner = std::make_unique<Counter>(count);
    leaf.addEventListener("ping", {owner.get(), &Counter::hear});
    leaf.addEventListener("ping", {owner.get(), &Counter::hear});
    leaf.dispatchEvent(Event("ping"));
    EXPECT_EQ(count, 1);

    owner.reset();
    leaf.dispatchEvent(Event("ping"));
    EXPECT_EQ(count, 1);
    EXPECT_FALSE(leaf.hasEventListener("ping"));
}

TEST_F(EventTest, AStrongListenerHoldsItsOwnerUntilItIsRemoved) {
    int count = 0;
    auto shared = std::make_shared<Counter>(count);
    const Weak<Counter> owner(shared.get());
    // The last argument makes the listener hold its owner; without it, as in the test above, the
    // registration would end with the owner.
    lower.addEventListener("ping", {owner.get(), &Counter::hear}, false, 0, false);
    shared.reset();
    ASSERT_TRUE(owner);
    EXPECT_TRUE(leaf.willTrigger("ping"));

    lower.removeEventListener("ping", {owner.get(), &Counter::hear});
    driver->step();
    EXPECT_FALSE(owner);
}

TEST_F(EventTest, FrameListenersRunInTheOrderAddedAndSurviveEachOthersErrors) {
    Sprite offStage;
    leaf.addEventListener(Event::ENTER_FRAME, note("leaf"));
    top.addEventListener(Event::ENTER_FRAME, [] { throw std::runtime_error("boom"); });
    offStage.addEventListener(Event::ENTER_FRAME, note("off stage"));

    driver->step();
    EXPECT_THAT(heard, ElementsAre("leaf", "off stage"));
    EXPECT_THAT(takeErrors(), ElementsAre("boom"));
}

TEST_F(EventTest, AnObjectRemovedInItsOwnTickLivesToTheEndOfTheFrame) {
    const Weak<Sprite> watched(&leaf);
    // This drops the branch that holds leaf while leaf's own listener is running. Top's listener,
    // added later, finds it alive in the same frame and gone in the next, so the leaf reference
    // must not be used after the steps.
    leaf.addEventListener(Event::ENTER_FRAME, [&] { upper.removeFromParent(); });
    top.addEventListener(Event::ENTER_FRAME, [&] { heard.push_back(watched ? "alive" : "gone"); });

    driver->step(2);
    EXPECT_THAT(heard, ElementsAre("alive", "gone"));
}

TEST_F(EventTest, AttachingAnnouncesTheParentAndThenTheStage) {
    const auto branch = std::make_shared<Sprite>();
    branch->addNew<Sprite>().addEventListener(Event::ADDED_TO_STAGE, note("twig on stage"));
    top.addEventListener(Event::ADDED, note("added"));
    EXPECT_THAT(heard, IsEmpty());

    leaf.addChild(branch);
    EXPECT_THAT(heard, ElementsAre("added", "twig on stage"));
}

}  // namespace
}  // namespace rt
