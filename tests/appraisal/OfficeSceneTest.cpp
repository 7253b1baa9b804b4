/*
 * Plays whole visits to the appraisal office through the test driver: items go into the bag, a
 * list is opened and confirmed, and the show or sale runs frame by frame until its results are up.
 * The fixture's helpers chain in that order, enter(), pick(), then watchShow() and closeResults()
 * for an appraisal or confirmSale() for a sale, and several of them dereference popups that the
 * previous step creates. Checks read the live state, the text on display, the sounds heard, the
 * order of game events and the save file. A spy stands in for the tutorial popup, so the lesson's
 * prompts can be read as a list of strings.
 */
#include "appraisal/AppraiseResult.h"
#include "appraisal/AppraiseScene.h"
#include "appraisal/AppraiseShow.h"
#include "appraisal/FindTresure.h"
#include "appraisal/OfficeTest.h"
#include "appraisal/Pickup.h"
#include "appraisal/PickupRowMC.h"
#include "appraisal/SellAnimation.h"
#include "appraisal/SellCheck.h"
#include "appraisal/SellResult.h"
#include "parts/Clock.h"
#include "parts/Footer.h"
#include "parts/MiniItemContainer.h"
#include "shell/Registry.h"
#include "support/ExpectedImage.h"
#include "support/SavedFile.h"
#include "town/TownScene.h"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;

/// The lesson's finger, which notes where it is sent.
class SpyTutorial : public Tutorial {
public:
    // Static because the popup is registered by type, so a test holds no instance to ask. It
    // outlives a test, which is why the fixture empties it.
    static inline std::vector<std::string> log;

    // An empty message is noted as the target's name, so a prompt without words still leaves a
    // readable entry. The base call follows, so the lesson runs on as usual.
    void setAssist(const std::string& message, rt::DisplayObject& target, bool frameChase, double rotation) override {
        log.push_back("assist " + (message.empty() ? target.name : message));
        Tutorial::setAssist(message, target, frameChase, rotation);
    }
    void callEndDialog() override {
        log.push_back("end dialog");
        Tutorial::callEndDialog();
    }
};

struct OfficeSceneTest : OfficeTest {
    // With the lessons marked complete, a test that wants one clears bits again before enter().
    OfficeSceneTest() {
        setTutorial(Tutorial::ALL_COMPLETE);
        Registry::registPop<SpyTutorial>(popups::TUTORIAL);
        SpyTutorial::log.clear();
    }
    // The registration outlives the fixture, so the plain tutorial is put back for whatever runs
    // next.
    ~OfficeSceneTest() override { Registry::registPop<Tutorial>(popups::TUTORIAL); }

    // The cast to a reference throws when another scene is the target, so a wrong scene fails here
    // and not through a bad pointer later.
    AppraiseScene& office() { return dynamic_cast<AppraiseScene&>(*scenes().targetScene()); }
    AppraiseShow& show() { return office().show(); }
    void enter(bool timeAdvance = false) {
        // The flag is static and has to be set before the scene change. Writing it on every entry
        // keeps a value from an earlier visit from carrying over.
        AppraiseScene::isTimeAdvance = timeAdvance;
        go(sceneClass<AppraiseScene>);
        quiet();
    }
    /// Runs frames until the condition holds, and answers how many passed; -1 when it never does.
    int stepUntil(const std::function<bool()>& holds, int most = 6000) {
        // The condition is tested before the frame is run, so one that already holds answers 0 and
        // moves nothing. Callers use this to count frames from a known state.
        for (int frames = 0; frames < most; ++frames, driver->step()) {
            if (holds()) return frames;
        }
        return -1;
    }
    // Rows count from 0 in the order of the open list, which need not be the order of the bag. The
    // tap lands in the middle of the row, and the extra frame lets it take effect.
    void tapRow(int i) {
        const rt::Rectangle box = office().pickup->rows().at(i)->globalBounds();
        driver->tap(rt::Point{box.x + box.width / 2, box.y + box.height / 2});
        driver->step();
    }
    /// Opens a list with its button, picks the rows and confirms.
    void pick(const char* button, std::initializer_list<int> rows) {
        // The pickup is dereferenced right after this tap, so the button must be active, which
        // takes a bag with something to offer. Both lists share one pickup object, whose mode
        // tells which confirm button belongs to it.
        tap(std::string("AppraiseScene.") + button);
        for (const int row : rows) tapRow(row);
        tap(office().pickup->mode == Pickup::TAVRIN ? "Pickup.tavrin_dialog.done_btn" : "Pickup.sell_dialog.done_btn");
    }
    /// Until the show has ended and its results are up.
    void watchShow() {
        // The popup pointer is tested first because it may be null until a show has ended. A
        // failed ASSERT leaves this helper only; the calling test carries on.
        ASSERT_GE(stepUntil([this] { return office().tavrin_result_pop && office().tavrin_result_pop->isStart; }), 0);
    }
    // Call after watchShow(), since the result popup is dereferenced unchecked. The button is
    // tapped 45 frames after the list status is reached.
    void closeResults() {
        stepUntil([this] { return office().tavrin_result_pop->status == AppraiseResult::LIST; });
        driver->step(45);
        tap("AppraiseResult.next_btn");
        driver->step();
    }
    /// Confirms a sale in the open confirmation.
    void confirmSale(bool boost = false) {
        // The boost has to be tapped before the purchase, which books the sale at once.
        driver->step(8);
        if (boost) tap("SellCheck.coupon_btn");
        tap("SellCheck.buy_btn");
    }

