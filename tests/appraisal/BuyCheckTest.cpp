/*
 * Checks the purchase confirmation: the coupon's discount, the refusal when money is short, the
 * forced first purchase, the coupon help and the way the popup closes. A small host scene offers
 * an item, ticks the popup and notes how it ended. The fixture registers that scene and moves to
 * it; cases set money, coupons and tutorial flags, offer an item, step past the opening and tap.
 * Results are read from the popup's fields, from the offered item, which the test shares with the
 * popup, and from the host's list of outcomes.
 */
#include <gmock/gmock.h>

#include "appraisal/BuyCheck.h"
#include "media/SoundMaster.h"
#include "media/TextColor.h"
#include "parts/ExtendBasicScene.h"
#include "parts/MiniItemContainer.h"
#include "platform/asset/AssetLibrary.h"
#include "platform/sound/SoundChannel.h"
#include "platform/sound/SoundMixer.h"
#include "platform/text/TextField.h"
#include "shell/PopManager.h"
#include "shell/SceneController.h"
#include "state/MyUtil.h"
#include "state/OBJECT_ITEM.h"
#include "state/StatusManager.h"
#include "story/Help.h"
#include "story/Tutorial.h"
#include "support/ExpectedImage.h"
#include "support/HeadlessGame.h"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;

/// A shop desk in miniature: it owns the confirmation, ticks it while its scene is idle, and notes each outcome.
class BuyHost : public ExtendBasicScene {
public:
    static constexpr const char* NAME = "BuyHost";

    BuyHost() : ExtendBasicScene("BuyHostLayout") {
        name = NAME;
        // Members are initialized before the constructor body runs, so buyCheck already exists
        // here although it is declared further down.
        addPop(buyCheck);
        buyCheck->scene = this;
    }

    void offer(std::shared_ptr<OBJECT_ITEM> item) {
        // The popup has to hold its item by the time it opens, so setup() comes first.
        buyCheck->setup(std::move(item));
        callPop(*buyCheck);
    }

    void play_loop() override {
        ExtendBasicScene::play_loop();
        manager->play_loop();
        busy = pop_loop();
        // While pop_loop() reports a popup at work, the confirmation is not ticked here and no
        // outcome is read. isEnd is cleared as soon as it is seen, so one closing adds one entry
        // and not one in every later frame.
        if (!busy) {
            buyCheck->play_loop();
            if (buyCheck->isEnd) {
                buyCheck->isEnd = false;
                outcomes.push_back(buyCheck->bought_flg);
            }
        }
        time_shift_loop();
        if (!isRemoved) frameEnd();
    }

    const std::shared_ptr<BuyCheck> buyCheck = std::make_shared<BuyCheck>();
    // One entry for each closing: 1 for a purchase, 0 for a cancel.
    std::vector<int> outcomes;
};

