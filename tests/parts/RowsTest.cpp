/*
 * Puts the picture container and the bag, event and order rows on the stage of a headless game,
 * feeds them entries from the game's own tables, and reads back the texts, frames, colours and
 * visibility of their child clips. Many tests hand several sets of data to one row in turn, so a
 * call must also undo what the call before it showed. The order tests add a helper that builds
 * order data with its met flag chosen by the test. The last test stacks seven rows on a plain
 * backdrop and compares a screenshot with a stored picture.
 */
#include <gmock/gmock.h>

#include "media/BitmapContainer.h"
#include "media/BitmapDataMaster.h"
#include "parts/MiniItemContainer.h"
#include "parts/OrderListMC.h"
#include "parts/StorageListMC.h"
#include "parts/StorageSPItemMC.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Stage.h"
#include "platform/text/TextField.h"
#include "shell/Main.h"
#include "shell/SceneController.h"
#include "state/MyUtil.h"
#include "state/NPCData.h"
#include "state/OBJECT_ITEM.h"
#include "state/OrderData.h"
#include "state/OrderMaster.h"
#include "state/Pro.h"
#include "state/SPItemData.h"
#include "support/ExpectedImage.h"
#include "support/HeadlessGame.h"
#include "town/TitleScene.h"
#include "town/TownScene.h"

namespace {

using testing::HasSubstr;

/// Object 1 has a clean front, object 5 a dirt patch.
constexpr int CLEAN_IMAGE = 1;
constexpr int DIRTY_IMAGE = 5;
/// A genuine pumpkin, and a fake of the coffee beans of treasure 1.
constexpr int GENUINE_OBJECT = 9;
constexpr int FAKE_OBJECT = 151;

// The game is launched in the constructor, so a test body starts with the title reached and the
// tables and pictures loaded. The test of the removed order row relies on this when it expects the
// title to be still the target scene.
class RowsTest : public testing::Test, protected HeadlessGame {
protected:
    RowsTest() { launchToTitle(); }