    /// The notes of game events from now on.
    void listen(std::initializer_list<const char*> types) {
        for (const char* type : types) {
            manager().addEventListener(type, [this](GameEvent& event) {
                std::string note(event.type());
                // An id of 0 is left out, so such an event is noted by its type alone.
                if (event.id) note.append(":").append(std::to_string(event.id));
                // The mark tells whether the archives had unsaved changes at the moment of the
                // event. "order" followed by "order (saved)" thus means that the save fell between
                // the two.
                if (!archives().isStatusHenka) note.append(" (saved)");
                events.push_back(std::move(note));
            });
        }
    }
    // The target's first pattern, which the helpers of OfficeTest treat as the genuine article.
    // The target itself is the first one of the current chapter's mission.
    const ObjectData& target() { return *pro().objectPatterns[chapterTarget().index].front(); }
    const ItemData& chapterTarget() { return *pro().getChapterMissionData(daily().chapter())->targets.at(0); }
    /// A genuine article, or else a fake, whose appraised value has that many digits.
    const ObjectData& valued(int digits, bool genuineOnly = false) {
        // Answers the first match in template order, so the same content gives the same item.
        for (const ObjectData& object : pro().objectDataTemplates) {
            const ItemData* tresure = object.getTresureLink();
            if (object.no_use_flg || !tresure || tresure->isNoUse || (genuineOnly && !object.isTresure)) continue;
            // A genuine article is worth what its treasure says, a fake what its own entry says.
            const double value = object.isTresure ? tresure->hyoukagaku : object.hyoukagaku;
            // The formatted value carries a comma per three digits, so its length is the digits
            // plus (digits - 1) / 3. Five digits give 5 + 1 = 6 characters, as in 12,345, and
            // three give 3 + 0 = 3.
            if (MyUtil::numberFormat(value).size() == static_cast<std::size_t>(digits + (digits - 1) / 3))
                return object;
        }
        throw std::logic_error("no such value");
    }
    std::string digitsShown() {
        std::string shown;
        // Place 1 is the ones digit, so counting down reads the number from left to right. Empty
        // places add nothing: a settled five-digit value reads as five characters, while a rolling
        // one fills all 13.
        for (int place = 13; place >= 1; --place) {
            shown += office().child<rt::TextField>("total_mc.keta_txt" + std::to_string(place)).text();
        }
        return shown;
    }

    // Filled by the listeners of listen() in the order in which the events arrive.
    std::vector<std::string> events;
};

