/*
 * Covers the dialog that presents the outcome of an appraisal: totals, one row per item, share
 * texts, spoken explanations and music. Items are built already appraised and handed straight to
 * setup, without passing through the bag. A per-frame play_loop call carries the dialog from its
 * startup animation to the LIST status, where its buttons respond. Tests that use the list
 * therefore open it and then play it in, while the timing tests count frames themselves.
 */
#include "appraisal/AppraiseMC.h"
#include "appraisal/AppraiseResult.h"
#include "appraisal/OfficeTest.h"
#include "media/BitmapContainer.h"
#include "media/NPCTextLayer.h"
#include "support/ExpectedImage.h"

namespace {

struct AppraiseResultTest : OfficeTest {
    AppraiseResultTest() {
        scene().ensurePop(result);
        scene().eachFrame = [this] { result->play_loop(); };
        // Gives the dialog some earlier music to return to; the closing test expects this track
        // again.
        app().soundMaster->playBGM(SoundMaster::BGM_MAP);
    }
    ItemInventory::Item appraised(const ObjectData& object, double price, bool coupon = false) {
        auto item = std::make_shared<OBJECT_ITEM>(price, &object, true, coupon);
        return item;
    }
    void open(const std::vector<ItemInventory::Item>& items) {
        result->setup(items, *scene().pm);
        scene().callPop(*result);
    }
    /// Until the dialog takes input.
    void playIn() {
        framesUntil([this] { return result->status == AppraiseResult::LIST; });
        // LIST is reached while the dialog is still sliding, so these extra frames let the rows
        // come to rest before their positions are used for taps.
        driver->step(45);
    }
    /// The first genuine article among the treasures whose appraiser is mirrored in the dialogue box.
    const ObjectData& genuineOfCategory(int categoly) {
        // The search has no upper bound, so the catalogue must contain a treasure of the requested
        // category.
        for (int n = 0;; ++n) {
            if (tresure(n).categolyNo == categoly) return genuine(n);
        }
    }
    std::string rowButton(int row, const char* button) {
        return "AppraiseResult.list_mc." + std::to_string(row) + "." + button;
    }
    void tapRowButton(int i, const char* button) {
        const rt::DisplayObject& target = result->rows().at(i)->clip()->child<rt::DisplayObject>(button);
        const rt::Rectangle box = target.globalBounds();
        driver->tap(rt::Point{box.x + box.width / 2, box.y + box.height / 2});
    }

    std::shared_ptr<AppraiseResult> result;
};

TEST_F(AppraiseResultTest, TotalsCountCouponPricesAndTheShareTextHasThreeLines) {
    const auto first = appraised(genuine(0), 1000, true);
    const auto second = appraised(fake(1), 400);
    open({first, second});
    // The coupon brings 1000 down to 800, and the second item counts at its full 400. The share
    // text prints the sum as 1,200.
    EXPECT_EQ(result->TOTAL_COST, 800 + 400);
    EXPECT_EQ(result->TOTAL, first->appraiseValue() + second->appraiseValue());
    EXPECT_EQ(result->rows().at(0)->clip()->child<rt::TextField>("cost_txt").text(), "800");
    EXPECT_EQ(result->rows().at(1)->clip()->child("stamp").currentFrame(), 2);

    playIn();
    tap("AppraiseResult.list_panel.tw_btn");
    EXPECT_EQ(result->TW_STRING,
              "今回の鑑定結果は・・・・\n総購入額:1,200\n総評価額:" + MyUtil::numberFormat(result->TOTAL) + "でした\n");
    ASSERT_TRUE(driver->isVisible("Share"));
    EXPECT_THAT(textOf("Share.dialog.copy_txt"), testing::HasSubstr(result->TW_STRING));
}

TEST_F(AppraiseResultTest, ARowSharesTheValueThatItShows) {
    const ObjectData& object = genuine(0);
    open({appraised(object, 300)});
    playIn();
    tapRowButton(0, "tw_btn");
    driver->step();
    const std::string shown = result->rows().at(0)->clip()->child<rt::TextField>("appraise_txt").text();
    EXPECT_EQ(shown, MyUtil::numberFormat(object.getTresureLink()->hyoukagaku));
    EXPECT_EQ(result->TW_STRING, object.trueName + "\n評価額:" + shown + "\n" + object.hyouka_str);
}

TEST_F(AppraiseResultTest, TheFirstExplanationTappedPlaysAndAMirroredOneStaysMirrored) {
    const ObjectData& wine = genuineOfCategory(2);
    open({appraised(wine, 100), appraised(fake(0), 100)});
    playIn();
    // Both buttons are tapped before a frame is stepped. The name and the mirrored figure checked
    // below belong to the first row, so the second tap must not replace the explanation already
    // requested.
    tapRowButton(0, "kaisetsu_btn");
    tapRowButton(1, "kaisetsu_btn");
    driver->step();
    NPCTextLayer& box = result->dialogueBox();
    ASSERT_TRUE(box.isActive());
    EXPECT_EQ(box.npcTextDialog().child<rt::TextField>("name_txt").text(), "鑑定士");
    EXPECT_LT(box.charContainer().scaleX(), 0);
    // Each round steps 6 frames and taps to move the dialogue on. The cap of 400 rounds makes a
    // dialogue that does not finish fail at the assertion below instead of looping forever.
    for (int frames = 0; box.isActive() && frames < 400; ++frames) {
        driver->step(6);
        driver->tap(rt::Point{320, 900});
    }
    ASSERT_FALSE(box.isActive());
    // Playing the same explanation again catches a mirror done by negating the current scale,
    // which would turn the figure back on the second showing.
    tapRowButton(0, "kaisetsu_btn");
    driver->step();
    EXPECT_LT(box.charContainer().scaleX(), 0) << "mirrored afresh, not flipped back";
}

TEST_F(AppraiseResultTest, TheListTakesInputWhileTheDialogStillSlides) {
    open({appraised(genuine(0), 100)});
    EXPECT_TRUE(heard("JingleAppraiseResult"));
    const int frames = framesUntil([this] { return result->status == AppraiseResult::LIST; });
    // Starting on frame 2 leaves two fewer steps than the animation has frames: one of 50 frames
    // would take 48.
    EXPECT_EQ(frames, result->child("startupAnimation").totalFrames() - 2) << "it plays from its frame 2";
    EXPECT_TRUE(heard("E2Sound"));
    driver->step(5);
    EXPECT_GT(result->child("dialog").y(), 607);
    tap("AppraiseResult.next_btn");
    EXPECT_FALSE(result->isStart);
    EXPECT_EQ(app().soundMaster->sm.nowBGM(), SoundMaster::BGM_MAP);
}

TEST_F(AppraiseResultTest, ItsMusicStartsThreeAndAHalfSecondsIn) {
    open({appraised(genuine(0), 100)});
    // At 24 frames a second, three and a half seconds are 84 frames. The checks at 80 and 90
    // bracket that moment without depending on the exact frame.
    driver->step(80);
    EXPECT_NE(app().soundMaster->sm.nowBGM(), SoundMaster::BGM_APPRAISE_RESULT);
    driver->step(10);
    EXPECT_EQ(app().soundMaster->sm.nowBGM(), SoundMaster::BGM_APPRAISE_RESULT);
}

TEST_F(AppraiseResultTest, LooksRight) {
    open({appraised(genuine(0), 1000, true), appraised(fake(1), 2000), appraised(genuine(2), 450)});
    playIn();
    EXPECT_TRUE(matchesExpectedImage(driver->screenshot(), "office_appraise_result"));
}

}  // namespace