    // The reference must stay usable after the object's own _remove(), because the removal tests
    // go on calling the object through it.
    template <class T>
    T& onStage() {
        return runtime->stage().addNew<T>();
    }
    // This is a reference into the template table and not a copy, so the address the tests pass to
    // OBJECT_ITEM points at the game's own entry.
    const ObjectData& object(int index) { return *app().pro->objectDataTemplates[index]; }
    // Colours stand only in the markup, so a colour is checked through this helper and the plain
    // wording through text().
    static std::string html(rt::MovieClip& clip, std::string_view field) {
        return clip.child<rt::TextField>(field).htmlText();
    }
    static std::string text(rt::MovieClip& clip, std::string_view field) {
        return clip.child<rt::TextField>(field).text();
    }
};

TEST_F(RowsTest, ThePictureStandsOnItsBottomCentreWithItsDirtOnlyWhereThereIsSome) {
    auto& mini = onStage<MiniItemContainer>();
    mini.setImageByNo(DIRTY_IMAGE);
    EXPECT_TRUE(mini.yogoreContainer()->visible());
    // The container's origin is the point the picture stands on. A picture 100 wide and 80 high
    // would therefore start at x -50 and y -80.
    const rt::Rectangle bounds = mini.boundsUnder({});
    EXPECT_EQ(bounds.x, -bounds.width / 2);
    EXPECT_EQ(bounds.y, -bounds.height);

    // The clean picture goes into the container that has just shown dirt, so this also proves that
    // the dirt is hidden again and not merely left unshown at the start.
    mini.setImage(object(CLEAN_IMAGE));
    EXPECT_FALSE(mini.yogoreContainer()->visible());
    EXPECT_EQ(mini.itemContainer()->bitmapData(), app().bitmapDataMaster->getItemImage(CLEAN_IMAGE));
}

TEST_F(RowsTest, SetScaleOnlyEverShrinksToTheLongerSide) {
    auto& mini = onStage<MiniItemContainer>();
    mini.setImageByNo(DIRTY_IMAGE);
    // Measured before the first setScale(), so this is the longer side at full size, which the
    // enlarging check below needs.
    const double side = std::max(mini.width(), mini.height());
    // The sizes go up as well as down on purpose. After 113 comes 117, which is reached only if
    // the scale is worked out from the full-size picture; worked out from the picture already
    // shrunk to 113, the limit of 117 would look generous and the side would stay at 113.
    for (const double size : {113.0, 117.0, 108.0, 85.0, 97.0}) {
        mini.setScale(size);
        EXPECT_DOUBLE_EQ(std::max(mini.width(), mini.height()), size) << size;
        EXPECT_EQ(mini.scaleX(), mini.scaleY());
    }
    // A limit above the full-size side leaves the scale at exactly 1, where a plain ratio would
    // have given more than 1 and blurred the picture.
    mini.setScale(side + 50);
    EXPECT_EQ(mini.scaleX(), 1);
    // The call without an argument follows one that put the scale back to 1, so the default size
    // has to be applied afresh.
    mini.setScale();
    EXPECT_DOUBLE_EQ(std::max(mini.width(), mini.height()), MiniItemContainer::DEFAULT_SIZE);
}

TEST_F(RowsTest, ARemovedPictureLeavesItsParentAndIgnoresLaterCalls) {
    auto& mini = onStage<MiniItemContainer>();
    mini.setImageByNo(DIRTY_IMAGE);
    mini._remove();
    EXPECT_EQ(mini.parent(), nullptr);
    EXPECT_EQ(mini.itemContainer(), nullptr);
    // These calls carry no expectation: the test passes if they return normally although the inner
    // picture is gone. The second _remove() shows that removing twice is allowed.
    mini.setImageByNo(CLEAN_IMAGE);
    mini.setScale(50);
    mini._remove();
}

TEST_F(RowsTest, ABagRowShowsTheClaimedNameUntilTheItemIsAppraised) {
    // The last field is the frame of the appraisal mark: 1 for genuine, 2 for fake and 3 while
    // nobody knows.
    struct Case {
        int object;
        bool appraised;
        const char* name;
        const char* nameColor;
        const char* sell;
        const char* sellColor;
        int hantei;
    };
    // Before appraisal a fake and a genuine item must look alike, so both get FAKE_COLOR, the
    // question marks and frame 3. Object 151 then drops the borrowed name for its own and sells
    // for 1, while object 9 keeps its name and changes only in colour, price and mark.
    const Case cases[] = {
        {FAKE_OBJECT, false, "朝霧のコーヒー豆", Pro::FAKE_COLOR, "????", Pro::FAKE_COLOR, 3},
        {FAKE_OBJECT, true, "安物のコーヒー豆", Pro::TRUE_COLOR, "1", StorageListMC::SELL_COLOR, 2},
        {GENUINE_OBJECT, false, "鉄皮カボチャ", Pro::FAKE_COLOR, "????", Pro::FAKE_COLOR, 3},
        {GENUINE_OBJECT, true, "鉄皮カボチャ", Pro::TRUE_COLOR, "3,500", StorageListMC::SELL_COLOR, 1},
    };
    // One row serves the four cases, going from unappraised to appraised and back, so a colour or
    // frame left over from the case before would show up.
    auto& row = onStage<StorageListMC>();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.object) + (c.appraised ? " appraised" : " unappraised"));
        auto item = std::make_shared<OBJECT_ITEM>(1234, &object(c.object), c.appraised);
        row.setData(item);
        rt::MovieClip& clip = *row.clip();
        EXPECT_EQ(row.getData(), item);
        EXPECT_EQ(text(clip, "name_txt"), c.name);
        EXPECT_THAT(html(clip, "name_txt"), HasSubstr(c.nameColor));
        EXPECT_EQ(text(clip, "sell_txt"), c.sell);
        EXPECT_THAT(html(clip, "sell_txt"), HasSubstr(c.sellColor));
        EXPECT_EQ(clip.child("hantei").currentFrame(), c.hantei);
        // The category number is used directly as the frame, so the frames of the icon clip must
        // stay in the order of the categories.
        EXPECT_EQ(clip.child("icon").currentFrame(), object(c.object).getTresureLink()->categolyNo);
        EXPECT_EQ(text(clip, "cost_txt"), "1,234");
        // An upper limit and not an equality, since a small picture is not enlarged. The tiny
        // allowance absorbs the rounding of the scaling.
        EXPECT_LE(std::max(row.images()->width(), row.images()->height()), StorageListMC::IMAGE_SIZE + 1e-9);
    }
}

