#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "platform/display/BitmapData.h"

namespace rt::filtered {

/// What an object drawn on a layer of its own is given: its filters and its colour transform.
struct Effects {
    const std::vector<Filter>& filters;
    const ColorTransform& colorTransform;
};

/// The layer that the effects last made for that owner out of exactly these pixels, or null. A glow behind a title
/// that stands still is worked out once, rather than again each time something drawn beside it changes.
std::shared_ptr<const BitmapData> find(const void* owner, const BitmapData& input, const Effects& effects);
/// Keeps what the effects made of `input` for the owner's next drawing, within the budget.
void keep(const void* owner, BitmapData input, const Effects& effects, std::shared_ptr<const BitmapData> output);

/// Before each frame of the stage is drawn: those not used for a second go.
void frameBegins();
/// Lets go of all not used in the last second of frames.
void letIdleGo();
/// The memory held.
std::size_t bytes();

}  // namespace rt::filtered
