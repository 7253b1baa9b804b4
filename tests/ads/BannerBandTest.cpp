/*
 * Checks on several screen shapes that the footer banner and the 540-wide rectangle leave the
 * game's buttons free to tap. The fixture launches the game against a loopback server and sets its
 * state so that story and notices do not interrupt. The tests then open scenes and popups, let the
 * adverts load, and walk the display tree to hit-test the buttons. Each test has to serve the page
 * folder before its first launchAs(), because the launch already loads pages.
 */
#include <gmock/gmock.h>

#include <functional>
#include <thread>

#include "ads/Ad.h"
#include "ads/AdManager.h"
#include "appraisal/AppraiseScene.h"
#include "platform/device/PointerInput.h"
#include "platform/display/Stage.h"
#include "platform/net/HttpClient.h"
#include "platform/web/WebView.h"
#include "shell/PopManager.h"
#include "shell/SceneController.h"
#include "state/MyArchives.h"
#include "state/OrderData.h"
#include "state/OrderMaster.h"
#include "state/Pro.h"
#include "state/StatusManager.h"
#include "story/Tutorial.h"
#include "support/HeadlessGame.h"
#include "support/LoopbackServer.h"
#include "town/GomiScene.h"
#include "town/MapScene.h"
#include "town/ShopScene.h"
#include "town/TownScene.h"

namespace {

/// The four devices the game is played on, each on a screen of its own shape.
struct Profile {
    const char* device;
    const char* screen;
};
constexpr Profile PROFILES[] = {
    {"desktop", "640x1120"}, {"ios", "750x1624"}, {"ipad", "768x1024"}, {"android", "1080x2340"}};

// An object shows only if its whole chain of parents does: one hidden or fully transparent
// ancestor is enough to make this false.
bool shown(const rt::DisplayObject& object) {
    return object.visible() && object.alpha() > 0 && (!object.parent() || shown(*object.parent()));
}

/// The game on its first day against the app server's sample pages, so that the footer banner and the rectangles
/// show as a player sees them.
struct BannerBandTest : testing::Test, HeadlessGame {
    // Called once for each profile, so a test may launch the game several times. The device and
    // screen are set before the launch, and the day's state after it, because it belongs to the
    // game that the launch created.
    void launchAs(const Profile& profile) {
        settings.appServerHost = settings.pushServerHost = server.host();
        settings.device = profile.device;
        settings.setScreen(profile.screen);
        launchToTitle();
        // Closed at once, as the footer banner is paused while the full-screen advert shows.
        app().adManager->_stop_jishaZengamen();
        arrive();
        DailyData& daily = *app().manager->daily;
        daily.startDaily(DailyData::START_CHAPTER);
        daily.setOpFlg(1);
        app().manager->flags->setTutorialFlg(Tutorial::ALL_COMPLETE);
        for (int index = 1; index <= 10; ++index) app().manager->archives->setNotifiedNewSPItemPop(index);
        // Bits 1 to 5 stand for the districts of the same number and bit 0 is unused, so every
        // district's opening counts as already announced.
        daily.setAreaOpenNotifyFlg(0b111110);
        daily.isDayBreak = false;
        daily.isFlyerCheck = false;
        for (int area = 1; area <= Pro::AREA_COUNT; ++area) daily.area_kaihou_flgs[area] = true;
    }

