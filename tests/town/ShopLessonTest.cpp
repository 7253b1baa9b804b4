#include "appraisal/ShouhinMC.h"
#include "media/Bookflip.h"
#include "parts/Footer.h"
#include "story/Help.h"
#include "town/ShopTest.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

struct ShopLessonTest : ShopTest {
    ShopLessonTest() { SpyTutorial::holdScenarios = true; }

    /// The assists and scenarios since the last look.
    std::vector<std::string> told() { return std::exchange(SpyTutorial::log, {}); }
    bool layerOpen() { return shop().tutorial && shop().tutorial->isStart; }
    /// Lets the open scenario end, as the player's last tap would.
    void endScenario() {
        ASSERT_TRUE(layerOpen());
        shop().tutorial->_stop();
        driver->step();
    }
    /// Runs until the tutorial layer opens for a scenario, and answers how many frames passed.
    int untilScenario() {
        return stepUntil([this] { return !SpyTutorial::log.empty() && layerOpen(); });
    }
};

TEST_F(ShopLessonTest, TheFirstPurchaseWalksThroughTheCatalogueTheLoupeATouchAndBuy) {
    stock(0);
    enter(1, 1);
    EXPECT_FALSE(shop().footer().ACTIVATE_BUTTON_BACK);
    ASSERT_EQ(shop().TUTORIAL_PHASE, Tutorial::HOW_TO_COMMAND1);
    const ItemInventory::Item lessonItem = items()[1];
    ASSERT_TRUE(lessonItem);
    EXPECT_EQ(lessonItem->price(), 5);

    // The shop's own steps: the introduction after the keeper's line, then the finger on the first slot. The line
    // comes while the lesson keeps the scene busy, so without the talk sound.
    quiet();
    stepUntil([this] { return !textOf("ShopScene.staff_talkbox.naiyou_txt").empty(); });
    EXPECT_FALSE(heard("CL1Sound"));
    ASSERT_GE(untilScenario(), 0);
    EXPECT_THAT(told(), ElementsAre("contact"));
    EXPECT_TRUE(shop().isBusy());
    endScenario();
    EXPECT_THAT(told(), ElementsAre("assist 品物をタップしてください"));
    tap("ShopScene._window.art.item_2");
    EXPECT_FALSE(shop().tavrinPop()) << "only the first slot opens";
    tap("ShopScene._window.art.item_1");
    ASSERT_TRUE(desk().isStart);
    EXPECT_EQ(desk().TUTORIAL_PHASE, Tutorial::HOW_TO_COMMAND1);
    const int own = lessonItem->tresureData()->categolyNo;

    // 0-1: the catalogue, then the finger on the item's own category.
    const int wait = untilScenario();
    EXPECT_NEAR(wait, 62 + 30, 2) << "after the opening, 31 counted frames";
    EXPECT_THAT(told(), ElementsAre("catalog"));
    endScenario();
    EXPECT_THAT(told(), ElementsAre("assist categoly" + std::to_string(own)));
    EXPECT_EQ(desk().TUTORIAL_STEP, Tavrin::LessonStep::OwnCategory);

    // 2: cancel, the tab and other categories do nothing; the own category opens its book.
    tap("Tavrin.cancel_btn");
    EXPECT_TRUE(desk().isStart);
    const int other = own == 1 ? 2 : 1;
    if (driver->isVisible("Tavrin.catalogListMenu.buttons.categoly" + std::to_string(other))) {
        tap("Tavrin.catalogListMenu.buttons.categoly" + std::to_string(other));
        EXPECT_EQ(desk().menuMode(), Tavrin::MENU_CATEGOLY);
    }
    while (desk().focusOffset(own) != 0) {
        tap(desk().focusOffset(own) < 0 ? "Tavrin.catalogListMenu.next_btn" : "Tavrin.catalogListMenu.prev_btn");
        stepUntil([this] { return !desk().isMenuMoving(); });
    }
    tap("Tavrin.catalogListMenu.buttons.categoly" + std::to_string(own));
    EXPECT_EQ(desk().TUTORIAL_STEP, Tavrin::LessonStep::FirstPage);
    EXPECT_THAT(told(), ElementsAre("assist next_btn"));
    ASSERT_EQ(desk().menuMode(), Tavrin::MENU_CATALOG);
    stepUntil([this] { return !desk().isMenuMoving(); });

    // 3: prev never turns; next turns once, from the cover only.
    tap("Tavrin.prev_btn");
    EXPECT_FALSE(desk().catalog().isFlip());
    tap("Tavrin.next_btn");
    stepUntil([this] { return !desk().catalog().isFlip(); });
    EXPECT_EQ(desk().catalog().currentPage(), 1);
    tap("Tavrin.next_btn");
    EXPECT_FALSE(desk().catalog().isFlip()) << "next only from the cover";

    // 4-5: the loupe's scenario, then the finger on the loupe.
    ASSERT_GE(untilScenario(), 0);
    EXPECT_THAT(told(), ElementsAre("lupe"));
    endScenario();
    EXPECT_THAT(told(), ElementsAre("assist command1"));
    EXPECT_EQ(desk().TUTORIAL_STEP, Tavrin::LessonStep::HoldLupe);

    // 6: held too briefly, the finger comes back to the loupe; held for 16 frames, the lesson moves on.
    const rt::Point onItem = desk().desk().images.localToGlobal({0, -100});
    driver->press("Tavrin.deskBase.command1");
    driver->step(10);
    driver->release(onItem);
    driver->step(2);
    EXPECT_THAT(told(), ElementsAre("assist command1"));
    driver->press("Tavrin.deskBase.command1");
    driver->step(17);
    EXPECT_EQ(desk().TUTORIAL_STEP, Tavrin::LessonStep::BackToHand);
    driver->release(onItem);
    driver->step();

    // 7-8: touch it, with the finger above the item.
    EXPECT_THAT(told(), ElementsAre("touch"));
    endScenario();
    EXPECT_THAT(told(), ElementsAre("assist images"));
    EXPECT_EQ(desk().TUTORIAL_STEP, Tavrin::LessonStep::TouchItem);
    tap("Tavrin.buy_btn");
    EXPECT_FALSE(desk().buyCheck()) << "buy waits for the last step";

    // 9-11: the hand's touch, the feel text, then buy.
    driver->tap("Tavrin.item_touch_area");
    driver->step();
    EXPECT_EQ(desk().TUTORIAL_STEP, Tavrin::LessonStep::FeelText);
    ASSERT_GE(untilScenario(), 0);
    EXPECT_THAT(told(), ElementsAre("buy"));
    EXPECT_FALSE(desk().desk().isReactionBusy()) << "the feel text has come and gone";
    endScenario();
    EXPECT_THAT(told(), ElementsAre("assist buy_btn"));
    EXPECT_EQ(desk().TUTORIAL_STEP, Tavrin::LessonStep::Buy);

    // 12: the confirmation takes the last step.
    openBuyCheck();
    ASSERT_TRUE(desk().buyCheck()->isStart);
    EXPECT_THAT(told(), ElementsAre("assist buy_btn"));
    const double money = daily().money();
    confirm();
    EXPECT_FALSE(desk().isStart);
    EXPECT_EQ(desk().TUTORIAL_PHASE, 0);
    EXPECT_EQ(daily().inventory->getData(0), lessonItem);
    EXPECT_EQ(daily().money(), money - 5);
    EXPECT_EQ(std::stoi(savedFlag("tutorialFlg")) & Tutorial::HOW_TO_COMMAND1, Tutorial::HOW_TO_COMMAND1)
        << "the lesson's bit goes into the purchase's save";
    EXPECT_FALSE(shop().footer().ACTIVATE_BUTTON_BACK);

    // After it: "bought", and the way out opens in the frame after it started.
    const int later = untilScenario();
    EXPECT_GT(later, 20) << "21 counted frames, once the keeper has said the line after the purchase";
    EXPECT_THAT(told(), ElementsAre("bought"));
    EXPECT_FALSE(shop().footer().ACTIVATE_BUTTON_BACK);
    driver->step();
    EXPECT_TRUE(shop().footer().ACTIVATE_BUTTON_BACK);
    EXPECT_EQ(shop().TUTORIAL_PHASE, 0);
}

}  // namespace

