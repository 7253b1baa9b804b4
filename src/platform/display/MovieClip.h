#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/display/Sprite.h"

namespace rt {

struct ClipManifest;
struct Placement;

/// A sprite with a timeline of frames 1..N, which loops until it is stopped. Its children come from a manifest
/// (docs/assets.md). They are all built with the clip and live as long as it does; the timeline attaches each on
/// its frames only, and starts it afresh whenever it comes back.
class MovieClip : public Sprite {
public:
    /// One empty frame.
    MovieClip();
    /// From assets/clips/<name>.json. Throws AssetError.
    explicit MovieClip(std::string_view manifestName);
    explicit MovieClip(std::shared_ptr<const ClipManifest> manifest);

    /// A named child by its dotted path ("dialog.ok_btn"), whether or not the present frame shows it.
    /// Throws AssetError when there is none of that type.
    template <class T = MovieClip>
    T& child(std::string_view path) {
        auto* found = dynamic_cast<T*>(findChild(path));
        if (!found) throwNoChild(path);
        return *found;
    }
    /// Null when there is none.
    DisplayObject* findChild(std::string_view path);

    int currentFrame() const { return currentFrame_; }
    int totalFrames() const;
    /// The last label at or before the current frame, or "".
    std::string currentLabel() const;
    /// 0 for a label that the clip does not have.
    int frameOfLabel(std::string_view label) const;
    bool isPlaying() const { return playing_ && totalFrames() > 1; }

    void play();
    void stop() { playing_ = false; }
    /// Numbers are clamped to the timeline; an unknown label throws AssetError. The new frame's script runs
    /// before the call returns, or, for a call from one of this clip's own scripts, when that script has ended.
    void gotoAndPlay(int frame) { jump(frame, true); }
    void gotoAndStop(int frame) { jump(frame, false); }
    void gotoAndPlay(std::string_view label) { gotoAndPlay(requireLabel(label)); }
    void gotoAndStop(std::string_view label) { gotoAndStop(requireLabel(label)); }
    void nextFrame() { gotoAndStop(currentFrame_ + 1); }
    void prevFrame() { gotoAndStop(currentFrame_ - 1); }

    /// Sets the script that runs whenever the frame (counted from 1) is entered. A frame outside the clip throws
    /// AssetError.
    void addFrameScript(int frame, std::function<void()> script);

    /// The children that the present frame leaves off the timeline let go too.
    void releaseDrawings() override;

private:
    friend class Timelines;

    void advance();
    void runPendingScript();
    bool isOffTimeline() const;
    void jump(int frame, bool playing);
    void enter(int frame);
    void rewind();
    void attach(std::size_t index);
    /// Applies keyed properties to a child, except those that code has taken over.
    static void place(DisplayObject& object, const Placement& keyed);
    int requireLabel(std::string_view label) const;
    [[noreturn]] void throwNoChild(std::string_view path) const;

    std::shared_ptr<const ClipManifest> manifest_;
    std::vector<std::shared_ptr<DisplayObject>> timelineChildren_;
    std::map<int, std::function<void()>> scripts_;
    int currentFrame_ = 0;
    bool playing_ = true;
    bool scriptPending_ = false;
    bool inScript_ = false;
    bool enlisted_ = false;
};

}  // namespace rt
