/*
 * Plays the purchase of a hint from the book's page to the end: an offer, a phone call that types
 * out a line, and a card with the new condition. The tap on the offer's done button already spends
 * the gem, sets the treasure's hint bit and saves the game; the call and the card follow after
 * that. askFor() brings the popup to its offer, and the two waiting helpers step frames until
 * phase and step allow the next tap. Cases compare the popup, the viewer, the game state and the
 * saved file, some of them after a restart.
 */
#include "appraisal/BookGame.h"
#include "appraisal/CatalogViewer.h"
#include "appraisal/Cheat.h"
#include "media/BitmapContainer.h"
#include "media/BitmapDataMaster.h"
#include "media/CatalogShousaiLayout.h"
#include "platform/display/Stage.h"
#include "shell/MyClickManager.h"
#include "support/ExpectedImage.h"
#include "support/SavedFile.h"

namespace {

using testing::Contains;
using testing::HasSubstr;
using testing::Not;

constexpr const char* ONE_HINT = "手ざわりが冷たい/ひんやりするらしい";
// Tabs separate the hints. Within one, the text before the slash is what a purchase reveals, and
// the text after it stands on the page until then: hint 2 reads ずっしり重いらしい first and 重さは2kgほど once
// bought.
constexpr const char* THREE_HINTS =
    "赤い色をしている/色に特徴があるらしい\t重さは2kgほど/ずっしり重いらしい\t底に銘がある/名のある品らしい";

/// Treasure 19 (category 1, three hints) shows its signature with hint 3, treasure 24 (category 2, one hint) with
/// hint 1; treasure 20 (category 1) has one hint and no signature. The others fill the numbers in category 3.
class CheatTest : public BookGame {
protected:
    // These numbers come from the order of adding in the constructor: 18 fillers, then 19 and 20,
    // three more fillers, then 24. They have to change along with it.
    static constexpr int SIGNED_AT_3 = 19;
    static constexpr int ONE = 20;
    static constexpr int SIGNED_AT_1 = 24;

    CheatTest() {
        MasterFixture master;
        master.addTreasures(18, {.categoly = 3, .hints = ONE_HINT});
        master.addTreasure({.value = 500, .hints = THREE_HINTS});
        master.addTreasure({.value = 100, .hints = ONE_HINT});
        master.addTreasures(3, {.categoly = 3, .hints = ONE_HINT});
        master.addTreasure({.categoly = 2, .hints = ONE_HINT});
        // The caller of category 1 names the treasure a second time.
        master.files["HintTemplateMaster.txt"][0] = "もしもし。ITEMNAMEのことだが…JOUKEN。お宝19はそういう品だ";
        start(master);
        manager().setGem(15);
    }

    Cheat& cheat() { return dynamic_cast<Cheat&>(*driver->find("Cheat")); }
    CatalogViewer& viewer() { return dynamic_cast<CatalogViewer&>(*driver->find("CatalogViewer")); }

