/*
 * Checks the catalogue books that BitmapDataMaster builds, keeps and releases, and the treasure
 * pages inside them. The fixture writes its own master files before the game starts, so the order
 * and number of treasures are known. The books draw on one shared pool of page layouts, so taking
 * a book also refills and claims those pages. Later tests follow the books' lifetime through weak
 * handles, from preparation in steps to release at a scene's end.
 */
#include "media/BitmapContainer.h"
#include "media/BitmapDataMaster.h"
#include "media/Bookflip.h"
#include "media/CatalogShousaiLayout.h"
#include "media/MediaTest.h"
#include "state/StatusManager.h"
#include "support/ExpectedImage.h"
#include "support/MasterFixture.h"

using testing::ElementsAre;

namespace {

/// Category 1 holds treasures 17 down to 1, then one that is not in use. Category 2 holds 20 and the signed 19.
class CatalogTest : public MediaTest {
protected:
    static constexpr int SIGNED = 19;  ///< its signature comes with hint 3
    static constexpr int PLAIN = 20;

    CatalogTest() {
        MasterFixture master;
        // Values fall from 1700 to 100, so treasure 1 is the dearest and 17 the cheapest; sorting
        // by price therefore reverses the numbers.
        for (int value = 17; value >= 1; --value) master.addTreasure({.value = 100.0 * value, .fakes = 0});
        master.addTreasure({.fakes = 0, .inUse = false});
        master.addTreasure({.categoly = 2,
                            .value = 12000,
                            .fakes = 0,
                            .hints = "色は赤/夕日の色らしい\t重さは2kg/重いらしい\tサインがある/名のある品らしい"});
        master.addTreasure({.categoly = 2, .fakes = 0});
        // Has to come before the launch, because the tests expect the running game to hold these
        // treasures.
        master.writeTo(useOwnMasterFiles());
        launchToTitle();
    }

    BitmapDataMaster& cache() { return *app().bitmapDataMaster; }
    MyArchives& archives() { return *app().manager->archives; }
    // Indexes the shared pool, so which treasure this page holds depends on the book taken last.
    CatalogShousaiLayout& page(int k) { return *cache().getCatalogLayouts().at(k); }

