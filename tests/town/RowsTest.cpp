/*
 * Checks how a small item picture is placed, scaled, shown with dirt and removed, on the stage of
 * a headless game. The fixture launches to the title first, because the tests take objects and
 * images from the running app. Each test then puts a container of its own on the stage.
 */
#include <gmock/gmock.h>

#include "media/BitmapContainer.h"
#include "media/BitmapDataMaster.h"
#include "platform/display/Stage.h"
#include "shell/Main.h"
#include "state/Pro.h"
#include "support/HeadlessGame.h"
#include "town/MiniItemContainer.h"

namespace {

/// Object 1 has a clean front, object 5 a dirt patch.
constexpr int CLEAN_IMAGE = 1;
constexpr int DIRTY_IMAGE = 5;

class RowsTest : public testing::Test, protected HeadlessGame {
protected:
    RowsTest() { launchToTitle(); }

    template <class T>
    T& onStage() {
        return runtime->stage().addNew<T>();
    }
    const ObjectData& object(int index) { return *app().pro->objectDataTemplates[index]; }
};

TEST_F(RowsTest, ThePictureStandsOnItsBottomCentreWithItsDirtOnlyWhereThereIsSome) {
    auto& mini = onStage<MiniItemContainer>();
    mini.setImageByNo(DIRTY_IMAGE);
    EXPECT_TRUE(mini.yogoreContainer()->visible());
    const rt::Rectangle bounds = mini.boundsUnder({});
    // The origin is the bottom centre: a picture 80 wide and 60 high has its corner at -40, -60.
    EXPECT_EQ(bounds.x, -bounds.width / 2);
    EXPECT_EQ(bounds.y, -bounds.height);

    // Reuses the same container, so the dirt of the picture before has to be hidden again.
    mini.setImage(object(CLEAN_IMAGE));
    EXPECT_FALSE(mini.yogoreContainer()->visible());
    EXPECT_EQ(mini.itemContainer()->bitmapData(), app().bitmapDataMaster->getItemImage(CLEAN_IMAGE));
}

TEST_F(RowsTest, SetScaleOnlyEverShrinksToTheLongerSide) {
    auto& mini = onStage<MiniItemContainer>();
    mini.setImageByNo(DIRTY_IMAGE);
    const double side = std::max(mini.width(), mini.height());
    // The sizes rise as well as fall, as from 85 to 97, so each call has to scale from the full
    // size and not from the last result.
    for (const double size : {113.0, 117.0, 108.0, 85.0, 97.0}) {
        mini.setScale(size);
        EXPECT_DOUBLE_EQ(std::max(mini.width(), mini.height()), size) << size;
        EXPECT_EQ(mini.scaleX(), mini.scaleY());
    }
    // 50 more than the full side would need enlarging, so the scale stays at 1.
    mini.setScale(side + 50);
    EXPECT_EQ(mini.scaleX(), 1);
    mini.setScale();
    EXPECT_DOUBLE_EQ(std::max(mini.width(), mini.height()), MiniItemContainer::DEFAULT_SIZE);
}

TEST_F(RowsTest, ARemovedPictureLeavesItsParentAndIgnoresLaterCalls) {
    auto& mini = onStage<MiniItemContainer>();
    mini.setImageByNo(DIRTY_IMAGE);
    mini._remove();
    EXPECT_EQ(mini.parent(), nullptr);
    EXPECT_EQ(mini.itemContainer(), nullptr);
    // Nothing is expected of these calls except that they return, though the inner picture is
    // already gone.
    mini.setImageByNo(CLEAN_IMAGE);
    mini.setScale(50);
    mini._remove();
}

}  // namespace