    /// Opens the viewer at the treasure's page and asks for its hint; the offer has come in.
    void askFor(int index) {
        const int categoly = treasure(index).categolyNo;
        pm().callCatalogViewer(categoly);
        driver->step(24);
        // Turns forward until the treasure's page is open. A failing ASSERT_LT returns from
        // askFor() only, so the calling test still runs on.
        for (int turns = 0; viewer().catalog().currentPage() != CatalogBook::pageOf(categoly, index); ++turns) {
            ASSERT_LT(turns, 5);
            driver->tap("CatalogViewer.next_btn");
            driver->step(8);
        }
        driver->tap("CatalogViewer.cheat_btn");
        driver->step();
        untilIdle();
    }
    /// Runs frames until the popup waits for a tap.
    void untilIdle() {
        // A frame is run before the first check, so that a tap just made can take effect. A closed
        // popup counts as idle too. The limit of 200 leaves ample room for the 61 frames the phone
        // needs to ring in.
        for (int frame = 0; frame < 200; ++frame) {
            driver->step();
            if (!cheat().isStart || !cheatBusy()) return;
        }
        FAIL() << "the hint call never waits for a tap";
    }
    bool cheatBusy() {
        // isMoving() alone is not enough: right after a tap the phase has changed, but the
        // movement starts only in the next frame. The step closes that gap, so the call waits at
        // Talking or Said and the card at Card. Talking counts as waiting because a tap then
        // completes the line.
        const Cheat& shown = cheat();
        if (shown.isMoving()) return true;
        return shown.phase() == Cheat::PHASE_CALL
                   ? shown.step() != Cheat::Step::Said && shown.step() != Cheat::Step::Talking
                   : shown.phase() == Cheat::PHASE_CARD && shown.step() != Cheat::Step::Card;
    }
    void tap(const std::string& part) {
        driver->tap("Cheat." + part);
        driver->step();
    }
    /// From the offer to the card's close: pays, lets the line be typed out, goes on to the card and closes it.
    void buy(int index) {
        askFor(index);
        tap("done_btn");
        untilTyped();
        tap("second_dialog");
        untilIdle();
        tap("close_btn");
    }
    void untilTyped() {
        for (int frame = 0; frame < 400 && cheat().step() != Cheat::Step::Said; ++frame) {
            driver->step();
        }
    }
    bool shows(const std::string& part) { return driver->isVisible("Cheat." + part); }
    // The picture is null when the holder shows no signature.
    Picture signatureOf(const std::string& holder) {
        return cheat().child<BitmapContainer>(holder + ".signatureContainer").bitmapData();
    }
    /// The characters of a field's markup that show in the call's red.
    static std::string inRed(const std::string& html) {
        // A stack with one entry for each open FONT tag, and false at the bottom for text outside
        // them. A tag without COLOR repeats the entry below it, so text in a size-only tag inside
        // a red one still counts as red.
        std::vector<bool> red{false};
        std::string picked;
        for (std::size_t at = 0; at < html.size();) {
            // Going byte by byte works for the Japanese text too, as no byte of a multibyte UTF-8
            // character equals '<'.
            if (html[at] != '<') {
                if (red.back()) picked += html[at];
                ++at;
                continue;
            }
            const std::size_t end = html.find('>', at);
            const std::string tag = html.substr(at, end - at + 1);
            if (tag.starts_with("</FONT")) {
                red.pop_back();
            } else if (tag.starts_with("<FONT")) {
                const bool coloured = tag.find("COLOR=") != std::string::npos;
                red.push_back(coloured ? tag.find(Cheat::CALL_COLOR) != std::string::npos : red.back());
            }
            at = end + 1;
        }
        return picked;
    }
    std::string typed() { return cheat().child<rt::TextField>("second_dialog.fukidashi.joken_txt").htmlText(); }

