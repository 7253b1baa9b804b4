#pragma once

// What the shell asks of the media services: the music and the effects, and the picture cache
//
// media/ builds SoundMaster and BitmapDataMaster, which derive from the interfaces below, and registers how
// (Registry::registMedia). As with the adverts (shell/IFAdverts.h), the shell reaches them through
// `main->soundMaster.api()`, code that includes their headers through `main->soundMaster->`.

#include <memory>
#include <string>
#include <string_view>

namespace rt {
class AssetLibrary;
class BitmapData;
}  // namespace rt
class Main;

/// The game's sounds by their ids, as the scene and popup bases and the suspension use them.
class IFSoundMaster {
public:
    virtual ~IFSoundMaster() = default;

    virtual void playBGM(std::string_view id) = 0;
    virtual void stopBGM() = 0;
    virtual void chudanBGM() = 0;
    virtual void rePlayBGM() = 0;
    /// The id last given to playBGM, whatever has become of that music since.
    virtual std::string getNowBGM() const = 0;
    virtual void stopSEAll() = 0;
    virtual void chudanSEAll() = 0;
    virtual void rePlaySEAll() = 0;
    /// Releases every sound that is not playing, which also forgets its pause.
    virtual void no_play_del_all() = 0;
};

/// The picture cache, as the scene base uses it.
class IFBitmapDataMaster {
public:
    virtual ~IFBitmapDataMaster() = default;

    /// Throws rt::AssetError for a name that no picture bears.
    virtual std::shared_ptr<rt::BitmapData> getBitmapData(const std::string& name) = 0;
    /// The release step, once for each deleted scene.
    virtual void disposeNotUseImages() = 0;
};

/// How media/ builds its services into the application root.
struct MediaServices {
    /// Registers the classes that clips may place and the painters of the pictures.
    void (*registerAssets)(rt::AssetLibrary& assets) = nullptr;
    /// Sets Main's `soundMaster`, registers the clips' sounds with it, and sets `bitmapDataMaster`.
    void (*build)(Main& main) = nullptr;
    /// What the media's statics must forget when the application root ends, as a new process finds them.
    void (*forget)() = nullptr;
};
