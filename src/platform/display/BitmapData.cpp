/*
 * Keeps pixels with their colours premultiplied by alpha: plain colours enter through stored(),
 * and getPixel32() and threshold() turn pixels back to read them. Copying and thresholding share
 * forEachPair(), which clips both pictures, while object drawing goes through a Canvas. The
 * methods that write pixels here end in changed(), which asks the bitmaps showing the picture to
 * redraw.
 */
#include "platform/display/BitmapData.h"

#include <stdexcept>

#include "platform/Runtime.h"
#include "platform/display/Bitmap.h"
#include "platform/display/Stage.h"
#include "platform/render/Cairo.h"
#include "platform/render/Canvas.h"
#include "platform/render/Pixels.h"

namespace rt {
namespace {

// At most 16384 * 16384 = 268435456 pixels, so an index computed in int, such as y * width_ + x,
// cannot overflow.
constexpr int MAX_SIDE = 16384;
constexpr std::uint32_t OPAQUE = 0xFF000000;

// Position and size are floored separately: x 1.5 with width 2.5 covers columns 1 and 2, not 3.
Rectangle wholePixels(const Rectangle& area) {
    return {std::floor(area.x), std::floor(area.y), std::floor(area.width), std::floor(area.height)};
}

bool holds(BitmapData::Compare operation, std::uint32_t left, std::uint32_t right) {
    using enum BitmapData::Compare;
    if (left < right) return operation == Less || operation == LessOrEqual || operation == NotEqual;
    if (left > right) return operation == Greater || operation == GreaterOrEqual || operation == NotEqual;
    return operation == Equal || operation == LessOrEqual || operation == GreaterOrEqual;
}

}  // namespace

BitmapData::BitmapData(int width, int height, bool transparent, std::uint32_t fillColor)
    : width_(width), height_(height), transparent_(transparent) {
    if (width < 0 || height < 0 || width > MAX_SIDE || height > MAX_SIDE) {
        throw std::invalid_argument("no picture can be " + std::to_string(width) + " x " + std::to_string(height));
    }
    pixels_.assign(static_cast<std::size_t>(width) * height, stored(fillColor));
}

std::shared_ptr<BitmapData> BitmapData::loadPng(const std::filesystem::path& file) {
    const cairo::Surface png(cairo_image_surface_create_from_png(file.c_str()));
    if (cairo_surface_status(png.get()) != CAIRO_STATUS_SUCCESS) {
        throw std::runtime_error(file.string() + ": not a readable PNG file");
    }
    auto picture = std::make_shared<BitmapData>(cairo_image_surface_get_width(png.get()),
                                                cairo_image_surface_get_height(png.get()));
    // Painting converts whatever pixel format cairo loaded into the picture's own; over the clear
    // new picture it leaves the colours as they were.
    const cairo::Context context = cairo::contextOn(*picture);
    cairo_set_source_surface(context.get(), png.get(), 0, 0);
    cairo_paint(context.get());
    return picture;
}

void BitmapData::savePng(const std::filesystem::path& file) const {
    const cairo_status_t status = cairo_surface_write_to_png(cairo::surfaceOf(*this).get(), file.c_str());
    if (status != CAIRO_STATUS_SUCCESS) throw std::runtime_error(file.string() + ": " + cairo_status_to_string(status));
}

void BitmapData::dispose() {
    width_ = height_ = 0;
    // A fresh vector gives the memory back, which lowers allBytes_; clear() would keep the
    // capacity.
    pixels_ = decltype(pixels_)();
    changed();
}

// Outside the picture the result is 0, the same as for a clear pixel. Premultiplying rounds, so a
// translucent colour may come back slightly changed.
std::uint32_t BitmapData::getPixel32(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
    const std::uint32_t pixel = pixels_[y * width_ + x];
    return transparent_ ? pixels::unpremultiply(pixel) : pixel | OPAQUE;
}

void BitmapData::setPixel32(int x, int y, std::uint32_t color) {
    fillRect({static_cast<double>(x), static_cast<double>(y), 1, 1}, color);
}

// Overwrites without blending, so a translucent colour replaces what was there.
void BitmapData::fillRect(const Rectangle& area, std::uint32_t color) {
    const Rectangle inside = wholePixels(area).intersection(rect());
    const std::uint32_t pixel = stored(color);
    for (auto y = static_cast<int>(inside.y); y < inside.bottom(); ++y) {
        std::fill_n(pixels_.begin() + y * width_ + static_cast<int>(inside.x), static_cast<int>(inside.width), pixel);
    }
    changed();
}

void BitmapData::draw(const DisplayObject& source, const Matrix& matrix) {
    Canvas(*this).drawContent(source, matrix);
    changed();
}

void BitmapData::drawOnce(const DisplayObject& source, const Matrix& matrix) {
    Canvas canvas(*this);
    canvas.storeNoCopies();
    canvas.drawContent(source, matrix);
    changed();
}

// Calls visit with each source pixel, still premultiplied, and a reference to the pixel it lands
// on.
template <class Visit>
void BitmapData::forEachPair(const BitmapData& source, const Rectangle& sourceRect, Point destPoint, Visit visit) {
    // The two areas may overlap within one picture.
    const std::optional<BitmapData> copy = &source == this ? std::optional(source) : std::nullopt;
    const BitmapData& from = copy ? *copy : source;

    const Rectangle wanted = wholePixels(sourceRect);
    const Point shift{std::floor(destPoint.x) - wanted.x, std::floor(destPoint.y) - wanted.y};
    // Clips in source coordinates. Copying x 2 to 12 of a 20-wide source to x = -3 of an 8-wide
    // picture gives shift -5; this picture then spans 5 to 13 there, so source columns 5 to 11
    // land on 0 to 6.
    const Rectangle area =
        wanted.intersection(from.rect()).intersection(Matrix::translation(-shift.x, -shift.y).apply(rect()));
    const std::uint32_t forcedAlpha = from.transparent_ ? 0 : OPAQUE;
    for (auto y = static_cast<int>(area.y); y < area.bottom(); ++y) {
        const std::uint32_t* in = &from.pixels_[y * from.width_ + static_cast<int>(area.x)];
        std::uint32_t* out = &pixels_[static_cast<int>(y + shift.y) * width_ + static_cast<int>(area.x + shift.x)];
        for (int x = 0; x < static_cast<int>(area.width); ++x) visit(in[x] | forcedAlpha, out[x]);
    }
    changed();
}

void BitmapData::copyPixels(const BitmapData& source, const Rectangle& sourceRect, Point destPoint, bool mergeAlpha) {
    // An opaque picture is always merged into, since storing a translucent pixel as it is would
    // lower its alpha.
    const bool merge = mergeAlpha || !transparent_;
    forEachPair(source, sourceRect, destPoint,
                [merge](std::uint32_t in, std::uint32_t& out) { out = merge ? pixels::over(in, out) : in; });
}

void BitmapData::applyFilter(const BitmapData& source, const Rectangle& sourceRect, Point destPoint,
                             const Filter& filter) {
    // Filtering a separate piece lets the source be this picture. The result is cut to the size of
    // sourceRect, so a blur does not spread past it, and a size the constructor refuses throws
    // before anything here changes.
    BitmapData work(static_cast<int>(sourceRect.width), static_cast<int>(sourceRect.height));
    work.copyPixels(source, sourceRect, {});
    pixels::applyFilter(work, filter);
    copyPixels(work, work.rect(), destPoint);
}

int BitmapData::threshold(const BitmapData& source, const Rectangle& sourceRect, Point destPoint, Compare operation,
                          std::uint32_t value, std::uint32_t color, std::uint32_t mask) {
    const std::uint32_t replacement = stored(color);
    int count = 0;
    forEachPair(source, sourceRect, destPoint, [&](std::uint32_t in, std::uint32_t& out) {
        // Compares plain colours as unsigned numbers. With Less, value 0x80000000 and mask
        // 0xFF000000, a pixel of alpha 0x40 gives 0x40000000 and is replaced. It counts even if it
        // already had that colour.
        if (!holds(operation, pixels::unpremultiply(in) & mask, value & mask)) return;
        out = replacement;
        ++count;
    });
    return count;
}

// On an opaque picture the given alpha is ignored: 0x80FF0000 is stored as 0xFFFF0000.
std::uint32_t BitmapData::stored(std::uint32_t color) const {
    return transparent_ ? pixels::premultiply(color) : color | OPAQUE;
}

// Bitmaps leave the list here, not when they switch pictures. Dropping dead entries first is also
// what lets the loop below use each one without a null check.
void BitmapData::changed() const {
    // Only where the bitmaps that still show it stand.
    std::erase_if(viewers_.bitmaps,
                  [this](const Weak<Bitmap>& bitmap) { return !bitmap || bitmap->bitmapData().get() != this; });
    for (const Weak<Bitmap>& bitmap : viewers_.bitmaps) bitmap->invalidate();
}

}  // namespace rt
