// Pages made to hurt the game: trees too deep or too large for the HTML engine, pictures that fill memory, pages that
// name thousands of pictures. Each is bounded before the engine sees it, and laid out away from the frames.
#include <gmock/gmock.h>
#include <httplib.h>
#include <time.h>

#include <filesystem>
#include <fstream>
#include <thread>

#include "platform/display/BitmapData.h"
#include "platform/display/Stage.h"
#include "platform/event/ErrorEvent.h"
#include "platform/web/HtmlPage.h"
#include "platform/web/PageBounds.h"
#include "platform/web/PageWorker.h"
#include "platform/web/WebPages.h"
#include "platform/web/WebView.h"
#include "support/Headless.h"
#include "support/ProcessStatus.h"

namespace rt {
namespace {

using testing::Le;
using testing::SizeIs;

// Pictures on a page are resolved against this: a.png is sought in the page's own folder, ad,
// while /p/0.png is sought from the root of the host.
constexpr const char* URL = "http://127.0.0.1:9/ad/page.php";

// With 1 for times it only turns a literal into a std::string, so that a + after it joins text.
std::string repeated(std::string_view part, int times) {
    std::string whole;
    for (int time = 0; time < times; ++time) whole += part;
    return whole;
}

/// The hostile pages, each as large as it was when it took the game down or held it up for seconds.
struct Hostile {
    const char* name;
    std::string html;
    // Whether the page must be cut or refused. The page with the huge font has a single small
    // element, so it passes the bounds and the layout itself has to cope with it.
    bool overBounds = true;
};
// The page of pictures must stay the fifth, because the test of the fetches takes it by its index,
// 4.
std::vector<Hostile> hostilePages() {
    return {
        {"60,000 nested spans (a stack overflow in the engine)", repeated("<span>", 60000) + "x"},
        {"3,000 nested b (1.6 s of layout)", repeated("<b>", 3000) + "x"},
        {"20,000 nested tables (12.6 GB)", repeated("<table><tr><td>", 20000) + "x"},
        {"cells nested by their styles", repeated(R"(<div style="display:table-cell">)", 16) + "x"},
        {"3,000 pictures", repeated(R"(<img src="/p/)", 1) + "0.png\">" +
                               [] {
                                   // The picture 0.png is written in front of this, so the loop
                                   // starts at 1 and the page names 3,000 in all. Each has its own
                                   // number, so that no two share an address and each would need
                                   // its own fetch.
                                   std::string pictures;
                                   for (int picture = 1; picture < 3000; ++picture)
                                       pictures += "<img src=\"/p/" + std::to_string(picture) + ".png\">";
                                   return pictures;
                               }()},
        {"5,000 paragraphs", repeated("<p>x</p>", 5000)},
        {"256 KiB of words", "<p>" + repeated("a ", 128 << 10) + "</p>"},
        {"2,000 style rules", "<style>" + repeated("div div div span { color: red }\n", 2000) + "</style>" +
                                  repeated("<div>", 16) + repeated("<span>x</span>", 900)},
        {"a font larger than the stage", R"(<p style="font-size: 100000000px">x</p>)", false},
    };
}

/// The memory that the process holds; under the sanitizers, whose own bookkeeping takes hundreds of megabytes, 0.
long residentKiB() {
    // With 0 the checks against 200 << 10 KiB, which is 200 MiB, pass whatever the process holds.
    return SANITIZED ? 0 : statusKb("VmRSS");
}

// The count includes the descriptor with which the iterator reads the folder. It is there in each
// call, so it cancels out when two counts are compared.
std::size_t openFiles() {
    std::size_t count = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) ++count;
    return count;
}

// Counts only the time in which the calling thread itself ran. Sleeping and the work of other
// threads do not add to it, so a busy machine or a long layout elsewhere does not look like a slow
// frame. Only the difference of two readings on one thread has a meaning.
double threadCpuMs() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return now.tv_sec * 1e3 + now.tv_nsec / 1e6;
}