class BuyCheckTest : public testing::Test, protected HeadlessGame {
protected:
    BuyCheckTest() {
        launchToTitle();
        // The clip must be defined and the scene registered before toScene(), since BuyHost names
        // this clip in its constructor.
        runtime->assets().defineClip(
            "BuyHostLayout", R"({ "children": [ { "shape": { "rect": [0, 0, 640, 1120], "fill": "#6B5138" } } ] })");
        app().sceneController->registScence(sceneClass<BuyHost>);
        daily().startDaily(DailyData::START_CHAPTER);
        daily().setOpFlg(1);
        // Past the first purchase and the coupon help, unless a test says otherwise.
        manager().flags->setTutorialFlg(Tutorial::HOW_TO_COMMAND1 | Tutorial::VIEW_COUPON);
        app().sceneController->toScene(sceneClass<BuyHost>);
        finishSceneChange();
    }

    StatusManager& manager() { return *app().manager; }
    DailyData& daily() { return *manager().daily; }
    BuyHost& host() { return dynamic_cast<BuyHost&>(*app().sceneController->targetScene()); }
    BuyCheck& popup() { return *host().buyCheck; }

    std::shared_ptr<OBJECT_ITEM> item(double price, int object = 9) {
        return std::make_shared<OBJECT_ITEM>(price, app().pro->objectDataTemplates[object]);
    }
    /// Opens the confirmation and lets its opening play out.
    std::shared_ptr<OBJECT_ITEM> open(double price, double money, int coupons) {
        // Money and coupons are set before the offer, because what the popup shows at first
        // depends on both.
        daily().setMoney(money);
        manager().setCoupon(coupons);
        auto offered = item(price);
        host().offer(offered);
        // Twelve frames carry the popup past its opening, during which taps are dropped.
        driver->step(12);
        return offered;
    }
    void tap(std::string_view button) {
        driver->tap(std::string("BuyCheck.") + std::string(button));
        driver->step();
    }
    rt::TextField& field(std::string_view path) {
        return dynamic_cast<rt::TextField&>(*driver->find(std::string("BuyCheck.") + std::string(path)));
    }
    // Any colour transform other than the default one counts as dark.
    bool dark(std::string_view button) {
        return !(driver->find(std::string("BuyCheck.") + std::string(button))->colorTransform() ==
                 rt::ColorTransform{});
    }
};

TEST_F(BuyCheckTest, TheCouponTakesAFifthOffRoundedUpToAThousandAndToTheNearestAbove) {
    struct Case {
        double price;
        const char* shown;
    };
    // The cost is four fifths of the price, rounded up for small amounts and to the nearest for
    // large ones: 999 gives 799.2 and shows 800, while 1263 gives 1010.4 and shows 1,010. 1250
    // comes to exactly 1,000, and 1251 gives 1000.8 and shows 1,001.
    for (const Case& c : {Case{100, "80"}, Case{101, "81"}, Case{999, "800"}, Case{1250, "1,000"}, Case{1251, "1,001"},
                          Case{1263, "1,010"}, Case{1256, "1,005"}, Case{98765, "79,012"}}) {
        SCOPED_TRACE(c.price);
        open(c.price, 1e6, 2);
        tap("coupon_btn");
        EXPECT_EQ(field("price_txt").text(), c.shown);
        EXPECT_EQ(MyUtil::numberFormat(popup().cost()), c.shown);
        tap("cancel_btn");
        // The next round has to open the popup again, so the test stops here if it is still up.
        ASSERT_FALSE(popup().isStart);
    }
}

// With one coupon owned the row reads 1; ticking takes it to 0 in red and unticking gives it back.
// The price follows, from 2,000 to 2000 × 0.8 = 1,600 and back.
TEST_F(BuyCheckTest, TheCouponRowCountsWhatWillBeLeftInRed) {
    open(2000, 1e6, 1);
    EXPECT_EQ(field("coupon_btn.stock_txt").text(), "のこり 1 枚");
    EXPECT_FALSE(driver->isVisible("BuyCheck.waribiki_mc"));
    EXPECT_THAT(field("price_txt").htmlText(), HasSubstr(BuyCheck::PRICE_COLOR));

    quiet();
    tap("coupon_btn");
    EXPECT_TRUE(heard("ClickSound"));
    EXPECT_EQ(field("coupon_btn.stock_txt").text(), "のこり 0 枚");
    EXPECT_THAT(field("coupon_btn.stock_txt").htmlText(), HasSubstr(TextColor::RED));
    EXPECT_EQ(field("price_txt").text(), "1,600");
    EXPECT_THAT(field("price_txt").htmlText(), HasSubstr(BuyCheck::COUPON_PRICE_COLOR));
    EXPECT_TRUE(driver->isVisible("BuyCheck.waribiki_mc"));
    EXPECT_EQ(dynamic_cast<rt::MovieClip&>(*driver->find("BuyCheck.check_mc")).currentFrame(), 2);

    tap("coupon_btn");
    EXPECT_EQ(field("coupon_btn.stock_txt").text(), "のこり 1 枚");
    EXPECT_EQ(field("price_txt").text(), "2,000");
    EXPECT_THAT(field("price_txt").htmlText(), HasSubstr(BuyCheck::PRICE_COLOR));
    EXPECT_EQ(dynamic_cast<rt::MovieClip&>(*driver->find("BuyCheck.check_mc")).currentFrame(), 1);
}

TEST_F(BuyCheckTest, WithoutACouponTheBoxRefusesToTick) {
    open(2000, 1e6, 0);
    quiet();
    tap("coupon_btn");
    EXPECT_TRUE(heard("CancelSound"));
    EXPECT_FALSE(popup().isCouponApplied());
    EXPECT_EQ(field("price_txt").text(), "2,000");
}

TEST_F(BuyCheckTest, MoneyShortRefusesTheBuyButTheCouponCanMakeItUp) {
    // The money is one short of 2000 but covers the 1,600 left after the coupon, so ticking the
    // box lifts the refusal.
    const auto offered = open(2000, 1999, 1);
    EXPECT_TRUE(dark("buy_btn"));
    EXPECT_TRUE(driver->isVisible("BuyCheck.shortage_mc"));
    EXPECT_TRUE(dynamic_cast<rt::MovieClip&>(*driver->find("BuyCheck.shortage_mc")).isPlaying());
    quiet();
    tap("buy_btn");
    EXPECT_TRUE(heard("CancelSound"));
    EXPECT_TRUE(popup().isStart) << "the player may still use a coupon or cancel";

    tap("coupon_btn");
    EXPECT_FALSE(dark("buy_btn"));
    EXPECT_FALSE(driver->isVisible("BuyCheck.shortage_mc"));
    quiet();
    tap("buy_btn");
    EXPECT_TRUE(heard("BuySound"));
    EXPECT_FALSE(popup().isStart);
    EXPECT_THAT(host().outcomes, ElementsAre(1));
    // A purchase writes its result into the offered item, as the coupon mark and the lowered
    // price. The player's money and coupon count stay as they were, 1999 and 1.
    EXPECT_TRUE(offered->isUsedCoupon());
    EXPECT_EQ(offered->price(), 1600);
    EXPECT_EQ(daily().money(), 1999) << "the shop books the purchase, not the confirmation";
    EXPECT_EQ(manager().coupon(), 1);
}

TEST_F(BuyCheckTest, MoneyEqualToTheCostIsEnough) {
    // The boundary of the money check: cost and money are equal, and no coupon is there to help.
    const auto offered = open(2000, 2000, 0);
    EXPECT_FALSE(dark("buy_btn"));
    tap("buy_btn");
    EXPECT_THAT(host().outcomes, ElementsAre(1));
    EXPECT_FALSE(offered->isUsedCoupon());
}

// Ticking changes what the popup shows and not the item, which therefore keeps its price of 2000
// after a cancel.
TEST_F(BuyCheckTest, ACouponTickedAndThenCancelledIsNotUsed) {
    const auto offered = open(2000, 1e6, 3);
    tap("coupon_btn");
    quiet();
    tap("cancel_btn");
    EXPECT_TRUE(heard("CancelSound"));
    EXPECT_THAT(host().outcomes, ElementsAre(0));
    EXPECT_FALSE(offered->isUsedCoupon());
    EXPECT_EQ(offered->price(), 2000);

    open(3000, 1e6, 3);
    EXPECT_FALSE(popup().isCouponApplied()) << "each opening starts without the coupon";
    EXPECT_EQ(field("price_txt").text(), "3,000");
}

TEST_F(BuyCheckTest, ItClosesOnceHoweverOftenTheButtonsAreTapped) {
    daily().setMoney(1e6);
    host().offer(item(2000));
    // A single step leaves the popup in its opening, unlike the twelve in open(), so the tap that
    // follows must be lost.
    driver->step();
    tap("buy_btn");
    EXPECT_TRUE(popup().isStart) << "a tap during the opening is dropped";
    driver->step(12);
    // The button's place is kept while the popup is up, because the last tap has to land there
    // after it has closed.
    const rt::Point buy = driver->find("BuyCheck.buy_btn")->localToGlobal({});
    // No step is asked for between these two taps. The later one, cancel, decides, which gives
    // outcome 0.
    driver->tap("BuyCheck.buy_btn");
    driver->tap("BuyCheck.cancel_btn");
    driver->step(3);
    EXPECT_THAT(host().outcomes, ElementsAre(0)) << "the frame acts on the last tap only";
    driver->tap(buy);
    driver->step(3);
    EXPECT_THAT(host().outcomes, ElementsAre(0));
}

TEST_F(BuyCheckTest, TheFirstPurchaseCanAlwaysBeMadeAndNotCancelled) {
    manager().flags->setTutorialFlg(0);
    // The price of 5000 is far above the 120 owned, so the popup raises the money to exactly the
    // price, which is enough to buy.
    const auto offered = open(5000, 120, 0);
    EXPECT_EQ(popup().tutorialPhase(), Tutorial::HOW_TO_COMMAND1);
    EXPECT_EQ(daily().money(), 5000);
    EXPECT_EQ(field("wallet_mc.money_txt").text(), "5,000");
    EXPECT_FALSE(dark("buy_btn"));
    EXPECT_TRUE(dark("cancel_btn"));
    ASSERT_TRUE(host().tutorial);
    EXPECT_TRUE(host().tutorial->isStart) << "the finger points at the buy button";

    quiet();
    tap("cancel_btn");
    EXPECT_TRUE(popup().isStart);
    EXPECT_THAT(sounding(), testing::Not(testing::Contains("CancelSound")));
    tap("buy_btn");
    EXPECT_THAT(host().outcomes, ElementsAre(1));
    EXPECT_FALSE(offered->isUsedCoupon());
}

TEST_F(BuyCheckTest, TheCouponHelpOpensOnceAfterTheFirstPurchase) {
    // Only the first-purchase flag is set, so this opening brings up the help and sets
    // VIEW_COUPON, which keeps the help away from the second opening. Owning no coupon makes no
    // difference.
    manager().flags->setTutorialFlg(Tutorial::HOW_TO_COMMAND1);
    open(2000, 1e6, 0);
    ASSERT_TRUE(driver->isVisible("Help"));
    EXPECT_EQ(dynamic_cast<Help&>(*driver->find("Help")).mode, Help::DIRECT_COMMAND7);
    EXPECT_TRUE(manager().flags->tutorialFlg() & Tutorial::VIEW_COUPON);
    EXPECT_FALSE(dark("cancel_btn"));

    // The help is stopped directly and given a frame to go before cancel is tapped.
    dynamic_cast<Base_pop&>(*driver->find("Help"))._stop();
    driver->step();
    tap("cancel_btn");
    EXPECT_THAT(host().outcomes, ElementsAre(0));
    open(2000, 1e6, 0);
    EXPECT_FALSE(driver->isVisible("Help"));
}

TEST_F(BuyCheckTest, TheConfirmationWithACoupon) {
    daily().setMoney(123456);
    manager().setCoupon(2);
    host().offer(item(4800, 7));
    driver->step(12);
    // The coupon brings 4800 down to 3,840 in the picture, and the 24 frames after the tap fix the
    // moment at which it is taken.
    tap("coupon_btn");
    driver->step(24);
    EXPECT_TRUE(matchesExpectedImage(driver->screenshot(), "buy_check_coupon"));
}

}  // namespace
