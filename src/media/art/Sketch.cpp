/*
 * Turns scripts of shapes into display-list graphics and finally into a bitmap. Sketch::draw cuts
 * a script at its semicolons, parses each piece into a Shape, looks up its paint and traces it
 * onto the current layer. Layers and texts are children of one root and stack in the order they
 * were added, which finish() renders at the sketch's scale. Parsing happens shape by shape, so
 * when a script throws, the shapes before the faulty one are already drawn.
 */
#include "media/art/Sketch.h"

#include <charconv>
#include <sstream>
#include <stdexcept>

#include "platform/text/TextField.h"

namespace art {
namespace {

using rt::Point;

constexpr double AXIS = 50;
constexpr double OUTLINE = 0.9;
/// Lines from this width up are outlined like filled shapes.
constexpr double TUBE_WIDTH = 2;
constexpr rt::Rgb WHITE = 0xFFFFFF;

// Consulted after the caller's palette, which may thus redefine these letters.
const Palette COMMON_PAINTS{{'K', {INK}},         {'H', {WHITE}},          {'P', {PARCHMENT}},
                            {'G', {BRASS, true}}, {'S', {0xAEB6BF, true}}, {'W', {0x7C5030}}};

Point mirrored(Point point) {
    return {2 * AXIS - point.x, point.y};
}

/// One command of a path. `control` is a curve's control point, or the size of an ellipse or a rectangle.
struct Step {
    char command;
    // The end point of a line or curve, the centre of an ellipse, or the top left corner of a
    // rectangle.
    Point to;
    Point control;
    double radius = 0;
};

/// One shape of a script.
struct Shape {
    explicit Shape(const std::string& text);

    void completeSymmetry();
    void mirror();
    rt::Rectangle bounds() const;
    void trace(rt::Graphics& graphics) const;

