/*
 * Drives the notice for a newly found treasure, from the idle check that opens it to the button
 * that closes it. Tests raise found flags in the archives, open the notice and compare its text,
 * sound and saved state with the catalogue. Closing marks the treasure as announced and saves,
 * which lets the next idle check move on to the following one. The opening has to play out before
 * the notice can be closed.
 */
#include "appraisal/FindTresure.h"
#include "appraisal/OfficeTest.h"
#include "state/MyArchives.h"
#include "support/ExpectedImage.h"

namespace {

struct FindTresureTest : OfficeTest {
    /// The treasures in use, by catalogue number, that the notice announces.
    std::vector<int> inUse(int count) {
        std::vector<int> found;
        for (const ItemData& item : pro().catalogDataBase) {
            // The scan keeps catalogue order, and once count entries are held the size test turns
            // the rest away. With too few usable treasures the list comes back shorter, so callers
            // that index it rely on the catalogue holding enough.
            if (!item.isNoUse && static_cast<int>(found.size()) < count) found.push_back(item.index);
        }
        return found;
    }
    FindTresure* notice() { return dynamic_cast<FindTresure*>(driver->find("FindTresure")); }
    /// Lets the idle check open what is due and plays the opening.
    bool openNext() {
        if (!scene().idle_auto_pop_check()) return false;
        driver->step(12);
        return true;
    }
};

TEST_F(FindTresureTest, TreasuresAreAnnouncedLowestFirstOneAtATime) {
    const std::vector<int> found = inUse(2);
    // The later treasure is flagged first, so announcing in the order of flagging would fail the
    // name check below.
    archives().setFoundTresureFlg(found[1], 1);
    archives().setFoundTresureFlg(found[0], 1);
    manager()._save("test");

    ASSERT_TRUE(openNext());
    EXPECT_EQ(textOf("FindTresure.name_txt"), pro().catalogDataBase[found[0]]->trueName);
    EXPECT_TRUE(heard("E10Sound"));
    EXPECT_TRUE(scene().busy);
    tap("FindTresure.ok_btn");
    EXPECT_FALSE(notice()->isStart);
    EXPECT_EQ(archives().checkFindNewTresure(), found[1]);
    EXPECT_FALSE(archives().isStatusHenka) << "closing saves";

    ASSERT_TRUE(openNext());
    EXPECT_EQ(textOf("FindTresure.name_txt"), pro().catalogDataBase[found[1]]->trueName);
    tap("FindTresure.ok_btn");
    EXPECT_EQ(archives().checkFindNewTresure(), 0);
    EXPECT_FALSE(openNext());
}

TEST_F(FindTresureTest, ATreasureNotInUseIsNeverAnnounced) {
    const int index = inUse(1)[0];
    pro().catalogDataBase[index]->isNoUse = true;
    archives().setFoundTresureFlg(index, 1);
    EXPECT_FALSE(openNext());
    // The entry itself was altered, not a copy, so it is put back.
    pro().catalogDataBase[index]->isNoUse = false;
}

TEST_F(FindTresureTest, ItIsMarkedAndSavedOnceHoweverOftenItStops) {
    archives().setFoundTresureFlg(inUse(1)[0], 1);
    ASSERT_TRUE(openNext());
    tap("FindTresure.ok_btn");
    // An unrelated change makes the archives unsaved again. If either of the two stops below
    // saved, isStatusHenka would drop back to false and the last check would fail.
    archives().setDougaCnt(archives().dougaCnt() + 1);
    notice()->_stop();
    notice()->_stop();
    EXPECT_TRUE(archives().isStatusHenka) << "a second stop saves nothing";
}

TEST_F(FindTresureTest, CloseWaitsForTheOpeningWhileShareIsKept) {
    const ItemData& tresure = *pro().catalogDataBase[inUse(1)[0]];
    archives().setFoundTresureFlg(tresure.index, 1);
    // Calls the idle check directly because openNext would also step the 12 frames of the opening,
    // and these taps must land during it.
    ASSERT_TRUE(scene().idle_auto_pop_check());
    tap("FindTresure.ok_btn");
    tap("FindTresure.tw_btn");
    EXPECT_TRUE(notice()->isStart);
    EXPECT_FALSE(driver->isVisible("Share"));
    driver->step(12);
    ASSERT_TRUE(driver->isVisible("Share"));
    EXPECT_THAT(textOf("Share.dialog.copy_txt"),
                testing::HasSubstr(tresure.trueName + "を発見しました\n" + tresure.flavor));
    EXPECT_TRUE(notice()->isStart);
}

TEST_F(FindTresureTest, ThePictureFitsA150PixelBox) {
    const ItemData& tresure = *pro().catalogDataBase[inUse(1)[0]];
    scene().pm->callFindPop(tresure);
    const rt::DisplayObject& picture = notice()->child<rt::DisplayObject>("dialog.frame_mc.inspector.container");
    EXPECT_NEAR(std::max(picture.width(), picture.height()), 150, 0.01);
    EXPECT_EQ(textOf("FindTresure.money_txt"), MyUtil::numberFormat(tresure.hyoukagaku));
}

}  // namespace

namespace {

TEST_F(FindTresureTest, LooksRight) {
    archives().setFoundTresureFlg(inUse(1)[0], 1);
    ASSERT_TRUE(openNext());
    EXPECT_TRUE(matchesExpectedImage(driver->screenshot(), "office_find_tresure"));
}

}  // namespace
