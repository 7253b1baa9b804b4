#pragma once

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/display/Placement.h"
#include "platform/text/TextFormat.h"

namespace rt {

class JsonField;

/// The parsed description of a clip, shared by all its instances.
struct ClipManifest {
    struct Child {
        std::string name;
        /// Makes the object with its content and effects.
        std::function<std::shared_ptr<DisplayObject>()> make;
        /// For a child that is a picture only: the same, but the picture is painted when something first looks at
        /// it, for a child that its clip's first frame does not show.
        std::function<std::shared_ptr<DisplayObject>()> makeUnpainted;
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

    /// What a frame does to the clip's children, its own play head and the sound when it is entered, in order.
    struct Action {
        enum Verb { Show, Hide, Play, Stop, Goto, Sound, StopSound, Music, FadeInMusic, FadeOutMusic, StopMusic };
        Verb verb;
        /// A child's dotted path for Show..Stop, a sound's name for Sound..FadeInMusic.
        std::string target;
        /// Where Play starts, Stop stands and Goto goes: a frame number, or else the label.
        int frame = 0;
        std::string label;
    };
    std::map<int, std::vector<Action>> actions;
    std::vector<Child> children;
    /// The clips and pictures that its children are made of, by name, with those of the clips written out in it.
    std::vector<std::string> clipsUsed;
    std::vector<std::string> picturesUsed;
    /// The formats of its texts, and of those of the clips written out in it.
    std::vector<TextFormat> textFormatsUsed;

    /// Throws AssetError naming the file and the field.
    static std::shared_ptr<const ClipManifest> parse(const JsonField& json, std::string name);
};

}  // namespace rt