TEST_F(RowsTest, TheAmountsKeepTheirCoinsBesideThemAndTheCouponPriceIsThePricePaid) {
    auto& row = onStage<StorageListMC>();
    rt::MovieClip& clip = *row.clip();
    // Distance from the coin's x to the left edge of the amount, both in the clip's coordinates.
    // It stays the same only if the coin moves along when the amount grows or shrinks.
    auto gap = [&](const char* icon, const char* field) {
        return clip.child<rt::TextField>(field).getBounds(clip).x - clip.child<rt::DisplayObject>(icon).x();
    };
    auto item = std::make_shared<OBJECT_ITEM>(999, &object(GENUINE_OBJECT), true);
    row.setData(item);
    const double costGap = gap("moneyICON", "cost_txt");
    const double sellGap = gap("moneyICON2", "sell_txt");
    // Both amounts change their width here: the cost goes from three figures to six, and the
    // selling price from figures to question marks because this item is unappraised.
    item = std::make_shared<OBJECT_ITEM>(1234567, &object(GENUINE_OBJECT), false);
    // The coupon is used before setData(), so the row has the reduced price to show. Four fifths
    // of 1,234,567 is 987,653.6, which appears as the whole number 987,654.
    item->useCoupon();
    row.setData(item);
    EXPECT_EQ(text(clip, "cost_txt"), "987,654");
    EXPECT_DOUBLE_EQ(gap("moneyICON", "cost_txt"), costGap);
    EXPECT_DOUBLE_EQ(gap("moneyICON2", "sell_txt"), sellGap);
}

TEST_F(RowsTest, AnEventRowShowsATool_APass_ATargetOrTheTickets) {
    Pro& pro = *app().pro;
    auto& row = onStage<StorageSPItemMC>();
    rt::MovieClip& clip = *row.clip();
    // Lists the visible parts in a fixed order, so one string comparison covers what must be shown
    // and what must be hidden.
    auto shown = [&] {
        std::string parts;
        for (const char* part : {"sp_img", "standard", "tickets"}) {
            if (clip.child<rt::DisplayObject>(part).visible()) parts += std::string(parts.empty() ? "" : " ") + part;
        }
        if (row.images()->visible()) parts += " images";
        return parts;
    };
    row.setData(*pro.SP_ITEM_DB[4]);
    EXPECT_EQ(shown(), "sp_img standard");
    EXPECT_EQ(clip.child("sp_img").currentFrame(), 4);
    EXPECT_EQ(clip.child("standard").child<rt::TextField>("name_txt").text(), "みがき布");
    EXPECT_EQ(clip.child("standard").child<rt::TextField>("flavor_txt").text(), pro.SP_ITEM_DB[4]->flavor);

    // Zero is tried as well, because having no tickets left must still show the ticket row with
    // its count and not an empty one.
    for (const int count : {0, 3}) {
        row.setTicket(count);
        EXPECT_EQ(shown(), "sp_img tickets");
        EXPECT_EQ(clip.child("sp_img").currentFrame(), StorageSPItemMC::TICKET_FRAME);
        EXPECT_EQ(clip.child("tickets").child<rt::TextField>("stock_txt").text(),
                  "残り " + std::to_string(count) + " 枚");
    }

    const ItemData& tresure = *pro.catalogDataBase[5];
    row.setChapterTargetItem(tresure);
    EXPECT_EQ(shown(), "standard images");
    // The addresses are compared: the row refers to the catalogue's own entry, which must
    // therefore outlive the row's use of it.
    EXPECT_EQ(row.tresure(), &tresure);
    EXPECT_EQ(clip.child("standard").child<rt::TextField>("name_txt").text(), tresure.trueName);
    EXPECT_DOUBLE_EQ(std::max(row.images()->width(), row.images()->height()), StorageSPItemMC::IMAGE_SIZE);

    // Going back from a target to an event item must hide the picture and drop the treasure, or a
    // caller asking the row for it would get the previous one.
    row.setData(*pro.SP_ITEM_DB[9]);
    EXPECT_EQ(shown(), "sp_img standard");
    EXPECT_EQ(row.tresure(), nullptr);
}

