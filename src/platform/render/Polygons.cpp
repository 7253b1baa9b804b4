#include "platform/render/Polygons.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <ranges>

#include "platform/render/Pixels.h"

namespace rt::pixels {
namespace {

/// Corners further out than this are left to Cairo.
constexpr double FARTHEST = 1 << 20;

/// An edge of the outline from its top to its bottom, and whether it runs down (1) or up (-1) the outline.
struct Edge {
    Point top;
    Point bottom;
    double slope;  ///< across per row down
    double direction;
};

/// Adds what the edge gives the pixels of row `y` to `cells`, which start at pixel `first`: the signed share of each
/// pixel's height that the edge passes at its left, spread across the pixels it crosses by the area it leaves on
/// either side. Summed from the left, the cells give each pixel's covered share.
void addEdge(double* cells, int first, int y, const Edge& edge) {
    const double top = std::max<double>(y, edge.top.y);
    const double bottom = std::min<double>(y + 1, edge.bottom.y);
    if (!(bottom > top)) return;
    const double xTop = edge.top.x + (top - edge.top.y) * edge.slope;
    const double xBottom = edge.top.x + (bottom - edge.top.y) * edge.slope;
    const double height = (bottom - top) * edge.direction;
    const double left = std::min(xTop, xBottom);
    const double right = std::max(xTop, xBottom);
    const double leftFloor = std::floor(left);
    const int leftCell = static_cast<int>(leftFloor) - first;
    const double rightCeil = std::ceil(right);
    const int rightCell = static_cast<int>(rightCeil) - first;
    if (rightCell <= leftCell + 1) {
        // Within one pixel: its share left of the edge's middle stays there, the rest goes on to the next.
        const double middle = (left + right) / 2 - leftFloor;
        cells[leftCell] += height * (1 - middle);
        cells[leftCell + 1] += height * middle;
        return;
    }
    const double step = 1 / (right - left);
    const double leftPart = left - leftFloor;
    const double firstShare = step * (1 - leftPart) * (1 - leftPart) / 2;
    const double rightPart = right - rightCeil + 1;
    const double lastShare = step * rightPart * rightPart / 2;
    cells[leftCell] += height * firstShare;
    if (rightCell == leftCell + 2) {
        cells[leftCell + 1] += height * (1 - firstShare - lastShare);
    } else {
        const double second = step * (1.5 - leftPart);
        cells[leftCell + 1] += height * (second - firstShare);
        for (int cell = leftCell + 2; cell < rightCell - 1; ++cell) cells[cell] += height * step;
        const double beforeLast = second + (rightCell - leftCell - 3) * step;
        cells[rightCell - 1] += height * (1 - beforeLast - lastShare);
    }
    cells[rightCell] += height * lastShare;
}

// The run inside an outline is laid in the wider vector unit where the processor has one.
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__) && !defined(__SANITIZE_ADDRESS__)
#define WIDE_VECTORS __attribute__((target_clones("avx2", "default")))
#else
#define WIDE_VECTORS
#endif

/// Lays a translucent paint over a run of pixels wholly inside the outline.
WIDE_VECTORS void layRun(std::uint32_t* pixels, int count, std::uint32_t paint) {
    const std::uint32_t rest = 255 - (paint >> 24);
    for (int i = 0; i < count; ++i) {
        const std::uint32_t pixel = pixels[i];
        const std::uint32_t low = (pixel & 0x00FF00FF) * rest + 0x00800080;
        const std::uint32_t high = (pixel >> 8 & 0x00FF00FF) * rest + 0x00800080;
        pixels[i] = paint + (((low + (low >> 8 & 0x00FF00FF)) >> 8 & 0x00FF00FF) |
                             ((high + (high >> 8 & 0x00FF00FF)) >> 8 & 0x00FF00FF) << 8);
    }
}

}  // namespace

bool isConvex(std::span<const Point> corners) {
    if (corners.size() < 3 || corners.size() > MAX_CORNERS) return false;
    // Turning the same way at every corner, once round in all: a star turns the same way too, but more than once.
    double turned = 0;
    int sense = 0;
    for (std::size_t i = 0; i < corners.size(); ++i) {
        const Point& a = corners[i];
        const Point& b = corners[(i + 1) % corners.size()];
        const Point& c = corners[(i + 2) % corners.size()];
        if (!(std::abs(a.x) < FARTHEST && std::abs(a.y) < FARTHEST)) return false;
        const Point in = b - a;
        const Point out = c - b;
        const double cross = in.x * out.y - in.y * out.x;
        const int turn = (cross > 0) - (cross < 0);
        if (turn != 0 && sense != 0 && turn != sense) return false;
        if (turn != 0) sense = turn;
        turned += std::atan2(cross, in.dot(out));
    }
    const auto [left, right] = std::ranges::minmax(corners | std::views::transform(&Point::x));
    const auto [top, bottom] = std::ranges::minmax(corners | std::views::transform(&Point::y));
    return sense != 0 && std::abs(std::abs(turned) - 2 * std::numbers::pi) < 1e-6 && right - left <= MAX_SIDE &&
           bottom - top <= MAX_SIDE;
}

