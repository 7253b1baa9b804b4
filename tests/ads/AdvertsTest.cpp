/*
 * Checks the rules of the adverts (addresses, titles, reload times, taps, overlays, idle and
 * resume displays) without a network. A fake page source answers on the runtime's scheduler, so
 * driver->advance() decides when a page arrives. The fixture installs it through `services`, which
 * takes effect at the launch, so settings, initialPages and the stored exception list have to be
 * set before launchToTitle(). Afterwards the tests change page() to steer later loads, and read
 * the recorded requests and opened links to see what the adverts did.
 */
#include <gmock/gmock.h>

#include "ads/Ad.h"
#include "ads/AdLinks.h"
#include "ads/AdManager.h"
#include "ads/Appjisha.h"
#include "ads/Zengamen.h"
#include "platform/device/Device.h"
#include "platform/display/Stage.h"
#include "platform/net/URLVariables.h"
#include "platform/store/LocalStore.h"
#include "platform/time/Scheduler.h"
#include "platform/web/WebPages.h"
#include "platform/web/WebView.h"
#include "shell/Main.h"
#include "shell/MainShori.h"
#include "support/HeadlessGame.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::MatchesRegex;
using testing::SizeIs;

/// Advert pages by path, whatever the query: each answers with a page of its title, or fails, after its delay.
class AdvertPages final : public rt::WebPages {
public:
    // A page given only a title answers after 1 ms; when `fails` is set the title plays no part.
    struct Page {
        std::string title;
        double delayMs = 1;
        bool fails = false;
    };

    void fetch(const std::string& url, std::size_t, rt::Object& owner, std::function<void(Answer)> done) override {
        requested.push_back(url);
        const std::string path = url.substr(0, url.find('?'));
        const auto found = std::ranges::find_if(pages, [&](const auto& page) { return path.ends_with(page.first); });
        // A copy, so a test that changes the entry while a load is in flight affects only the
        // loads after it.
        const Page page = found != pages.end() ? found->second : Page{"", 1, true};
        rt::runtime().scheduler().callLater(page.delayMs, owner, [done = std::move(done), page] {
            if (page.fails) return done({"unreachable", ""});
            done(
                {std::nullopt, "<html><head><title>" + page.title +
                                   "</title></head><body><a href=\"https://apps.example/app/1\">go</a></body></html>"});
        });
    }

    std::vector<std::pair<std::string, Page>> pages;
    std::vector<std::string> requested;

    // Unlike fetch(), this searches the whole address with its query, so a caller can narrow the
    // count down to one width.
    std::vector<std::string> requestedFor(const std::string& path) const {
        std::vector<std::string> found;
        for (const std::string& url : requested) {
            if (url.find(path) != std::string::npos) found.push_back(url);
        }
        return found;
    }
};

struct AdvertsTest : testing::Test, HeadlessGame {
    AdvertsTest() {
        // The exception list of an earlier run; the server is unreachable in this test.
        rt::LocalStore list(AD_NG::STORE_NAME);
        // Links under this entry stay inside the advert's view. It must be stored before the
        // launch, and a test that wants another list overwrites it before launching.
        list.data[AD_NG::KEY] = {"inside.example/stay"};
        list.flush();
        services = [this](rt::Runtime& fresh) {
            auto own = std::make_unique<AdvertPages>();
            // The runtime takes the object over; `pages` only borrows it, and is null until the
            // launch has run this hook.
            pages = own.get();
            pages->pages = initialPages;
            fresh.setWebPages(std::move(own));
            // Stands in for the browser: the address is noted and reported as opened.
            fresh.device().openURL = [this](const std::string& url) {
                opened.push_back(url);
                return true;
            };
        };
    }

