#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "platform/display/BitmapData.h"
#include "platform/display/Graphics.h"
#include "platform/render/Smoothed.h"

struct _cairo;
struct _cairo_surface;

namespace rt {

class DisplayObject;
class RedrawRegion;

/// Draws display trees into a picture.
class Canvas {
public:
    /// With a region, draws only there, and leaves out the objects that the renderer last found outside it.
    explicit Canvas(BitmapData& target, bool fastFilters = false, const RedrawRegion* region = nullptr);
    Canvas(const Canvas&) = delete;
    ~Canvas();

    /// Draws what the object paints, then its children. `transform` leads from the object's space to the picture.
    void drawContent(const DisplayObject& object, const Matrix& transform, double alpha = 1);

    /// A part of a tree, split at an object inside it: what is painted before the object, or the object and what is
    /// painted after it. Drawn one over the other they are the tree drawn whole, where the object's ancestors draw
    /// plainly, with no mask, filter, colour transform or blend mode.
    enum class Part { Before, From };
    /// The drawings of trees that hold `at` draw only that part of them.
    void drawOnly(Part part, const DisplayObject& at) {
        part_ = part;
        splitAt_ = &at;
    }

    // For DisplayObject::paint: these draw in the space of the object whose turn it is.
    void drawGraphics(const Graphics& graphics);
    /// For DisplayObject::prepare: makes the stored drawing that drawGraphics would draw from.
    void prepareGraphics(const Graphics& graphics);
    void drawPicture(const BitmapData& picture, bool smoothing, const Matrix& placement = {});
    /// Lets `draw` paint on the canvas itself, in the present space moved onto whole pixels where it is unscaled, at
    /// the present alpha. `box` holds what it paints.
    void drawDirectly(const Rectangle& box, const std::function<void(_cairo*)>& draw);
    /// How much that space is magnified.
    double scale() const;
    /// For what is drawn only this once: gradients are drawn straight onto the target, with no stored copy to draw
    /// them from again.
    void storeNoCopies() { storesCopies_ = false; }

    /// Before each frame of the stage is drawn: the stored drawings of gradients not drawn for a while may go.
    static void frameBegins();
    /// At each frame of the game, before it changes anything: a vector drawing drawn alike in two frames may from then
    /// on be drawn from a copy.
    static void gameFrameBegins() { ++gameFrames_; }
    static std::uint64_t gameFrames() { return gameFrames_; }
    /// For the renderer's measuring, at its first drawing in a frame of the game: notes the transform and alpha that
    /// the object's vector drawing is drawn with, and works out whether it is now better drawn from a copy, or no
    /// longer. True where that differs from how its pixels on the display were drawn; takeNoted makes it so, where the
    /// whole of it is drawn again, so that no part of the display shows it drawn the other way.
    static bool noteDrawing(const DisplayObject& object, const Matrix& transform, double alpha);
    static void takeNoted(const DisplayObject& object);
    /// What the copies of vector drawings may hold at most.
    static constexpr std::size_t COPIES_BUDGET = std::size_t{8} << 20;
    /// Lets go of the pixels of the copies of vector drawings, and of the layers of effects, not drawn for a while.
    static void letIdleCopiesGo();
    /// The memory that those copies and layers hold.
    static std::size_t copyBytes();
    /// The memory that the stored drawings of gradients hold.
    static std::size_t storedDrawingBytes();
    /// Lets go of the graphics' copies, which are made again, alike, where it is drawn from them next.
    static void releaseCopies(const Graphics& graphics);
    /// Makes, until the deadline, what drawing the object with that transform and alpha would make the first time,
    /// such as the stored drawings of its gradients and the lines of its texts, so that its first drawing has less to
    /// do; it draws nothing. False when the deadline came first.
    static bool prepare(const DisplayObject& object, const Matrix& transform, double alpha,
                        std::chrono::steady_clock::time_point deadline);

