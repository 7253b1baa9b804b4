#pragma once

#include <cairo.h>

#include <memory>

#include "platform/display/BitmapData.h"

/// Owning handles for the parts of the runtime that draw with Cairo.
namespace rt::cairo {

template <auto destroy>
struct Destroy {
    void operator()(auto* handle) const { destroy(handle); }
};

using Surface = std::unique_ptr<cairo_surface_t, Destroy<cairo_surface_destroy>>;
using Context = std::unique_ptr<cairo_t, Destroy<cairo_destroy>>;
using Pattern = std::unique_ptr<cairo_pattern_t, Destroy<cairo_pattern_destroy>>;

/// A surface over the picture's own pixels.
inline Surface surfaceOf(const BitmapData& picture) {
    auto* data = reinterpret_cast<unsigned char*>(const_cast<std::uint32_t*>(picture.pixels().data()));
    return Surface(cairo_image_surface_create_for_data(data,
                                                       picture.transparent() ? CAIRO_FORMAT_ARGB32 : CAIRO_FORMAT_RGB24,
                                                       picture.width(), picture.height(), 4 * picture.width()));
}

inline Context contextOn(BitmapData& picture) {
    return Context(cairo_create(surfaceOf(picture).get()));
}

}  // namespace rt::cairo