    AdManager& ads() { return *app().adManager; }
    // The path must be exactly one of the list's keys, since the search result is dereferenced at
    // once, and the game must have been launched. The reference lets a test change the answers to
    // later loads.
    AdvertPages::Page& page(const std::string& path) {
        return std::ranges::find_if(pages->pages, [&](const auto& entry) { return entry.first == path; })->second;
    }
    /// A unit of the game's hub on the rectangle page, placed on the stage.
    std::unique_ptr<Ad> rectangle(int reloadSec = 60) {
        // Separate from the game's own app().ad_rectan_480, so that a test controls when it starts
        // and when it is destroyed.
        auto ad =
            std::make_unique<Ad>(app(), ads(), ads().pageURL(AdManager::RECTANGLE_PAGE, "480"), reloadSec, 480, 400);
        // A start is refused for a unit without width or too far off the stage, so the place is
        // set before any test calls _start().
        ad->_set_position_old(80, 300, 480, 400);
        return ad;
    }
    // Moves the clock by whole timer ticks; six of them make up the default reload time of 60
    // seconds.
    void tick(int count = 1) { driver->advance(count * Ad::TICK_MS); }

    /// What the pages answer from the launch on.
    std::vector<std::pair<std::string, AdvertPages::Page>> initialPages = {
        {"_fotter.php", {"バナー"}},
        {"_600_500.php", {"おすすめアプリ"}},
        {"300x250_disp_ver2.php", {"新作のお知らせ"}},
        {"index_ver3.php", {"アプリ一覧"}}};
    AdvertPages* pages = nullptr;
    std::vector<std::string> opened;
};

TEST_F(AdvertsTest, PageAddressesCarryTheirQueryInTheServersOrder) {
    settings.device = "ios";
    settings.setScreen("750x1334");
    launchToTitle();
    // c_ carries the screen's size as set above and s_ the fixed stage of 640x1120. d_ is the
    // display's size, which depends on the screen and is therefore read from the running game.
    const std::string query = "c_h=1334&c_w=750&s_h=1120&s_w=640&d_h=" + std::to_string(app().displaynHeight) +
                              "&d_w=" + std::to_string(app().displayWidth);
    const std::string server = "http://" + ads().domain;
    EXPECT_EQ(ads().pageURL(AdManager::FOOTER_PAGE),
              server + "/ad/tavrin/tavrin_fotter.php?app_id=130&" + query + "&v_no=1.8.0&airVer=33");
    EXPECT_EQ(ads().pageURL(AdManager::RECTANGLE_PAGE, "390"),
              server + "/ad/tavrin/tavrin_600_500.php?app_id=130&" + query + "&width=390&v_no=1.8.0&airVer=33");
}

TEST_F(AdvertsTest, RectanglesAreFiveSixthsAsHighAsWide) {
    launchToTitle();
    for (const auto& [width, height] : {std::pair(390, 325), {480, 400}, {540, 450}, {600, 500}}) {
        EXPECT_EQ(AdManager::rectangleHeight(width), height);
    }
    EXPECT_EQ(app().ad_rectan_390->url_height, 325);
    EXPECT_EQ(app().ad_rectan_480->url_height, 400);
    EXPECT_EQ(app().ad_rectan_540->url_height, 450);
    EXPECT_EQ(app().ad_rectan_600->url_height, 500);
    // The banner is as wide as the display, so its width varies with the device while its height
    // stays at 100.
    EXPECT_EQ(app().ad_footer->url_width, app().displayWidth);
    EXPECT_EQ(app().ad_footer->url_height, 100);
}

TEST_F(AdvertsTest, EachLoadAddsARandomKeyAndTheEncodedAdvertisingId) {
    launchToTitle();
    // The space, the ampersand and the equals sign would each break the query apart if they were
    // added unencoded; they must come out as %20, %26 and %3D.
    ads().ad_id = "a b&c=d";
    const auto ad = rectangle();
    std::set<std::string> keys;
    for (int load = 0; load < 40; ++load) {
        ad->_reload();
        // Waits out the give-up time, so that the next _reload() cannot be dropped because of a
        // load still in flight.
        driver->advance(Ad::LOAD_GIVE_UP_MS);
        const std::string& url = ad->adUrl_ram;
        ASSERT_THAT(url, MatchesRegex(".*&xram=[0-9]+&ad_id=a%20b%26c%3Dd")) << url;
        // Cuts out the digits between the two names; "&xram=" is 6 characters long, so
        // "&xram=417&ad_id=" gives "417".
        const std::string key = url.substr(url.find("&xram=") + 6, url.find("&ad_id") - url.find("&xram=") - 6);
        EXPECT_GE(std::stoi(key), 1);
        EXPECT_LE(std::stoi(key), 1000);
        keys.insert(key);
        EXPECT_TRUE(url.starts_with(ad->adUrl));
    }
    // Forty draws from a thousand keys practically always give more than 20 different ones, while
    // a key that is fixed or seldom renewed does not.
    EXPECT_GT(keys.size(), 20u);
}