class OrderRowsTest : public RowsTest {
protected:
    // The flag is written directly instead of being worked out from the player's state, so a test
    // can have the order met or unmet without setting up its conditions.
    std::shared_ptr<OrderData> order(int index, int tassei) {
        auto data = std::make_shared<OrderData>(app().pro->ORDER_DB->getData(index));
        data->joken_tassei_flg = tassei;
        return data;
    }
};

TEST_F(OrderRowsTest, ACurrentRowShowsItsButtonAndItsMarkOnlyWhileTheOrderIsMet) {
    struct Case {
        bool cleared;
        int tassei;
        const char* frame;
        bool button, mark, slash;
    };
    // Being cleared outweighs being met: the two cleared cases look the same, with the button and
    // mark gone and the line drawn through, whatever the flag says.
    const Case cases[] = {
        {false, 0, "normal", true, false, false},
        {false, 1, "normal", true, true, false},
        {true, 0, "cleared", false, false, true},
        {true, 1, "cleared", false, false, true},
    };
    auto& row = onStage<OrderListMC>();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.frame) + " " + std::to_string(c.tassei));
        row.setData(order(2, c.tassei), c.cleared);
        EXPECT_EQ(row.currentLabel(), c.frame);
        EXPECT_EQ(row.viewMode(), c.cleared ? 1 : 0);
        EXPECT_EQ(row.child("uketoru_btn").visible(), c.button);
        EXPECT_EQ(row.child("clear_mark").visible(), c.mark);
        EXPECT_EQ(row.child<rt::DisplayObject>("slash_line").visible(), c.slash);
        // The row still reports the flag when it is cleared, so this answer and the visible mark
        // may differ.
        EXPECT_EQ(row.isJokenTassei(), c.tassei == 1);
    }
    row.setData(order(2, 0), false);
    // Changing the data behind the row does not redraw it. The mark appears only after check() has
    // read the flag again, so whoever changes the flag must call it.
    row.getData()->joken_tassei_flg = 1;
    EXPECT_FALSE(row.child("clear_mark").visible());
    row.check();
    EXPECT_TRUE(row.child("clear_mark").visible());
}

TEST_F(OrderRowsTest, ARowShowsTheWantedObjectInRedAndTheRewardWithItsUnit) {
    auto& row = onStage<OrderListMC>();
    row.setData(order(2, 0), false);
    EXPECT_EQ(row.child<rt::TextField>("title_txt").text(), "ブリキの兵隊を渡せ");
    EXPECT_THAT(row.child<rt::TextField>("title_txt").htmlText(), HasSubstr("#C0172C"));
    EXPECT_EQ(row.child<rt::TextField>("naiyou_txt").text(), "弟の誕生日に、本物のおもちゃを贈りたい。");
    rt::MovieClip& reward = row.child("reward_money_mc");
    const auto& money = reward.child<rt::TextField>("money_txt");
    EXPECT_EQ(money.text(), MyUtil::numberFormat(app().pro->ORDER_DB->getData(2)->rewardMoney));
    // The unit is placed from the width of the amount as written, so a longer reward pushes it to
    // the right instead of running into it.
    EXPECT_DOUBLE_EQ(reward.child("tanni_mc").x(), money.x() + money.width() + OrderListMC::TANNI_SPACE);
}

TEST_F(OrderRowsTest, ThePortraitIsTheOrderersPictureNumberNotTheirId) {
    const OrderProperty& property = *app().pro->ORDER_DB->getData(2);
    NPCData& owner = *app().pro->NPC_DB[property.owner];
    // Written through a reference into the game's NPC table, and before setData(), which looks the
    // portrait up.
    owner.imageNo = 7;
    auto& row = onStage<OrderListMC>();
    row.setData(order(2, 0), false);
    EXPECT_EQ(row.child<BitmapContainer>("charContainer").bitmapData(), app().bitmapDataMaster->getNPCImage(7));
}

