/*
 * Plays a clip from its manifest. The constructor makes the timeline children once, and enter then
 * places, attaches or removes them for a frame; those not shown stay in timelineChildren_ with
 * offTimeline_ set, ready to come back. enter does not run the frame's script but marks it as
 * pending and enlists the clip with the runtime's timelines. runPendingScript then plays the
 * frame's sound, performs its manifest actions and calls the script added by code. jump does this
 * at once, while advance leaves it pending.
 */
#include "platform/display/MovieClip.h"

#include <utility>

#include "platform/Runtime.h"
#include "platform/asset/AssetLibrary.h"
#include "platform/asset/ClipManifest.h"
#include "platform/display/Timelines.h"

namespace rt {
namespace {

/// Frame scripts that send each other back and forth this often will never end.
constexpr int MAX_SCRIPT_CHAIN = 1000;

// Made on first use and shared by the clips that are built without a manifest.
std::shared_ptr<const ClipManifest> emptyManifest() {
    static const auto empty = std::make_shared<const ClipManifest>();
    return empty;
}

/// One frame action of a clip's manifest (docs/assets.md).
void perform(MovieClip& self, const ClipManifest::Action& action) {
    using enum ClipManifest::Action::Verb;
    using Cue = AssetLibrary::ClipSound;
    // A label wins over a frame number. With neither, a frame of 0, the clip plays or stops where
    // it is.
    const auto moveTo = [&action](MovieClip& clip, bool playing) {
        if (!action.label.empty()) {
            playing ? clip.gotoAndPlay(action.label) : clip.gotoAndStop(action.label);
        } else if (action.frame) {
            playing ? clip.gotoAndPlay(action.frame) : clip.gotoAndStop(action.frame);
        } else {
            playing ? clip.play() : clip.stop();
        }
    };
    switch (action.verb) {
        case Show:
            return self.child<DisplayObject>(action.target).setVisible(true);
        case Hide:
            return self.child<DisplayObject>(action.target).setVisible(false);
        case Play:
            return moveTo(self.child(action.target), true);
        case Stop:
            return moveTo(self.child(action.target), false);
        case Goto:
            return moveTo(self, true);
        case Sound:
            return runtime().assets().playClipSound(action.target, Cue::Play);
        case StopSound:
            return runtime().assets().playClipSound(action.target, Cue::Stop);
        case Music:
            return runtime().assets().playClipSound(action.target, Cue::Music);
        case FadeInMusic:
            return runtime().assets().playClipSound(action.target, Cue::FadeInMusic);
        case FadeOutMusic:
            return runtime().assets().playClipSound("", Cue::FadeOutMusic);
        case StopMusic:
            return runtime().assets().playClipSound("", Cue::StopMusic);
    }
}

}  // namespace

MovieClip::MovieClip() : MovieClip(emptyManifest()) {}

MovieClip::MovieClip(std::string_view manifestName) : MovieClip(runtime().assets().manifest(manifestName)) {}

MovieClip::MovieClip(std::shared_ptr<const ClipManifest> manifest) : manifest_(std::move(manifest)) {
    name = manifest_->name;
    for (const ClipManifest::Child& layout : manifest_->children) {
        // A picture that the first frame does not show is painted when it first shows, if ever.
        const auto& object = timelineChildren_.emplace_back(
            layout.makeUnpainted && !layout.isOn(1) ? layout.makeUnpainted() : layout.make());
        if (!layout.name.empty()) object->name = layout.name;
        layout.placement.applyTo(*object);
        // Children start off the timeline, so that enter(1) at the end attaches just those the
        // first frame shows.
        object->offTimeline_ = true;
        // What its own class set up while it was made is the timeline's to change.
        object->takenOver_ = 0;
    }
    // A second pass, because a child's mask may stand later in the list and must exist by now.
    for (std::size_t index = 0; index < timelineChildren_.size(); ++index) {
        if (const auto mask = manifest_->children[index].mask)
            timelineChildren_[index]->setMask(timelineChildren_[*mask]);
    }
    enter(1);
}

DisplayObject* MovieClip::findChild(std::string_view path) {
    DisplayObject* object = this;
    // Follows a dotted path name by name. For "a.b" the first step is "a" and start becomes 2; the
    // second finds no further dot, takes the rest, and start becomes 4, past the end.
    for (std::size_t start = 0; object && start <= path.size();) {
        const std::string_view step = path.substr(start, path.find('.', start) - start);
        start += step.size() + 1;

        DisplayObject* next = object->asContainer() ? object->asContainer()->getChildByName(step) : nullptr;
        // A timeline child that the current frame does not show is missing from the child list but
        // can still be reached by name here.
        if (const auto* clip = dynamic_cast<MovieClip*>(object); clip && !next) {
            const auto absent = std::ranges::find(clip->timelineChildren_, step, &DisplayObject::name);
            if (absent != clip->timelineChildren_.end()) next = absent->get();
        }
        object = next;
    }
    return object;
}

void MovieClip::releaseDrawings() {
    Sprite::releaseDrawings();
    for (const auto& child : timelineChildren_) {
        // These are not in the container's child list, so a pass over that list would miss them.
        if (child->offTimeline_) child->releaseDrawings();
    }
}

void MovieClip::throwNoChild(std::string_view path) const {
    throw AssetError("clip \"" + manifest_->name + "\" has no child \"" + std::string(path) + "\" of the wanted kind");
}

int MovieClip::totalFrames() const {
    return manifest_->frames;
}

std::string MovieClip::currentLabel() const {
    std::string latest;
    int latestFrame = 0;
    for (const auto& [label, frame] : manifest_->labels) {
        // Looks for the highest labelled frame that is not past the current one: with labels on 1,
        // 10 and 20, frame 15 gives the one on 10. Before the first label the result stays empty.
        if (frame > currentFrame_ || frame <= latestFrame) continue;
        latest = label;
        latestFrame = frame;
    }
    return latest;
}

int MovieClip::frameOfLabel(std::string_view label) const {
    const auto found = manifest_->labels.find(label);
    // Frames count from 1, so 0 is free to mean that there is no such label; requireLabel turns it
    // into an error.
    return found == manifest_->labels.end() ? 0 : found->second;
}

int MovieClip::requireLabel(std::string_view label) const {
    if (const int frame = frameOfLabel(label)) return frame;
    throw AssetError("clip \"" + manifest_->name + "\" has no label \"" + std::string(label) + "\"");
}

void MovieClip::play() {
    playing_ = true;
    runtime().timelines().enlist(*this);
}

void MovieClip::addFrameScript(int frame, std::function<void()> script) {
    if (frame < 1 || frame > totalFrames()) {
        throw AssetError("clip \"" + manifest_->name + "\" has no frame " + std::to_string(frame) +
                         " for a script (it has " + std::to_string(totalFrames()) + " frames)");
    }
    // A later script for the same frame replaces the earlier one, and an empty function switches
    // it off, as runPendingScript passes over it.
    scripts_[frame] = std::move(script);
}

void MovieClip::jump(int frame, bool playing) {
    // Set before enter, so that a stop in the manifest on the target frame has the last word.
    playing ? play() : stop();
    frame = std::clamp(frame, 1, totalFrames());
    // A jump to the current frame changes only whether the clip plays; its script does not run
    // again.
    if (frame == currentFrame_) return;
    enter(frame);
    runPendingScript();
}

void MovieClip::advance() {
    // With 10 frames, 9 leads to 10, and 10 wraps round to 1.
    enter(currentFrame_ % totalFrames() + 1);
}

void MovieClip::enter(int frame) {
    currentFrame_ = frame;
    if (manifest_->stops.contains(frame)) playing_ = false;
    // Only marked here: the children are not in place yet, and a script should meet the finished
    // frame.
    scriptPending_ = true;
    runtime().timelines().enlist(*this);

    for (std::size_t index = 0; index < timelineChildren_.size(); ++index) {
        const ClipManifest::Child& layout = manifest_->children[index];
        DisplayObject& object = *timelineChildren_[index];
        if (layout.isOn(frame)) {
            // Placed before attach, so that listeners to the ADDED event find the child where this
            // frame puts it.
            if (!layout.keys.empty()) place(object, layout.keyedAt(frame));
            // Attaches only on the change from hidden to shown. A child that code has since moved
            // to another parent is not pulled back on later frames.
            if (std::exchange(object.offTimeline_, false)) attach(index);
        } else if (!object.offTimeline_ && object.parent() == this) {
            // Starting it afresh now leaves whatever code sets up on it before it comes back.
            removeChild(object);
            object.offTimeline_ = true;
            layout.placement.applyTo(object);
            object.takenOver_ = 0;
            // offTimeline_ is already set, so the scripts this marks as pending wait until the
            // child is shown again.
            if (auto* clip = dynamic_cast<MovieClip*>(&object)) clip->rewind();
        }
    }
}

void MovieClip::place(DisplayObject& object, const Placement& keyed) {
    // Put back at the end, so that the timeline's own writes do not count as code taking a
    // property over.
    const std::uint8_t takenOver = object.takenOver_;
    for (std::size_t index = 0; index < Placement::NUMBERS.size(); ++index) {
        const Placement::Property& property = Placement::NUMBERS[index];
        const auto& value = keyed.*property.value;
        // A set bit means code has taken the property over, and the timeline leaves it alone. The
        // bit is the position in NUMBERS, so index 2 is tested with 4, and the order there must
        // match the bits.
        if (value && !(takenOver & (1 << index))) (object.*property.set)(*value);
    }
    if (keyed.visible && !object.isTakenOver(Property::Visible)) object.setVisible(*keyed.visible);
    object.takenOver_ = takenOver;
}

void MovieClip::attach(std::size_t index) {
    // Directly above the nearest timeline child beneath it, so that children added by code stay on top.
    int depth = 0;
    // The test comes before the decrement, so the body sees index − 1 down to 0 without the
    // unsigned counter wrapping. A child that is found gives a depth of at least 1, which ends the
    // loop.
    for (std::size_t below = index; below-- > 0 && depth == 0;) {
        if (timelineChildren_[below]->parent() == this) depth = getChildIndex(*timelineChildren_[below]) + 1;
    }
    addChildAt(timelineChildren_[index], depth);
}

void MovieClip::rewind() {
    // Set before enter, so that a stop on frame 1 still holds.
    playing_ = true;
    enter(1);
    for (const auto& object : timelineChildren_) {
        if (auto* clip = dynamic_cast<MovieClip*>(object.get())) clip->rewind();
    }
}

bool MovieClip::isOffTimeline() const {
    // One hidden ancestor is enough, as the clip is then not shown either.
    for (const DisplayObject* object = this; object; object = object->parent()) {
        if (object->offTimeline_) return true;
    }
    return false;
}

void MovieClip::runPendingScript() {
    // A jump made inside a script comes back here and returns at once; the loop of the outer call
    // picks up the new frame.
    if (inScript_ || !scriptPending_ || isOffTimeline()) return;
    // A script may drop the last outside reference to this clip, and the loop still needs its
    // members afterwards.
    const auto self = keepAlive();
    // The flag is cleared before the frame's cues run, so finding it set again means that they
    // entered another frame.
    for (int chain = 0; std::exchange(scriptPending_, false); ++chain) {
        if (chain == MAX_SCRIPT_CHAIN) throw std::logic_error("the frame scripts of \"" + name + "\" never end");
        if (const auto sound = manifest_->sounds.find(currentFrame_); sound != manifest_->sounds.end()) {
            runtime().assets().playClipSound(sound->second);
        }
        if (const auto actions = manifest_->actions.find(currentFrame_); actions != manifest_->actions.end()) {
            inScript_ = true;
            runtime().guarded([&] {
                for (const ClipManifest::Action& action : actions->second) {
                    // A jump of the clip itself ends the frame: the new frame's cues follow.
                    if (scriptPending_) break;
                    perform(*this, action);
                }
            });
            inScript_ = false;
            // The actions moved the clip, so start over with the new frame's sound and actions
            // instead of going straight to its script.
            if (scriptPending_) continue;
        }
        const auto found = scripts_.find(currentFrame_);
        if (found == scripts_.end() || !found->second) return;
        // A copy, because a script may replace its own entry through addFrameScript while it is
        // running.
        const std::function<void()> script = found->second;
        inScript_ = true;
        runtime().guarded(script);
        inScript_ = false;
    }
}

}  // namespace rt
