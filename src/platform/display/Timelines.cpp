#include "platform/display/Timelines.h"

#include <utility>

#include "platform/Runtime.h"
#include "platform/display/MovieClip.h"

namespace rt {

void Timelines::enlist(MovieClip& clip) {
    if (!std::exchange(clip.enlisted_, true)) clips_.emplace_back(&clip);
}

void Timelines::advance() {
    const auto moves = [](const Weak<MovieClip>& clip) { return clip && clip->isPlaying() && !clip->isOffTimeline(); };
    // Chosen beforehand: a clip that appears during this step shows its first frame.
    std::vector<Weak<MovieClip>> moving;
    std::ranges::copy_if(clips_, std::back_inserter(moving), moves);
    for (const Weak<MovieClip>& clip : moving) {
        if (moves(clip)) runtime().guarded([&] { clip->advance(); });
    }
}

void Timelines::runScripts() {
    // By index, because a script may make more clips.
    for (std::size_t index = 0; index < clips_.size(); ++index) {
        if (MovieClip* clip = clips_[index].get()) runtime().guarded([&] { clip->runPendingScript(); });
    }
    std::erase_if(clips_, [](const Weak<MovieClip>& clip) {
        if (clip) clip->enlisted_ = clip->isPlaying() || clip->scriptPending_;
        return !clip || !clip->enlisted_;
    });
}

}  // namespace rt