TEST_F(OfficeSceneTest, AnEmptyBagIsGreetedAndBothButtonsRefuse) {
    enter();
    driver->step(24 * 4);
    EXPECT_THAT(textOf("AppraiseScene.in_txt"), HasSubstr("なにもお持ちではないようですね"));
    EXPECT_FALSE(office().tavrinButtonActivate);
    EXPECT_FALSE(office().sellButtonActivate);
    for (const char* button : {"AppraiseScene.tavrin_btn", "AppraiseScene.sell_btn"}) {
        // Cleared for each button, so the sound heard below belongs to this tap and not to the one
        // before.
        quiet();
        tap(button);
        EXPECT_TRUE(heard("EnableSound")) << button;
        EXPECT_FALSE(office().pickup);
    }
}

TEST_F(OfficeSceneTest, EnteringCostsHalfAnHourUnlessThePlayerStoodAtTheDoor) {
    daily().setHour(20);
    daily().setMinute(40);
    enter(false);
    driver->step(30);
    EXPECT_EQ(daily().hour() * 100 + daily().minute(), 2040);
    EXPECT_EQ(TownScene::LAST_SHOP_POSITION, 4);

    // Leaving for scene A makes the next enter() a fresh visit.
    go(A);
    addToBag(genuine(0));
    enter(true);
    driver->step(24);
    // Half an hour after 20:40 would be 21:10; the clock stops at 21:00 instead and the day counts
    // as ended.
    EXPECT_EQ(daily().hour() * 100 + daily().minute(), 2100);
    EXPECT_TRUE(daily().isDayEnd);
    tap("AppraiseScene.tavrin_btn");
    EXPECT_TRUE(office().pickup->isStart) << "the office stays open after nine";
}

TEST_F(OfficeSceneTest, AnAppraisalIsBookedInReverseAndFindsTheTargetBeforeTheShow) {
    const auto first = addToBag(fake(1), 300);
    const auto wanted = addToBag(target(), 800);
    const auto last = addToBag(genuine(1), 500);
    // Saving first leaves no unsaved changes, so a note without the saved mark can only come from
    // the appraisal.
    manager()._save("test");
    enter();
    // Listening starts after the entry, so events sent while entering are not among the notes.
    listen({GameEvent::FIND_NEW_TRESURE, GameEvent::UPDATE_ORDER, GameEvent::UPDATE_APPRAISED,
            GameEvent::FIND_CHAPTER_ITEM, GameEvent::NOTICE_CHAPTER_ITEM});
    pick("tavrin_btn", {0, 1, 2});

    // Rows were picked as first, wanted, last. The booking turns them round, and the show and the
    // notes of finds below follow that order.
    EXPECT_THAT(office().tavrinchuList, ElementsAre(last, wanted, first));
    EXPECT_TRUE(first->isTavrinzumi() && wanted->isTavrinzumi() && last->isTavrinzumi());
    EXPECT_EQ(archives().getFoundTresureFlg(chapterTarget().index), 1);
    // Bit 0 belongs to the first target of the mission, the one chapterTarget() answers.
    EXPECT_EQ(daily().chapterMissionTasseiFlg() & 1, 1);
    // The target is gone from the bag, yet the shared pointers in the show's list keep the item
    // alive for its turn.
    EXPECT_THAT(bag().items(), ElementsAre(first, last)) << "the target leaves the bag";
    const int lastIndex = genuine(1).getTresureLink()->index, targetIndex = chapterTarget().index;
    // The target leaving the bag re-checks the orders before the save; the save follows the walk, and the
    // orders, the appraisal and the target's notices follow the save.
    EXPECT_THAT(events, ElementsAre("find_new_tresure:" + std::to_string(lastIndex),
                                    "find_new_tresure:" + std::to_string(targetIndex), "order", "order (saved)",
                                    "order (saved)", "appraise (saved)", "find_chapter_item (saved)",
                                    "notice_chapter_item:" + std::to_string(targetIndex) + " (saved)"));
    EXPECT_EQ(office().status, AppraiseScene::TAVRINCHU);
    EXPECT_FALSE(driver->isVisible("AppraiseScene.tavrin_btn"));

    watchShow();
    EXPECT_EQ(office().tavrin_result_pop->rows().size(), 3u) << "the target is still shown";
}

