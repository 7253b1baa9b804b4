#pragma once

#include <map>
#include <optional>
#include <string_view>

#include "media/Pictures.h"
#include "platform/display/Sprite.h"

namespace art {

// The shop's colours.
inline constexpr rt::Rgb INK = 0x2B1B12;
inline constexpr rt::Rgb WALNUT = 0x4A2F1D;
inline constexpr rt::Rgb BRASS = 0xD2A64B;
inline constexpr rt::Rgb PARCHMENT = 0xF3E6C6;

/// `share` of the way from one colour to the other.
rt::Rgb mix(rt::Rgb from, rt::Rgb to, double share);

/// The number in a name that is exactly prefix + number + suffix, written without sign or leading zeros.
std::optional<int> numberIn(std::string_view name, std::string_view prefix, std::string_view suffix = "");

struct Paint {
    rt::Rgb color;
    bool metallic = false;
};
/// Paints by letter. Every palette has K ink, H white, P parchment, G brass, S steel and W wood unless it says
/// otherwise.
using Palette = std::map<char, Paint>;

/// B in the given paint, with D darker and L lighter.
Palette bodyPalette(Paint body);

/// A drawing that ends as a picture. Its scripts are shapes from the bottom up, each ended by ";":
///
///     |B M 50 10 Q 80 10 80 50 L 70 90 50 90;  =*K%100 O 40 40 2 3;  G/2 M 30 60 70 60;
///
/// A shape begins with its flags and the letter of its paint. It is filled, shaded and outlined, unless `%n` makes it
/// a flat wash of n percent, or `/n` a line n wide.
///
///     =  also draws the mirror image about x = 50          *  leaves the shape out of a rear view
///     |  the path is one half, from x = 50 to x = 50, of a symmetrical outline
///
/// Its path is made of `M x y` move, `L x y` line, `Q cx cy x y` curve, `Z` close, `O x y rx ry` ellipse and
/// `R x y w h radius` rectangle. Further numbers repeat the command; after M they are lines.
class Sketch {
public:
    /// A picture of that many pixels, in which a unit of the scripts is `scale` pixels.
    Sketch(int width, int height, double scale = 1) : width_(width), height_(height), scale_(scale) {}

    /// Moves and scales what is drawn from now on; a negative `scale` mirrors it left to right.
    void place(rt::Point origin = {}, double scale = 1);
    /// Throws std::invalid_argument for a malformed script.
    void draw(std::string_view script, const Palette& palette = {}, bool rearView = false);
    /// One centred line of bold serif text.
    void write(std::string_view text, rt::Point center, double size, rt::Rgb color);
    /// For what scripts cannot say.
    rt::Graphics& graphics();

    /// With a background the picture is opaque.
    Picture finish(std::optional<rt::Rgb> background = std::nullopt) const;

private:
    int width_;
    int height_;
    double scale_;
    std::shared_ptr<rt::Sprite> root_ = std::make_shared<rt::Sprite>();
    rt::Sprite* layer_ = root_.get();
};

}  // namespace art
