/*
 * Runs a web view against fake pages that answer after a set delay, and follows what the view
 * reports, shows and resolves as links. A load moves the location at once, while title and
 * completion come when the page has arrived; a followed link first sends a change that a listener
 * may prevent. The fixture writes the events into one list in the order they arrive. Stopping,
 * disposing and destroying the view are tried while a load is under way, after which the list must
 * stay empty.
 */
#include <gmock/gmock.h>

#include <fstream>
#include <sstream>

#include "platform/display/Stage.h"
#include "platform/event/ErrorEvent.h"
#include "platform/web/HtmlPage.h"
#include "platform/web/LocationChangeEvent.h"
#include "platform/web/WebPages.h"
#include "platform/web/WebView.h"
#include "support/ExpectedImage.h"
#include "support/Headless.h"

namespace rt {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

constexpr const char* HOME = "http://127.0.0.1:9/ad/page.php";
constexpr const char* OTHER = "http://127.0.0.1:9/other.php";
// The title has spaces around it, which the view trims. Without margins the red link fills the
// first 100 pixels of the page and the blue block the next 100, so the points in the tests can be
// worked out from the view port's corner.
constexpr const char* PAGE = R"(<html><head><title> 掘り出し物 </title></head>
<body style="margin:0; background:#ffffff"><a href="/other.php" style="display:block; height:100px; background:#ff0000">行く</a>
<div style="height:100px; background:#0000ff"></div></body></html>)";

std::string fileText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

struct WebViewTest : testing::Test, Headless {
    WebViewTest() {
        auto own = std::make_unique<FakePages>();
        // Kept for scripting the pages after the runtime has taken ownership. It must not be used
        // once a test has set other pages.
        pages = own.get();
        runtime->setWebPages(std::move(own));
        pages->setHtml(HOME, PAGE, 100);
        pages->setHtml(OTHER, "<html><head><title>Other</title></head><body>other</body></html>", 100);
        view = WebView::create();
        view->setViewPort({20, 40, 300, 250});
        view->addEventListener(Event::COMPLETE, [this] { heard.push_back("complete " + view->title()); });
        view->addEventListener(ErrorEvent::IO_ERROR,
                               [this](ErrorEvent& error) { heard.push_back("error " + error.text); });
        view->addEventListener(LocationChangeEvent::LOCATION_CHANGING, [this](LocationChangeEvent& event) {
            heard.push_back("changing " + event.location);
            // Read when the event comes, so a test can switch between refusing and allowing
            // without new listeners.
            if (cancelChanges) event.preventDefault();
        });
        view->addEventListener(LocationChangeEvent::LOCATION_CHANGE,
                               [this](LocationChangeEvent& event) { heard.push_back("change " + event.location); });
    }

    FakePages* pages;
    std::shared_ptr<WebView> view;
    std::vector<std::string> heard;
    bool cancelChanges = false;
};

TEST_F(WebViewTest, ALoadCompletesWithTheTitleAndAFailureIsAnError) {
    view->loadURL(HOME);
    EXPECT_EQ(view->location(), HOME);
    EXPECT_TRUE(view->isLoading());
    driver->advance(99);
    EXPECT_THAT(heard, IsEmpty()) << "the answer comes later, between frames";
    driver->advance(1);
    view->loadURL("http://127.0.0.1:9/missing.php");
    driver->advance(10);
    EXPECT_THAT(heard, ElementsAre("complete 掘り出し物", "error not found: http://127.0.0.1:9/missing.php"));
    EXPECT_EQ(view->title(), "掘り出し物") << "the last page that completed";
}

TEST_F(WebViewTest, AFollowedLinkAsksFirstAndACancelledOneStaysOnThePage) {
    view->loadURL(HOME);
    driver->advance(100);
    cancelChanges = true;
    view->followLink(OTHER);
    driver->advance(200);
    EXPECT_EQ(view->location(), HOME);
    EXPECT_THAT(pages->requested, ElementsAre(HOME)) << "a cancelled change fetches nothing";

    cancelChanges = false;
    view->followLink(OTHER);
    EXPECT_EQ(view->location(), OTHER);
    driver->advance(100);
    EXPECT_THAT(heard, ElementsAre("complete 掘り出し物", "changing " + std::string(OTHER),
                                   "changing " + std::string(OTHER), "change " + std::string(OTHER), "complete Other"));
}

TEST_F(WebViewTest, ATapOnALinkFollowsItThroughTheChangeItAsksFor) {
    view->setStage(&runtime->stage());
    view->loadURL(HOME);
    driver->advance(100);
    // Refusing the change keeps the page in place, so the later taps meet the same layout.
    cancelChanges = true;
    // (25, 45) is 5 pixels into the page on both axes, inside the link. (25, 200) is 160 down, in
    // the blue block, and x = 5 in the last tap lies left of the view port, which begins at 20.
    EXPECT_EQ(view->linkAt({25, 45}), OTHER) << "the link is resolved against the page's address";
    EXPECT_EQ(view->linkAt({25, 200}), "");
    driver->tap({25, 45});
    driver->tap({25, 200});
    driver->tap({5, 45});
    EXPECT_THAT(heard, ElementsAre("complete 掘り出し物", "changing " + std::string(OTHER)));
}