    // Counted up by the listeners that cases add for UPDATE_HINT_FLGS; it must stay 0 where no
    // hint is sold.
    int hintEvents = 0;
};

TEST_F(CheatTest, EachPurchaseAddsTheNextHintForAGemAndKeepsIt) {
    daily().setMoney(777);  // not saved yet
    struct Round {
        int hint;
        int bits;
        const char* condition;
    };
    int gems = 15;
    // The bits add up from round to round: 1, then 1 | 2 = 3, then 1 | 2 | 4 = 7. Each round costs
    // one gem, from 15 down to 12, and the hint button goes away with the third.
    for (const auto& [hint, bits, condition] :
         {Round{1, 1, "赤い色をしている"}, {2, 1 | 2, "重さは2kgほど"}, {3, 1 | 2 | 4, "底に銘がある"}}) {
        SCOPED_TRACE(hint);
        askFor(SIGNED_AT_3);
        EXPECT_EQ(cheat().nextHint(), hint);
        EXPECT_EQ(cheat().child<rt::TextField>("third_dialog.joken_txt").text(), condition);
        EXPECT_EQ(cheat().child<rt::TextField>("first_dialog.stock_txt").text(), "×" + std::to_string(gems));
        tap("done_btn");
        // Gem and bits have changed in the frame of the tap, before the phone has started to ring.
        EXPECT_EQ(manager().gem(), --gems);
        EXPECT_EQ(archives().getCatalogJoukenStatus(SIGNED_AT_3), bits);
        EXPECT_EQ(cheat().phase(), Cheat::PHASE_CALL);
        untilTyped();
        tap("second_dialog");
        untilIdle();
        tap("close_btn");
        EXPECT_FALSE(cheat().isStart);
        driver->step();
        EXPECT_EQ(viewer().catalog().shownLayout()->joken_txt(hint).text(), condition) << "redrawn after the call";
        EXPECT_EQ(driver->isVisible("CatalogViewer.cheat_btn"), hint < 3);
        driver->tap("CatalogViewer.close_btn");
        driver->step();
    }

    // After a restart only what reached the file is left. The money comes back as 777, so a
    // purchase saves the day's state along with gems and hints.
    restart();
    launchToTitle();
    EXPECT_EQ(manager().gem(), 12);
    EXPECT_EQ(archives().getCatalogJoukenStatus(SIGNED_AT_3), 7);
    EXPECT_EQ(daily().money(), 777) << "saved with the purchase";
}

TEST_F(CheatTest, NothingIsLostWhenTheGameEndsRightAfterThePurchase) {
    askFor(ONE);
    tap("done_btn");
    // The file is read with no frame run after the tap's own, so the save cannot have waited for
    // the call or the card.
    const SavedFile file(settings.dataDir);
    EXPECT_EQ(file.number("flags_tavrin", "gem"), 14);
    EXPECT_EQ(file.element("archives_tavrin", "catalogJoken", ONE), "1");
    restart();
    launchToTitle();
    EXPECT_EQ(manager().gem(), 14);
    EXPECT_EQ(archives().getCatalogJoukenStatus(ONE), 1);
}

TEST_F(CheatTest, ACallInterruptedBySuspendGoesOnToTheCardWithOneGemSpent) {
    askFor(SIGNED_AT_3);
    tap("done_btn");
    // The ringing takes 60 frames, so 30 put the break in the middle of it.
    driver->step(30);
    driver->deactivate();
    driver->sleep(600);
    driver->activate();
    untilIdle();
    EXPECT_EQ(cheat().step(), Cheat::Step::Talking);
    // The first tap completes the line and the second goes on to the card.
    tap("second_dialog");
    tap("second_dialog");
    untilIdle();
    tap("close_btn");
    EXPECT_FALSE(cheat().isStart);
    EXPECT_EQ(manager().gem(), 14);
    EXPECT_EQ(archives().getCatalogJoukenStatus(SIGNED_AT_3), 1);
}

TEST_F(CheatTest, WithoutAGemThePurchaseIsRefusedAndNothingIsKept) {
    manager().setGem(0);
    daily().setMoney(777);  // not saved
    manager().addEventListener(GameEvent::UPDATE_HINT_FLGS, {[this] { ++hintEvents; }});
    askFor(SIGNED_AT_3);
    rt::DisplayObject& done = cheat().child("first_dialog.done_btn");
    EXPECT_LT(done.colorTransform().redMultiplier, 1) << "darkened";
    tap("done_btn");
    EXPECT_THAT(sounding(), Contains("CancelSound"));
    EXPECT_EQ(cheat().phase(), Cheat::PHASE_OFFER);
    EXPECT_EQ(archives().getCatalogJoukenStatus(SIGNED_AT_3), 0);
    EXPECT_EQ(hintEvents, 0);

    restart();
    launchToTitle();
    // The 777 was set in memory only, so another amount after the restart shows that a refused
    // purchase does not save.
    EXPECT_NE(daily().money(), 777) << "nothing was saved";
}

TEST_F(CheatTest, AVideosGemsShowWhenTheOfferComesBackAndThenBuy) {
    manager().setGem(0);
    askFor(ONE);
    tap("video_btn");
    EXPECT_TRUE(driver->isVisible("DougaPop"));
    // The reward comes in while DougaPop is open, and the offer beneath shows it only after that
    // popup has closed: ×0 before, ×10 after, and 9 left once a gem is spent.
    manager().onCompletedVideoReward(true);
    driver->step(15);
    EXPECT_EQ(cheat().child<rt::TextField>("first_dialog.stock_txt").text(), "×0") << "the video popup holds the frame";
    driver->tap("DougaPop.dialog.close_btn");
    driver->step(16);
    EXPECT_EQ(cheat().child<rt::TextField>("first_dialog.stock_txt").text(), "×10");
    EXPECT_EQ(cheat().child("first_dialog.done_btn").colorTransform().redMultiplier, 1);
    tap("done_btn");
    EXPECT_EQ(manager().gem(), 9);
    EXPECT_EQ(archives().getCatalogJoukenStatus(ONE), 1);
}

TEST_F(CheatTest, CancelSpendsNothingAndTellsNoOne) {
    manager().addEventListener(GameEvent::UPDATE_HINT_FLGS, {[this] { ++hintEvents; }});
    askFor(ONE);
    tap("cancel_btn");
    EXPECT_FALSE(cheat().isStart);
    EXPECT_THAT(sounding(), Contains("CancelSound"));
    EXPECT_EQ(manager().gem(), 15);
    EXPECT_EQ(hintEvents, 0);
}

TEST_F(CheatTest, AHintBeyondTheTreasuresOwnIsNeverSold) {
    struct Case {
        int bits;
        int found;
    };
    // Two ways to have nothing to sell: the only hint is already bought, or the treasure is
    // already found. With 15 gems in hand, the refusal cannot come from a lack of them.
    for (const auto& [bits, found] : {Case{1, 0}, {0, 1}}) {
        archives().setCatalogJoukenStatus(ONE, bits);
        archives().setFoundTresureFlg(ONE, found);
        app().bitmapDataMaster->getCatalog(1);
        // The popup is called directly, since the viewer hides its hint button for such treasures.
        pm().callCheatPop(treasure(ONE), *app().bitmapDataMaster->getCatalogLayouts()[0]);
        untilIdle();
        EXPECT_FALSE(cheat().isSellable());
        EXPECT_LT(cheat().child("first_dialog.done_btn").colorTransform().redMultiplier, 1);
        tap("done_btn");
        EXPECT_THAT(sounding(), Contains("CancelSound"));
        EXPECT_EQ(manager().gem(), 15);
        EXPECT_EQ(cheat().phase(), Cheat::PHASE_OFFER);
        tap("cancel_btn");
    }
}

TEST_F(CheatTest, TheCallerNamesTheTreasureAndTheConditionInRed) {
    askFor(SIGNED_AT_3);
    tap("done_btn");
    driver->step();
    EXPECT_EQ(cheat().callLine(), "もしもし。お宝19のことだが…赤い色をしている。お宝19はそういう品だ");
    untilTyped();
    // The red pieces join up in order: the filled-in name, the condition, then the name written
    // out in the template. The words between them drop out.
    EXPECT_EQ(inRed(typed()), "お宝19赤い色をしているお宝19") << typed();
}

TEST_F(CheatTest, TapsAreIgnoredWhileThePhoneMovesAndTheFirstTapDuringTypingOnlyCompletesTheLine) {
    askFor(SIGNED_AT_3);
    tap("done_btn");
    driver->step(10);
    tap("second_dialog");
    EXPECT_TRUE(cheat().isMoving()) << "still ringing in";
    untilIdle();
    ASSERT_EQ(cheat().step(), Cheat::Step::Talking);
    // Four frames type only the beginning of the line, so its end can appear after the next tap
    // only if that tap completes it.
    driver->step(4);
    EXPECT_THAT(cheat().child<rt::TextField>("second_dialog.fukidashi.joken_txt").text(), Not(HasSubstr("品だ")));
    tap("second_dialog");
    EXPECT_EQ(cheat().step(), Cheat::Step::Said);
    EXPECT_THAT(cheat().child<rt::TextField>("second_dialog.fukidashi.joken_txt").text(), HasSubstr("そういう品だ"));
    EXPECT_TRUE(shows("second_dialog.fukidashi.end_marker"));
    tap("second_dialog");
    EXPECT_EQ(cheat().phase(), Cheat::PHASE_CARD);
    driver->step(3);
    // The tap aims at a fixed point, (320, 972), and not at a named part, as the card is still on
    // its way in.
    const rt::Point closeButton{320, 758 + 214};
    driver->tap(closeButton);
    driver->step();
    EXPECT_TRUE(cheat().isStart) << "the card is still coming in";
    untilIdle();
    EXPECT_TRUE(shows("third_dialog"));
    tap("close_btn");
    EXPECT_FALSE(cheat().isStart);
}

TEST_F(CheatTest, TheCallerSpeaksInTheFrameThePhoneHasRungInAndTheCardComesInTheFrameAfterTheTap) {
    askFor(SIGNED_AT_3);
    tap("done_btn");
    EXPECT_EQ(cheat().phase(), Cheat::PHASE_CALL);
    EXPECT_FALSE(cheat().isMoving()) << "the call rings in from the next frame";
    quiet();
    int frames = 0;
    bool rangInTheFrameBefore = false;
    for (; frames < 200 && cheat().step() != Cheat::Step::Talking; ++frames) {
        // Read before the step, so when the loop ends it holds the state of the frame before the
        // caller spoke.
        rangInTheFrameBefore = cheat().isMoving();
        EXPECT_FALSE(heard("CL1Sound")) << "frame " << frames;
        driver->step();
    }
    EXPECT_EQ(frames, 1 + 60) << "one frame to dial, then 2.5 s of ringing in at 24 frames a second";
    EXPECT_TRUE(rangInTheFrameBefore);
    EXPECT_FALSE(cheat().isMoving());
    EXPECT_TRUE(heard("CL1Sound"));
    EXPECT_FALSE(cheat().child<rt::TextField>("second_dialog.fukidashi.joken_txt").text().empty())
        << "the first character is typed in the same frame";

    untilTyped();
    tap("second_dialog");
    EXPECT_EQ(cheat().phase(), Cheat::PHASE_CARD);
    EXPECT_FALSE(cheat().isMoving()) << "the phone hangs up in the next frame";
    EXPECT_FALSE(heard("E7Sound"));
    driver->step();
    EXPECT_TRUE(cheat().isMoving());
    EXPECT_EQ(cheat().step(), Cheat::Step::Card);
    EXPECT_TRUE(heard("E7Sound"));
}

TEST_F(CheatTest, TheSignatureComesOnlyWithItsOwnHint) {
    struct Case {
        int index;
        int bits;
        bool signature;
    };
    // The signature depends on the hint being sold. Treasure 19 needs bits 1 | 2 so that hint 3
    // comes next, 24 has it with its only hint, and 20 has none at all.
    for (const auto& [index, bits, signature] :
         {Case{SIGNED_AT_3, 0, false}, {SIGNED_AT_3, 1 | 2, true}, {SIGNED_AT_1, 0, true}, {ONE, 0, false}}) {
        SCOPED_TRACE(testing::Message() << index << " with bits " << bits);
        archives().setCatalogJoukenStatus(index, bits);
        askFor(index);
        EXPECT_EQ(signatureOf("third_dialog.sign_mc") != nullptr, signature);
        tap("done_btn");
        for (int frame = 0; frame < 60 && cheat().step() != Cheat::Step::Talking; ++frame) driver->step();
        // 2 s are 48 frames at 24 a second: 36 steps stay short of that, and 24 more, 60 in all,
        // pass it.
        driver->step(36);
        EXPECT_FALSE(shows("second_dialog.sign_mc")) << "not before 2 s of typing";
        driver->step(24);
        EXPECT_EQ(shows("second_dialog.sign_mc"), signature);
        if (signature) {
            EXPECT_EQ(signatureOf("second_dialog.sign_mc"), app().bitmapDataMaster->getSignature(index));
        }
        // Once the line is at Said, a tap would go on to the card, so this one is given only while
        // typing lasts.
        if (cheat().step() == Cheat::Step::Talking) tap("second_dialog");
        untilTyped();
        tap("second_dialog");
        untilIdle();
        EXPECT_EQ(shows("third_dialog.sign_mc"), signature);
        tap("close_btn");
        driver->tap("CatalogViewer.close_btn");
        driver->step();
    }
}

TEST_F(CheatTest, ThePopupsPageLiesOverTheBookWithTheFrameOnTheNewLine) {
    archives().setCatalogJoukenStatus(SIGNED_AT_3, 1);
    askFor(SIGNED_AT_3);
    CatalogShousaiLayout& host = *viewer().catalog().shownLayout();
    // Positions are compared in global coordinates, as the page and the popup each have their own.
    // With hint 1 bought, hint 2 is for sale, and the frame lies at (240, 15) within that line.
    const rt::Point page = host.localToGlobal({0, 0});
    const rt::Point own = cheat().child("layout").localToGlobal({0, 0});
    EXPECT_EQ(std::pair(own.x, own.y), std::pair(page.x, page.y));
    const rt::Point line = host.joken_txt(2).localToGlobal({240, 15});
    const rt::Point frame = cheat().child<rt::DisplayObject>("waku").localToGlobal({0, 0});
    EXPECT_EQ(std::pair(frame.x, frame.y), std::pair(line.x, line.y));
    EXPECT_EQ(cheat().child<CatalogShousaiLayout>("layout").joken_txt(2).text(), "ずっしり重いらしい")
        << "the page as it was before the purchase";
}

class CheatLooksTest : public CheatTest {
protected:
    // Runs no frame of its own, so the picture is of the exact frame the case has stepped to. Only
    // the stage is cut out of the window shot.
    rt::BitmapData screen() {
        const rt::BitmapData& shot = driver->screenshot();
        const rt::Point origin = runtime->stage().displayOffset();
        rt::BitmapData stage(rt::Stage::WIDTH, rt::Stage::HEIGHT);
        stage.copyPixels(shot, {origin.x, origin.y, rt::Stage::WIDTH, rt::Stage::HEIGHT}, {0, 0});
        return stage;
    }
};

TEST_F(CheatLooksTest, TheOffer) {
    archives().setCatalogJoukenStatus(SIGNED_AT_3, 1);
    askFor(SIGNED_AT_3);
    EXPECT_TRUE(matchesExpectedImage(screen(), "cheat_offer"));
}

TEST_F(CheatLooksTest, TheCallInTheMiddleOfTheLine) {
    // Two hints already bought put the third on sale, the one that brings the signature.
    archives().setCatalogJoukenStatus(SIGNED_AT_3, 1 | 2);
    askFor(SIGNED_AT_3);
    tap("done_btn");
    for (int frame = 0; frame < 60 && cheat().step() != Cheat::Step::Talking; ++frame) driver->step();
    // 64 frames are more than the 48 after which the signature comes in, so it belongs in this
    // picture.
    driver->step(64);
    EXPECT_TRUE(matchesExpectedImage(screen(), "cheat_call_typing"));
}

TEST_F(CheatLooksTest, TheCardWithItsSignature) {
    archives().setCatalogJoukenStatus(SIGNED_AT_3, 1 | 2);
    askFor(SIGNED_AT_3);
    tap("done_btn");
    untilTyped();
    tap("second_dialog");
    // The card must have come to rest, or the picture would depend on how far it had moved.
    untilIdle();
    EXPECT_TRUE(matchesExpectedImage(screen(), "cheat_card"));
}

}  // namespace
