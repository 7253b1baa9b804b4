#pragma once

#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/asset/AssetError.h"
#include "platform/display/BitmapData.h"

namespace rt {

class DisplayObject;
struct ClipManifest;
struct Sound;
struct Tune;

/// The packaged clips, pictures and sounds by name (docs/assets.md). A name that nothing bears throws AssetError.
class AssetLibrary {
public:
    using Factory = std::function<std::shared_ptr<DisplayObject>()>;
    /// Draws the picture of a name that has no file, or answers null for a name that is not its own.
    using PictureSource = std::function<std::shared_ptr<BitmapData>(std::string_view name)>;

    explicit AssetLibrary(std::filesystem::path folder) : folder_(std::move(folder)) {}

    /// From now on create() and manifest children of that clip name make this class.
    template <class T>
    void registerClass(std::string name) {
        classes_[std::move(name)] = [] { return std::make_shared<T>(); };
    }
    bool hasClip(std::string_view name) const;
    /// A new instance of the registered class, or else a plain MovieClip of the manifest.
    std::shared_ptr<DisplayObject> create(std::string_view name);
    std::shared_ptr<const ClipManifest> manifest(std::string_view name);
    /// Adds a manifest from JSON text, in place of any file of that name.
    void defineClip(const std::string& name, std::string_view json);

    void addPictureSource(PictureSource source) { pictureSources_.push_back(std::move(source)); }
    /// A new copy each time, from the file, else a picture source, else the list of placeholders.
    std::shared_ptr<BitmapData> picture(std::string_view name);
    /// The same, but null for an unknown name.
    std::shared_ptr<BitmapData> findPicture(std::string_view name);
    /// One copy for everyone who holds it at the same time; do not change or dispose it. The last ones asked for
    /// stay for a while after their holders have let them go, within a budget.
    std::shared_ptr<BitmapData> sharedPicture(const std::string& name);
    static constexpr std::size_t KEPT_BYTES = std::size_t{8} << 20;
    /// What the shared pictures that nobody else holds take while they stay, for the reports of where memory goes.
    std::size_t onlyKeptBytes() const;

    /// From the file, else the list of placeholders.
    std::shared_ptr<const Sound> sound(std::string_view name);

    /// What a clip's frame asks of the sound (docs/assets.md).
    enum class ClipSound { Play, Stop, Music, FadeInMusic, FadeOutMusic, StopMusic };
    /// Plays the sounds that clips name on their frames; without a player they are silent. The name is empty for
    /// the music's fade-out and stop.
    using ClipSoundPlayer = std::function<void(std::string_view name, ClipSound cue)>;
    void setClipSoundPlayer(ClipSoundPlayer player) { clipSoundPlayer_ = std::move(player); }
    void playClipSound(std::string_view name, ClipSound cue = ClipSound::Play) const {
        if (clipSoundPlayer_) clipSoundPlayer_(name, cue);
    }

private:
    struct PicturePlaceholder {
        int width;
        int height;
        Rgb color;
        std::string label;
    };
    template <class T>
    using ByName = std::map<std::string, T, std::less<>>;

    std::optional<std::filesystem::path> findFile(const char* kind, std::string_view name, const char* ending) const;
    const ByName<PicturePlaceholder>& picturePlaceholders();
    const ByName<std::shared_ptr<const Tune>>& tunes();

    std::filesystem::path folder_;
    ByName<Factory> classes_;
    ByName<std::shared_ptr<const ClipManifest>> manifests_;
    std::vector<PictureSource> pictureSources_;
    ByName<std::weak_ptr<BitmapData>> sharedPictures_;
    std::deque<std::shared_ptr<BitmapData>> kept_;  ///< the last shared pictures asked for, the latest last
    std::size_t keptBytes_ = 0;
    std::optional<ByName<PicturePlaceholder>> picturePlaceholders_;
    std::optional<ByName<std::shared_ptr<const Tune>>> tunes_;
    std::vector<std::string> creating_;
    ClipSoundPlayer clipSoundPlayer_;
};

}  // namespace rt