TEST_F(AdvertsTest, ATitleFailsWhenEmptyOrHoldingA404NotOrPageMissing) {
    struct Case {
        const char* title;
        bool fails;
    };
    // The words are matched by case and anywhere in the title: "Notice" fails because it begins
    // with "Not", while "page not found" passes. "40 4" passes because the digits are not
    // adjacent.
    for (const auto& [title, fails] : {Case{"", true},
                                       {"404", true},
                                       {"Notice", true},
                                       {"Page Not Found", true},
                                       {"ページが見つかりません", true},
                                       {"このページがない", true},
                                       {"page not found", false},
                                       {"おすすめアプリ", false},
                                       {"40 4", false}}) {
        EXPECT_EQ(Ad::isNgTitle(title), fails) << title;
    }
}

TEST_F(AdvertsTest, TheFirstGoodPageOfAnyUnitApprovesTheAdverts) {
    // Entries 0 and 1 are the footer and the rectangle. They are spoiled before the launch because
    // a single good page from either would approve the adverts for the whole run.
    initialPages[0].second.title = initialPages[1].second.title = "404 Not Found";
    launchToTitle();
    // The launch opens the full-screen advert, and units are paused while it shows, so it is
    // closed before the rectangle starts.
    ads()._stop_jishaZengamen();
    const auto ad = rectangle();
    ad->_start();
    driver->advance(10);
    EXPECT_EQ(ad->ngFlg, 1);
    EXPECT_FALSE(ads().sinsaCheck()) << "a failed page never approves";
    EXPECT_FALSE(ads()._start_interAdMC());

    page("_600_500.php").title = "おすすめアプリ";
    page("_fotter.php").title = "バナー";
    // One tick is enough here, because a failed unit loads again at every tick instead of waiting
    // for its full period.
    tick();
    EXPECT_TRUE(ad->is_start());
    EXPECT_TRUE(ads().sinsaCheck());
    EXPECT_EQ(ad->webView->viewPort(), rt::Rectangle(80, 300, 480, 400));

    page("_600_500.php").title = "";
    // Six ticks bring the next regular reload, which now meets an empty title and so counts as
    // failed.
    tick(6);
    EXPECT_TRUE(ads().sinsaCheck()) << "approval stays for the run";
}

TEST_F(AdvertsTest, AStartedUnitReloadsEverySixTicksAndAFailedOneEveryTick) {
    launchToTitle();
    const auto ad = rectangle();
    // The width in the query keeps the rectangles of other sizes out of the count. The tests below
    // compare with `first` and not with fixed numbers, because the launch may have loaded pages
    // too.
    const auto loads = [&] {
        return pages
            ->requestedFor("_600_500.php?app_id=130&c_h=1120&c_w=640&s_h=1120&s_w=640&d_h=1120&d_w=640&width=480")
            .size();
    };
    ad->_start();
    driver->advance(10);
    const std::size_t first = loads();
    // One tick short of the period: the fifth tick must not load, the sixth must.
    tick(5);
    EXPECT_EQ(loads(), first);
    tick();
    EXPECT_EQ(loads(), first + 1) << "a minute after the last";

    ad->_chudan();
    tick(6);
    EXPECT_EQ(loads(), first + 2) << "also while paused";

    ad->_stop();
    // Two full periods, so a stopped unit that still reloaded would be noticed.
    tick(12);
    EXPECT_EQ(loads(), first + 2) << "a stopped unit with a good page does not reload";

    page("_600_500.php").fails = true;
    ad->_start();
    // A whole period, so that at least one load meets the failing page wherever the tick count
    // stood at the start.
    tick(6);
    EXPECT_EQ(ad->ngFlg, 1);
    const std::size_t failed = loads();
    ad->_stop();
    tick(3);
    EXPECT_EQ(loads(), failed + 3) << "a failed unit loads at every tick, stopped or not, while its timer runs";
}

