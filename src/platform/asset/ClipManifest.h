#pragma once

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/display/Placement.h"

namespace rt {

class JsonField;

/// The parsed description of a clip, shared by all its instances.
struct ClipManifest {
    struct Child {
        std::string name;
        /// Makes the object with its content and effects.
        std::function<std::shared_ptr<DisplayObject>()> make;
        /// Where it stands before keys or code move it.
        Placement placement{0, 0, 1, 1, 0, 1, true};
        int firstFrame = 1;
        int lastFrame = 1;
        std::map<int, Placement> keys;
        std::optional<std::size_t> mask;  ///< the index of the masking sibling

        bool isOn(int frame) const { return frame >= firstFrame && frame <= lastFrame; }
        /// The keyframed properties on a frame.
        Placement keyedAt(int frame) const;
    };

    std::string name;
    int frames = 1;
    std::map<std::string, int, std::less<>> labels;
    std::set<int> stops;
    /// The sound that a frame plays when it is entered, by its asset name (docs/assets.md).
    std::map<int, std::string> sounds;
    std::vector<Child> children;

    /// Throws AssetError naming the file and the field.
    static std::shared_ptr<const ClipManifest> parse(const JsonField& json, std::string name);
};

}  // namespace rt
