#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "platform/sound/Tune.h"

namespace rt {

/// A packaged sound: a WAV or Ogg Vorbis file, or a tune that stands in for one.
struct Sound {
    std::string name;
    double lengthMs = 0;
    std::filesystem::path file;
    std::shared_ptr<const Tune> tune;
    /// The backend's decoded form of the file, which is freed with the sound.
    mutable std::shared_ptr<void> decoded;

    /// Reads the length from the file's headers. Throws AssetError when it is neither format.
    static Sound fromFile(std::string name, const std::filesystem::path& file);
};

}  // namespace rt
