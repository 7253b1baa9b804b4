#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/display/BitmapData.h"

namespace rt {

/// One fetched page laid out and painted by the HTML engine, with its pictures. Links are resolved against the
/// page's address. Scripts are not run.
class HtmlPage {
public:
    HtmlPage(std::string url, const std::string& html);
    ~HtmlPage();

    const std::string& url() const { return url_; }
    /// The text of the page's <title>, trimmed; "" when it has none.
    const std::string& title() const;
    /// The absolute addresses of the pictures that the page shows, each once.
    const std::vector<std::string>& pictureURLs() const;
    /// Hands over a fetched picture (PNG). A picture that does not decode stays blank.
    void setPicture(const std::string& url, const std::string& bytes);

    /// Lays the page out at the width and paints the top `height` pixels of it. Both are kept for linkAt.
    void paint(int width, int height);
    /// How tall the page was laid out at the last paint; what lies below the painted height is never seen, as pages
    /// do not scroll.
    int contentHeight() const;
    /// The picture of the last paint; null before the first.
    const BitmapData* picture() const { return picture_.get(); }
    /// The absolute address of the link under a point of the painted picture; "" where there is none.
    std::string linkAt(Point point) const;

private:
    struct Engine;

    std::string url_;
    std::unique_ptr<Engine> engine_;
    std::unique_ptr<BitmapData> picture_;
};

}  // namespace rt