TEST_F(AdvertsTest, AYoungLoadInFlightDropsTheRequestAndAnOldOneIsGivenUp) {
    launchToTitle();
    // Far longer than the test runs, so the first load is still in flight at both later requests.
    page("_600_500.php").delayMs = 60000;
    const auto ad = rectangle();
    ad->_reload();
    const std::string firstKey = ad->adUrl_ram;
    const std::size_t sent = pages->requested.size();
    driver->advance(3000);
    // Any value but 0 would do; it shows that a dropped request still resets the count, and so
    // puts off the next regular reload.
    ad->timerCnt = 4;
    ad->_reload();
    EXPECT_EQ(pages->requested.size(), sent) << "dropped";
    EXPECT_EQ(ad->timerCnt, 0) << "but the period count restarts";
    // The load is now 6 seconds old. At 3 seconds it still blocked a new one, so the give-up limit
    // lies between the two.
    driver->advance(3000);
    ad->_reload();
    EXPECT_EQ(pages->requested.size(), sent + 1) << "the first load is stopped and a new one starts";
    EXPECT_EQ(ad->load_chu_flg, 1);
}

TEST_F(AdvertsTest, ATapLeavesForTheBrowserOnlyFromTheCurrentGoodPage) {
    launchToTitle();
    const auto ad = rectangle();
    ad->_start();
    driver->advance(10);
    ASSERT_TRUE(ad->is_start());
    struct Case {
        const char* target;
        bool leaves;
    };
    // The exception list goes by host and path. A subdomain of the listed host stays inside too,
    // but the listed text within a query does not count, and "inside.example.evil" is a different
    // host. Addresses that are not http or https do not leave at all.
    for (const auto& [target, leaves] : {Case{"https://apps.example/app/1", true},
                                         {"http://apps.example/app/2", true},
                                         {"https://inside.example/stay/here", false},
                                         {"https://sub.inside.example/stay", false},
                                         {"https://apps.example/?u=inside.example/stay", true},
                                         {"https://inside.example.evil/stay", true},
                                         {"javascript:alert(1)", false},
                                         {"file:///etc/passwd", false}}) {
        opened.clear();
        ad->webView->followLink(target);
        EXPECT_EQ(!opened.empty(), leaves) << target;
        // Each case starts from the loaded page.
        ad->_reload();
        // Gives the fresh page time to arrive, as a tap leaves only from a page that has loaded.
        driver->advance(10);
    }
    EXPECT_FALSE(AdLinks::openOutside("line://msg/text/x")) << "an advert opens no app";

    // Once the view has moved on inside, later taps stay inside until the next load.
    ad->webView->followLink("https://inside.example/stay/1");
    // The view now shows the inner page and not the advert's own, so even a link that left in the
    // table above is kept in.
    driver->advance(10);
    opened.clear();
    ad->webView->followLink("https://apps.example/app/3");
    EXPECT_THAT(opened, IsEmpty());
}

TEST_F(AdvertsTest, WithoutAnExceptionListNoTapLeaves) {
    rt::LocalStore list(AD_NG::STORE_NAME);
    // Replaces the fixture's entry with an empty list. The same link leaves in the test above, so
    // the empty list alone makes the difference.
    list.data[AD_NG::KEY] = {};
    list.flush();
    launchToTitle();
    const auto ad = rectangle();
    ad->_start();
    driver->advance(10);
    ad->webView->followLink("https://apps.example/app/1");
    EXPECT_THAT(opened, IsEmpty());
}

