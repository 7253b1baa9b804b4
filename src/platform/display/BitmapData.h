#pragma once

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <vector>

#include "platform/Object.h"
#include "platform/display/Effects.h"
#include "platform/display/Geometry.h"

namespace rt {

class Bitmap;
class DisplayObject;

/// A picture in memory. Colours are 0xAARRGGBB; areas outside the picture are ignored.
class BitmapData {
public:
    enum class Compare { Less, LessOrEqual, Equal, NotEqual, GreaterOrEqual, Greater };

    /// Throws std::invalid_argument for a negative or absurd size.
    BitmapData(int width, int height, bool transparent = true, std::uint32_t fillColor = 0);

    /// Both throw std::runtime_error naming the file.
    static std::shared_ptr<BitmapData> loadPng(const std::filesystem::path& file);
    void savePng(const std::filesystem::path& file) const;

    int width() const { return width_; }
    int height() const { return height_; }
    Rectangle rect() const { return {0, 0, static_cast<double>(width_), static_cast<double>(height_)}; }
    bool transparent() const { return transparent_; }

    std::shared_ptr<BitmapData> clone() const { return std::make_shared<BitmapData>(*this); }
    /// Frees the pixels: the picture is 0 × 0 from then on, and blank wherever it still shows.
    void dispose();

    std::uint32_t getPixel32(int x, int y) const;
    void setPixel32(int x, int y, std::uint32_t color);
    void fillRect(const Rectangle& area, std::uint32_t color);

    /// Draws an object's content and children through `matrix`; the object's own placement and looks do not count.
    void draw(const DisplayObject& source, const Matrix& matrix = {});
    /// The same for a source drawn only this once, which keeps no stored copies of its drawings for the next time.
    void drawOnce(const DisplayObject& source, const Matrix& matrix = {});
    /// Replaces pixels with those of `source`, or with mergeAlpha lays them over.
    void copyPixels(const BitmapData& source, const Rectangle& sourceRect, Point destPoint, bool mergeAlpha = false);
    /// Replaces pixels with the filtered pixels of `source`, which may be this picture.
    void applyFilter(const BitmapData& source, const Rectangle& sourceRect, Point destPoint, const Filter& filter);
    /// Sets to `color` each pixel under a source pixel for which (pixel & mask) `operation` (value & mask) holds,
    /// and returns their number. With a brush as the source and colour 0 it erases.
    int threshold(const BitmapData& source, const Rectangle& sourceRect, Point destPoint, Compare operation,
                  std::uint32_t value, std::uint32_t color = 0, std::uint32_t mask = 0xFFFFFFFF);

    /// What the pixels of every picture in memory take, for the reports of where memory goes.
    static std::size_t allBytes() { return allBytes_.load(std::memory_order_relaxed); }

    /// Row by row, with the colour channels multiplied by alpha. For the renderer: writing here asks for no redraw.
    std::span<std::uint32_t> pixels() { return pixels_; }
    std::span<const std::uint32_t> pixels() const { return pixels_; }

private:
    friend class Bitmap;

    template <class Visit>
    void forEachPair(const BitmapData& source, const Rectangle& sourceRect, Point destPoint, Visit visit);
    std::uint32_t stored(std::uint32_t color) const;
    void changed() const;

    int width_;
    int height_;
    bool transparent_;
    /// The bitmaps that have shown the picture, so that a change redraws where they are. A copy has its own.
    struct Viewers {
        Viewers() = default;
        Viewers(const Viewers&) {}
        Viewers& operator=(const Viewers&) { return *this; }
        std::vector<Weak<Bitmap>> bitmaps;
    };
    /// Keeps count of the bytes of all pictures' pixels; pictures are made on the page worker's thread too.
    template <class T>
    struct Counted {
        using value_type = T;
        Counted() = default;
        template <class U>
        Counted(const Counted<U>&) {}
        T* allocate(std::size_t count) {
            T* const pixels = std::allocator<T>().allocate(count);
            allBytes_.fetch_add(count * sizeof(T), std::memory_order_relaxed);
            return pixels;
        }
        void deallocate(T* pixels, std::size_t count) {
            allBytes_.fetch_sub(count * sizeof(T), std::memory_order_relaxed);
            std::allocator<T>().deallocate(pixels, count);
        }
        friend bool operator==(const Counted&, const Counted&) { return true; }
    };
    static inline std::atomic<std::size_t> allBytes_ = 0;

    mutable Viewers viewers_;
    std::vector<std::uint32_t, Counted<std::uint32_t>> pixels_;
};

}  // namespace rt