TEST_F(WebViewTest, StopAndDisposeDropTheLoadUnderWay) {
    view->loadURL(HOME);
    view->stop();
    EXPECT_FALSE(view->isLoading());
    driver->advance(200);
    EXPECT_THAT(heard, IsEmpty());

    view->loadURL(HOME);
    driver->advance(50);
    view->setStage(&runtime->stage());
    // Comes halfway through the load's 100 ms. Disposal also takes the view off the stage, and the
    // loads asked for afterwards are ignored.
    view->dispose();
    EXPECT_EQ(view->stage(), nullptr);
    EXPECT_EQ(runtime->stage().numChildren(), 0);
    view->loadURL(HOME);
    view->followLink(OTHER);
    driver->advance(200);
    EXPECT_THAT(heard, IsEmpty()) << "nothing after the disposal";
    view.reset();
    driver->advance(200);
}

TEST_F(WebViewTest, AViewDestroyedWithItsPicturesInFlightHearsNothing) {
    pages->setHtml(HOME,
                   R"(<html><head><title>T</title></head><body><img src="a.png"><img src="b.png"></body></html>)");
    pages->fail("http://127.0.0.1:9/ad/a.png", "gone", 5);
    pages->fail("http://127.0.0.1:9/ad/b.png", "gone", 50);
    view->loadURL(HOME);
    // After 10 ms a.png has failed but b.png is pending until 50, so the page is still incomplete
    // when the view is destroyed.
    driver->advance(10);
    EXPECT_THAT(pages->requested, ElementsAre(HOME, "http://127.0.0.1:9/ad/a.png", "http://127.0.0.1:9/ad/b.png"));
    view->addEventListener(Event::COMPLETE, [this] { view.reset(); });
    view.reset();
    driver->advance(100);
    EXPECT_THAT(heard, IsEmpty());
}

TEST_F(WebViewTest, AViewDisposedInItsOwnCompletionIsLeftAlone) {
    // Runs after the fixture's own listener, which was added first, so the completion is written
    // before the view is disposed.
    view->addEventListener(Event::COMPLETE, [this] { view->dispose(); });
    view->setStage(&runtime->stage());
    view->loadURL(HOME);
    driver->advance(100);
    EXPECT_TRUE(view->isDisposed());
    EXPECT_THAT(heard, ElementsAre("complete 掘り出し物"));
}

TEST_F(WebViewTest, ThePageShowsAtItsViewPortOnlyWhileAttached) {
    view->loadURL(HOME);
    driver->advance(100);
    const auto colorAt = [this](int x, int y) { return driver->screenshot().getPixel32(x, y) & 0xFFFFFF; };
    const Point offset = runtime->stage().displayOffset();
    // Takes stage coordinates; the screenshot starts at the display's corner, so the offset is
    // added.
    const auto at = [&](double x, double y) {
        return colorAt(static_cast<int>(offset.x + x), static_cast<int>(offset.y + y));
    };
    EXPECT_EQ(at(30, 50), 0x000000U) << "detached, nothing shows";
    view->setStage(&runtime->stage());
    EXPECT_EQ(at(30, 50), 0xFF0000U);
    EXPECT_EQ(at(30, 200), 0x0000FFU);
    EXPECT_EQ(at(10, 50), 0x000000U) << "outside the view port";
    view->setViewPort({-1000, -1000, 300, 250});
    EXPECT_EQ(at(30, 50), 0x000000U) << "parked off the stage";
    view->setViewPort({100, 500, 300, 250});
    EXPECT_EQ(at(110, 510), 0xFF0000U);
    view->setStage(nullptr);
    EXPECT_EQ(at(110, 510), 0x000000U);
}

TEST_F(WebViewTest, OnlyWebPagesAreFetched) {
    // Replaces the fake set in the constructor, and the view made earlier uses the new pages.
    runtime->setWebPages(std::make_unique<HttpPages>());
    view->loadURL("file:///etc/passwd");
    driver->advance(10);
    EXPECT_THAT(heard, ElementsAre("error a web view opens only http and https pages, not file"));
}

/// The sample rectangle advert of the app server, as a popup shows it at 540 × 450.
TEST_F(WebViewTest, TheSampleAdvertPageIsDrawnAtARectanglesViewPort) {
    const std::filesystem::path folder = std::filesystem::path(ZARMENIA_SOURCE_DIR) / "server/pages";
    const std::string url = "http://127.0.0.1:9/ad/tavrin/tavrin_600_500.php?app_id=130&width=540";
    // The file is handed over as plain text and not run as PHP. The address is registered with its
    // query, just as loadURL asks for it.
    pages->setHtml(url, fileText(folder / "ad/tavrin/tavrin_600_500.php"));
    pages->set("http://127.0.0.1:9/images/coin.png", {fileText(folder / "images/coin.png")});
    view->setStage(&runtime->stage());
    view->setViewPort({50, 335, 540, 450});
    view->loadURL(url);
    driver->advance(10);
    EXPECT_THAT(heard, ElementsAre("complete おすすめアプリ"));
    // Page point (270, 310), after taking off the view port's corner (50, 335).
    EXPECT_EQ(view->linkAt({320, 645}), "https://apps.zarmenia.example/app/201");
    EXPECT_TRUE(matchesExpectedImage(driver->screenshot(), "web_view_rectangle"));
}

}  // namespace
}  // namespace rt