    /// Real time passes until every page and picture asked for has arrived and been laid out.
    void arrive() {
        for (int quiet = 0, tries = 0; quiet < 3 && tries < 5000; ++tries) {
            runtime->poll();
            // The game's clock moves 1 ms in each round beside the real wait, so delayed work in
            // the game goes on while the network answers.
            driver->advance(1);
            quiet = runtime->http().busy() ? 0 : quiet + 1;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    void settle(int frames) {
        // The order matters: the frames let the scene ask for its adverts, arrive() then brings
        // the pages in, and the last two frames let the game take them up before anything is
        // measured.
        driver->step(frames);
        arrive();
        driver->step(2);
    }
    void go(SceneClass type) {
        app().sceneController->toScene(type);
        finishSceneChange();
        settle(80);
    }
    // Valid only while a scene derived from BasicScene is current; the cast to a reference throws
    // std::bad_cast for another one.
    PopManager& pm() { return *dynamic_cast<BasicScene&>(*app().sceneController->targetScene()).pm; }

    /// Where the banner shows: across the whole display at its foot.
    rt::Rectangle bannerPlace() const {
        const rt::Stage& stage = runtime->stage();
        const rt::Point offset = stage.displayOffset();
        // In stage coordinates, whose origin lies displayOffset() inside the display, so the
        // display's left edge is at -offset.x. With a display 1120 high and no offset the banner
        // starts at 1120 - 0 - 100 = 1020.
        return {-offset.x, stage.displayHeight() - offset.y - 100, static_cast<double>(stage.displayWidth()), 100};
    }

    /// Whether a tap at the object's centre reaches it, and not what lies over it.
    bool reached(const rt::DisplayObject& button) const {
        // The pointer's own hit test is asked, so an invisible layer that takes taps counts as a
        // cover too. The hit may be a picture or text within the button, which is why its
        // descendants are accepted as well.
        const rt::DisplayObject& target = runtime->pointer().targetAt(button.globalBounds().center());
        const rt::DisplayObjectContainer* inside = button.asContainer();
        return &target == &button || (inside && inside->contains(target));
    }

    /// Every shown button below `root` (an object named as one), reached at its centre and clear of the banner.
    void expectButtonsClearOfTheBanner(const rt::DisplayObject& root, const std::string& where) {
        // Walks the tree and leaves out a hidden object with everything below it. A button is
        // recognised by a name ending in "_btn", and a disabled one is skipped. The covering test
        // looks only at the centre, while the banner must not touch any part of the button's
        // bounds.
        const rt::Rectangle banner = bannerPlace();
        int buttons = 0;
        // Held in a std::function because a lambda cannot call itself by its own name.
        std::function<void(const rt::DisplayObject&, const std::string&)> walk = [&](const rt::DisplayObject& object,
                                                                                     const std::string& path) {
            if (!shown(object)) return;
            if (object.name.ends_with("_btn") && object.mouseEnabled) {
                ++buttons;
                EXPECT_TRUE(reached(object))
                    << where << ": " << path << " is covered at its centre by \""
                    << runtime->pointer().targetAt(object.globalBounds().center()).name << "\"";
                EXPECT_FALSE(object.globalBounds().intersects(banner))
                    << where << ": " << path << " reaches into the banner";
            }
            if (const rt::DisplayObjectContainer* container = object.asContainer()) {
                for (const auto& child : container->children()) walk(*child, path + "." + child->name);
            }
        };
        walk(root, root.name);
        // Without this, a root whose buttons are hidden or named differently would pass with
        // nothing checked.
        EXPECT_GT(buttons, 0) << where << ": no button was looked at";
    }

    LoopbackServer server;
};

TEST_F(BannerBandTest, EveryScenesFooterIsReachedAboveTheBannerOnEachScreen) {
    server.serveFolder(std::filesystem::path(ZARMENIA_SOURCE_DIR) / "server/pages");
    const struct {
        const char* name;
        SceneClass scene;
    } scenes[] = {{"map", sceneClass<MapScene>},
                  {"district", sceneClass<TownScene>},
                  {"shop", sceneClass<ShopScene>},
                  {"dump", sceneClass<GomiScene>},
                  {"office", sceneClass<AppraiseScene>}};
    for (const Profile& profile : PROFILES) {
        launchAs(profile);
        // The scenes take their district and shop from these static values, so they are set before
        // go() opens the first scene.
        TownScene::LOAD_AREA = 1;
        ShopScene::SHOP_INDEX_NO = 1;
        for (const auto& [name, scene] : scenes) {
            const std::string where = std::string(profile.device) + " " + name;
            go(scene);
            // The dump's keeper has a word first, and holds every tap until it is read.
            for (int taps = 0; taps < 4 && driver->isVisible("GomiScene.talkDialog"); ++taps) {
                // Gives the line time to appear before it is tapped; after four rounds the test
                // goes on, even with the dialog still open.
                driver->step(40);
                driver->tap("GomiScene.talkDialog");
                driver->step();
            }
            Ad& banner = *app().ad_footer;
            // The checks below compare with the place where the banner belongs, so they mean
            // something only while it really shows.
            ASSERT_TRUE(banner.is_start()) << where;
            EXPECT_EQ(banner.webView->viewPort(), bannerPlace()) << where << ": the banner keeps its place";
            expectButtonsClearOfTheBanner(*driver->find("footer"), where);
        }
    }
}

TEST_F(BannerBandTest, ThePopupsButtonsAreReachedAboveTheBanner) {
    server.serveFolder(std::filesystem::path(ZARMENIA_SOURCE_DIR) / "server/pages");
    const struct {
        const char* popup;
        std::function<void(BannerBandTest&)> open;
    } popups[] = {
        {"MyStorage", [](BannerBandTest& test) { test.pm().callStorage(); }},
        {"OrderList", [](BannerBandTest& test) { test.pm().callOrderList(); }},
        {"Config", [](BannerBandTest& test) { test.pm().callConfig(); }},
        {"Help", [](BannerBandTest& test) { test.pm().callHelp(0); }},
        {"DougaPop", [](BannerBandTest& test) { test.pm().callDougaPop(); }},
        {"Postponement", [](BannerBandTest& test) { test.pm().callPostpone(); }},
        {"LetterPop", [](BannerBandTest& test) { test.pm().callLetterPop(*test.app().pro->getChapterMissionData(1)); }},
        {"QuickRetryMenu", [](BannerBandTest& test) { test.pm().callQuickRetryMenu(); }},
    };
    // The tall screens leave room below the stage; the short ones are where the banner meets the stage.
    for (const Profile& profile : {PROFILES[0], PROFILES[2]}) {
        launchAs(profile);
        for (const auto& [popup, open] : popups) {
            const std::string where = std::string(profile.device) + " " + popup;
            // Opens the map afresh for each popup, so that the one before it is not left lying
            // over the next.
            go(sceneClass<MapScene>);
            open(*this);
            settle(60);
            ASSERT_TRUE(app().ad_footer->is_start()) << where;
            const rt::DisplayObject* shownPopup = driver->find(popup);
            // Stops the test before the pointer is used, as a popup that did not open may not be
            // found at all.
            ASSERT_TRUE(shownPopup && driver->isVisible(popup)) << where;
            expectButtonsClearOfTheBanner(*shownPopup, where);
        }
    }
}

TEST_F(BannerBandTest, TheOrderAndDistrictNoticesHoldTheirRectangleWholeAndClearOfTheirParts) {
    server.serveFolder(std::filesystem::path(ZARMENIA_SOURCE_DIR) / "server/pages");
    const struct {
        const char* popup;
        std::function<void(BannerBandTest&)> open;
        std::vector<const char*> parts;
    } notices[] = {
        {"CompleteOrder",
         [](BannerBandTest& test) { test.pm().callOrderTasseiPop(OrderData(test.app().pro->ORDER_DB->getData(1))); },
         {"shousai", "stamp_mc", "close_btn"}},
        {"AreaUnlock",
         [](BannerBandTest& test) { test.pm().callAreaUnlockPop(2); },
         {"icon_mc", "name_mc", "tw_btn", "close_btn"}},
    };
    for (const Profile& profile : {PROFILES[0], PROFILES[1]}) {
        launchAs(profile);
        // The rectangles wait for approved adverts, so a missing approval is reported here and not
        // as a long wait further down.
        ASSERT_TRUE(app().adManager->sinsaCheck());
        for (const auto& [popup, open, parts] : notices) {
            const std::string where = std::string(profile.device) + " " + popup;
            go(sceneClass<MapScene>);
            open(*this);
            Ad& rectangle = *app().ad_rectan_540;
            // The notice plays for a while before it starts its advert, so frames are run one at a
            // time, up to 400, until the rectangle has its page.
            for (int frame = 0; frame < 400 && !rectangle.is_start(); ++frame) settle(1);
            ASSERT_TRUE(rectangle.is_start()) << where;
            // The order notice shows its close button a moment after its advert.
            settle(30);
            const rt::Rectangle port = rectangle.webView->viewPort();
            EXPECT_EQ(port.width, 540) << where;
            // The rectangle's fixed shape of five sixths: 540 * 5 / 6 = 450.
            EXPECT_EQ(port.height, 450) << where;
            const std::string path = std::string(popup) + ".ad_540";
            // The page is a view of its own laid over the game, so its port has to match the
            // holder drawn in the popup exactly.
            EXPECT_EQ(driver->find(path)->globalBounds(), port) << where << ": the page fills its holder";
            for (const char* part : parts) {
                const rt::DisplayObject* shownPart = driver->find(std::string(popup) + "." + part);
                ASSERT_NE(shownPart, nullptr) << where << " " << part;
                EXPECT_FALSE(shownPart->globalBounds().intersects(port)) << where << ": the page covers " << part;
            }
            expectButtonsClearOfTheBanner(*driver->find(popup), where);
        }
    }
}

TEST_F(BannerBandTest, TheDistrictNoticesMapHidesTheScenesBarsOnEachScreen) {
    server.serveFolder(std::filesystem::path(ZARMENIA_SOURCE_DIR) / "server/pages");
    for (const Profile& profile : PROFILES) {
        SCOPED_TRACE(profile.device);
        launchAs(profile);
        go(sceneClass<MapScene>);
        pm().callAreaUnlockPop(2);
        // The map appears only some way into the notice; the wait ends at the first frame that
        // shows it, or after 100 frames.
        for (int frame = 0; frame < 100 && !driver->isVisible("AreaUnlock.map"); ++frame) driver->step();
        ASSERT_TRUE(driver->isVisible("AreaUnlock.map"));
        ASSERT_TRUE(driver->isVisible("AreaUnlock.map_frame"));
        const rt::Stage& stage = runtime->stage();
        // The whole display in stage coordinates, including any strips outside the stage, where
        // bars of the scene could still be seen.
        const rt::Rectangle display{-stage.displayOffset().x, -stage.displayOffset().y,
                                    static_cast<double>(stage.displayWidth()),
                                    static_cast<double>(stage.displayHeight())};
        // The intersection equals the display only if the frame covers all of it, so a frame
        // larger than the display passes as well.
        EXPECT_EQ(driver->find("AreaUnlock.map_frame")->globalBounds().intersection(display), display);
    }
}

}  // namespace
