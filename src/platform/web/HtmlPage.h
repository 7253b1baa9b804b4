#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/display/Geometry.h"

namespace rt {

/// One fetched page laid out and painted by the HTML engine, with its pictures, within the bounds of PageBounds.
/// Links are resolved against the page's address. Scripts are not run. It may be made and used on any one thread
/// at a time.
class HtmlPage {
public:
    HtmlPage(std::string url, std::string_view html);
    ~HtmlPage();

    const std::string& url() const { return url_; }
    /// Why the page cannot be shown at all, where it cannot be cut to what a page may hold.
    const std::optional<std::string>& error() const { return error_; }
    /// Whether something of the page was left out for its bounds.
    bool cut() const { return cut_; }
    /// The text of the page's <title>, trimmed; "" when it has none.
    const std::string& title() const;
    /// The absolute addresses of the pictures that the page shows, each once, the first PageBounds::MAX_PICTURES.
    const std::vector<std::string>& pictureURLs() const;
    /// Hands over a fetched picture (PNG). A picture that does not decode, or whose header gives a size over its
    /// bounds or over what is left of the page's, is not decoded and stays blank. True when it shows.
    bool setPicture(const std::string& url, std::string_view bytes);
    /// The pixels of the pictures that show.
    long picturePixels() const { return picturePixels_; }

    /// Lays the page out at the width and paints the top `height` pixels of it, each side at most
    /// PageBounds::MAX_PAINT_SIDE. Both are kept for linkAt.
    void paint(int width, int height);
    /// How tall the page was laid out at the last paint; what lies below the painted height is never seen, as pages
    /// do not scroll.
    int contentHeight() const;
    /// The pixels of the last paint, row by row, 0xAARRGGBB with the colours multiplied by alpha; empty before it.
    std::span<const std::uint32_t> pixels() const { return pixels_; }
    int paintedWidth() const { return paintedWidth_; }
    int paintedHeight() const { return paintedHeight_; }
    /// The absolute address of the link under a point of the painted picture; "" where there is none.
    std::string linkAt(Point point) const;

private:
    struct Engine;

    std::string url_;
    std::optional<std::string> error_;
    bool cut_ = false;
    std::unique_ptr<Engine> engine_;
    long picturePixels_ = 0;
    std::vector<std::uint32_t> pixels_;
    int paintedWidth_ = 0;
    int paintedHeight_ = 0;
};

}  // namespace rt