TEST_F(AdvertsTest, AStartTooFarOffTheStageDoesNothing) {
    launchToTitle();
    const auto ad = rectangle();
    // Each case breaks one condition: x just past -200, y just past -200, and a width of 0.
    for (const auto& [x, y, w, h] : {std::array{-201, 0, 480, 400}, {0, -201, 480, 400}, {0, 0, 0, 400}}) {
        ad->_set_position_old(x, y, w, h);
        ad->_start();
        EXPECT_EQ(ad->StartFlg, 0);
    }
    // Exactly -200 on both axes still starts, so the limit itself is allowed.
    ad->_set_position_old(-200, -200, 480, 400);
    ad->_start();
    EXPECT_EQ(ad->StartFlg, 1);
    // Reload times below 30 seconds are refused. The field holds ticks and not seconds: 30 becomes
    // 3, just as the default 60 gives the six ticks between reloads.
    EXPECT_THROW(Ad(app(), ads(), "x", 29, 1, 1), std::invalid_argument);
    EXPECT_EQ(Ad(app(), ads(), "x", 30, 1, 1).reload_sec, 3);
}

TEST_F(AdvertsTest, TheFooterNeverStartsOnADisplayAtLeast1042Wide) {
    settings.device = "android";
    settings.setScreen("2000x1280");
    launchToTitle();
    // Makes sure the screen really gives a display wide enough; otherwise the check below would
    // say nothing about the limit.
    ASSERT_GE(app().displayWidth, 1042);
    app().ad_footer->_start();
    EXPECT_EQ(app().ad_footer->StartFlg, 0);
}

TEST_F(AdvertsTest, TheFullScreenAdvertGivesUpAfterThreeSecondsWithoutAPage) {
    launchToTitle();
    ads()._stop_jishaZengamen();
    // Longer than the advert's time limit, so the page arrives only after the advert has given up.
    page("300x250_disp_ver2.php").delayMs = 5000;
    const auto footer = app().ad_footer;
    footer->_set_position_old(0, 1020, 640, 100);
    footer->_start();
    driver->advance(10);
    ASSERT_TRUE(footer->is_start());

    ads()._start_jishaZengamen();
    EXPECT_TRUE(ads()._is_disp_jishaZengamen());
    // A paused unit keeps its view and only moves it far above the stage, so resuming just puts it
    // back in place.
    EXPECT_EQ(footer->webView->viewPort().y, -2000) << "paused under the overlay";
    // Stops 10 ms before the limit, and the next advance ends 10 ms after it, so the two checks
    // enclose the moment of giving up.
    driver->advance(Zengamen::TIMEOUT_MS - 10);
    EXPECT_TRUE(ads()._is_disp_jishaZengamen());
    driver->advance(20);
    EXPECT_FALSE(ads()._is_disp_jishaZengamen());
    EXPECT_EQ(footer->webView->viewPort().y, 1020) << "the units resume";
    // Runs past the 5000 ms of the slow page, so its answer has come due by the next check.
    driver->advance(5000);
    EXPECT_EQ(ads().jishaZengamen->stat, 0) << "the late page is never shown";
    // Counts the showing at the launch as well as this one.
    EXPECT_EQ(ads().zengamenCnt, 2);
}

TEST_F(AdvertsTest, TheOverlaysExcludeEachOther) {
    launchToTitle();
    ads()._stop_jishaZengamen();
    // Approves the adverts directly, without a loaded page; the interstitial refuses to start
    // until they are approved.
    ads().checkOKFlg = 1;
    ads()._start_jishaZengamen();
    driver->advance(10);
    ASSERT_TRUE(ads()._is_disp_jishaZengamen());
    // Each overlay is started while another one shows: the wall over the full-screen advert, the
    // interstitial over the wall, then the wall over the interstitial. The newcomer closes the one
    // before it.
    ads()._start_jishaWall();
    EXPECT_TRUE(ads()._is_disp_jishaWall());
    EXPECT_FALSE(ads()._is_disp_jishaZengamen());
    EXPECT_EQ(ads().jishaZengamen, nullptr) << "dropped";
    ASSERT_TRUE(ads()._start_interAdMC());
    EXPECT_FALSE(ads()._is_disp_jishaWall());
    EXPECT_TRUE(ads()._is_disp_interAdMC());
    ads()._start_jishaWall();
    EXPECT_FALSE(ads()._is_disp_interAdMC());
    EXPECT_TRUE(ads()._is_disp_jishaWall());
}

