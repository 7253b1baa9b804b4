#pragma once

#include <string>

#include "platform/display/Sprite.h"

/// Adds a filled rectangle, with its origin at its top-left corner.
template <class Box = rt::Sprite>
Box& addBox(rt::DisplayObjectContainer& parent, std::string name, const rt::Rectangle& area, rt::Rgb color = 0xFFFFFF) {
    Box& box = parent.addNew<Box>();
    box.name = std::move(name);
    box.setPosition(area.x, area.y);
    box.graphics.beginFill(color);
    box.graphics.drawRect(0, 0, area.width, area.height);
    return box;
}

/// The names of a container's children from the bottom up, separated by blanks.
inline std::string childNames(const rt::DisplayObjectContainer& container) {
    std::string names;
    for (const auto& child : container.children()) names += (names.empty() ? "" : " ") + child->name;
    return names;
}