namespace {

void fillPlaced(const Target& target, std::span<const Point> corners, std::uint32_t color, double alpha,
                std::span<const PixelBox> boxes) {
    double low = corners[0].y;
    double high = low;
    for (const Point& corner : corners) {
        low = std::min(low, corner.y);
        high = std::max(high, corner.y);
    }
    const auto channel = [&](int shift) {
        return static_cast<std::uint32_t>(std::lround((color >> shift & 0xFF) * std::clamp(alpha, 0.0, 1.0)));
    };
    const std::uint32_t paint = static_cast<std::uint32_t>(std::lround(std::clamp(alpha, 0.0, 1.0) * 255)) << 24 |
                                channel(16) << 16 | channel(8) << 8 | channel(0);
    if (paint == 0) return;
    std::array<Edge, MAX_CORNERS> edges;
    std::size_t edgeCount = 0;
    for (std::size_t i = 0; i < corners.size(); ++i) {
        const Point from = corners[i];
        const Point to = corners[(i + 1) % corners.size()];
        if (from.y == to.y) continue;  // level: it leaves no share
        const bool down = from.y < to.y;
        const Point top = down ? from : to;
        const Point bottom = down ? to : from;
        edges[edgeCount++] = {top, bottom, (bottom.x - top.x) / (bottom.y - top.y), down ? 1.0 : -1.0};
    }
    static thread_local std::vector<double> cells;
    for (const PixelBox& box : boxes) {
        const int firstRow = std::max({box.top, static_cast<int>(std::floor(low)), target.top});
        const int endRow = std::min({box.bottom, static_cast<int>(std::ceil(high)), target.top + target.height});
        const int left = std::max(box.left, target.left);
        const int right = std::min(box.right, target.left + target.width);
        if (left >= right) continue;
        for (int y = firstRow; y < endRow; ++y) {
            // The row's pixels between the edges' leftmost and rightmost crossing of it.
            double rowLeft = INFINITY;
            double rowRight = -INFINITY;
            for (std::size_t i = 0; i < edgeCount; ++i) {
                const Edge& edge = edges[i];
                const double top = std::max<double>(y, edge.top.y);
                const double bottom = std::min<double>(y + 1, edge.bottom.y);
                if (!(bottom > top)) continue;
                const double xTop = edge.top.x + (top - edge.top.y) * edge.slope;
                const double xBottom = edge.top.x + (bottom - edge.top.y) * edge.slope;
                rowLeft = std::min({rowLeft, xTop, xBottom});
                rowRight = std::max({rowRight, xTop, xBottom});
            }
            if (!(rowRight >= rowLeft)) continue;
            const int first = static_cast<int>(std::floor(rowLeft));
            const int last = static_cast<int>(std::ceil(rowRight));
            const auto width = static_cast<std::size_t>(last - first + 2);
            if (cells.size() < width) cells.resize(width);
            std::fill_n(cells.begin(), width, 0.0);
            for (std::size_t i = 0; i < edgeCount; ++i) addEdge(cells.data(), first, y, edges[i]);
            std::uint32_t* row =
                target.pixels + static_cast<std::ptrdiff_t>(y - target.top) * target.stride - target.left;
            double sum = 0;
            const int end = std::min(last + 1, right);
            for (int x = first; x < end; ++x) {
                sum += cells[x - first];
                if (x < left) continue;
                if (std::abs(sum) >= 1 && cells[x - first] == 0) {
                    // Wholly inside until the next edge: the cells sum to the same up to there.
                    int next = x + 1;
                    while (next < end && cells[next - first] == 0) ++next;
                    if (paint >> 24 == 255) {
                        std::fill(row + x, row + next, paint);
                    } else {
                        layRun(row + x, next - x, paint);
                    }
                    x = next - 1;
                    continue;
                }
                const double covered = std::min(std::abs(sum), 1.0);
                const auto coverage = static_cast<std::uint32_t>(covered * 255 + 0.5);
                if (coverage == 0) continue;
                const std::uint32_t top = coverage == 255 ? paint : scaled(paint, coverage);
                std::uint32_t& pixel = row[x];
                pixel = top >> 24 == 255 ? top : top + scaled(pixel, 255 - (top >> 24));
            }
        }
    }
}

}  // namespace

void fillConvex(const Target& target, std::span<const Point> corners, std::uint32_t color, double alpha,
                std::span<const PixelBox> boxes) {
    // Worked out from the pixel at the outline's top left, its corners on a 256th of a pixel as Cairo places them, so
    // that an outline moved by whole pixels, as into a stored drawing, covers its pixels by exactly the same shares.
    constexpr double GRID = 256;
    double originX = INFINITY;
    double originY = INFINITY;
    for (const Point& corner : corners) {
        originX = std::min(originX, std::floor(corner.x));
        originY = std::min(originY, std::floor(corner.y));
    }
    std::array<Point, MAX_CORNERS> placed;
    for (std::size_t i = 0; i < corners.size(); ++i) {
        placed[i] = {std::round((corners[i].x - originX) * GRID) / GRID,
                     std::round((corners[i].y - originY) * GRID) / GRID};
    }
    const int x = static_cast<int>(originX);
    const int y = static_cast<int>(originY);
    std::vector<PixelBox> shifted;
    shifted.reserve(boxes.size());
    for (const PixelBox& box : boxes) shifted.push_back({box.left - x, box.top - y, box.right - x, box.bottom - y});
    Target local = target;
    local.left -= x;
    local.top -= y;
    fillPlaced(local, std::span(placed.data(), corners.size()), color, alpha, shifted);
}

}  // namespace rt::pixels