    static bool pathCovers(const Graphics::Path& path, Point point);
    /// The vector drawing of a shape or a sprite; null for any other object.
    static const Graphics* graphicsOf(const DisplayObject& object);
    /// Whether the object is drawn into a layer of its own, for its filters, colour transform or blend mode.
    static bool drawsOnOwnLayer(const DisplayObject& object);

private:
    void drawChild(const DisplayObject& object, const Matrix& parentTransform, double parentAlpha);
    /// Whether the drawing goes into the object while the part it draws has not begun, or has ended.
    bool entersPart(const DisplayObject& object);
    /// Where an object is left out, the split inside it is passed.
    void leaveOut(const DisplayObject& object);
    bool prepareContent(const DisplayObject& object, const Matrix& transform, double alpha);
    /// Draws the graphics from its copy, where the renderer found it drawn alike in two frames and it is drawn so
    /// again; false where it must be drawn afresh.
    bool drawFromCopy(const Graphics& graphics);
    /// Whether the graphics, drawn in the present space, is drawn from a stored drawing; `box` holds its paths.
    bool storesDrawing(const Graphics& graphics, const Rectangle& box) const;
    /// The stored drawing of the graphics, made when it is missing or the budget let its pixels go.
    const BitmapData& storedDrawing(const Graphics& graphics, const Rectangle& box);
    void drawMasked(const DisplayObject& object, const Matrix& transform, double alpha);
    void drawWithEffects(const DisplayObject& object, const Matrix& transform, double alpha);
    /// Whether the paths look the same drawn one by one at the present alpha as drawn together and then faded: at
    /// full opacity, or where there is only one.
    bool fadesAsOne(const Graphics& graphics) const;
    /// Whether a graphics with gradients is drawn onto the target itself rather than through a stored drawing: where
    /// no copy is kept, or where its gradients fill only boxes, which Cairo fills as fast as it would draw the copy,
    /// and only where that looks the same.
    bool goesStraight(const Graphics& graphics) const;
    /// Whether a graphics with gradients shows only through a mask far smaller than itself, such as a lens over a
    /// wide scene, whose stored drawing would take many times the memory of what is seen of it.
    bool showsThroughNarrowMask(const Graphics& graphics, const Rectangle& box) const;
    /// Fills the path being drawn with a gradient.
    void fillGradient(const Graphics::Paint& fill);
    void drawPaths(const Graphics& graphics);
    /// Draws the paths at the present alpha, faded as one where the graphics has gradients.
    void drawFaded(const Graphics& graphics);
    /// Draws the paths at full alpha onto kept pixels over `reach`, through the present clip, and lays them at
    /// `alpha`; false, with nothing drawn, where they would not fit or the clip is not a list of boxes.
    bool drawOnScratch(const Graphics& graphics, const Rectangle& reach, double alpha);
    /// Draws a turned picture smoothed on the pixels themselves, where the clip is whole pixels; false
    /// where Cairo must draw it.
    bool drawSmoothed(const BitmapData& picture, const Matrix& transform);
    /// The pixels of the picture or group being drawn on, for drawing there directly, and the clip's boxes; none
    /// where the clip is not whole pixels or the drawing not laid over.
    struct OwnPixels {
        _cairo_surface* surface;
        pixels::Target target;
        std::vector<pixels::PixelBox> boxes;
    };
    std::optional<OwnPixels> ownPixels() const;
    /// Fills the path on the pixels themselves where it is a plain convex outline that is not an upright box; false
    /// where Cairo must fill it. `own` keeps the pixels found for the next outlines of one drawing.
    bool fillsConvex(const Graphics::Path& path, std::optional<std::optional<OwnPixels>>& own);
    /// The box of whole pixels, within the clip, that an opaque picture merely scaled by the transform smooths from
    /// its own pixels only, none beyond its edges; none where that is not a box or is small.
    std::optional<Rectangle> innerPixels(const BitmapData& picture, const Matrix& transform) const;
    Rectangle clipArea() const;
    /// All of the picture drawn on.
    Rectangle targetArea() const;

    _cairo* context_;
    bool fastFilters_;
    const RedrawRegion* region_;
    bool storesCopies_ = true;
    bool drawingMask_ = false;
    std::optional<Rectangle> maskBox_;  ///< on the target, what the masks being drawn through let show at most
    std::chrono::steady_clock::time_point deadline_;  ///< of prepare
    Matrix transform_;
    double alpha_ = 1;
    std::optional<Part> part_;  ///< none: all of it
    const DisplayObject* splitAt_ = nullptr;
    bool passedSplit_ = false;

    static inline std::uint64_t gameFrames_ = 1;
};

}  // namespace rt