TEST_F(AdvertsTest, TheWallAsksFor620WideAndTheDisplayLess120High) {
    settings.device = "ios";
    settings.setScreen("750x1624");
    launchToTitle();
    ads()._start_jishaWall();
    const Appjisha& wall = *ads().jishaWall;
    // Scaled to a width of 640, this screen would be about 1386 high, so the cap takes hold. The
    // page then gets 1280 - 120 = 1160, the height in the address below.
    EXPECT_EQ(wall.displaynHeight, 1280) << "capped";
    EXPECT_THAT(wall.adUrl, MatchesRegex(".*/prof/index_ver3\\.php\\?app_id=130&v_no=1\\.8\\.0&width=620&height=1160&"
                                         "airVer=33"));
    EXPECT_EQ(wall.adZengamen->adW, wall.displayWidth - 20);
    EXPECT_EQ(wall.adZengamen->adH, 1160);
}

TEST_F(AdvertsTest, AFailedWallStaysOpenUntilClosedAndClosingResumesTheAdverts) {
    launchToTitle();
    ads()._stop_jishaZengamen();
    page("index_ver3.php").fails = true;
    const auto footer = app().ad_footer;
    footer->_set_position_old(0, 1020, 640, 100);
    footer->_start();
    driver->advance(10);
    ads()._start_jishaWall();
    driver->advance(10);
    // State 9 is a failed load and 2 a shown page. Unlike the full-screen advert, the wall does
    // not close by itself, so the player needs the close button.
    EXPECT_EQ(ads().jishaWall->stat, 9);
    EXPECT_TRUE(ads()._is_disp_jishaWall());
    EXPECT_TRUE(driver->isVisible("Appjisha.close_btn"));
    driver->tap("Appjisha.close_btn");
    // The close is checked after a couple of frames and not right after the tap.
    driver->step(2);
    EXPECT_FALSE(ads()._is_disp_jishaWall());
    EXPECT_EQ(footer->webView->viewPort().y, 1020);

    page("index_ver3.php").fails = false;
    ads()._start_jishaWall();
    driver->advance(10);
    EXPECT_EQ(ads().jishaWall->stat, 2) << "a failed wall loads again";
}

TEST_F(AdvertsTest, AVideoDropsThePagesViewsAndTheResumeMakesThemAnew) {
    launchToTitle();
    const auto footer = app().ad_footer;
    footer->_set_position_old(0, 1020, 640, 100);
    footer->_start();
    ads()._start_jishaWall();
    driver->advance(10);
    // The wall is closed before the video begins, so the footer is no longer paused by an overlay
    // when the video drops its view.
    ads()._stop_jishaWall();
    const std::string before = footer->adUrl_ram;
    ads()._videoStart();
    EXPECT_EQ(footer->webView, nullptr);
    EXPECT_EQ(ads().interAdMC->ad->webView, nullptr);
    EXPECT_EQ(ads().jishaWall, nullptr);
    EXPECT_EQ(app().chudanFlg, 1);

    driver->activate();
    EXPECT_EQ(app().chudanFlg, 1) << "activations wait for the video's end";
    ads()._videoEnd();
    EXPECT_EQ(app().chudanFlg, 0);
    ASSERT_NE(footer->webView, nullptr);
    // The address of each load carries a new random key, so a changed one shows that the page was
    // loaded again and not merely put back.
    EXPECT_NE(footer->adUrl_ram, before);
    driver->advance(10);
    EXPECT_TRUE(footer->is_start());
    EXPECT_EQ(ads().fukki_no_ad, 0);
}