namespace {

struct ShopToolLessonTest : ShopLessonTest {
    /// Runs until a scenario shows and lets it end at once; answers it, or "" when none comes.
    std::string nextScenario(int most = 300) {
        if (stepUntil([this] { return layerOpen() && !SpyTutorial::log.empty(); }, most) < 0) return "";
        const std::string id = told().back();
        endScenario();
        return id;
    }
    void leave() {
        go(A);
        takeLog();
    }
};

TEST_F(ShopToolLessonTest, AVisitTeachesOneNewToolTheClothFirstAndItsBitGoesIntoTheNextSave) {
    stock(Tutorial::ALL_COMPLETE & ~(Tutorial::HOW_TO_COMMAND2 | Tutorial::HOW_TO_COMMAND4), {1, 2, 4});
    enter(1, 2);
    EXPECT_EQ(shop().TUTORIAL_PHASE, Tutorial::HOW_TO_COMMAND4);
    EXPECT_TRUE(shop().footer().ACTIVATE_BUTTON_BACK) << "a tool lesson lets the player leave";
    EXPECT_EQ(nextScenario(), "command4");
    driver->step();
    EXPECT_EQ(shop().TUTORIAL_PHASE, 0);
    EXPECT_TRUE(manager().flags->tutorialFlg() & Tutorial::HOW_TO_COMMAND4);
    EXPECT_EQ(nextScenario(200), "") << "the ruler waits for another visit";

    leave();
    EXPECT_TRUE(std::stoi(savedFlag("tutorialFlg")) & Tutorial::HOW_TO_COMMAND4)
        << "leaving is a save point, and it carries the lesson";
    enter(1, 3);
    EXPECT_EQ(nextScenario(), "command2");
    driver->step();
    leave();
    enter(1, 2);
    EXPECT_EQ(shop().TUTORIAL_PHASE, 0);
    EXPECT_EQ(nextScenario(200), "");
}

TEST_F(ShopToolLessonTest, AToolLessonDueAfterTheFirstPurchaseFollowsTheBoughtDialogueAtOnce) {
    stock(0, {1, 4});
    enter(1, 1);
    EXPECT_EQ(nextScenario(), "contact");
    SpyTutorial::holdScenarios = false;
    // The lesson's steps, quickly: the desk's own are told in the test above.
    tap("ShopScene._window.art.item_1");
    desk().TUTORIAL_PHASE = 0;  // as if its lesson were done: straight to buy
    driver->step(64);
    tap("Help.command4.ok_btn");  // the cloth's memo, which the lesson would have held back
    driver->step(30);
    openBuyCheck();
    SpyTutorial::holdScenarios = true;
    told();
    confirm();
    EXPECT_EQ(shop().bought_flg, 1);
    EXPECT_EQ(nextScenario(), "bought");
    const int frames = stepUntil([this] { return layerOpen(); }, 10);
    EXPECT_LE(frames, 2) << "no second wait of 21 frames";
    EXPECT_THAT(told(), ElementsAre("command4"));
}

}  // namespace
