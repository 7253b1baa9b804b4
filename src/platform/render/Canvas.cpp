#include "platform/render/Canvas.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <unordered_map>
#include <utility>

#include "platform/display/RedrawRegion.h"
#include "platform/display/Shape.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/render/Cairo.h"
#include "platform/render/FilteredLayers.h"
#include "platform/render/GradientFill.h"
#include "platform/render/Pixels.h"
#include "platform/render/Polygons.h"
#include "platform/render/Smoothed.h"

namespace rt {
namespace {

/// A drawing larger than this is not worth the memory of a stored copy.
constexpr double MAX_RASTER_SIDE = 2048;

bool isUnscaled(const Matrix& m) {
    return std::abs(m.a - 1) + std::abs(m.b) + std::abs(m.c) + std::abs(m.d - 1) < 1e-6;
}

bool isWhole(double coordinate) {
    return std::abs(coordinate - std::round(coordinate)) < 1e-6;
}

/// Turned or slanted: pixman has its own fast way only for pictures that are merely scaled.
bool isTurned(const Matrix& m) {
    return std::abs(m.b) + std::abs(m.c) > 1e-9;
}

Rectangle roundedOut(const Rectangle& area) {
    return Rectangle::fromEdges(std::floor(area.x), std::floor(area.y), std::ceil(area.right()),
                                std::ceil(area.bottom()));
}

/// The bytes of a picture that covers a box of whole pixels.
std::size_t bytesOf(const Rectangle& box) {
    return static_cast<std::size_t>(box.width) * static_cast<std::size_t>(box.height) * sizeof(std::uint32_t);
}

void setTransform(cairo_t* context, const Matrix& m) {
    const cairo_matrix_t matrix{m.a, m.b, m.c, m.d, m.tx, m.ty};
    cairo_set_matrix(context, &matrix);
}

void trace(cairo_t* context, const Graphics::Path& path) {
    using enum Graphics::Segment::Kind;
    cairo_new_path(context);
    for (const auto& [kind, to, control1, control2] : path.segments) {
        switch (kind) {
            case Move:
                cairo_move_to(context, to.x, to.y);
                break;
            case Line:
                cairo_line_to(context, to.x, to.y);
                break;
            case Cubic:
                cairo_curve_to(context, control1.x, control1.y, control2.x, control2.y, to.x, to.y);
                break;
            case Close:
                cairo_close_path(context);
                break;
        }
    }
    cairo_set_fill_rule(context, CAIRO_FILL_RULE_EVEN_ODD);
    cairo_set_line_width(context, path.thickness);
    cairo_set_line_cap(context, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(context, CAIRO_LINE_JOIN_ROUND);
}

double share(Rgb color, int shift) {
    return (color >> shift & 0xFF) / 255.0;
}

void setPaint(cairo_t* context, const Graphics::Paint& paint, double alpha) {
    if (!paint.gradient) {
        const Rgb color = paint.color;
        cairo_set_source_rgba(context, share(color, 16), share(color, 8), share(color, 0), paint.alpha * alpha);
        return;
    }
    const auto& [radial, from, to, stops] = *paint.gradient;
    const cairo::Pattern pattern(
        radial ? cairo_pattern_create_radial(from.x, from.y, 0, from.x, from.y, (to - from).length())
               : cairo_pattern_create_linear(from.x, from.y, to.x, to.y));
    for (const GradientStop& stop : stops) {
        cairo_pattern_add_color_stop_rgba(pattern.get(), stop.offset, share(stop.color, 16), share(stop.color, 8),
                                          share(stop.color, 0), stop.alpha * paint.alpha * alpha);
    }
    cairo_set_source(context, pattern.get());
}

cairo_operator_t operatorOf(BlendMode mode) {
    switch (mode) {
        case BlendMode::Add:
            return CAIRO_OPERATOR_ADD;
        case BlendMode::Multiply:
            return CAIRO_OPERATOR_MULTIPLY;
        case BlendMode::Screen:
            return CAIRO_OPERATOR_SCREEN;
        case BlendMode::Normal:
            break;
    }
    return CAIRO_OPERATOR_OVER;
}

bool hasGradient(const Graphics& graphics) {
    return std::ranges::any_of(graphics.paths(), [](const auto& path) { return path.fill && path.fill->gradient; });
}

/// The one filled path that a mask consists of, or null when there is more to it.
const Graphics::Path* soleOutline(const DisplayObject& mask) {
    const Graphics* graphics = nullptr;
    if (const auto* shape = dynamic_cast<const Shape*>(&mask)) graphics = &shape->graphics;
    if (const auto* sprite = dynamic_cast<const Sprite*>(&mask); sprite && sprite->numChildren() == 0) {
        graphics = &sprite->graphics;
    }
    return graphics && graphics->paths().size() == 1 && graphics->paths()[0].fill ? &graphics->paths()[0] : nullptr;
}

/// Whether an outline is exactly the upright box around it.
bool fillsBox(const Graphics::Path& path, const Matrix& transform, const Rectangle& box) {
    constexpr std::size_t RECTANGLE_SEGMENTS = 5;
    if (path.segments.size() != RECTANGLE_SEGMENTS) return false;
    double twiceArea = 0;
    Point last = transform.apply(path.segments.back().to);
    for (const Graphics::Segment& segment : path.segments) {
        if (segment.kind == Graphics::Segment::Kind::Cubic) return false;
        const Point next = transform.apply(segment.to);
        twiceArea += last.x * next.y - next.x * last.y;
        last = next;
    }
    return std::abs(std::abs(twiceArea) / 2 - box.width * box.height) < 1e-3;
}

/// Whether a path is a filled upright box with its corners on whole pixels and no line around it, plain or in a
/// linear gradient: Cairo fills such boxes as quickly as a stored copy of them would be drawn.
bool isPixelBox(const Graphics::Path& path, const Matrix& transform) {
    if (!path.fill || path.stroke || (path.fill->gradient && path.fill->gradient->radial) || path.segments.empty())
        return false;
    Point low = transform.apply(path.segments.front().to);
    Point high = low;
    for (const Graphics::Segment& segment : path.segments) {
        const Point corner = transform.apply(segment.to);
        if (!isWhole(corner.x) || !isWhole(corner.y)) return false;
        low = {std::min(low.x, corner.x), std::min(low.y, corner.y)};
        high = {std::max(high.x, corner.x), std::max(high.y, corner.y)};
    }
    return fillsBox(path, transform, Rectangle::fromEdges(low.x, low.y, high.x, high.y));
}

/// Keeps the stored drawings of gradients within a budget: beyond it, the pixels of those drawn longest ago are let
/// go, and each is drawn afresh when it shows again. Those drawn in the last second of frames stay even beyond it, so
/// that a screen that shows more gradients than the budget holds does not draw them afresh on every frame.
class RasterBudget {
public:
    static constexpr std::uint64_t KEPT_FRAMES = Stage::DEFAULT_FRAME_RATE;

    explicit RasterBudget(std::size_t bytes) : budget_(bytes) {}

    void frameBegins() {
        ++frames_;
        if (bytes_ > budget_) trim(budget_ * 3 / 4);
    }
    /// Lets go of all those not drawn in the last second of frames.
    void letIdleGo() { trim(0); }
    /// Whether a new one of these bytes would fit once those not drawn in the last second of frames were let go.
    bool couldHold(std::size_t bytes) const {
        if (bytes_ + bytes <= budget_) return true;
        std::size_t recent = bytes;
        for (const auto& [key, entry] : entries_) {
            if (entry.lastFrame + KEPT_FRAMES > frames_ && !entry.raster.expired()) recent += entry.bytes;
        }
        return recent <= budget_;
    }
    /// Lets go of those drawn longest ago, though not in the last second of frames, until a new one of these bytes
    /// fits within the budget; answers whether it does. A screen that shows more than the budget holds keeps the
    /// copies it has and draws the rest directly, rather than making and losing copies in turn.
    bool makeRoom(std::size_t bytes) {
        if (bytes_ + bytes <= budget_) return true;
        if (bytes > budget_) return false;
        trim(budget_ - bytes);
        return bytes_ + bytes <= budget_;
    }
    /// Of those whose pixels are still held.
    std::size_t heldBytes() const {
        std::size_t held = 0;
        for (const auto& [key, entry] : entries_) {
            if (const std::shared_ptr<BitmapData> raster = entry.raster.lock()) held += raster->pixels().size_bytes();
        }
        return held;
    }

    void used(const std::shared_ptr<BitmapData>& raster) {
        Entry& entry = entries_[raster.get()];
        if (entry.raster.lock() != raster) {
            bytes_ -= entry.bytes;
            entry = {raster, raster->pixels().size_bytes()};
            bytes_ += entry.bytes;
        }
        entry.lastFrame = frames_;
    }

private:
    struct Entry {
        std::weak_ptr<BitmapData> raster;
        std::size_t bytes = 0;
        std::uint64_t lastFrame = 0;
    };

    void trim(std::size_t downTo) {
        std::vector<std::pair<std::uint64_t, const BitmapData*>> kept;
        for (auto entry = entries_.begin(); entry != entries_.end();) {
            if (entry->second.raster.expired()) {
                bytes_ -= entry->second.bytes;
                entry = entries_.erase(entry);
            } else {
                kept.emplace_back(entry->second.lastFrame, entry->first);
                ++entry;
            }
        }
        std::ranges::sort(kept);
        for (const auto& [lastFrame, key] : kept) {
            if (bytes_ <= downTo || lastFrame + KEPT_FRAMES > frames_) break;
            const auto entry = entries_.find(key);
            if (const std::shared_ptr<BitmapData> raster = entry->second.raster.lock()) raster->dispose();
            bytes_ -= entry->second.bytes;
            entries_.erase(entry);
        }
    }

    std::size_t budget_;
    std::unordered_map<const BitmapData*, Entry> entries_;
    std::size_t bytes_ = 0;
    std::uint64_t frames_ = 0;
};

/// The pixels that a drawing faded as one is drawn into before it is laid, kept from one such drawing to the next: the
/// system clears the pages of a fresh group of a popup's size more slowly than its paths are drawn. They go once none
/// was drawn for a second.
class FadeScratch {
public:
    /// The largest kept, a display's worth; larger drawings have a group of their own.
    static constexpr std::size_t MOST_PIXELS = std::size_t{640} * 1136;

    std::uint32_t* pixels(std::size_t count) {
        lastUse_ = frames_;
        // A popup springing open grows at every frame: a display's worth serves all its frames.
        if (count > size_) {
            size_ = std::max(count, MOST_PIXELS);
            pixels_ = std::make_unique_for_overwrite<std::uint32_t[]>(size_);
        }
        return pixels_.get();
    }
    void frameBegins() {
        if (++frames_ > lastUse_ + Stage::DEFAULT_FRAME_RATE && pixels_) {
            pixels_.reset();
            size_ = 0;
        }
    }

private:
    std::unique_ptr<std::uint32_t[]> pixels_;
    std::size_t size_ = 0;
    std::uint64_t frames_ = 0;
    std::uint64_t lastUse_ = 0;
};

FadeScratch& fadeScratch() {
    static FadeScratch scratch;
    return scratch;
}

RasterBudget& rasterBudget() {
    static RasterBudget budget(std::size_t{12} << 20);
    return budget;
}

/// The copies of vector drawings at their scales, turns and places, apart from the stored drawings of gradients, which
/// are slower to draw again. A screen's copies take a few megabytes.
RasterBudget& copyBudget() {
    static RasterBudget budget(Canvas::COPIES_BUDGET);
    return budget;
}

/// Mixes a value into a hash (splitmix64's finaliser).
std::uint64_t mix(std::uint64_t hash, std::uint64_t value) {
    std::uint64_t z = hash + 0x9E3779B97F4A7C15ULL + value;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

std::uint64_t mix(std::uint64_t hash, double value) {
    return mix(hash, std::bit_cast<std::uint64_t>(value + 0.0));  // +0.0 makes -0 and 0 one
}

std::uint64_t hashOf(const Graphics::Paint& paint, std::uint64_t hash) {
    hash = mix(mix(hash, std::uint64_t{paint.color}), paint.alpha);
    if (!paint.gradient) return mix(hash, std::uint64_t{0});
    const Gradient& gradient = *paint.gradient;
    hash = mix(hash, std::uint64_t{gradient.radial ? 2U : 1U});
    for (const double value : {gradient.from.x, gradient.from.y, gradient.to.x, gradient.to.y}) hash = mix(hash, value);
    for (const GradientStop& stop : gradient.stops) {
        hash = mix(mix(mix(hash, stop.offset), std::uint64_t{stop.color}), stop.alpha);
    }
    return hash;
}

/// What a drawing's paths hash to: the same paths, as those of every copy of one clip's shape, the same number.
std::uint64_t hashOf(const Graphics& graphics) {
    std::uint64_t hash = 0;
    for (const Graphics::Path& path : graphics.paths()) {
        hash = path.fill ? hashOf(*path.fill, mix(hash, std::uint64_t{1})) : mix(hash, std::uint64_t{2});
        hash = path.stroke ? hashOf(*path.stroke, mix(hash, std::uint64_t{3})) : mix(hash, std::uint64_t{4});
        hash = mix(hash, path.thickness);
        for (const Graphics::Segment& segment : path.segments) {
            hash = mix(hash, static_cast<std::uint64_t>(segment.kind));
            for (const double value : {segment.to.x, segment.to.y, segment.control1.x, segment.control1.y,
                                       segment.control2.x, segment.control2.y}) {
                hash = mix(hash, value);
            }
        }
    }
    return hash == 0 ? 1 : hash;
}

/// The stored drawings by what their paths hash to, so that the copies of one shape, as the rows of a list built
/// from one clip, share one drawing rather than each making its own.
class SharedDrawings {
public:
    std::shared_ptr<BitmapData> find(std::uint64_t key, int width, int height) const {
        const auto entry = entries_.find(key);
        if (entry == entries_.end()) return nullptr;
        std::shared_ptr<BitmapData> drawing = entry->second.lock();
        return drawing && drawing->width() == width && drawing->height() == height ? drawing : nullptr;
    }
    void keep(std::uint64_t key, const std::shared_ptr<BitmapData>& drawing) {
        entries_[key] = drawing;
        // Those that no shape holds any more go now and then, so the table stays as large as what is shown.
        if (entries_.size() > 2 * sweptSize_ + 64) {
            std::erase_if(entries_, [](const auto& entry) { return entry.second.expired(); });
            sweptSize_ = entries_.size();
        }
    }

private:
    std::unordered_map<std::uint64_t, std::weak_ptr<BitmapData>> entries_;
    std::size_t sweptSize_ = 0;
};

SharedDrawings& sharedDrawings() {
    static SharedDrawings shared;
    return shared;
}

/// The tables of colours that radial gradients were last painted in: a gradient drawn afresh at every frame, as one
/// that turns or grows, asks for the same table again, and working one out takes longer than painting a small outline.
const std::vector<std::uint32_t>& coloursOf(const Gradient& gradient, double alpha) {
    struct Table {
        std::vector<GradientStop> stops;
        double alpha;
        std::vector<std::uint32_t> colours;
    };
    static constexpr std::size_t KEPT = 16;
    static std::vector<Table> tables;  // the one asked for last at the back
    const auto same = [&](const Table& table) { return table.alpha == alpha && table.stops == gradient.stops; };
    if (const auto found = std::ranges::find_if(tables, same); found != tables.end()) {
        std::rotate(found, found + 1, tables.end());
    } else {
        if (tables.size() == KEPT) tables.erase(tables.begin());
        tables.push_back({gradient.stops, alpha, gradient::colours(gradient, alpha)});
    }
    return tables.back().colours;
}

/// Whether the paths, drawn one by one at `alpha`, look as drawn together at full opacity and then faded: where no
/// part of one can show through another.
bool showsNoPathThrough(const Graphics& graphics, double alpha) {
    const auto& paths = graphics.paths();
    return alpha >= 1 || (paths.size() == 1 && !(paths[0].fill && paths[0].stroke));
}

/// Whether the graphics fades as one picture: a drawing with gradients does, as its stored drawing shows it at rest,
/// and so does one whose paths cannot show through each other.
bool fadesWhole(const Graphics& graphics, double alpha) {
    return showsNoPathThrough(graphics, alpha) || hasGradient(graphics);
}

/// Scales and turns are told apart this finely, so that copies are made again only for a real change.
constexpr double LINEAR_STEPS = 1 << 20;
/// Places across a pixel are told apart this finely: a copy is shared by the copies of a shape that stand within a
/// thirty-second of a pixel of each other.
constexpr std::int64_t FRACTION_STEPS = 32;
/// The alpha baked into a copy of paths that show through each other is told apart this finely.
constexpr double ALPHA_STEPS = 4096;

std::int64_t quantised(double value, double steps) {
    return std::llround(value * steps);
}

std::uint64_t alphaKey(const Graphics& graphics, double alpha) {
    return fadesWhole(graphics, alpha) ? 0 : static_cast<std::uint64_t>(quantised(alpha, ALPHA_STEPS)) + 1;
}

/// A copy drawn at a scale, turn and fraction of a pixel, laid on whole pixels.
struct Placing {
    std::uint64_t key;
    Matrix space;  ///< what the copy is drawn with, before it is moved to its pixels
    double left;   ///< the whole pixels it is then laid at
    double top;
};

Placing placingOf(const Graphics& graphics, const Matrix& m, double alpha) {
    const std::int64_t a = quantised(m.a, LINEAR_STEPS);
    const std::int64_t b = quantised(m.b, LINEAR_STEPS);
    const std::int64_t c = quantised(m.c, LINEAR_STEPS);
    const std::int64_t d = quantised(m.d, LINEAR_STEPS);
    const std::int64_t x = quantised(m.tx, FRACTION_STEPS);
    const std::int64_t y = quantised(m.ty, FRACTION_STEPS);
    const std::int64_t fractionX = (x % FRACTION_STEPS + FRACTION_STEPS) % FRACTION_STEPS;
    const std::int64_t fractionY = (y % FRACTION_STEPS + FRACTION_STEPS) % FRACTION_STEPS;
    std::uint64_t key = mix(std::uint64_t{1}, alphaKey(graphics, alpha));
    for (const std::int64_t value : {a, b, c, d, fractionX, fractionY})
        key = mix(key, static_cast<std::uint64_t>(value));
    key += key == 0;  // 0 is no copy
    // Drawn at the exact place across the pixel, so that the drawing that makes the copy is drawn from it as it would
    // be drawn afresh; what it is shared with lies within a step of it.
    const auto left = static_cast<double>((x - fractionX) / FRACTION_STEPS);
    const auto top = static_cast<double>((y - fractionY) / FRACTION_STEPS);
    return {key, {m.a, m.b, m.c, m.d, m.tx - left, m.ty - top}, left, top};
}

/// A copy drawn at a scale without the turn, which smoothing turns as it lays it.
struct Upright {
    std::uint64_t key;
    Matrix space;
};

/// A transform taken apart as the turn after an upright one, whose first axis stays level.
struct UprightParts {
    double across;
    double slant;
    double down;
};

UprightParts uprightParts(const Matrix& m) {
    const double turn = std::atan2(m.b, m.a);
    const double cos = std::cos(turn);
    const double sin = std::sin(turn);
    return {std::hypot(m.a, m.b), cos * m.c + sin * m.d, cos * m.d - sin * m.c};
}

Upright uprightOf(const Graphics& graphics, const Matrix& m, double alpha) {
    const auto [across, slant, down] = uprightParts(m);
    std::uint64_t key = mix(std::uint64_t{2}, alphaKey(graphics, alpha));
    for (const double value : {across, slant, down}) {
        key = mix(key, static_cast<std::uint64_t>(quantised(value, LINEAR_STEPS)));
    }
    key += key == 0;
    return {key, {across, 0, slant, down, 0, 0}};
}

/// The scales a copy laid by smoothing is drawn at, a quarter of an octave apart: it is laid at its own scale or up to
/// a sixth smaller, where smoothing leaves no pixel out and blurs nothing.
constexpr double SCALE_STEPS_PER_OCTAVE = 4;

double scaleStepAbove(double scale) {
    return std::exp2(std::ceil(std::log2(scale) * SCALE_STEPS_PER_OCTAVE - 1e-9) / SCALE_STEPS_PER_OCTAVE);
}

/// The copy drawn upright at full opacity at a scale of each axis, which smoothing lays at any scale near it.
Upright smoothedAt(double x, double y) {
    std::uint64_t key = mix(std::uint64_t{3}, static_cast<std::uint64_t>(quantised(x, LINEAR_STEPS)));
    key = mix(key, static_cast<std::uint64_t>(quantised(y, LINEAR_STEPS)));
    key += key == 0;
    return {key, {x, 0, 0, y, 0, 0}};
}

/// A copy drawn upright, unslanted and at full opacity at the scale step above the drawing's own, which smoothing
/// lays at its scale, turn and alpha: one copy serves a shape that turns, grows and fades at once, as a letter
/// flying in. Only for a drawing that fades as one and is not slanted.
std::optional<Upright> smoothedOf(const Graphics& graphics, const Matrix& m, double alpha) {
    const auto [across, slant, down] = uprightParts(m);
    constexpr double SMALLEST = 1.0 / 64;
    if (!fadesWhole(graphics, alpha) || std::abs(slant) > 1e-6 * across || across < SMALLEST ||
        std::abs(down) < SMALLEST) {
        return std::nullopt;
    }
    const double x = scaleStepAbove(across);
    const double y = std::copysign(scaleStepAbove(std::abs(down)), down);
    // Laid merely moved, it would be put on whole pixels: a placed copy serves there.
    if (isUnscaled(Matrix{x, 0, 0, y, 0, 0}.inverted().then(m))) return std::nullopt;
    return smoothedAt(x, y);
}

/// How far either way of its resting size a drawing that springs open may be laid from its copy at rest: up to a
/// step of scale below, as any smoothed copy, and as far above, where smoothing softens its edges by less than a
/// pixel.
constexpr double RESTING_REACH = 1.1892071150027210;  // a quarter of an octave

/// The copy drawn at rest, unscaled and upright, laid by smoothing while the drawing is merely scaled near it: a popup
/// springing open grows through scales that each last a frame or two, and comes to rest at its own size, which it
/// then needs drawn anyway. For scales just below rest it is the copy that smoothedOf gives.
std::optional<Upright> restingOf(const Graphics& graphics, const Matrix& m, double alpha) {
    const auto within = [](double scale) { return scale * RESTING_REACH > 1 + 1e-9 && scale < RESTING_REACH - 1e-9; };
    if (!fadesWhole(graphics, alpha) || isTurned(m) || !within(m.a) || !within(m.d) || isUnscaled(m))
        return std::nullopt;
    return smoothedAt(1, 1);
}

/// Whether drawing the paths afresh under the transform takes clearly longer than laying a copy of `pixels` pixels,
/// each of which takes `pixelCost`. The times, in microseconds, are as Cairo and the copies took them on the game's
/// shapes: a call costs some microseconds, each row an outline crosses a tenth of one, a translucent pixel half a
/// nanosecond and an opaque one a tenth of that; a line costs by its length; an upright box on the display is
/// filled quickest, and a radial gradient, painted here with its table of colours, slowest.
bool copyPays(const Graphics& graphics, const Matrix& m, double alpha, double pixels, double pixelCost) {
    constexpr double CALL = 4;
    constexpr double BOX_CALL = 2.5;
    constexpr double ROW = 0.1;
    constexpr double TRANSLUCENT_PIXEL = 5e-4;
    constexpr double OPAQUE_PIXEL = 5e-5;
    constexpr double LINE_PIXEL = 0.08;
    constexpr double RADIAL_CALL = 20;
    constexpr double RADIAL_PIXEL = 3e-3;
    constexpr double COPY_CALL = 0.5;
    constexpr double MARGIN = 1.5;
    // Cairo fills boxes on whole pixels as fast as it would lay their copy.
    if (std::ranges::all_of(graphics.paths(),
                            [&](const Graphics::Path& path) { return isPixelBox(path, m) && !path.fill->gradient; })) {
        return false;
    }
    const double copy = COPY_CALL + pixels * pixelCost;
    double afresh = 0;
    for (const Graphics::Path& path : graphics.paths()) {
        if (path.segments.empty()) continue;
        Point low = m.apply(path.segments.front().to);
        Point high = low;
        double length = 0;
        Point last = low;
        for (const Graphics::Segment& segment : path.segments) {
            const Point to = m.apply(segment.to);
            if (segment.kind != Graphics::Segment::Kind::Move) length += (to - last).length();
            last = to;
            const auto include = [&](Point point) {
                low = {std::min(low.x, point.x), std::min(low.y, point.y)};
                high = {std::max(high.x, point.x), std::max(high.y, point.y)};
            };
            include(to);
            if (segment.kind == Graphics::Segment::Kind::Cubic) {
                include(m.apply(segment.control1));
                include(m.apply(segment.control2));
            }
        }
        const Rectangle box = Rectangle::fromEdges(low.x, low.y, high.x, high.y);
        if (path.fill && path.fill->gradient && path.fill->gradient->radial) {
            afresh += CALL + RADIAL_CALL + ROW * box.height + RADIAL_PIXEL * box.width * box.height;
        } else if (path.fill) {
            const bool translucent = path.fill->gradient || path.fill->alpha * alpha < 1;
            if (!path.fill->gradient && fillsBox(path, m, box)) {
                afresh += BOX_CALL;
            } else {
                afresh +=
                    CALL + ROW * box.height + (translucent ? TRANSLUCENT_PIXEL : OPAQUE_PIXEL) * box.width * box.height;
            }
        }
        if (path.stroke) afresh += CALL + LINE_PIXEL * length * std::max(path.thickness, 1.0);
        if (afresh > MARGIN * copy) return true;
    }
    return false;
}

/// Copies wider or taller than this are not worth their memory.
constexpr double MAX_COPY_SIDE = 1024;

}  // namespace

/// How the canvas saw a graphics drawn at the renderer's last measuring: the keys of the copies it was drawn alike to
/// in the last frames, how it would now be drawn and how its pixels on the display were drawn; and its copies, of which
/// it keeps several, as one that pulses or swings comes back to the same few drawings. A key of 0 is no copy.
struct DrawnCopy {
    /// So many keys are remembered, with the frame of the game each was first seen in: a loop of that many frames
    /// comes back to its drawings.
    static constexpr std::size_t SEEN = 48;
    static constexpr std::size_t PICTURES = 32;

    struct Seen {
        std::uint64_t key;
        std::uint64_t since;
    };
    struct Picture {
        std::uint64_t key;
        std::shared_ptr<BitmapData> pixels;
        Rectangle box;        ///< where its pixels lie in the space it was drawn in
        Matrix space;         ///< what it was drawn with, before it was moved to its pixels
        bool stored = false;  ///< the graphics' stored drawing, kept within that budget
    };

    /// Whether the key was first seen at least `frames` frames before `now`; remembers it as seen now if it was not
    /// seen at all.
    bool seenBefore(std::uint64_t key, std::uint64_t now, std::uint64_t frames = 1) {
        const auto found = std::ranges::find(seen, key, &Seen::key);
        if (found != seen.end()) return found->since + frames <= now;
        if (seen.size() == SEEN) seen.erase(seen.begin());
        seen.push_back({key, now});
        return false;
    }

    std::vector<Seen> seen;
    /// The transform and alpha last noted, and whether what was worked out for them holds for as long as they stay:
    /// it does once they were seen in an earlier frame.
    Matrix notedTransform;
    double notedAlpha = -1;
    bool settled = false;
    std::uint64_t wanted = 0;
    std::uint64_t shown = 0;
    std::vector<std::uint64_t> declined;  ///< the keys found not to pay
    std::vector<Picture> pictures;        ///< the one drawn last at the back
};

Canvas::Canvas(BitmapData& target, bool fastFilters, const RedrawRegion* region)
    : context_(cairo::contextOn(target).release()), fastFilters_(fastFilters), region_(region) {
    // Clipped from the start, so that the clip can always be read as boxes.
    if (region_) {
        for (const Rectangle& area : region_->areas())
            cairo_rectangle(context_, area.x, area.y, area.width, area.height);
    } else {
        cairo_rectangle(context_, 0, 0, target.width(), target.height());
    }
    cairo_clip(context_);
}

void Canvas::frameBegins() {
    fadeScratch().frameBegins();
    rasterBudget().frameBegins();
    copyBudget().frameBegins();
    filtered::frameBegins();
}

Canvas::~Canvas() {
    cairo_destroy(context_);
}

void Canvas::drawContent(const DisplayObject& object, const Matrix& transform, double alpha) {
    if (!transform.isInvertible()) return;
    transform_ = transform;
    alpha_ = alpha;
    // An ancestor of where the part from a split begins paints itself before it.
    if (part_ != Part::From || passedSplit_) object.paint(*this);
    if (const DisplayObjectContainer* container = object.asContainer()) {
        for (const auto& child : container->children()) {
            drawChild(*child, transform, alpha);
            if (part_ == Part::Before && passedSplit_) return;
        }
    }
}

bool Canvas::entersPart(const DisplayObject& object) {
    if (&object == splitAt_) {
        passedSplit_ = true;
        return part_ == Part::From;
    }
    if (part_ == Part::Before) return true;
    const DisplayObjectContainer* container = object.asContainer();
    return container && container->contains(*splitAt_);
}

void Canvas::leaveOut(const DisplayObject& object) {
    if (!part_ || passedSplit_) return;
    const DisplayObjectContainer* container = object.asContainer();
    if (container && container->contains(*splitAt_)) passedSplit_ = true;
}

void Canvas::drawChild(const DisplayObject& object, const Matrix& parentTransform, double parentAlpha) {
    if (part_ && !passedSplit_ && !entersPart(object)) return;
    const double alpha = drawingMask_ ? 1 : parentAlpha * std::min(object.alpha(), 1.0);
    if (!object.visible() || object.isMask() || !(alpha > 0)) return leaveOut(object);
    // The parts of a mask are not measured, as they are not drawn themselves.
    if (region_ && !drawingMask_ && !region_->intersects(object.paintedBounds_)) return leaveOut(object);
    const Matrix transform = object.matrix().then(parentTransform);
    if (object.mask()) {
        drawMasked(object, transform, alpha);
    } else {
        drawWithEffects(object, transform, alpha);
    }
}

void Canvas::drawMasked(const DisplayObject& object, const Matrix& transform, double alpha) {
    const DisplayObject& mask = *object.mask();
    const Matrix maskTransform = object.maskToLocal().then(transform);
    const Rectangle box = mask.boundsUnder(maskTransform);
    const Rectangle area = roundedOut(box).intersection(clipArea());
    if (!maskTransform.isInvertible() || box.isEmpty() || area.isEmpty()) return;

    cairo_save(context_);
    cairo_identity_matrix(context_);
    cairo_rectangle(context_, area.x, area.y, area.width, area.height);
    cairo_clip(context_);
    // The mask's own box, not the part of it being redrawn, so that what is drawn within does not depend on the
    // frame's redrawn boxes.
    const std::optional<Rectangle> outerMaskBox =
        std::exchange(maskBox_, maskBox_ ? maskBox_->intersection(roundedOut(box)) : roundedOut(box));

    const Graphics::Path* outline = soleOutline(mask);
    if (outline && fillsBox(*outline, maskTransform, box)) {
        drawWithEffects(object, transform, alpha);
    } else {
        // Cutting the finished group out once is far cheaper than clipping each child to the outline.
        cairo_push_group(context_);
        drawWithEffects(object, transform, alpha);
        cairo_pop_group_to_source(context_);
        if (outline) {
            setTransform(context_, maskTransform);
            trace(context_, *outline);
            cairo_fill(context_);
        } else {
            cairo_push_group_with_content(context_, CAIRO_CONTENT_ALPHA);
            const bool wasDrawingMask = std::exchange(drawingMask_, true);
            drawContent(mask, maskTransform);
            drawingMask_ = wasDrawingMask;
            cairo_mask(context_, cairo::Pattern(cairo_pop_group(context_)).get());
        }
    }
    maskBox_ = outerMaskBox;
    cairo_restore(context_);
}

void Canvas::drawWithEffects(const DisplayObject& object, const Matrix& transform, double alpha) {
    if (!drawsOnOwnLayer(object)) {
        drawContent(object, transform, alpha);
        return;
    }

    std::vector<Filter> filters = object.filters();
    double reach = 0;
    for (Filter& filter : filters) {
        if (fastFilters_) filter = pixels::singlePass(filter);
        reach += pixels::reach(filter);
    }
    const filtered::Effects effects{filters, object.colorTransform()};
    // A layer whose effects are kept for the next drawing spans all that shows of the object, not only the part drawn
    // again, so that its pixels stay the same while what is drawn around it changes. Each pixel of the effects depends
    // only on those within their reach, so that the part drawn again looks the same either way.
    const bool keeps =
        storesCopies_ && !drawingMask_ && (!filters.empty() || effects.colorTransform != ColorTransform{});
    const Rectangle within = keeps ? targetArea() : clipArea();
    const Rectangle area = roundedOut(
        roundedOut(object.boundsUnder(transform).inflated(reach, reach)).intersection(within.inflated(reach, reach)));
    if (area.isEmpty() || !area.intersects(clipArea())) return;

    BitmapData layer(static_cast<int>(area.width), static_cast<int>(area.height));
    Canvas inLayer(layer, fastFilters_);
    inLayer.storesCopies_ = storesCopies_;
    inLayer.drawContent(object, transform.then(Matrix::translation(-area.x, -area.y)));
    std::shared_ptr<const BitmapData> result = keeps ? filtered::find(&object, layer, effects) : nullptr;
    if (!result) {
        std::optional<BitmapData> input;
        if (keeps) input = layer;
        for (const Filter& filter : filters) pixels::applyFilter(layer, filter);
        if (effects.colorTransform != ColorTransform{}) pixels::applyColorTransform(layer, effects.colorTransform);
        result = std::make_shared<const BitmapData>(std::move(layer));
        if (input) filtered::keep(&object, std::move(*input), effects, result);
    }

    transform_ = Matrix::translation(area.x, area.y);
    alpha_ = alpha;
    cairo_set_operator(context_, operatorOf(object.blendMode()));
    drawPicture(*result, false);
    cairo_set_operator(context_, CAIRO_OPERATOR_OVER);
}

void Canvas::drawGraphics(const Graphics& graphics) {
    if (graphics.paths().empty()) return;
    const Rectangle box = roundedOut(graphics.boundsUnder({}));
    if (!storesDrawing(graphics, box)) {
        if (!drawFromCopy(graphics)) drawFaded(graphics);
        return;
    }
    if (showsThroughNarrowMask(graphics, box)) {
        // Straight onto the whole pixels that the stored drawing would have been put on.
        const Matrix placement = transform_;
        transform_ =
            Matrix::translation(std::round(box.x + placement.tx) - box.x, std::round(box.y + placement.ty) - box.y);
        drawPaths(graphics);
        transform_ = placement;
        return;
    }
    drawPicture(storedDrawing(graphics, box), false, Matrix::translation(box.x, box.y));
}

bool Canvas::storesDrawing(const Graphics& graphics, const Rectangle& box) const {
    return !drawingMask_ && isUnscaled(transform_) && hasGradient(graphics) &&
           std::max(box.width, box.height) <= MAX_RASTER_SIDE && !goesStraight(graphics);
}

const BitmapData& Canvas::storedDrawing(const Graphics& graphics, const Rectangle& box) {
    const int width = static_cast<int>(box.width);
    const int height = static_cast<int>(box.height);
    // A stored drawing whose pixels the budget let go is 0 x 0.
    if (!graphics.raster_ || graphics.raster_->width() != width || graphics.raster_->height() != height) {
        if (graphics.contentKey_ == 0) graphics.contentKey_ = hashOf(graphics);
        graphics.raster_ = sharedDrawings().find(graphics.contentKey_, width, height);
        if (!graphics.raster_) {
            graphics.raster_ = std::make_shared<BitmapData>(width, height);
            Canvas raster(*graphics.raster_);
            raster.transform_ = Matrix::translation(-box.x, -box.y);
            raster.drawPaths(graphics);
            sharedDrawings().keep(graphics.contentKey_, graphics.raster_);
        }
    }
    rasterBudget().used(graphics.raster_);
    return *graphics.raster_;
}

const Graphics* Canvas::graphicsOf(const DisplayObject& object) {
    if (const auto* shape = dynamic_cast<const Shape*>(&object)) return &shape->graphics;
    if (const auto* sprite = dynamic_cast<const Sprite*>(&object)) return &sprite->graphics;
    return nullptr;
}

bool Canvas::noteDrawing(const DisplayObject& object, const Matrix& transform, double alpha) {
    const Graphics* graphics = graphicsOf(object);
    if (!graphics || graphics->paths().empty()) return false;
    if (!graphics->copy_) graphics->copy_ = std::make_shared<DrawnCopy>();
    DrawnCopy& copy = *graphics->copy_;
    const std::uint64_t now = gameFrames_;
    const Matrix& last = copy.notedTransform;
    const bool same = alpha == copy.notedAlpha && transform.a == last.a && transform.b == last.b &&
                      transform.c == last.c && transform.d == last.d && transform.tx == last.tx &&
                      transform.ty == last.ty;
    if (same && copy.settled) return copy.wanted != copy.shown;
    copy.notedTransform = transform;
    copy.notedAlpha = alpha;
    copy.settled = same;

    // Drawn as in an earlier frame, placed alike, or turned about at a scale seen before; a gradient that is merely
    // moved keeps its stored drawing.
    constexpr double PLACED_PIXEL = 6e-4;
    // A step of scale lasts a few frames in a popup that springs open, which a copy made in its second frame would
    // serve once or twice: it pays only where the step has lasted longer, as in a letter floating down.
    constexpr std::uint64_t SMOOTHED_AFTER = 3;
    constexpr double TURNED_PIXEL = 2.5e-3;
    const auto pays = [&](std::uint64_t key, const Matrix& space, double pixelCost) {
        if (key == copy.wanted || key == copy.shown) return true;
        if (std::ranges::find(copy.declined, key) != copy.declined.end()) return false;
        const Rectangle box = roundedOut(graphics->boundsUnder(space));
        // Shapes that swing or pulse through many drawings would hold copies far past the budget, as all of them
        // were drawn in the last second: once those fill it, no new copy is made until they go idle.
        if (!box.isEmpty() && !copyBudget().couldHold(bytesOf(box))) return false;
        if (!box.isEmpty() && std::max(box.width, box.height) <= MAX_COPY_SIDE &&
            copyPays(*graphics, transform, alpha, box.width * box.height, pixelCost)) {
            return true;
        }
        if (copy.declined.size() == DrawnCopy::SEEN) copy.declined.erase(copy.declined.begin());
        copy.declined.push_back(key);
        return false;
    };
    // Whether the graphics holds its stored drawing at rest, which its copy at rest shares.
    const auto holdsStoredDrawing = [&] {
        const Rectangle box = roundedOut(graphics->boundsUnder({}));
        return graphics->raster_ && graphics->raster_->width() > 0 &&
               graphics->raster_->width() == static_cast<int>(box.width) &&
               graphics->raster_->height() == static_cast<int>(box.height);
    };
    std::uint64_t wanted = 0;
    if (!(isUnscaled(transform) && hasGradient(*graphics))) {
        const Placing placing = placingOf(*graphics, transform, alpha);
        if (copy.seenBefore(placing.key, now)) {
            if (pays(placing.key, placing.space, PLACED_PIXEL)) wanted = placing.key;
        } else if (!isUnscaled(transform)) {
            // A copy laid by smoothing at a step of scale, once made, serves on while the scale stays within the
            // step, rather than giving way to an upright one at each pause in the growing.
            const std::optional<Upright> smoothed = smoothedOf(*graphics, transform, alpha);
            const std::optional<Upright> resting = restingOf(*graphics, transform, alpha);
            const auto held = [&](const std::optional<Upright>& upright) {
                return upright && (upright->key == copy.shown || upright->key == copy.wanted);
            };
            if (held(smoothed)) {
                wanted = smoothed->key;
            } else if (held(resting)) {
                wanted = resting->key;
            } else if (resting && holdsStoredDrawing() && pays(resting->key, resting->space, TURNED_PIXEL)) {
                // Its drawing at rest is there already, as where it sprang open before: the copy costs nothing.
                wanted = resting->key;
            } else if (isTurned(transform)) {
                const Upright upright = uprightOf(*graphics, transform, alpha);
                if (copy.seenBefore(upright.key, now) && pays(upright.key, upright.space, TURNED_PIXEL))
                    wanted = upright.key;
            }
            if (wanted == 0 && smoothed && copy.seenBefore(smoothed->key, now, SMOOTHED_AFTER) &&
                pays(smoothed->key, smoothed->space, TURNED_PIXEL)) {
                wanted = smoothed->key;
            }
        }
    }
    copy.wanted = wanted;
    return copy.wanted != copy.shown;
}

void Canvas::takeNoted(const DisplayObject& object) {
    const Graphics* graphics = graphicsOf(object);
    if (graphics && graphics->copy_) graphics->copy_->shown = graphics->copy_->wanted;
}

void Canvas::letIdleCopiesGo() {
    copyBudget().letIdleGo();
    filtered::letIdleGo();
}

std::size_t Canvas::copyBytes() {
    return copyBudget().heldBytes() + filtered::bytes();
}

std::size_t Canvas::storedDrawingBytes() {
    return rasterBudget().heldBytes();
}

void Canvas::releaseCopies(const Graphics& graphics) {
    if (graphics.copy_) graphics.copy_->pictures.clear();
}

bool Canvas::drawFromCopy(const Graphics& graphics) {
    DrawnCopy* copy = graphics.copy_.get();
    if (!copy || copy->shown == 0 || !storesCopies_ || drawingMask_) return false;
    std::optional<Placing> placing;
    std::optional<Upright> upright;
    if (const Placing placed = placingOf(graphics, transform_, alpha_); placed.key == copy->shown) {
        placing = placed;
    } else if (const std::optional<Upright> smoothed = smoothedOf(graphics, transform_, alpha_);
               smoothed && smoothed->key == copy->shown) {
        upright = smoothed;
    } else if (const std::optional<Upright> resting = restingOf(graphics, transform_, alpha_);
               resting && resting->key == copy->shown) {
        upright = resting;
    } else if (isTurned(transform_)) {
        if (const Upright turned = uprightOf(graphics, transform_, alpha_); turned.key == copy->shown) upright = turned;
    }
    if (!placing && !upright) return false;

    const bool baked = !fadesWhole(graphics, alpha_);
    auto& pictures = copy->pictures;
    auto found = std::ranges::find(pictures, copy->shown, &DrawnCopy::Picture::key);
    if (found != pictures.end() && found->pixels->width() == 0) {
        // Its pixels went to the budget.
        pictures.erase(found);
        found = pictures.end();
    }
    if (found == pictures.end()) {
        // Nothing of it shows, as where it stands below the display: the copy waits until it would.
        if (!graphics.boundsUnder(transform_).intersects(clipArea())) return true;
        const Matrix& space = placing ? placing->space : upright->space;
        const Rectangle box = roundedOut(graphics.boundsUnder(space));
        if (box.isEmpty() || std::max(box.width, box.height) > MAX_COPY_SIDE) return false;
        const int width = static_cast<int>(box.width);
        const int height = static_cast<int>(box.height);
        if (graphics.contentKey_ == 0) graphics.contentKey_ = hashOf(graphics);
        const std::uint64_t sharedKey = mix(graphics.contentKey_, copy->shown);
        // A copy at rest of gradients is their stored drawing, drawn alike: the one is made for the other.
        const bool stored = !placing && !baked && isUnscaled(upright->space) && hasGradient(graphics) &&
                            std::max(box.width, box.height) <= MAX_RASTER_SIDE;
        std::shared_ptr<BitmapData> pixels =
            stored ? (storedDrawing(graphics, box), graphics.raster_) : sharedDrawings().find(sharedKey, width, height);
        if (!pixels) {
            // Room is made before the pixels are, so that the copies never hold more than their budget.
            if (!copyBudget().makeRoom(bytesOf(box))) return false;
            pixels = std::make_shared<BitmapData>(width, height);
            Canvas drawing(*pixels);
            drawing.transform_ = space.then(Matrix::translation(-box.x, -box.y));
            drawing.alpha_ = baked ? alpha_ : 1;
            drawing.drawPaths(graphics);
            sharedDrawings().keep(sharedKey, pixels);
        }
        if (pictures.size() == DrawnCopy::PICTURES) pictures.erase(pictures.begin());
        pictures.push_back({copy->shown, std::move(pixels), box, space, stored});
    } else {
        std::rotate(found, found + 1, pictures.end());
    }
    const DrawnCopy::Picture& picture = pictures.back();
    (picture.stored ? rasterBudget() : copyBudget()).used(picture.pixels);

    const Matrix transform = transform_;
    const double alpha = alpha_;
    if (baked) alpha_ = 1;
    if (placing) {
        transform_ = Matrix::translation(placing->left + picture.box.x, placing->top + picture.box.y);
        drawPicture(*picture.pixels, false);
    } else {
        // From the copy's pixels back to the graphics' own space, and on as it is drawn.
        const Matrix placement =
            Matrix::translation(picture.box.x, picture.box.y).then(picture.space.inverted()).then(transform);
        transform_ = {};
        drawPicture(*picture.pixels, true, placement);
    }
    transform_ = transform;
    alpha_ = alpha;
    return true;
}

void Canvas::prepareGraphics(const Graphics& graphics) {
    if (graphics.paths().empty()) return;
    const Rectangle box = roundedOut(graphics.boundsUnder({}));
    if (storesDrawing(graphics, box) && !showsThroughNarrowMask(graphics, box)) storedDrawing(graphics, box);
}

bool Canvas::prepare(const DisplayObject& object, const Matrix& transform, double alpha,
                     std::chrono::steady_clock::time_point deadline) {
    BitmapData nowhere(1, 1);
    Canvas canvas(nowhere);
    canvas.deadline_ = deadline;
    return canvas.prepareContent(object, transform, alpha);
}

bool Canvas::prepareContent(const DisplayObject& object, const Matrix& transform, double alpha) {
    // The walk of drawContent and drawChild, in the same spaces at the same alphas: what is drawn into a layer of its
    // own for its effects is drawn at full alpha, moved by whole pixels; masks are drawn as masks, never prepared.
    if (!transform.isInvertible()) return true;
    if (std::chrono::steady_clock::now() >= deadline_) return false;
    transform_ = transform;
    alpha_ = alpha;
    object.prepare(*this);
    const DisplayObjectContainer* container = object.asContainer();
    if (!container) return true;
    for (const auto& child : container->children()) {
        const double childAlpha = alpha * std::min(child->alpha(), 1.0);
        if (!child->visible() || child->isMask() || !(childAlpha > 0)) continue;
        const Matrix childTransform = child->matrix().then(transform);
        const bool ownLayer = drawsOnOwnLayer(*child);
        const std::optional<Rectangle> outerMaskBox = maskBox_;
        if (ownLayer) {
            maskBox_.reset();
        } else if (const DisplayObject* mask = child->mask()) {
            const Rectangle box = roundedOut(mask->boundsUnder(child->maskToLocal().then(childTransform)));
            maskBox_ = maskBox_ ? maskBox_->intersection(box) : box;
        }
        const bool inTime = prepareContent(*child, childTransform, ownLayer ? 1 : childAlpha);
        maskBox_ = outerMaskBox;
        if (!inTime) return false;
    }
    return true;
}

bool Canvas::fadesAsOne(const Graphics& graphics) const {
    return alpha_ >= 1 || graphics.paths().size() == 1;
}

bool Canvas::goesStraight(const Graphics& graphics) const {
    // Drawn straight, the paths look as the stored drawing would where it is not moved by part of a pixel, and where
    // no fading lets one path show through another.
    const bool looksStored = isWhole(transform_.tx) && isWhole(transform_.ty) && fadesAsOne(graphics);
    // Without gradients, paths are drawn straight anyway; a gradient is worth a stored drawing only where Cairo
    // fills it slowly: in a radial one, or in an outline that is not a box on whole pixels.
    return looksStored && (!storesCopies_ || std::ranges::all_of(graphics.paths(), [this](const auto& path) {
               return !(path.fill && path.fill->gradient) || isPixelBox(path, transform_);
           }));
}

bool Canvas::showsThroughNarrowMask(const Graphics& graphics, const Rectangle& box) const {
    // What shows through such a mask is a small part of the drawing and quick to draw straight; and no fading may
    // let one path show through another.
    constexpr double NARROW_SHARE = 4;
    return maskBox_ && fadesAsOne(graphics) &&
           box.width * box.height > NARROW_SHARE * maskBox_->width * maskBox_->height;
}

void Canvas::drawPaths(const Graphics& graphics) {
    std::optional<std::optional<OwnPixels>> own;  // worked out at the first outline filled here
    for (const Graphics::Path& path : graphics.paths()) {
        if (fillsConvex(path, own)) continue;
        setTransform(context_, transform_);
        trace(context_, path);
        if (path.fill && !drawingMask_ && path.fill->gradient && gradient::canFill(*path.fill->gradient)) {
            fillGradient(*path.fill);
        } else if (path.fill) {
            // A mask counts wherever it is filled, however faintly.
            setPaint(context_, drawingMask_ ? Graphics::Paint{} : *path.fill, alpha_);
            cairo_fill_preserve(context_);
        }
        if (path.stroke && !drawingMask_) {
            setPaint(context_, *path.stroke, alpha_);
            cairo_stroke_preserve(context_);
        }
    }
    cairo_new_path(context_);
}

void Canvas::drawFaded(const Graphics& graphics) {
    if (drawingMask_ || showsNoPathThrough(graphics, alpha_) || !hasGradient(graphics)) {
        drawPaths(graphics);
        return;
    }
    // Faded as one, as its stored drawing is faded where it stands still and upright.
    const Rectangle reach = roundedOut(graphics.boundsUnder(transform_)).intersection(clipArea());
    if (reach.isEmpty()) return;
    const double alpha = std::exchange(alpha_, 1);
    cairo_save(context_);
    cairo_identity_matrix(context_);
    cairo_rectangle(context_, reach.x, reach.y, reach.width, reach.height);
    cairo_clip(context_);
    if (!drawOnScratch(graphics, reach, alpha)) {
        cairo_push_group(context_);
        drawPaths(graphics);
        cairo_pop_group_to_source(context_);
        cairo_identity_matrix(context_);
        cairo_paint_with_alpha(context_, alpha);
    }
    cairo_restore(context_);
    alpha_ = alpha;
}

bool Canvas::drawOnScratch(const Graphics& graphics, const Rectangle& reach, double alpha) {
    const auto width = static_cast<int>(reach.width);
    const auto height = static_cast<int>(reach.height);
    const auto count = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    if (count > FadeScratch::MOST_PIXELS) return false;
    cairo_identity_matrix(context_);
    std::unique_ptr<cairo_rectangle_list_t, cairo::Destroy<cairo_rectangle_list_destroy>> clip(
        cairo_copy_clip_rectangle_list(context_));
    if (clip->status != CAIRO_STATUS_SUCCESS) return false;

    std::uint32_t* pixels = fadeScratch().pixels(count);
    std::fill_n(pixels, count, 0);
    const cairo::Surface surface(cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(pixels),
                                                                     CAIRO_FORMAT_ARGB32, width, height, 4 * width));
    // Drawn in the same space and through the same clip as on the target, so that its pixels are those a group
    // pushed there would hold.
    cairo_surface_set_device_offset(surface.get(), -reach.x, -reach.y);
    cairo_t* target = std::exchange(context_, cairo_create(surface.get()));
    for (const cairo_rectangle_t& area : std::span(clip->rectangles, clip->num_rectangles)) {
        const Rectangle box = Rectangle{area.x, area.y, area.width, area.height}.intersection(reach);
        if (!box.isEmpty()) cairo_rectangle(context_, box.x, box.y, box.width, box.height);
    }
    cairo_clip(context_);
    drawPaths(graphics);
    cairo_destroy(std::exchange(context_, target));
    cairo_surface_flush(surface.get());
    cairo_surface_set_device_offset(surface.get(), 0, 0);

    cairo_identity_matrix(context_);
    cairo_set_source_surface(context_, surface.get(), reach.x, reach.y);
    cairo_paint_with_alpha(context_, alpha);
    cairo_set_source_rgb(context_, 0, 0, 0);  // lets go of the scratch's pixels
    return true;
}

void Canvas::fillGradient(const Graphics::Paint& fill) {
    // Cairo works a radial gradient out afresh for every pixel, slowly. Painted here a band at a time, it is a plain
    // picture to fill the outline with; a band small enough stays in the processor's cache, and cuts across the rows
    // on whole pixels leave the outline's edges as they are.
    constexpr int BAND_PIXELS = 1 << 16;
    cairo_identity_matrix(context_);
    double left = 0;
    double top = 0;
    double right = 0;
    double bottom = 0;
    cairo_fill_extents(context_, &left, &top, &right, &bottom);
    const Rectangle area = roundedOut(Rectangle::fromEdges(left, top, right, bottom)).intersection(clipArea());
    if (!area.isEmpty()) {
        const Matrix toGradient = transform_.inverted();
        const int width = static_cast<int>(area.width);
        // No taller than the outline: a small one, as a button's, is painted whole in one band of its own size.
        const int rows = std::clamp(BAND_PIXELS / width, 1, static_cast<int>(area.height));
        BitmapData band(width, rows);
        const cairo::Surface surface = cairo::surfaceOf(band);
        cairo_path_t* outline = cairo_copy_path(context_);
        const std::vector<std::uint32_t>& colours = coloursOf(*fill.gradient, fill.alpha * alpha_);
        for (double y = area.y; y < area.bottom(); y += rows) {
            gradient::fill(band, {area.x, y}, toGradient, *fill.gradient, colours);
            cairo_surface_mark_dirty(surface.get());
            cairo_save(context_);
            cairo_new_path(context_);
            cairo_rectangle(context_, area.x, y, area.width, std::min<double>(rows, area.bottom() - y));
            cairo_clip(context_);
            cairo_append_path(context_, outline);
            cairo_set_source_surface(context_, surface.get(), area.x, y);
            cairo_fill(context_);
            cairo_restore(context_);
        }
        cairo_new_path(context_);
        cairo_append_path(context_, outline);
        cairo_path_destroy(outline);
    }
    setTransform(context_, transform_);
}

void Canvas::drawPicture(const BitmapData& picture, bool smoothing, const Matrix& placement) {
    Matrix transform = placement.then(transform_);
    if (!transform.isInvertible() || !transform.apply(picture.rect()).intersects(clipArea())) return;
    // On whole pixels an unscaled picture stays sharp and is a plain copy.
    if (isUnscaled(transform)) {
        transform = Matrix::translation(std::round(transform.tx), std::round(transform.ty));
    } else if (smoothing && (isTurned(transform) || transform.a < 0 || transform.d < 0) &&
               drawSmoothed(picture, transform)) {
        // Cairo is quick only with pictures merely scaled; turned or mirrored ones, as an appraiser facing the other
        // way, it smooths twice as slowly as this.
        return;
    }

    const std::optional<Rectangle> inner =
        smoothing && !picture.transparent() && alpha_ >= 1 && cairo_get_operator(context_) == CAIRO_OPERATOR_OVER
            ? innerPixels(picture, transform)
            : std::nullopt;
    const cairo::Surface surface = cairo::surfaceOf(picture);
    const auto paint = [&](cairo_extend_t extend) {
        setTransform(context_, transform);
        cairo_set_source_surface(context_, surface.get(), 0, 0);
        cairo_pattern_set_filter(cairo_get_source(context_), smoothing ? CAIRO_FILTER_BILINEAR : CAIRO_FILTER_NEAREST);
        cairo_pattern_set_extend(cairo_get_source(context_), extend);
        cairo_paint_with_alpha(context_, alpha_);
        cairo_set_source_rgb(context_, 0, 0, 0);  // lets go of the picture's pixels
    };
    if (!inner) {
        paint(CAIRO_EXTEND_NONE);
        return;
    }
    // An opaque picture smoothed over its inner pixels, where no sample reaches past its edges, looks the same drawn
    // as though its edges ran on; pixman then lays it as a plain copy of smoothed pixels, several times sooner than
    // it blends a picture whose edges fade out. Its edges are drawn apart, as before.
    cairo_save(context_);
    cairo_identity_matrix(context_);
    cairo_rectangle(context_, inner->x, inner->y, inner->width, inner->height);
    cairo_clip(context_);
    paint(CAIRO_EXTEND_PAD);
    cairo_restore(context_);
    cairo_save(context_);
    cairo_identity_matrix(context_);
    const Rectangle clip = clipArea();
    cairo_rectangle(context_, clip.x, clip.y, clip.width, clip.height);
    cairo_rectangle(context_, inner->x, inner->y, inner->width, inner->height);
    cairo_set_fill_rule(context_, CAIRO_FILL_RULE_EVEN_ODD);
    cairo_clip(context_);
    paint(CAIRO_EXTEND_NONE);
    cairo_restore(context_);
}

std::optional<Rectangle> Canvas::innerPixels(const BitmapData& picture, const Matrix& transform) const {
    // Each pixel is smoothed from the four pixels around its centre traced back into the picture: all of them lie
    // within it where that centre falls between the centres of its outermost pixels. Only where it is merely scaled
    // is that a box; a small one is not worth a second drawing.
    constexpr double MARGIN = 1.0 / 64;
    constexpr double SMALLEST = 64;
    if (isTurned(transform) || transform.a <= 0 || transform.d <= 0) return std::nullopt;
    const Rectangle centres = transform.apply(Rectangle::fromEdges(
        0.5 + MARGIN, 0.5 + MARGIN, picture.width() - 0.5 - MARGIN, picture.height() - 0.5 - MARGIN));
    const Rectangle pixels =
        Rectangle::fromEdges(std::ceil(centres.x - 0.5), std::ceil(centres.y - 0.5),
                             std::floor(centres.right() - 0.5) + 1, std::floor(centres.bottom() - 0.5) + 1)
            .intersection(clipArea());
    if (pixels.isEmpty() || pixels.width < SMALLEST || pixels.height < SMALLEST) return std::nullopt;
    return pixels;
}

std::optional<Canvas::OwnPixels> Canvas::ownPixels() const {
    cairo_surface_t* surface = cairo_get_group_target(context_);
    if (cairo_surface_get_type(surface) != CAIRO_SURFACE_TYPE_IMAGE ||
        cairo_get_operator(context_) != CAIRO_OPERATOR_OVER) {
        return std::nullopt;
    }
    const cairo_format_t format = cairo_image_surface_get_format(surface);
    if (format != CAIRO_FORMAT_ARGB32 && format != CAIRO_FORMAT_RGB24) return std::nullopt;
    // A group's pixels begin where the clip did when it began.
    double offsetX = 0;
    double offsetY = 0;
    cairo_surface_get_device_offset(surface, &offsetX, &offsetY);
    if (offsetX != std::floor(offsetX) || offsetY != std::floor(offsetY)) return std::nullopt;

    cairo_identity_matrix(context_);
    std::unique_ptr<cairo_rectangle_list_t, cairo::Destroy<cairo_rectangle_list_destroy>> clip(
        cairo_copy_clip_rectangle_list(context_));
    if (clip->status != CAIRO_STATUS_SUCCESS) return std::nullopt;
    OwnPixels own{surface, {}, {}};
    for (const cairo_rectangle_t& area : std::span(clip->rectangles, clip->num_rectangles)) {
        const double left = area.x;
        const double top = area.y;
        const double right = left + area.width;
        const double bottom = top + area.height;
        // A box cut through pixels is left to Cairo, which draws those in part.
        if (left != std::floor(left) || top != std::floor(top) || right != std::floor(right) ||
            bottom != std::floor(bottom)) {
            return std::nullopt;
        }
        own.boxes.push_back(
            {static_cast<int>(left), static_cast<int>(top), static_cast<int>(right), static_cast<int>(bottom)});
    }
    cairo_surface_flush(surface);
    own.target = {reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(surface)),
                  cairo_image_surface_get_width(surface),
                  cairo_image_surface_get_height(surface),
                  cairo_image_surface_get_stride(surface) / 4,
                  -static_cast<int>(offsetX),
                  -static_cast<int>(offsetY)};
    return own;
}

bool Canvas::drawSmoothed(const BitmapData& picture, const Matrix& transform) {
    const std::optional<OwnPixels> own = ownPixels();
    if (!own) return false;
    const bool drawn = pixels::drawSmoothed(own->target, picture, transform, alpha_, own->boxes);
    cairo_surface_mark_dirty(own->surface);
    return drawn;
}

bool Canvas::fillsConvex(const Graphics::Path& path, std::optional<std::optional<OwnPixels>>& own) {
    // Cairo samples a slanted edge row by row and lays each row's share through pixman, several times slower than
    // working out the share of each pixel covered by a plain convex outline, as a ray; upright boxes it fills fastest.
    if (drawingMask_ || !path.fill || path.fill->gradient || path.stroke || path.segments.size() < 3 ||
        path.segments.size() > pixels::MAX_CORNERS + 1 || path.segments.front().kind != Graphics::Segment::Kind::Move) {
        return false;
    }
    std::array<Point, pixels::MAX_CORNERS + 1> corners;
    std::size_t count = 0;
    bool upright = true;
    for (std::size_t i = 0; i < path.segments.size(); ++i) {
        const Graphics::Segment& segment = path.segments[i];
        if (segment.kind == Graphics::Segment::Kind::Close && i + 1 == path.segments.size()) break;
        if (i > 0 && segment.kind != Graphics::Segment::Kind::Line) return false;
        corners[count] = transform_.apply(segment.to);
        if (count > 0 && corners[count] == corners[count - 1]) continue;  // a line back to where it stands
        if (count > 0 && corners[count].x != corners[count - 1].x && corners[count].y != corners[count - 1].y) {
            upright = false;
        }
        ++count;
    }
    if (count > 1 && corners[count - 1] == corners[0]) --count;  // closed by a line to its start
    const std::span<const Point> outline(corners.data(), count);
    if (upright || !pixels::isConvex(outline)) return false;
    if (!own) own = ownPixels();
    if (!*own) return false;
    pixels::fillConvex((*own)->target, outline, path.fill->color, path.fill->alpha * alpha_, (*own)->boxes);
    cairo_surface_mark_dirty((*own)->surface);
    return true;
}

void Canvas::drawDirectly(const Rectangle& box, const std::function<void(_cairo*)>& draw) {
    Matrix transform = transform_;
    if (!transform.isInvertible() || !transform.apply(box).intersects(clipArea())) return;
    if (isUnscaled(transform)) transform = Matrix::translation(std::round(transform.tx), std::round(transform.ty));

    cairo_save(context_);
    if (alpha_ < 1) {
        // The group spans the clip: cut it to what `draw` can reach first.
        const Rectangle reach = roundedOut(transform.apply(box));
        cairo_identity_matrix(context_);
        cairo_rectangle(context_, reach.x, reach.y, reach.width, reach.height);
        cairo_clip(context_);
        cairo_push_group(context_);
    }
    setTransform(context_, transform);
    draw(context_);
    if (alpha_ < 1) {
        cairo_pop_group_to_source(context_);
        cairo_identity_matrix(context_);
        cairo_paint_with_alpha(context_, alpha_);
    }
    cairo_restore(context_);
}

double Canvas::scale() const {
    return std::max(std::hypot(transform_.a, transform_.b), std::hypot(transform_.c, transform_.d));
}

Rectangle Canvas::targetArea() const {
    cairo_surface_t* target = cairo_get_target(context_);
    return {0, 0, static_cast<double>(cairo_image_surface_get_width(target)),
            static_cast<double>(cairo_image_surface_get_height(target))};
}

Rectangle Canvas::clipArea() const {
    double left = 0;
    double top = 0;
    double right = 0;
    double bottom = 0;
    cairo_identity_matrix(context_);
    cairo_clip_extents(context_, &left, &top, &right, &bottom);
    return Rectangle::fromEdges(left, top, right, bottom);
}

bool Canvas::drawsOnOwnLayer(const DisplayObject& object) {
    return object.colorTransform() != ColorTransform{} || !object.filters().empty() ||
           object.blendMode() != BlendMode::Normal;
}

bool Canvas::pathCovers(const Graphics::Path& path, Point point) {
    BitmapData scratch(1, 1);
    const cairo::Context context = cairo::contextOn(scratch);
    trace(context.get(), path);
    return (path.fill && cairo_in_fill(context.get(), point.x, point.y)) ||
           (path.stroke && cairo_in_stroke(context.get(), point.x, point.y));
}

}  // namespace rt
