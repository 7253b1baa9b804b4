#pragma once

#include <string_view>

#include "media/art/Sketch.h"

namespace art {

/// The look of a kind of treasure, in a square of 100 units, standing on its bottom edge.
struct Silhouette {
    int category;
    /// It serves the treasures of its category whose name holds one of these words.
    std::string_view words;
    /// Spans the centres of the marks that the object may bear.
    rt::Rectangle markArea;
    /// A script of Sketch in the object's colour (B, D, L), with A for the accent that tells treasures apart.
    std::string_view script;

    /// The paints of the scripts.
    static Palette palette(Paint body, rt::Rgb accent);
    /// The silhouette whose word the name holds, or else the category's first.
    static const Silhouette& of(int category, std::string_view treasureName = "");
};

}  // namespace art