// What a kill right after a save point leaves: the file holds the whole of the step.
TEST_F(OfficeSceneTest, TheFileRightAfterAnAppraisalHoldsTheWholeStep) {
    // With this one bit cleared, the appraisal completes the lesson, and the flag found in the
    // file proves that the lesson was saved in the same step.
    setTutorial(Tutorial::ALL_COMPLETE & ~Tutorial::HOW_TO_TAVRIN);
    addToBag(fake(2), 300);
    const auto found = addToBag(genuine(1), 500);
    addToBag(fake(1), 200);
    manager()._save("test");
    enter();
    const SavedFile file(settings.dataDir);
    // Fakes alone change nothing but the bag and the lesson, and are saved all the same.
    pick("tavrin_btn", {0});
    EXPECT_EQ(file.bag(), SavedFile::bagOf(bag()));
    // The pattern must match the whole string: one appraised item followed by two that are not, so
    // the bag keeps its order.
    EXPECT_THAT(file.bag(), testing::MatchesRegex("[0-9]+ appraised [0-9]+ [0-9]+ "));
    EXPECT_EQ(file.number("flags_tavrin", "tutorialFlg"), Tutorial::ALL_COMPLETE);
    watchShow();
    closeResults();

    // The list offers what is not yet appraised, so rows 0 and 1 are now the two items left over,
    // and all three end up appraised.
    pick("tavrin_btn", {0, 1});
    EXPECT_EQ(file.bag(), SavedFile::bagOf(bag()));
    EXPECT_THAT(file.bag(), testing::MatchesRegex("([0-9]+ appraised ){3}"));
    EXPECT_EQ(file.element("archives_tavrin", "archives_find_flgs", found->tresureData()->index), "1");
}

TEST_F(OfficeSceneTest, TheFileRightAfterASaleHoldsTheWholeStep) {
    addToBag(genuine(0), 300, true);
    addToBag(fake(1), 200);
    addToBag(fake(2), 100);
    manager().setGem(12);
    // The file starts out with 12 gems, so the 2 read below must come from the sale's own save.
    manager()._save("test");
    enter();
    pick("sell_btn", {0, 1});
    confirmSale(true);
    const SavedFile file(settings.dataDir);
    EXPECT_EQ(file.bag(), SavedFile::bagOf(bag()));
    EXPECT_EQ(bag().length(), 1);
    EXPECT_EQ(file.number("daily_tavrin", "money"), daily().money());
    EXPECT_EQ(file.number("daily_tavrin", "totalSales"), daily().totalSales());
    EXPECT_EQ(file.number("flags_tavrin", "gem"), 2);
}

// The walk runs backwards, so the later copy is met first and handed over. The earlier one is
// appraised like any other item and stays in the bag.
TEST_F(OfficeSceneTest, OfTwoCopiesOfTheTargetTheOnePickedLaterFulfilsIt) {
    const auto earlier = addToBag(target(), 800);
    const auto later = addToBag(target(), 900);
    enter();
    pick("tavrin_btn", {0, 1});
    EXPECT_THAT(bag().items(), ElementsAre(earlier));
    EXPECT_TRUE(earlier->isTavrinzumi());
}

TEST_F(OfficeSceneTest, TheValueRollsThenSettlesADigitEvery24Frames) {
    const ObjectData& object = valued(5);
    addToBag(object, 100);
    enter();
    pick("tavrin_btn", {0});
    // Step 1 is the rolling and step 2 the settled value. Stopping on the first rolling frame
    // makes the loop below count from there.
    ASSERT_GE(stepUntil([this] { return show().open_the_price_step == 1; }), 0);
    const std::string value = show().total_s;
    ASSERT_EQ(value.size(), 5u);

    std::vector<int> settledAt;
    std::vector<bool> countups;
    // Five digits settle at frames 24 to 120, and one more beat of 24 ends the roll at 144, which
    // is the loop's bound.
    for (int frame = 1; frame <= 24 * 6 && show().open_the_price_step == 1; ++frame) {
        const int before = show().open_keta;
        // Cleared before every frame, so that a sound heard afterwards can be tied to exactly this
        // one.
        quiet();
        driver->step();
        if (show().open_keta != before && show().open_the_price_step == 1) {
            settledAt.push_back(frame);
            countups.push_back(heard("CountupSound"));
            // Settling runs from the ones digit upwards. With open_keta at 2, the last two of the
            // 13 places, from position 11, must equal the value from position 3.
            EXPECT_EQ(digitsShown().substr(13 - show().open_keta), value.substr(5 - show().open_keta)) << frame;
        }
        if (show().open_the_price_step == 2) {
            EXPECT_EQ(frame, 24 * 6);
            EXPECT_TRUE(heard("BuySound"));
        }
    }
    EXPECT_THAT(settledAt, ElementsAre(24, 48, 72, 96, 120));
    EXPECT_THAT(countups, ElementsAre(true, true, true, true, true));
    EXPECT_EQ(digitsShown(), value);
    // A five-digit value needs the first comma and not the second.
    EXPECT_TRUE(office().child<rt::TextField>("total_mc.dot_txt1").visible());
    EXPECT_FALSE(office().child<rt::TextField>("total_mc.dot_txt2").visible());
    EXPECT_THAT(htmlOf("AppraiseScene.total_mc.keta_txt5"), HasSubstr("8BE154"));
}