    static std::string text(CatalogShousaiLayout& page, const char* path) {
        return page.child<rt::TextField>(path).text();
    }
    /// Each condition line as its icon's frame, "-" without an icon, and its text.
    static std::vector<std::string> hints(CatalogShousaiLayout& page) {
        std::vector<std::string> lines;
        for (const int i : {1, 2, 3}) {
            const rt::MovieClip& icon = page.jokenMC().child("hint_icon" + std::to_string(i));
            lines.push_back((icon.visible() ? std::to_string(icon.currentFrame()) : "-") + page.joken_txt(i).text());
        }
        return lines;
    }
    static Picture thumbnail(CatalogShousaiLayout& page) {
        return page.child<BitmapContainer>("thumbnail").bitmapData();
    }
    static bool showsSignature(CatalogShousaiLayout& page) { return page.child("jokenMC.sign_mc").visible(); }
};

TEST_F(CatalogTest, ABookHasOneSpreadPerTreasureInUseCheapestFirst) {
    // Two covers and two pages for each of 17 treasures make 36; category 2 gives 2 + 2 * 2 = 6,
    // and an empty category is left with its covers.
    EXPECT_EQ(cache().getCatalog(1).numPage(), 36);
    EXPECT_EQ(page(0).getDataIndex(), 17);
    EXPECT_EQ(text(page(16), "page_txt"), "17/17");

    EXPECT_EQ(cache().getCatalog(2).numPage(), 6);
    EXPECT_EQ(page(0).getDataIndex(), PLAIN);
    // The pool does not shrink for a smaller book: all 17 layouts stay, and the first two now
    // serve category 2.
    EXPECT_EQ(cache().getCatalogLayouts().size(), 17u);

    EXPECT_EQ(cache().getCatalog(3).numPage(), 2);
    for (const int category : {0, 11}) {
        EXPECT_THROW(cache().getCatalog(category), std::out_of_range);
        EXPECT_THROW(cache().catalogReload(category), std::out_of_range);
    }
}

TEST_F(CatalogTest, APageShowsWhatThePlayerHasFoundOut) {
    cache().getCatalog(2);
    CatalogShousaiLayout& signedPage = page(1);
    EXPECT_EQ(text(signedPage, "name_txt"), "お宝19");
    EXPECT_EQ(text(signedPage, "furigana_txt"), "おたから");
    EXPECT_EQ(text(signedPage, "price_mc.price_txt"), "????");
    // Until the treasure is found, thumbnail 0 stands in for its picture.
    EXPECT_EQ(thumbnail(signedPage), cache().getItemThumbnail(0));
    EXPECT_THAT(hints(signedPage), ElementsAre("2夕日の色らしい", "2重いらしい", "2名のある品らしい"));
    EXPECT_THAT(hints(page(0)), ElementsAre("2手がかり", "-", "-"));

    // One bit per hint: 1 + 2 reveals the first two and 4 the third, which also brings the
    // signature. A change of status shows after catalogReload(), in the same page object.
    archives().setCatalogJoukenStatus(SIGNED, 1 + 2);
    cache().catalogReload(2);
    EXPECT_THAT(hints(signedPage), ElementsAre("1色は赤", "1重さは2kg", "2名のある品らしい"));
    EXPECT_FALSE(showsSignature(signedPage));

    archives().setCatalogJoukenStatus(SIGNED, 4);
    cache().catalogReload(2);
    EXPECT_TRUE(showsSignature(signedPage));
    EXPECT_EQ(text(signedPage, "price_mc.price_txt"), "????");

    // Finding a treasure reveals its price, picture and all its hints. The plain one still shows
    // no signature, since none of its hints brings one.
    for (const int treasure : {SIGNED, PLAIN}) archives().setFoundTresureFlg(treasure, 1);
    cache().catalogReload(2);
    EXPECT_THAT(hints(signedPage), ElementsAre("1色は赤", "1重さは2kg", "1サインがある"));
    EXPECT_EQ(text(signedPage, "price_mc.price_txt"), "12,000");
    EXPECT_EQ(thumbnail(signedPage), cache().getItemThumbnail(SIGNED));
    EXPECT_TRUE(showsSignature(signedPage));
    EXPECT_FALSE(showsSignature(page(0)));
}

TEST_F(CatalogTest, PagesSwitchBetweenTheirTwoViews) {
    cache().getCatalog(1);
    page(3).viewShousai();
    EXPECT_TRUE(page(3).isViewShousai() && page(3).child("shousaiMC").visible() && !page(3).jokenMC().visible());
    EXPECT_EQ(text(page(3), "shousaiMC.flavor_txt"), "説明");
    // Brings the pages back to their hints, so a page left on the detailed view does not stay
    // there.
    cache().catalogAllViewJoken();
    EXPECT_TRUE(!page(3).isViewShousai() && !page(3).child("shousaiMC").visible() && page(3).jokenMC().visible());
}

TEST_F(CatalogTest, APageOfAPopupsOwnCanBeRemoved) {
    auto& own = backdrop().addNew<CatalogShousaiLayout>();
    // reload() has to do no harm in all three states: before setup, with data, and after
    // _remove().
    own.reload();
    own.setup(*app().pro->catalogDataBase[SIGNED]);
    own.reload();
    own._remove();
    own.reload();
    EXPECT_EQ(own.getData(), nullptr);
    EXPECT_EQ(own.numChildren(), 0);
}

TEST_F(CatalogTest, ABookComesClosedAndDetachedEvenFromMidTurn) {
    Bookflip& book = cache().getCatalog(1);
    backdrop().addChild(book);
    book.gotoPage(5);
    book.gotoNextPage();
    EXPECT_EQ(&cache().getCatalog(1), &book);
    EXPECT_EQ(book.parent(), nullptr);
    EXPECT_FALSE(book.isFlip());
    // Runs on past the interrupted turn, which must not complete later and move the closed book
    // off its cover.
    driver->step(12);
    EXPECT_EQ(book.currentPage(), 0);
}

TEST_F(CatalogTest, TheBookLastTakenKeepsTheSharedPages) {
    cache().getCatalog(2).gotoNextPage();
    Bookflip& first = cache().getCatalog(1);
    first.gotoNextPage();
    EXPECT_TRUE(first.contains(page(0)));

    Bookflip& second = cache().getCatalog(2);
    second.gotoPage(1);
    // The first book was taken from in the middle of its turn. These frames show that the turn
    // does not pull the shared pages back.
    driver->step(12);
    EXPECT_TRUE(second.contains(page(0)));
}

TEST_F(CatalogTest, AScenesReleaseLetsGoOfTheBooksThatShowNowhere) {
    // A weak handle does not keep the book alive, so expired() tells whether the cache let go of
    // it.
    const rt::Weak<Bookflip> shown = &cache().getCatalog(1);
    backdrop().addChild(*shown.get());
    const rt::Weak<Bookflip> putAway = &cache().getCatalog(2);

    cache().catalogDispose();
    EXPECT_TRUE(putAway.expired());
    ASSERT_TRUE(shown);
    EXPECT_EQ(&cache().getCatalog(1), shown.get());

    Bookflip& again = cache().getCatalog(2);
    EXPECT_EQ(again.numPage(), 6);
    again.gotoPage(1);
    driver->step(12);
    EXPECT_TRUE(again.contains(page(0)));
}

TEST_F(CatalogTest, TakingABookLetsGoOfTheOthersThatShowNowhereButTheOneMadeReady) {
    // Each backdrop() call lays a new sheet over the earlier ones, so the picture shows this book
    // and nothing left from before. The book is detached afterwards, which lets it be released.
    const auto cover = [&](int category) {
        Bookflip& book = cache().getCatalog(category);
        backdrop().addChild(book);
        book.setPosition(-510, 530);
        driver->step();
        rt::BitmapData shot = screenRows(400, 620);
        book.removeFromParent();
        return shot;
    };
    const rt::BitmapData firstCover = cover(3);
    const rt::Weak<Bookflip> third = &cache().getCatalog(3);
    // Runs the preparation to its end, since catalogPrepare() returns true while work remains.
    while (cache().catalogPrepare(1)) {
    }
    const rt::Weak<Bookflip> ready = &cache().getCatalog(1);
    const rt::Weak<Bookflip> shown = &cache().getCatalog(4);
    backdrop().addChild(*shown.get());

    cache().getCatalog(2);
    driver->step();  // the last drawing's list lets go of what it drew
    EXPECT_TRUE(third.expired());
    EXPECT_FALSE(ready.expired()) << "made ready ahead";
    EXPECT_FALSE(shown.expired()) << "showing";
    shown->removeFromParent();

    const rt::BitmapData again = cover(3);
    EXPECT_TRUE(std::ranges::equal(firstCover.pixels(), again.pixels())) << "built again the same";
}

TEST_F(CatalogTest, ABookGotReadyAheadWaitsWhileAnotherShowsAndIsTheOneTaken) {
    EXPECT_THROW(cache().catalogPrepare(11), std::out_of_range);
    // The pages first, then the cover, then the book.
    EXPECT_TRUE(cache().catalogPrepare(1));
    EXPECT_EQ(cache().getCatalogLayouts().size(), 17u);
    EXPECT_TRUE(cache().catalogPrepare(1));
    EXPECT_FALSE(cache().catalogReady(1));
    EXPECT_FALSE(cache().catalogPrepare(1));
    EXPECT_TRUE(cache().catalogReady(1));
    EXPECT_FALSE(cache().catalogPrepare(1)) << "built already";

    // The books share their pages: while one shows, another's waits.
    Bookflip& shown = cache().getCatalog(1);
    backdrop().addChild(shown);
    // No call makes progress while the other book shows; each reports that work remains, and the
    // pages keep the first book's data.
    for (int step = 0; step < 4; ++step) EXPECT_TRUE(cache().catalogPrepare(2));
    EXPECT_EQ(page(0).getDataIndex(), 17);

    shown.removeFromParent();
    // Starts at 1 to count the closing call, which returns false. With the pages already in the
    // pool, the cover and the book remain, which makes 2.
    int steps = 1;
    while (cache().catalogPrepare(2)) ++steps;
    EXPECT_EQ(steps, 2) << "the pages are there";
    const rt::Weak<Bookflip> ready = &cache().getCatalog(2);
    EXPECT_EQ(ready->numPage(), 6);
    EXPECT_EQ(page(0).getDataIndex(), PLAIN);

    // One that shows nowhere goes at a scene's release like any other.
    cache().catalogDispose();
    EXPECT_TRUE(ready.expired());
}

TEST_F(CatalogTest, LooksAsExpectedInTheMiddleOfATurn) {
    archives().setFoundTresureFlg(SIGNED, 1);
    Bookflip& book = cache().getCatalog(2);
    backdrop().addChild(book);
    book.setPosition(-510, 530);
    book.gotoPage(1);
    book.gotoNextPage();
    driver->step();
    EXPECT_TRUE(matchesExpectedImage(screenRows(400, 620), "catalog_page_turn"));
}

}  // namespace
