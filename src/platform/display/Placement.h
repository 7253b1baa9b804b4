/*
 * Holds a partial set of display properties, in which an empty optional leaves the object's own
 * value alone. The numeric ones are also listed in a table that pairs each field with its getter
 * and setter, so that code can loop over them.
 */
#pragma once

#include <array>
#include <optional>

#include "platform/display/DisplayObject.h"

namespace rt {

/// Some of a display object's animatable properties, as in `{.y = 588, .alpha = 1}`.
struct Placement {
    std::optional<double> x;
    std::optional<double> y;
    std::optional<double> scaleX;
    std::optional<double> scaleY;
    std::optional<double> rotation;
    std::optional<double> alpha;
    std::optional<bool> visible;

    struct Property {
        const char* name;
        std::optional<double> Placement::*value;
        double (DisplayObject::*get)() const;
        void (DisplayObject::*set)(double);
    };
    // A new numeric field needs a row here too, or applyTo passes over it.
    static constexpr std::array<Property, 6> NUMBERS{{
        {"x", &Placement::x, &DisplayObject::x, &DisplayObject::setX},
        {"y", &Placement::y, &DisplayObject::y, &DisplayObject::setY},
        {"scaleX", &Placement::scaleX, &DisplayObject::scaleX, &DisplayObject::setScaleX},
        {"scaleY", &Placement::scaleY, &DisplayObject::scaleY, &DisplayObject::setScaleY},
        {"rotation", &Placement::rotation, &DisplayObject::rotation, &DisplayObject::setRotation},
        {"alpha", &Placement::alpha, &DisplayObject::alpha, &DisplayObject::setAlpha},
    }};

    void applyTo(DisplayObject& object) const {
        for (const Property& property : NUMBERS) {
            // Tests for presence, not for a nonzero value: an alpha of 0 is applied.
            if (const auto& value = this->*property.value) (object.*property.set)(*value);
        }
        // A bool does not fit the table's pointers to doubles.
        if (visible) object.setVisible(*visible);
    }
};

}  // namespace rt
