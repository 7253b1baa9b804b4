/*
 * Lays out web pages from their source text and checks that they fit the views they are painted
 * in. A page gets its source first, then a picture for each address it names, and only then is it
 * painted at a size; the content height and the links are read after that. Painting may be
 * repeated, and each time the layout follows the new size.
 */
#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "platform/web/HtmlPage.h"

namespace rt {
namespace {

// Reads the whole file unchanged, pictures included, hence the binary mode. A file that cannot be
// opened gives an empty string.
std::string sample(const std::string& path) {
    std::ifstream in(std::filesystem::path(ZARMENIA_SOURCE_DIR) / "server/pages" / path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

/// The app server's sample pages at every size that the game shows them: pages do not scroll, so each must fit its
/// view with every one of its links inside it.
TEST(SamplePagesTest, EachPageFitsEveryViewItIsShownInWithAllItsLinks) {
    const std::set<std::string> rectangleLinks{"https://apps.zarmenia.example/app/201",
                                               "https://ad-network.example/inplace/201"};
    // The same source is tried at several sizes. 540 by 450, 480 by 400 and 390 by 325 keep the 6
    // to 5 shape of 600 by 500, so they show how the page copes with less room.
    const struct {
        const char* path;
        int width, height;
        std::set<std::string> links;
    } views[] = {
        {"ad/tavrin/tavrin_600_500.php", 600, 500, rectangleLinks},
        {"ad/tavrin/tavrin_600_500.php", 540, 450, rectangleLinks},
        {"ad/tavrin/tavrin_600_500.php", 480, 400, rectangleLinks},
        {"ad/tavrin/tavrin_600_500.php", 390, 325, rectangleLinks},
        {"app_cm/300x250_disp_ver2.php", 480, 400, {"https://apps.zarmenia.example/app/101"}},
        {"ad/tavrin/tavrin_fotter.php", 640, 100, {"https://apps.zarmenia.example/app/202"}},
        {"ad/tavrin/tavrin_fotter.php", 840, 100, {"https://apps.zarmenia.example/app/202"}},
    };
    const std::string coin = sample("images/coin.png");
    for (const auto& view : views) {
        SCOPED_TRACE(std::string(view.path) + " at " + std::to_string(view.width) + "x" + std::to_string(view.height));
        HtmlPage page(std::string("http://127.0.0.1:9/") + view.path, sample(view.path));
        // One coin stands in for every picture, set before painting so that the pictures are there
        // when the page is laid out.
        for (const std::string& picture : page.pictureURLs()) page.setPicture(picture, coin);
        page.paint(view.width, view.height);
        // A page that came out empty would fit any view, so its content must also fill more than
        // half of the height, such as more than 250 of 500.
        EXPECT_GT(page.contentHeight(), view.height / 2);
        EXPECT_LE(page.contentHeight(), view.height) << "the foot of the page is never seen";
        std::set<std::string> links;
        // Probes the view on a grid of 3 pixels, which cannot miss a link at least 3 pixels wide
        // and high. Points outside a link give an empty string.
        for (int y = 0; y < view.height; y += 3) {
            for (int x = 0; x < view.width; x += 3) {
                if (std::string link = page.linkAt({static_cast<double>(x), static_cast<double>(y)}); !link.empty())
                    links.insert(link);
            }
        }
        // The sets must be equal, so a link out of the view fails the test, and so does one that
        // is not listed.
        EXPECT_EQ(links, view.links);
    }
}

TEST(SamplePagesTest, APagePaintedAgainAtAnotherSizeFollowsItsMediaQueries) {
    const std::string html = R"(<html><head><style>
        body { margin: 0; }
        div { height: 300px; }
        @media (max-height: 200px) { div { height: 100px; } }
        </style></head><body><div>x</div></body></html>)";
    HtmlPage page("http://127.0.0.1:9/", html);
    // 400 is above the limit of 200, so the div keeps its 300; 150 is below it and gives 100. The
    // third painting shows that the narrower rule is dropped again. With no body margin, the
    // content height is the div's own.
    page.paint(400, 400);
    EXPECT_EQ(page.contentHeight(), 300);
    page.paint(400, 150);
    EXPECT_EQ(page.contentHeight(), 100);
    page.paint(400, 400);
    EXPECT_EQ(page.contentHeight(), 300);
}

}  // namespace
}  // namespace rt
