/*
 * Works through four queues in small steps so that a later clip build finds its material ready.
 * Manifests go first, since reading one can add further clips, pictures and text formats; then
 * come pictures, fonts and the caller's own work. run() repeats step() until the time is used up
 * or nothing is left. The pictures in painted_ are strong references, which keep them available
 * through the library's sharedPicture() beyond its own budget. Each object enters itself in all_
 * on construction and leaves it on destruction, for keptBytes().
 */
#include "platform/asset/AssetPrefetch.h"

#include <chrono>
#include <exception>
#include <iterator>

#include "platform/asset/AssetLibrary.h"
#include "platform/asset/ClipManifest.h"
#include "platform/text/TextLayout.h"

namespace rt {

AssetPrefetch::~AssetPrefetch() {
    all_.erase(this);
}

std::size_t AssetPrefetch::keptBytes() {
    std::set<const BitmapData*> seen;
    std::size_t bytes = 0;
    for (const AssetPrefetch* prefetch : all_) {
        for (const auto& picture : prefetch->painted_) {
            // Two prefetches can hold the same shared picture, hence the set of addresses. Work
            // may also have answered null.
            if (picture && seen.insert(picture.get()).second) bytes += picture->pixels().size_bytes();
        }
    }
    return bytes;
}

AssetPrefetch::AssetPrefetch(AssetLibrary& assets, const std::string& clip) : assets_(assets) {
    all_.insert(this);
    note({clip}, seenClips_, clips_);
}

AssetPrefetch::AssetPrefetch(AssetLibrary& assets) : assets_(assets) {
    all_.insert(this);
}

void AssetPrefetch::addClip(const std::string& name) {
    note({name}, seenClips_, clips_);
}

void AssetPrefetch::add(Work work) {
    work_.push_back(std::move(work));
}

bool AssetPrefetch::run(double budgetMs) {
    using Clock = std::chrono::steady_clock;
    const Clock::time_point start = Clock::now();
    // The first step runs even with a budget of 0. The time is checked between steps, so one long
    // step can overrun it.
    bool more = step();
    while (more && std::chrono::duration<double, std::milli>(Clock::now() - start).count() < budgetMs) more = step();
    return more;
}

bool AssetPrefetch::step() {
    // The manifests first, as they name the pictures; the pictures in the order the clips name them.
    if (!clips_.empty()) {
        const std::string name = std::move(clips_.back());
        clips_.pop_back();
        // An unknown name still counts as a step; the answer true just means that another call is
        // due.
        if (!assets_.hasClip(name)) return true;
        try {
            const std::shared_ptr<const ClipManifest> manifest = assets_.manifest(name);
            note(manifest->clipsUsed, seenClips_, clips_);
            note(manifest->picturesUsed, seenPictures_, pictures_);
            fonts_.insert(fonts_.end(), manifest->textFormatsUsed.begin(), manifest->textFormatsUsed.end());
        } catch (const std::exception&) {
            // A class of its own with no manifest, or a manifest at fault: the building will tell.
        }
        return true;
    }
    if (!pictures_.empty()) {
        const std::string name = std::move(pictures_.front());
        pictures_.erase(pictures_.begin());
        try {
            painted_.push_back(assets_.sharedPicture(name));
        } catch (const std::exception&) {
            // Left for the building to report.
        }
        return true;
    }
    if (!fonts_.empty()) {
        TextLayout::warmUp(fonts_.back());
        fonts_.pop_back();
        return !fonts_.empty() || !work_.empty();
    }
    if (work_.empty()) return false;
    // Taken out of the queue before it runs, so work that throws is not tried again, and work that
    // calls add() cannot move the function being run.
    const Work work = std::move(work_.front());
    work_.erase(work_.begin());
    try {
        std::ranges::move(work(), std::back_inserter(painted_));
    } catch (const std::exception&) {
        // The same.
    }
    return !work_.empty();
}

void AssetPrefetch::note(const std::vector<std::string>& names, std::set<std::string, std::less<>>& seen,
                         std::vector<std::string>& to) {
    for (const std::string& name : names) {
        // Names stay in the seen set after they leave the queue, so clips that name each other are
        // read once and the queue runs dry.
        if (seen.insert(name).second) to.push_back(name);
    }
}

}  // namespace rt
