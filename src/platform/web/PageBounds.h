#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace rt {

/// What one page may hold. The HTML engine walks its tree by recursion and matches every style rule against every
/// element, and a table lays its cells out several times over for each table around it: the bounds keep a page's
/// stack, time and memory those of a small page, whatever a server sends.
struct PageBounds {
    /// Elements nested deeper are dropped with all they hold, as a browser caps its own tree.
    static constexpr int MAX_DEPTH = 64;
    /// The page is cut after this many elements.
    static constexpr int MAX_ELEMENTS = 1000;
    /// Text and attribute values, in bytes; the text is cut there.
    static constexpr std::size_t MAX_TEXT_BYTES = 16 << 10;
    /// The page's style sheets, in bytes and in selectors; a style sheet that would pass either is left out.
    static constexpr std::size_t MAX_STYLE_BYTES = 16 << 10;
    static constexpr int MAX_STYLE_SELECTORS = 256;
    /// Tables inside tables; a deeper one is dropped, and a page whose styles nest them deeper fails.
    static constexpr int MAX_TABLE_DEPTH = 4;
    static constexpr int MAX_ATTRIBUTES = 32;

    /// The pictures that one page fetches, the first ones it names, and how many of them at once.
    static constexpr std::size_t MAX_PICTURES = 16;
    static constexpr std::size_t MAX_FETCHES_AT_ONCE = 3;
    /// A picture's size as its header gives it, before it is decoded; one that is larger is left out, and so is one
    /// that would take the page's pictures past their total.
    static constexpr int MAX_PICTURE_SIDE = 4096;
    static constexpr long MAX_PICTURE_PIXELS = 1024 * 1024;
    static constexpr long MAX_PAGE_PIXELS = 2 * MAX_PICTURE_PIXELS;

    /// The painted page's largest side: the stage is smaller.
    static constexpr int MAX_PAINT_SIDE = 2048;
    /// The time that laying out a page and decoding its pictures may take; a page that takes longer fails.
    static constexpr double MAX_LAYOUT_MS = 2000;
};

/// A page parsed as a browser parses it, and written again within the bounds for the HTML engine to parse.
struct BoundedHtml {
    std::string html;
    /// Whether something was left out.
    bool cut = false;
    /// Set where the page could not be written within the bounds: it fails as a load that failed.
    std::optional<std::string> error;
};

BoundedHtml boundHtml(std::string_view html);

}  // namespace rt