// Gathers 13 digits, 4 commas and tanni_mc and compares them in pairs. In a failure message 0 to
// 12 are digits, 13 to 16 commas and 17 is tanni_mc. Places that merely touch pass, as their
// intersection has no width or height.
TEST_F(OfficeSceneTest, TheValuesDigitsAndCommasEachHaveTheirOwnPlace) {
    enter();
    std::vector<rt::Rectangle> places;
    for (int place = 1; place <= 13; ++place) {
        places.push_back(driver->find("AppraiseScene.total_mc.keta_txt" + std::to_string(place))->globalBounds());
    }
    for (int comma = 1; comma <= 4; ++comma) {
        places.push_back(driver->find("AppraiseScene.total_mc.dot_txt" + std::to_string(comma))->globalBounds());
    }
    places.push_back(driver->find("AppraiseScene.total_mc.tanni_mc")->globalBounds());
    for (std::size_t a = 0; a < places.size(); ++a) {
        for (std::size_t b = a + 1; b < places.size(); ++b) {
            const rt::Rectangle both = places[a].intersection(places[b]);
            EXPECT_TRUE(both.width <= 0 || both.height <= 0) << "places " << a << " and " << b << " overlap";
        }
    }
}

TEST_F(OfficeSceneTest, TheRemarksComeFromTheVerdictsRowAndFollowTheRandomSource) {
    const auto remarksOnce = [this](std::uint64_t seed) {
        go(A);
        // Swaps the previous run's item, by now appraised, for a fresh one. The bag must therefore
        // hold an item before the first run as well.
        bag().removeDataByIndex(0);
        addToBag(fake(0));
        enter();
        // Seeded after the entry, so random numbers drawn while entering cannot shift the remarks.
        MyUtil::seedRandom(seed);
        pick("tavrin_btn", {0});
        stepUntil([this] { return show().tavrin_phase == AppraiseShow::PHASE_TWEETING; });
        return std::pair(textOf("AppraiseScene.serifu1.hitokoto_txt"), textOf("AppraiseScene.serifu2.hitokoto_txt"));
    };
    addToBag(fake(0));
    const auto first = remarksOnce(7);
    for (const std::string& remark : {first.first, first.second}) {
        // Each remark must stand exactly once in the row for fakes, which also rules out an empty
        // text unless the row holds one.
        EXPECT_EQ(std::ranges::count(AppraiseShow::hitokoto_failure, remark), 1) << remark;
    }
    EXPECT_EQ(remarksOnce(7), first);
}

TEST_F(OfficeSceneTest, UntouchedTheExplanationClosesAfter181Frames) {
    addToBag(fake(0));
    enter();
    pick("tavrin_btn", {0});
    ASSERT_GE(stepUntil([this] { return show().tavrin_phase == AppraiseShow::PHASE_SETSUMEI; }), 0);
    // One frame has already been counted when the wait begins, so 180 more make the 181.
    stepUntil([this] { return show().f_cnt == 1; });
    const int frames = stepUntil([this] { return office().tavrin_result_pop && office().tavrin_result_pop->isStart; });
    EXPECT_EQ(frames, 180);
}

