// Feeds arbitrary bytes to the web view's page code: a page and, after the first NUL, a picture that every picture of
// the page is given; the page is laid out and painted at a rectangle advert's view port.

#include <cstdint>
#include <cstdlib>

#include "platform/web/HtmlPage.h"
#include "platform/web/PageBounds.h"

namespace {

void require(bool holds) {
    if (!holds) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::size_t split = bytes.find('\0');
    const std::string_view html = bytes.substr(0, split);
    const std::string_view picture = split == std::string_view::npos ? "" : bytes.substr(split + 1);

    rt::HtmlPage page("http://127.0.0.1:9/ad/page.php", html);
    require(page.pictureURLs().size() <= rt::PageBounds::MAX_PICTURES);
    for (const std::string& url : page.pictureURLs()) page.setPicture(url, picture);
    require(page.picturePixels() <= rt::PageBounds::MAX_PAGE_PIXELS);
    page.paint(540, 450);
    require(page.pixels().size() == 540u * 450u);
    page.linkAt({270, 100});
    return 0;
}