/// A PNG file of that size, as BitmapData writes one.
std::string pngOf(int width, int height, const TempDir& temp) {
    const auto file = temp.path() / ("p" + std::to_string(width) + "x" + std::to_string(height) + ".png");
    BitmapData(width, height, true, 0xFF3366AA).savePng(file);
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

/// The header of a PNG file of that size, and nothing to decode behind it.
std::string pngHeader(std::uint32_t width, std::uint32_t height) {
    // The length is given because the text has zero bytes in it, at the first of which a plain
    // literal would end.
    std::string bytes("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16);
    for (const std::uint32_t side : {width, height}) {
        // PNG writes numbers with the highest byte first: 16000, which is 0x3E80, becomes 00 00 3E
        // 80.
        for (int shift = 24; shift >= 0; shift -= 8) bytes += static_cast<char>(side >> shift & 0xFF);
    }
    return bytes + std::string("\x08\x06\0\0\0", 5) + std::string(4, '\0');
}

TEST(PageBoundsTest, AHostilePageIsCutOrFailsAndWhatIsLeftIsLaidOutAndPainted) {
    Headless headless;
    for (const auto& [name, html, overBounds] : hostilePages()) {
        HtmlPage page(URL, html);
        EXPECT_EQ(page.cut() || page.error(), overBounds) << name;
        EXPECT_THAT(page.pictureURLs(), SizeIs(Le(PageBounds::MAX_PICTURES))) << name;
        page.paint(640, 200);
        // The painted picture has the size asked for, 128,000 pixels here, however tall or wide
        // the page's layout came out.
        EXPECT_EQ(page.pixels().size(), 640u * 200) << name;
        EXPECT_LT(residentKiB(), 200 << 10) << name;
    }
}

TEST(PageBoundsTest, WhatIsCutIsWhatLiesBeyondABound) {
    const auto count = [](const std::string& html, std::string_view part) {
        std::size_t found = 0;
        for (std::size_t at = html.find(part); at != std::string::npos; at = html.find(part, at + 1)) ++found;
        return found;
    };
    const struct {
        std::string html;
        std::string_view part;
        // How often the part is still found in the bounded page. HTML gives a page html, head and
        // body even if they are not written, so three elements are spent before the first p. Of
        // the 301 rules in the two style sheets, one is left.
        std::size_t kept;
    } cases[] = {
        // html and body count among the levels.
        {repeated("<span>", 100) + "deep", "<span>", PageBounds::MAX_DEPTH - 2},
        {repeated("<table><tr><td>", 10), "<table>", PageBounds::MAX_TABLE_DEPTH},
        {repeated("<p>x</p>", 2000), "<p>", PageBounds::MAX_ELEMENTS - 3},
        {"<style>" + repeated("a{}", 300) + "</style><style>b{}</style>", "{}", 1},
    };
    for (const auto& [html, part, kept] : cases) {
        const BoundedHtml bounded = boundHtml(html);
        EXPECT_TRUE(bounded.cut) << html.substr(0, 40);
        EXPECT_EQ(count(bounded.html, part), kept) << html.substr(0, 40);
    }
    // Each character takes 3 bytes, so 30,000 bytes go in. The division rounds down: a character
    // that would only partly fit under the bound is left out whole, as half of one would be broken
    // UTF-8.
    const BoundedHtml text = boundHtml("<p>" + repeated("あ", 10000) + "</p>");
    EXPECT_EQ(count(text.html, "あ"), PageBounds::MAX_TEXT_BYTES / 3) << "cut between whole characters";

    const std::string normal = R"(<html><head><title>T</title><style>p{color:red}</style></head>)"
                               R"(<body><p class="a">x &amp; y</p><img src="a.png"><br></body></html>)";
    // The entity must come back as an entity and br without an end tag, or bounding would change
    // pages that need no bounding.
    EXPECT_EQ(boundHtml(normal).html, normal) << "a page within the bounds is written as it was";
    EXPECT_FALSE(boundHtml(normal).cut);
}

TEST(PageBoundsTest, APictureIsMeasuredByItsHeaderBeforeItIsDecoded) {
    Headless headless;
    HtmlPage page(URL, repeated(R"(<img src="a.png"><img src="b.png"><img src="c.png"><img src="d.png">)", 1) +
                           R"(<img src="e.png"><img src="f.png">)");
    const std::string base = "http://127.0.0.1:9/ad/";
    const struct {
        std::string picture;
        std::string bytes;
        bool shows;
    } cases[] = {
        {"a.png", pngHeader(16000, 16000), false},            // 775 KB that decode to 1 GB
        {"a.png", pngHeader(0xFFFFFFFF, 0xFFFFFFFF), false},  // sides whose product overflows
        {"a.png", "not a picture", false},
        {"b.png", pngOf(2048, 600, headless.temp), false},
        {"c.png", pngOf(1024, 1024, headless.temp), true},
        {"d.png", pngOf(1000, 1000, headless.temp), true},
        {"e.png", pngOf(300, 300, headless.temp), false},  // past the page's total
        {"f.png", pngHeader(100, 100), false},             // a header that lies about what follows
        {"elsewhere.png", pngOf(10, 10, headless.temp), false},
    };
    // The order matters. The pictures c and d are taken first and come to 2,048,576 pixels, and
    // only then is e, with its 90,000, too much. A refusal leaves the page as it was, so a.png can
    // be offered three times. The last picture is refused because the page does not name it.
    for (const auto& [picture, bytes, shows] : cases) {
        EXPECT_EQ(page.setPicture(base + picture, bytes), shows) << picture;
    }
    EXPECT_EQ(page.picturePixels(), 1024 * 1024 + 1000 * 1000);
    page.paint(640, 400);
}

TEST(PageWorkerTest, AJobThatRunsOutOfTimeIsGivenUpWithoutWaitingForIt) {
    Headless headless;
    PageWorker& worker = headless.runtime->pageWorker();
    worker.setSettling(false);
    Object owner;
    std::vector<std::string> heard;
    // Both jobs draw on this one budget. The first uses it up, so the second is reported overdue
    // without its work being run.
    auto budget = std::make_shared<PageWorker::Budget>();
    // Atomic, since the job reads it on the worker's thread while the test sets it on its own.
    std::atomic<bool> release = false;
    // The three functions are the work, what to call when it is done, and what to call when it is
    // overdue. The first work cannot end by itself, so only the time limit can bring an answer.
    worker.post(
        owner, budget, 50,
        [&] {
            while (!release) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        },
        [&] { heard.push_back("done"); }, [&] { heard.push_back("overdue"); });
    worker.post(
        owner, budget, 50, [&] { heard.push_back("never run"); }, [&] { heard.push_back("done 2"); },
        [&] { heard.push_back("overdue 2"); });
    const auto start = std::chrono::steady_clock::now();
    // The callbacks are heard through poll, on this thread. The limit of 10 seconds makes a worker
    // that never answers a failed test and not a hanging one.
    while (heard.size() < 2 && std::chrono::steady_clock::now() - start < std::chrono::seconds(10)) {
        worker.poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_THAT(heard, testing::ElementsAre("overdue", "overdue 2"));
    // Until here the first job was still looping, which shows that both answers came without
    // waiting for it. Now its loop can end.
    release = true;
}

/// The web view against the hostile pages, polled on the real clock as the window polls it.
struct HostileViewTest : testing::Test, Headless {
    HostileViewTest() {
        auto own = std::make_unique<FakePages>();
        pages = own.get();
        runtime->setWebPages(std::move(own));
        runtime->pageWorker().setSettling(false);
        view = WebView::create();
        view->setStage(&runtime->stage());
        view->setViewPort({0, 0, 640, 200});
        view->addEventListener(Event::COMPLETE, [this] { ended = "complete"; });
        view->addEventListener(ErrorEvent::IO_ERROR, [this](ErrorEvent& error) { ended = "error " + error.text; });
    }

    /// Polls and draws until the load ends; the longest poll and drawing, in the main thread's own time.
    double longestFrameMs() {
        // The outcome of the page before would otherwise end the loop at once. The load must
        // already have been started by the caller, since nothing here starts one.
        ended.clear();
        double longest = 0;
        const auto start = std::chrono::steady_clock::now();
        while (ended.empty() && std::chrono::steady_clock::now() - start < std::chrono::seconds(30)) {
            const double before = threadCpuMs();
            // Two clocks run here: the headless one is moved on by 1 in each pass, while the limit
            // of 30 seconds and the sleep follow the real one.
            time.advance(1);
            runtime->poll();
            runtime->render();
            longest = std::max(longest, threadCpuMs() - before);
            // Gives the other threads time to work between two passes. It comes after the
            // measurement, and sleeping uses no processor time anyway.
            std::this_thread::sleep_for(std::chrono::microseconds(500));
        }
        return longest;
    }

    // Owned by the runtime. It must not be used after another WebPages has been set, as the test
    // with the real server does.
    FakePages* pages;
    std::shared_ptr<WebView> view;
    // Empty while a load is running; then "complete", or "error" and its text.
    std::string ended;
};

TEST_F(HostileViewTest, NoHostilePageHoldsUpAFrameOrFillsMemory) {
    for (const auto& [name, html, overBounds] : hostilePages()) {
        pages->setHtml(URL, html);
        view->loadURL(URL);
        // One frame at 24 a second is about 41.7 ms. This call also drives the load to its end, so
        // the checks of ended and of the memory must come after it.
        EXPECT_LT(longestFrameMs(), 1000 / 24.0) << name;
        EXPECT_FALSE(ended.empty()) << name << " neither completed nor failed";
        EXPECT_LT(residentKiB(), 200 << 10) << name;
    }
}

TEST_F(HostileViewTest, APageFetchesAFewPicturesAtATimeAndNoMoreThanItsBound) {
    const std::string picture = pngOf(10, 10, temp);
    // There is an answer for each of the 3,000 pictures, so that only the page's own bound, and no
    // failed fetch, can keep the number of requests down.
    for (int index = 0; index < 3000; ++index)
        pages->set("http://127.0.0.1:9/p/" + std::to_string(index) + ".png", {picture, 5});
    pages->setHtml(URL, hostilePages()[4].html);
    view->loadURL(URL);
    longestFrameMs();
    EXPECT_EQ(ended, "complete");
    // The 1 is the page itself. Of its 3,000 pictures, only as many as the bound allows are ever
    // asked for.
    EXPECT_EQ(pages->requested.size(), 1 + PageBounds::MAX_PICTURES);
    EXPECT_EQ(pages->mostAtOnce, PageBounds::MAX_FETCHES_AT_ONCE);
}

/// The same page from a real server over loopback: the game's own files can still be opened while it loads.
TEST_F(HostileViewTest, ThePicturesFetchesHoldAFewDescriptorsAtMost) {
    // Keeps a proxy set in the environment from being used for the loopback server.
    setenv("no_proxy", "127.0.0.1", 1);
    httplib::Server server;
    const std::string picture = pngOf(10, 10, temp);
    server.Get("/page", [](const auto&, auto& response) {
        std::string html;
        for (int index = 0; index < 3000; ++index) html += "<img src=\"/p/" + std::to_string(index) + ".png\">";
        response.set_content(html, "text/html");
    });
    server.Get(R"(/p/\d+\.png)", [&](const auto&, auto& response) {
        // Slow answers make the fetches overlap, so that the descriptors they hold at the same
        // time can be seen in the count.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        response.set_content(picture, "image/png");
    });
    // Takes whichever port is free, so that the test does not depend on a fixed one.
    const int port = server.bind_to_any_port("127.0.0.1");
    // Listening blocks until the server is stopped, so it needs a thread of its own.
    std::thread serving([&] { server.listen_after_bind(); });
    while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));

    runtime->setWebPages(std::make_unique<HttpPages>());
    // Counted once the server is listening, so that its own socket is not taken for one of the
    // page's.
    const std::size_t before = openFiles();
    std::size_t most = before;
    bool clipsOpen = true;
    view->loadURL("http://127.0.0.1:" + std::to_string(port) + "/page");
    ended.clear();
    for (int tries = 0; ended.empty() && tries < 20000; ++tries) {
        runtime->poll();
        most = std::max(most, openFiles());
        // The file is closed again at the end of the statement, before the next count. One failure
        // keeps clipsOpen false for the rest of the load.
        clipsOpen = clipsOpen && std::ifstream(std::string(ZARMENIA_SOURCE_DIR) + "/assets/clips/MapScene.json");
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_EQ(ended, "complete");
    // Server and client share this process, so a connection can cost two descriptors, one for each
    // end.
    EXPECT_LE(most, before + 16);
    EXPECT_TRUE(clipsOpen);
    // The connections that the client keeps go with it, before the server waits for them.
    view.reset();
    runtime.reset();
    // Stopping makes the listening call return, without which the join would wait for ever. The
    // thread must be joined before it is destroyed, or the program would be terminated.
    server.stop();
    serving.join();
}

}  // namespace
}  // namespace rt