TEST_F(AdvertsTest, OnAndroidAViewerWhoLeftFromTheVideoResumesAtTheNextActivation) {
    settings.device = "android";
    launchToTitle();
    ads()._videoStart();
    // In the test above _videoEnd() resumes the game at once. After _videoLeft() it does not, and
    // the game stays paused until the app is activated again.
    ads()._videoLeft();
    ads()._videoEnd();
    EXPECT_EQ(app().chudanFlg, 1);
    driver->activate();
    EXPECT_EQ(app().chudanFlg, 0);
    EXPECT_EQ(ads().fukki_no_ad, 0);
}

TEST_F(AdvertsTest, TheIdleInterstitialShowsAfter1440FramesUntouched) {
    launchToTitle();
    ads()._stop_jishaZengamen();
    ads().checkOKFlg = 1;
    ads().interAdMC->setHouchiOn(true);
    ASSERT_EQ(ads().houchiFPSCntMax, 1440);
    // Together with the 1439 frames below this is far beyond 1440, so the advert would show too
    // early if the tap did not reset the count.
    driver->step(1000);
    driver->tap(rt::Point{320, 200});
    EXPECT_EQ(ads().houchiFPSCntNow, 0) << "a press starts the count again";
    // One frame short of the limit; the single step after it is the 1440th and shows the advert.
    driver->step(1439);
    EXPECT_FALSE(ads()._is_disp_interAdMC());
    driver->step();
    EXPECT_TRUE(ads()._is_disp_interAdMC());
    EXPECT_EQ(ads().interAdMC->houtiDisp, 1);
    EXPECT_EQ(ads().interKubun, AdManager::INTER_IDLE);

    driver->tap("InterAdMC.close_btn");
    // The flag falls with the tap itself, while the overlay is checked as gone only two frames
    // later.
    EXPECT_EQ(ads().interAdMC->dispFlg, 0);
    driver->step(2);
    EXPECT_FALSE(ads()._is_disp_interAdMC());
}

TEST_F(AdvertsTest, TheResumeDisplaySkipsAfterAVideoUnderTheCurtainAndUnderTheFullScreenAdvert) {
    launchToTitle();
    ads().checkOKFlg = 1;
    ads().interAdMC->setChudanFukkiOn(true);
    // Leaving the app and coming back is what asks for the resume display. The first return finds
    // the launch's full-screen advert still open, the second finds the way clear.
    driver->deactivate();
    driver->activate();
    EXPECT_FALSE(ads()._is_disp_interAdMC()) << "the full-screen advert shows";
    ads()._stop_jishaZengamen();
    driver->deactivate();
    driver->activate();
    EXPECT_TRUE(ads()._is_disp_interAdMC());
    EXPECT_EQ(ads().interKubun, AdManager::INTER_RESUME);
    // Closed here so that the last check can only see an interstitial opened by the video's end.
    ads()._stop_interAdMC();

    ads()._videoStart();
    ads()._videoEnd();
    EXPECT_FALSE(ads()._is_disp_interAdMC()) << "after a video";
}

TEST_F(AdvertsTest, NoEventReachesAUnitOrAnOverlayThatHasGone) {
    launchToTitle();
    // Half a second keeps the loads in flight while their unit or overlay is destroyed, closed or
    // dropped below.
    page("_600_500.php").delayMs = 500;
    page("300x250_disp_ver2.php").delayMs = 500;
    auto ad = rectangle();
    ad->_start();
    ad.reset();
    ads()._start_jishaZengamen();
    ads()._stop_jishaZengamen();
    ads()._start_jishaZengamen();
    ads()._videoStart();
    ads()._videoEnd();
    // Outlasts every delay set above, so an answer meant for something already gone would have
    // come due and left an error.
    driver->advance(5000);
    driver->step(2);
    EXPECT_THAT(takeErrors(), IsEmpty());
}

}  // namespace