TEST_F(OrderRowsTest, TheJumpGoesToTheOwnersDistrictAndForgetsTheDoorThePlayerStoodAt) {
    const OrderProperty& property = *app().pro->ORDER_DB->getData(3);
    const int area = app().pro->NPC_DB[property.owner]->myAreaNo;
    // Both values are static and outlast a test, so they are given a known start here. The shop
    // position is set to something other than 0 to make its reset visible.
    TownScene::LOAD_AREA = 0;
    TownScene::LAST_SHOP_POSITION = 2;
    auto& row = onStage<OrderListMC>();
    row.setData(order(3, 1), false);
    row.jumpToOwnerTownScene();
    // The district is already set while the scene change is still under way; the town becomes the
    // current scene only once finishSceneChange() has run.
    EXPECT_EQ(TownScene::LOAD_AREA, area);
    EXPECT_EQ(TownScene::LAST_SHOP_POSITION, 0);
    finishSceneChange();
    EXPECT_EQ(app().nowScene, sceneClass<TownScene>);
    // Put back so that a later test in the same process does not open the town in this district.
    TownScene::LOAD_AREA = 0;
}

TEST_F(OrderRowsTest, ARemovedRowLetsGoOfItsPortraitAndIgnoresLaterCalls) {
    auto& row = onStage<OrderListMC>();
    row.setData(order(2, 1), false);
    row._remove();
    row.setData(order(2, 1), true);
    row.check();
    row.jumpToOwnerTownScene();
    row._remove();
    // No children means that the setData() after the removal did not build the row again. The
    // target scene below likewise shows that the jump was ignored.
    EXPECT_EQ(row.numChildren(), 0);
    EXPECT_EQ(app().sceneController->targetClass(), sceneClass<TitleScene>);
}

TEST_F(OrderRowsTest, TheRowsAsTheStorageAndTheOrderListShowThem) {
    // The title scene is hidden so that only the backdrop and its rows can appear in the
    // screenshot.
    app().setVisible(false);
    auto& backdrop = onStage<rt::Sprite>();
    backdrop.graphics.beginFill(0x3A2818);
    backdrop.graphics.drawRect(0, 0, rt::Stage::WIDTH, rt::Stage::HEIGHT);
    double y = 4;
    // Sets a row at the running height and moves that on by the row's height and a gap of 6. From
    // 4, the rows 136 high start at 4, 146, 288, 430 and 572, and the two order rows at 714 and
    // 916.
    auto place = [&](rt::DisplayObject& row, double height) {
        row.setPosition(40, y);
        y += height + 6;
    };
    auto& unknown = backdrop.addNew<StorageListMC>();
    unknown.setData(std::make_shared<OBJECT_ITEM>(480, &object(FAKE_OBJECT)));
    place(unknown, 136);
    auto& known = backdrop.addNew<StorageListMC>();
    known.setData(std::make_shared<OBJECT_ITEM>(2400, &object(GENUINE_OBJECT), true, true));
    place(known, 136);
    auto& tool = backdrop.addNew<StorageSPItemMC>();
    tool.setData(*app().pro->SP_ITEM_DB[1]);
    place(tool, 136);
    auto& target = backdrop.addNew<StorageSPItemMC>();
    target.setChapterTargetItem(*app().pro->catalogDataBase[5]);
    place(target, 136);
    auto& tickets = backdrop.addNew<StorageSPItemMC>();
    tickets.setTicket(2);
    place(tickets, 136);
    auto& current = backdrop.addNew<OrderListMC>();
    current.setData(order(2, 1), false);
    place(current, 196);
    auto& cleared = backdrop.addNew<OrderListMC>();
    cleared.setData(order(3, 0), true);
    place(cleared, 196);
    EXPECT_TRUE(matchesExpectedImage(driver->screenshot(), "rows"));
}

}  // namespace