TEST_F(OfficeSceneTest, ASkipDuringTheSlideSettlesTheValueAtOnce) {
    const auto item = addToBag(valued(4));
    enter();
    pick("tavrin_btn", {0});
    ASSERT_GE(stepUntil([this] { return show().tavrin_phase == AppraiseShow::PHASE_SLIDE_IN; }), 0);
    // Three frames in, the item is still sliding, so the skip has a motion to cut short.
    driver->step(3);
    tap("AppraiseScene.skip_btn");
    EXPECT_EQ(show().images().x(), 330) << "the item is in place at once";
    EXPECT_EQ(show().tavrin_phase, AppraiseShow::PHASE_OPEN_THE_PRICE);
    // The tap changes the phase at once, but the value is settled by the frame that follows.
    driver->step();
    EXPECT_EQ(show().open_the_price_step, 2);
    EXPECT_EQ(digitsShown(), show().total_s);
    const int frames = stepUntil([this] { return show().tavrin_phase == AppraiseShow::PHASE_SETSUMEI; });
    EXPECT_NEAR(frames, 15, 1) << "the verdict follows the settled mark's slide";
    EXPECT_FALSE(driver->isVisible("AppraiseScene.skip_btn"));
}

TEST_F(OfficeSceneTest, AGenuineItemShinesAndAFakeIsUnmasked) {
    addToBag(genuine(0));
    addToBag(fake(0));
    enter();
    pick("tavrin_btn", {0, 1});
    // The fake comes first: the show runs in reverse.
    ASSERT_GE(stepUntil([this] { return show().tavrin_phase == AppraiseShow::PHASE_SETSUMEI; }), 0);
    EXPECT_TRUE(office().child("hyoukachu_prop_mc.true_mc").visible());
    EXPECT_EQ(office().child("stamp_mc.body.mc1").currentFrame(), 2);
    const int standBefore = show().activeTavrinshiCotnainerNo;
    // Well short of the 181 frames after which the explanation would close by itself, so the
    // picture still shows it.
    driver->step(45);
    EXPECT_TRUE(matchesExpectedImage(driver->screenshot(), "office_show_fake_stamp"));
    // A tap on the scene ends the explanation and sends the item off.
    tap("AppraiseScene");
    driver->step(10);
    EXPECT_LT(show().images().y(), 790) << "a fake is tossed along a curve";

    // Waits for the second item's explanation. This relies on the tap having ended the first one;
    // otherwise stepUntil would answer 0 and the checks would still see the fake.
    ASSERT_GE(stepUntil([this] { return show().tavrin_phase == AppraiseShow::PHASE_SETSUMEI; }), 0);
    EXPECT_EQ(show().activeTavrinshiCotnainerNo, standBefore) << "the same category keeps its appraiser";
    EXPECT_FALSE(office().child("hyoukachu_prop_mc.true_mc").visible());
    EXPECT_THAT(htmlOf("AppraiseScene.hyoukachu_prop_mc.name_txt"),
                AllOf(HasSubstr(Pro::TRUE_COLOR), HasSubstr(genuine(0).trueName)));
    EXPECT_TRUE(office().child("kirakira").visible());
    EXPECT_TRUE(office().child("total_mc.light").isPlaying());
    tap("AppraiseScene");
    driver->step(10);
    EXPECT_EQ(show().images().y(), 790) << "a genuine one slides straight out";
}

TEST_F(OfficeSceneTest, ANewCategorySwapsTheAppraiser) {
    addToBag(genuine(0));
    const ObjectData* other = nullptr;
    // Starts at 1, since treasure 0 is the one to differ from. If no other category existed,
    // tresure(n) would throw when it ran out, so the loop ends either way.
    for (int n = 1; !other; ++n) {
        if (tresure(n).categolyNo != tresure(0).categolyNo) other = &genuine(n);
    }
    addToBag(*other);
    enter();
    pick("tavrin_btn", {0, 1});
    ASSERT_GE(stepUntil([this] { return show().tavrin_phase == AppraiseShow::PHASE_SLIDE_IN; }), 0);
    // The other item was picked last and is shown first, so stand 1 takes its category. The swap
    // to stand 2 comes with the second item, genuine(0).
    EXPECT_EQ(show().activeTavrinshiCotnainerNo, 1);
    EXPECT_EQ(show().activeTavrinshiCategolyNo, other->getTresureLink()->categolyNo);
    ASSERT_GE(stepUntil([this] { return show().tavrinchu_index == 1 && show().tavrin_phase == 1; }), 0);
    EXPECT_EQ(show().activeTavrinshiCotnainerNo, 2);
}

