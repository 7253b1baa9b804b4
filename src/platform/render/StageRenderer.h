#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/Object.h"
#include "platform/display/BitmapData.h"
#include "platform/display/Geometry.h"
#include "platform/display/RedrawRegion.h"
#include "platform/display/Stage.h"

namespace rt {

/// Draws the stage into the display, only where something has changed since the last drawing. Where the changes
/// cover most of the display it draws everything, which is then cheaper.
///
/// Where a wide change lies over a still scene, as a popup opening over a shop, the renderer keeps what is painted
/// below the change in an underlay of its own, and draws each frame from it: only what changes below is drawn there
/// again, and only what lies over it is drawn onto the display.
class StageRenderer {
public:
    /// Beyond this share of the display a partial drawing costs more than it saves.
    static constexpr double MOST_OF_THE_DISPLAY = 0.6;

    /// False when nothing had changed.
    bool render(Stage& stage, BitmapData& display, std::uint32_t background);

    /// What the last drawing covered, as a share of the display's pixels (1 for all of it).
    double lastShare() const { return lastShare_; }
    /// Whether the last drawing was drawn over an underlay.
    bool drewOverUnderlay() const { return drewOverUnderlay_; }
    /// The boxes that the last drawing covered, on whole pixels; the whole display when it drew everything.
    const std::vector<Rectangle>& lastAreas() const { return lastAreas_; }

private:
    /// What one object paints itself, where it lies on the display.
    struct Painting {
        const DisplayObject* object;
        Matrix transform;
        Rectangle box;
    };

    /// Brings the painted boxes of the object and everything inside it up to date, as Canvas will draw them.
    Rectangle measure(DisplayObject& object, const Matrix& transform, double parentAlpha);
    /// Widens the boxes of the region over the paintings whose sides they would cut, where that would change them.
    void widenOverCutSides(RedrawRegion& region, const Rectangle& bounds) const;
    /// Lets the vector drawings whose copies came or went since they were drawn be drawn so from now on, where the
    /// drawing takes in the whole of them: all of them where it draws everything, otherwise those that the region
    /// reaches, over which it then grows. Those painted before `from` lie in the underlay and stay as drawn there.
    void switchCopies(RedrawRegion& region, bool whole, std::size_t from, const Rectangle& bounds);

    /// Everything painted before an object of the stage, drawn on the background.
    struct Underlay {
        BitmapData picture;
        Weak<const DisplayObject> at;
        std::size_t held;        ///< the paintings it holds, the first so many of the drawing it was brought to
        std::uint64_t drawing;   ///< the drawing it was last brought up to date in, as the last drawing was drawn
        std::uint64_t lastWide;  ///< the last frame whose changes covered a wide share of it
        /// Whether what is painted from its split holds a backdrop over most of the display, once asked in this
        /// drawing: it matters only when the underlay would be let go.
        std::optional<bool> underBackdrop;
    };
    /// Changes over this share of the display are wide, as a popup's opening.
    static constexpr double WIDE_SHARE = 0.25;
    /// An underlay is made only where what lies below covers the display so many times over.
    static constexpr double UNDERLAY_COVER = 2.5;
    /// An underlay is let go after so long without a wide change over it, unless a backdrop lies over it.
    static constexpr int UNDERLAY_SECONDS = 2;
    /// The pixels of the last underlay let go are kept so long for the next one, as the next popup's.
    static constexpr int SPARE_SECONDS = 30;
    /// Whether what the last drawing painted from the underlay's split holds a backdrop over most of the display.
    bool liesUnderBackdrop(const Underlay& underlay) const;
    /// Keeps the pixels of an underlay let go for the next.
    void letGo(BitmapData picture);
    /// Whether the object was drawn in this drawing, with its ancestors drawn plainly, so that a drawing can be split
    /// at it.
    bool splitsAt(const Stage& stage, const DisplayObject& object) const;
    /// Where the changes painted before the `end`th painting, and those gone from the stage, were and are.
    RedrawRegion changedBelow(const std::vector<Stage::Change>& changes, std::size_t end) const;
    /// Where a picture that holds the first `held` paintings of the drawing before differs from one of the first
    /// `end` paintings of this drawing: where those changed, and where the paintings that only one of them holds were
    /// and are.
    RedrawRegion notHeldBelow(const std::vector<Stage::Change>& changes, std::size_t held, std::size_t end,
                              const Rectangle& bounds) const;
    /// Whether the underlay holds the drawing before as this drawing would draw it, on the same background.
    bool holdsTheDrawingBefore(const Underlay& underlay, const BitmapData& display, std::uint32_t background) const;
    /// Where a drawing is split for an underlay below the lowest of its wide changes, if anywhere: what lies below it
    /// is drawn once, however much lies over it, as the many rows of a full bag.
    const DisplayObject* splitBelowWideChanges(const Stage& stage, const std::vector<Stage::Change>& changes) const;
    /// Makes an underlay below the object, where what lies below it costs more to draw than to copy. It starts from
    /// whichever of the display, which holds the drawing before, and the underlay before differs the least from it,
    /// where little does, or else, where `afresh`, from nothing; it takes the pixels of the underlay before, if any,
    /// for its own. None where it makes none, which leaves the underlay before as it was.
    std::optional<Underlay> makeUnderlay(const Stage& stage, const DisplayObject& at,
                                         const std::vector<Stage::Change>& changes, const BitmapData& last,
                                         std::uint32_t background, std::optional<Underlay>& before, bool afresh);
    /// Whether the underlay still holds what is painted below its object; draws it again where that changed, and adds
    /// those boxes to the region.
    bool updateUnderlay(const Stage& stage, const std::vector<Stage::Change>& changes, const BitmapData& display,
                        RedrawRegion& region, std::uint32_t background);
    /// Draws the stage, where the region says, over the underlay.
    void drawOverUnderlay(const Stage& stage, BitmapData& display, const RedrawRegion& region, bool whole);

    std::vector<Painting> paintings_;     ///< everything drawn, as last measured
    std::vector<std::size_t> switching_;  ///< the paintings whose copies came or went, at a new frame of the game
    std::uint64_t notedFrame_ = 0;        ///< the frame of the game whose drawings were last noted
    bool noting_ = false;
    /// The filtered objects, by their first painting and their last, and where their pixels reach.
    struct Reach {
        std::size_t from;
        std::size_t to;
        Rectangle box;
    };
    std::vector<Reach> filtered_;
    /// The drawing before, which the display holds: what it painted, and how.
    std::vector<Painting> lastPaintings_;
    std::vector<Reach> lastFiltered_;
    const BitmapData* lastDisplay_ = nullptr;  ///< none before the first drawing
    std::uint32_t lastBackground_ = 0;
    bool lastFast_ = false;
    std::vector<Stage::Change> changes_;  ///< the stage's changes since the last drawing
    std::uint64_t drawings_ = 0;
    std::uint64_t frames_ = 0;  ///< the times it was asked to draw, changed or not
    Matrix placed_;
    Rectangle displayed_;  ///< the display's box, as measured
    bool fast_ = false;
    std::optional<Underlay> underlay_;
    std::optional<BitmapData> spare_;  ///< at most one display-sized picture with the underlay: never both
    std::uint64_t spareSince_ = 0;
    double lastShare_ = 0;
    std::vector<Rectangle> lastAreas_;
    bool drewOverUnderlay_ = false;
};

}  // namespace rt
