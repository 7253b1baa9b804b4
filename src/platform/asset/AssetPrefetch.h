#pragma once

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/text/TextFormat.h"

namespace rt {

class AssetLibrary;
class BitmapData;

/// Gets a clip's building ready ahead of it, a little at a time: reads the manifests of the clips it is made of,
/// paints their pictures, which it keeps until it is dropped, and looks up the fonts of their texts. What cannot be
/// read or painted is left for the building itself to report.
class AssetPrefetch {
public:
    AssetPrefetch(AssetLibrary& assets, const std::string& clip);
    /// One for the caller's work alone.
    explicit AssetPrefetch(AssetLibrary& assets);
    AssetPrefetch(const AssetPrefetch&) = delete;
    AssetPrefetch& operator=(const AssetPrefetch&) = delete;
    ~AssetPrefetch();

    /// What the pictures kept by all prefetches take, each once, for the reports of where memory goes.
    static std::size_t keptBytes();

    /// Another clip that the building will make.
    void addClip(const std::string& name);
    /// Work of the caller's that the building would do otherwise, done after the clips and pictures, one a step.
    /// The pictures it answers are kept as well.
    using Work = std::function<std::vector<std::shared_ptr<BitmapData>>()>;
    void add(Work work);

    /// Whether the clip is among those it reads, named to it or by another of them.
    bool reads(std::string_view clip) const { return seenClips_.contains(clip); }

    /// Reads or paints at least one thing, and more until `budgetMs` of work have gone by. False once all is ready.
    bool run(double budgetMs);

private:
    bool step();
    static void note(const std::vector<std::string>& names, std::set<std::string, std::less<>>& seen,
                     std::vector<std::string>& to);

    AssetLibrary& assets_;
    std::vector<std::string> clips_;     ///< manifests still to read
    std::vector<std::string> pictures_;  ///< pictures still to paint
    std::vector<TextFormat> fonts_;      ///< text formats whose fonts are still to look up
    std::vector<Work> work_;
    std::set<std::string, std::less<>> seenClips_;
    std::set<std::string, std::less<>> seenPictures_;
    std::vector<std::shared_ptr<BitmapData>> painted_;

    static inline std::set<const AssetPrefetch*> all_;
};

}  // namespace rt