TEST_F(OfficeSceneTest, LooksRightMidRollOnAGenuineItem) {
    addToBag(valued(5, true), 2400);
    enter();
    pick("tavrin_btn", {0});
    // Two digits are settled and three still roll; five frames more stay well inside the 24 before
    // the next one settles.
    ASSERT_GE(stepUntil([this] { return show().open_keta == 2; }), 0);
    driver->step(5);
    EXPECT_TRUE(matchesExpectedImage(driver->screenshot(), "office_show_rolling"));
}

TEST_F(OfficeSceneTest, ASaleIsBookedWithItsBoostAndShowsItsCoins) {
    const auto appraisedItem = addToBag(genuine(0), 300, true);
    const auto unknown = addToBag(fake(1), 200);
    addToBag(fake(2), 100);
    manager().setGem(12);
    const double money = daily().money();
    enter();
    pick("sell_btn", {0, 1});
    ASSERT_TRUE(office().sell_check && office().sell_check->isStart);
    confirmSale(true);

    // The item that was never appraised counts for 1. The boost is applied to the sum, not to the
    // items one by one.
    const double value = SellCheck::lenzUp(appraisedItem->appraiseValue() + 1);
    EXPECT_EQ(daily().money(), money + value);
    EXPECT_EQ(daily().totalSales(), value);
    EXPECT_EQ(manager().gem(), 2);
    EXPECT_EQ(bag().length(), 1);
    // Money and total sales are kept in the daily data and gems in the flags, so both must have
    // been written.
    EXPECT_FALSE(daily().isStatusHenka || manager().flags->isStatusHenka) << "the sale is saved at once";
    EXPECT_EQ(office().status, AppraiseScene::SELL_ANIMATION);
    EXPECT_FALSE(office().pickup->isStart);

    driver->step(48);
    EXPECT_TRUE(matchesExpectedImage(driver->screenshot(), "office_coins"));
    ASSERT_GE(stepUntil([this] { return office().sell_result_pop->isStart; }), 0);
    EXPECT_EQ(office().sell_result_pop->TOTAL, value);
    EXPECT_THAT(office().sell_result_pop->TW_STRING, HasSubstr("計2品"));
    EXPECT_EQ(office().status, AppraiseScene::WAIT);
    // Checked again once the coins and the result have run, in case either took gems a second
    // time.
    EXPECT_EQ(manager().gem(), 2) << "gems are taken once";
}

// The item is removed between the pick and the purchase. The price, the money and the count of the
// result must all come from what the bag still holds.
TEST_F(OfficeSceneTest, AnItemNoLongerInTheBagIsNeitherPaidNorCounted) {
    const auto kept = addToBag(genuine(0), 300, true);
    const auto gone = addToBag(genuine(1), 300, true);
    const double money = daily().money();
    enter();
    pick("sell_btn", {0, 1});
    // Nothing in the game takes from the bag while the confirmation is open; were something to, the sale holds.
    bag().removeDataByObject(gone);
    confirmSale();
    EXPECT_EQ(daily().money(), money + kept->appraiseValue());
    ASSERT_GE(stepUntil([this] { return office().sell_result_pop->isStart; }), 0);
    EXPECT_THAT(office().sell_result_pop->TW_STRING, HasSubstr("計1品"));
}