    std::string flags;
    char paint = 0;
    std::optional<double> lineWidth;
    // From 0 to 1, although scripts write percent.
    std::optional<double> alpha;
    std::vector<Step> steps;
};

// Reads in script order: a curve's control point precedes its end, while a size follows its
// position. Errors stay in the stream for the constructor to check.
Step readStep(char command, std::istream& in) {
    Step step{command};
    if (command == 'Q') in >> step.control.x >> step.control.y;
    if (command != 'Z') in >> step.to.x >> step.to.y;
    if (command == 'O' || command == 'R') in >> step.control.x >> step.control.y;
    if (command == 'R') in >> step.radius;
    return step;
}

Shape::Shape(const std::string& text) {
    std::istringstream in(text);
    while (in >> paint && std::string_view("=*|").find(paint) != std::string_view::npos) flags += paint;
    // Width comes before opacity, as in `K/0.7%55`; the reverse order is rejected as malformed.
    if (in.peek() == '/') in.ignore() >> lineWidth.emplace();
    if (in.peek() == '%') {
        in.ignore() >> alpha.emplace();
        *alpha /= 100;
    }
    char command = 0;
    // A number at the very end of the text sets eof, which ends the loop; skipping blanks first
    // also ends it after a closing Z or trailing spaces.
    while (in && !in.eof() && !(in >> std::ws).eof()) {
        // Z takes no numbers, so whatever follows it must be read as a command. Repeating Z for a
        // number would consume nothing and loop for ever.
        if (std::isalpha(in.peek()) || command == 'Z') {
            command = static_cast<char>(in.get());
        } else if (command == 'M') {
            command = 'L';
        }
        steps.push_back(readStep(command, in));
        if (std::string_view("MLQZOR").find(command) == std::string_view::npos) in.setstate(std::ios::failbit);
    }
    if (in.fail() || steps.empty()) throw std::invalid_argument("malformed shape in a sketch: " + text);
}

// Walks the half outline backwards and appends each segment mirrored. M 50 60 L 57 60 58 75 50 82
// gains lines to 42 75, 43 60 and 50 60. Suits paths of M, L and Q only, since it would mirror the
// sizes of O and R as if they were points.
void Shape::completeSymmetry() {
    for (std::size_t i = steps.size() - 1; i > 0; --i) {
        steps.push_back({steps[i].command, mirrored(steps[i - 1].to), mirrored(steps[i].control)});
    }
}

void Shape::mirror() {
    for (Step& step : steps) {
        step.to = mirrored(step.to);
        if (step.command == 'Q') step.control = mirrored(step.control);
        // `to` is the left edge, but mirroring turns it into the right one, so the width is taken
        // off.
        if (step.command == 'R') step.to.x -= step.control.x;
    }
}

// Serves to place the gradient. Control points are left out, so a curve may bulge beyond the box.
rt::Rectangle Shape::bounds() const {
    rt::Rectangle box;
    for (const auto& [command, to, control, radius] : steps) {
        rt::Rectangle own{to.x, to.y, OUTLINE, OUTLINE};
        if (command == 'O') own = own.inflated(control.x, control.y);
        if (command == 'R') own = {to.x, to.y, control.x, control.y};
        if (command != 'Z') box = box.united(own);
    }
    return box;
}

void Shape::trace(rt::Graphics& graphics) const {
    Point start;
    for (const auto& [command, to, control, radius] : steps) {
        if (command == 'M') start = to;
        if (command == 'M') graphics.moveTo(to.x, to.y);
        if (command == 'L') graphics.lineTo(to.x, to.y);
        if (command == 'Q') graphics.curveTo(control.x, control.y, to.x, to.y);
        if (command == 'Z') graphics.lineTo(start.x, start.y);
        if (command == 'O') graphics.drawEllipse(to.x - control.x, to.y - control.y, 2 * control.x, 2 * control.y);
        if (command == 'R') graphics.drawRoundRect(to.x, to.y, control.x, control.y, radius);
    }
    const char last = steps.back().command;
    // Closes a filled path so that its outline has no gap. Lines stay open, and Z, O and R need no
    // closing.
    if (!lineWidth && (last == 'L' || last == 'Q')) graphics.lineTo(start.x, start.y);
}

/// The light comes from the upper left. Metal throws it back in bands.
rt::Gradient shading(const Paint& paint, const rt::Rectangle& box) {
    const auto lit = [&](double share) { return mix(paint.color, WHITE, share); };
    const auto shaded = [&](double share) { return mix(paint.color, INK, share); };
    rt::Gradient gradient{false, {box.x, box.y + box.height / 4}, {box.right(), box.bottom() - box.height / 4}};
    if (paint.metallic) {
        gradient.stops = {{0, shaded(0.15)},  {0.25, lit(0.6)}, {0.45, paint.color},
                          {0.7, shaded(0.3)}, {0.85, lit(0.2)}, {1, shaded(0.35)}};
    } else {
        gradient.stops = {{0, lit(0.16)}, {0.45, paint.color}, {1, shaded(0.22)}};
    }
    return gradient;
}

// A line, a flat wash or a shaded fill, in that precedence. The wash sets no line style and relies
// on the reset at the end of the previous call to stay without outline.
void paintShape(rt::Graphics& graphics, const Shape& shape, const Paint& paint) {
    const rt::Rgb outline = mix(paint.color, INK, 0.85);
    if (shape.lineWidth) {
        if (*shape.lineWidth >= TUBE_WIDTH && !shape.alpha) {
            // A wider dark line underneath leaves a rim of 0.9 on both sides: 3.8 under a line of
            // 2. Translucent lines skip it, as it would show through.
            graphics.lineStyle(*shape.lineWidth + 2 * OUTLINE, outline);
            shape.trace(graphics);
        }
        graphics.lineStyle(*shape.lineWidth, paint.color, shape.alpha.value_or(1));
    } else if (shape.alpha) {
        graphics.beginFill(paint.color, *shape.alpha);
    } else {
        graphics.lineStyle(OUTLINE, outline);
        graphics.beginGradientFill(shading(paint, shape.bounds()));
    }
    shape.trace(graphics);
    graphics.endFill();
    graphics.lineStyle();
}

const Paint& paintOf(char letter, const Palette& palette) {
    for (const Palette* paints : {&palette, &COMMON_PAINTS}) {
        if (const auto found = paints->find(letter); found != paints->end()) return found->second;
    }
    throw std::invalid_argument(std::string("a sketch has no paint ") + letter);
}

}  // namespace

// Works per channel and expects a share from 0 to 1; beyond that a channel could spill into its
// neighbour. WALNUT 0x4A2F1D mixed 0.3 towards white gives 0x806D61.
rt::Rgb mix(rt::Rgb from, rt::Rgb to, double share) {
    rt::Rgb mixed = 0;
    for (const int shift : {16, 8, 0}) {
        mixed |= std::lround(std::lerp((from >> shift) & 0xFF, (to >> shift) & 0xFF, share)) << shift;
    }
    return mixed;
}

std::optional<int> numberIn(std::string_view name, std::string_view prefix, std::string_view suffix) {
    if (!name.starts_with(prefix)) return std::nullopt;
    name.remove_prefix(prefix.size());
    int number = -1;
    std::from_chars(name.data(), name.data() + name.size(), number);
    // Writing the number back and comparing rejects leading zeros and trailing text: "Coin_07"
    // yields 7, but "7" is not "07". Without digits, or on overflow, the number keeps its -1.
    if (number < 0 || name != std::to_string(number).append(suffix)) return std::nullopt;
    return number;
}

Palette bodyPalette(Paint body) {
    // D and L are plain paints even when the body is metallic.
    return {{'B', body}, {'D', {mix(body.color, INK, 0.35)}}, {'L', {mix(body.color, WHITE, 0.3)}}};
}

// Starts a new layer on top, owned by the root. Placement is absolute and does not add to the
// previous one; a reference from graphics() still means the old layer.
void Sketch::place(Point origin, double scale) {
    layer_ = &root_->addNew<rt::Sprite>();
    layer_->setPosition(origin.x, origin.y);
    layer_->setScaleX(scale);
    layer_->setScaleY(std::abs(scale));
}

void Sketch::draw(std::string_view script, const Palette& palette, bool rearView) {
    std::istringstream shapes{std::string(script)};
    for (std::string text; std::getline(shapes >> std::ws, text, ';');) {
        Shape shape(text);
        const auto flagged = [&](char flag) { return shape.flags.find(flag) != std::string::npos; };
        if (rearView && flagged('*')) continue;
        if (flagged('|')) shape.completeSymmetry();
        paintShape(graphics(), shape, paintOf(shape.paint, palette));
        if (!flagged('=')) continue;
        // Mirrors the path instead of the layer, so the copy is shaded afresh with its light from
        // the upper left.
        shape.mirror();
        paintShape(graphics(), shape, paintOf(shape.paint, palette));
    }
}

// The text hangs on the root, so `center` ignores the current placement. The closing place() puts
// later shapes above the text, and also resets origin and scale.
void Sketch::write(std::string_view text, Point center, double size, rt::Rgb color) {
    auto& field = root_->addNew<rt::TextField>(rt::TextFormat{"Noto Serif CJK JP", size, color, true});
    field.setAutoSize(rt::TextField::AutoSize::Left);
    field.setText(text);
    field.setPosition(center.x - field.width() / 2, center.y - field.height() / 2);
    place();
}

rt::Graphics& Sketch::graphics() {
    return layer_->graphics;
}

Picture Sketch::finish(std::optional<rt::Rgb> background) const {
    auto picture =
        std::make_shared<rt::BitmapData>(width_, height_, !background, background ? 0xFF000000 | *background : 0);
    picture->drawOnce(*root_, rt::Matrix::scaling(scale_, scale_));
    return picture;
}

}  // namespace art