TEST_F(OfficeSceneTest, CoinsAreGradedByTheSalesValue) {
    using Levels = std::array<int, 6>;
    // The first pair fixes the type that the braced ones after it take. Upper bounds belong to the
    // lower grade: 10000 is still all 1, while 10001 starts to alternate between 1 and 2.
    for (const auto& [value, levels] : {std::pair(1.0, Levels{1, 1, 1, 1, 1, 1}),
                                        {10000, {1, 1, 1, 1, 1, 1}},
                                        {10001, {1, 2, 1, 2, 1, 2}},
                                        {50001, {2, 2, 2, 2, 2, 2}},
                                        {150001, {3, 3, 3, 3, 3, 3}},
                                        {5000000, {6, 7, 6, 7, 6, 7}},
                                        {5000001, {7, 7, 7, 7, 7, 7}},
                                        {8000001, {7, 8, 7, 8, 7, 8}}}) {
        EXPECT_EQ(SellAnimation::coinLevels(value), levels) << value;
    }
}

TEST_F(OfficeSceneTest, AFirstAppraisalLeadsToAFirstSaleAndTheEndDialog) {
    // The bits for appraising and selling are both unset, so the two lessons follow one another
    // within this visit.
    setTutorial(Tutorial::HOW_TO_COMMAND1);
    // Fakes, so that no new treasure is announced in between.
    addToBag(fake(0), 300);
    addToBag(fake(1), 300);
    enter();
    EXPECT_FALSE(office().sellButtonActivate);
    EXPECT_FALSE(office().footer().ACTIVATE_BUTTON_BACK);
    tap("AppraiseScene.sell_btn");
    EXPECT_FALSE(office().pickup) << "the other button is ignored during the lesson";

    // The prompt appears some frames after the entry, so the wait is for the log's first entry.
    ASSERT_GE(stepUntil([] { return !SpyTutorial::log.empty(); }), 0);
    EXPECT_THAT(SpyTutorial::log, ElementsAre("assist 購入した品物を鑑定しよう"));
    pick("tavrin_btn", {0});
    watchShow();
    EXPECT_TRUE(manager().flags->tutorialFlg() & Tutorial::HOW_TO_TAVRIN);
    EXPECT_EQ(office().TUTORIAL_PHASE, Tutorial::HOW_TO_SELL) << "an appraised item is left, so the sale comes next";
    closeResults();
    ASSERT_GE(stepUntil([] { return SpyTutorial::log.back() == "assist 鑑定した品物を売却しよう"; }), 0);

    // Row 0 of the sale list. During the lesson, confirming leads to the same confirmation as any
    // sale.
    pick("sell_btn", {0});
    ASSERT_TRUE(office().sell_check && office().sell_check->isStart);
    driver->step(8);
    tap("SellCheck.cancel_btn");
    EXPECT_TRUE(office().sell_check->isStart) << "the first sale cannot be cancelled";
    tap("SellCheck.buy_btn");
    ASSERT_GE(stepUntil([this] { return office().sell_result_pop->isStart; }), 0);
    EXPECT_TRUE(manager().flags->tutorialFlg() & Tutorial::HOW_TO_SELL);
    // Ten frames give a dialog that came too early the time to show up in the log.
    driver->step(10);
    EXPECT_NE(SpyTutorial::log.back(), "end dialog") << "the end dialog waits for the result to close";
    // The button appears later than the result itself, so its own visibility is awaited.
    ASSERT_GE(stepUntil([this] { return driver->isVisible("SellResult.ok_btn"); }), 0);
    tap("SellResult.ok_btn");
    driver->step(3);
    EXPECT_EQ(SpyTutorial::log.back(), "end dialog");
    EXPECT_TRUE(office().footer().ACTIVATE_BUTTON_BACK);
    EXPECT_EQ(office().no_tutorial_flg, 1);
}

// Both finds are booked during the appraisal, yet the popup comes up after the results are closed.
// tresure() counts through the catalogue, so tresure(0) has the lower number.
TEST_F(OfficeSceneTest, NewTreasuresAreAnnouncedAfterTheResults) {
    addToBag(genuine(1));
    addToBag(genuine(0));
    enter();
    pick("tavrin_btn", {0, 1});
    watchShow();
    closeResults();
    driver->step(2);
    ASSERT_TRUE(driver->isVisible("FindTresure"));
    EXPECT_EQ(textOf("FindTresure.name_txt"), tresure(0).trueName) << "the lower catalogue number first";
}

}  // namespace
