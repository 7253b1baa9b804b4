/*
 * Measures how long a WAV or Ogg Vorbis file plays without decoding its audio. fromFile() reads
 * the whole file, picks the parser by the first four bytes, and each parser divides an amount by a
 * rate found in the headers. Any parser that finds no usable rate ends in the same AssetError.
 */
#include "platform/sound/Sound.h"

#include <optional>

#include "platform/asset/AssetError.h"
#include "platform/store/Files.h"

namespace rt {
namespace {

/// A little-endian number; 0 where the file ends too early.
std::uint64_t numberAt(std::string_view bytes, std::size_t offset, std::size_t size) {
    if (offset + size > bytes.size()) return 0;
    // Starts from the last byte, the most significant one: 44 AC 00 00 in hexadecimal gives 44100.
    std::uint64_t value = 0;
    while (size-- > 0) value = value << 8 | static_cast<unsigned char>(bytes[offset + size]);
    return value;
}

std::optional<double> secondsOf(std::uint64_t amount, std::uint64_t perSecond) {
    if (perSecond == 0) return std::nullopt;
    return static_cast<double>(amount) / static_cast<double>(perSecond);
}

std::optional<double> wavSeconds(std::string_view bytes) {
    constexpr std::size_t FIRST_CHUNK = 12;
    constexpr std::size_t CHUNK_HEADER = 8;
    std::uint64_t bytesPerSecond = 0;
    for (std::size_t chunk = FIRST_CHUNK; chunk + CHUNK_HEADER <= bytes.size();) {
        const std::size_t body = chunk + CHUNK_HEADER;
        // A chunk that claims more than the file holds is cut to what is there, so a truncated
        // file gets the length of its remaining data.
        const std::size_t size = std::min(numberAt(bytes, chunk + 4, 4), bytes.size() - body);
        if (bytes.substr(chunk, 4) == "fmt ") bytesPerSecond = numberAt(bytes, body + 8, 4);
        // The format chunk has to come first; otherwise the rate is still 0 and there is no
        // result. 176400 bytes at 176400 a second make 1 second.
        if (bytes.substr(chunk, 4) == "data") return secondsOf(size, bytesPerSecond);
        // Chunks are padded to an even size: a body of 7 bytes is followed by one filler byte.
        chunk = body + size + size % 2;
    }
    return std::nullopt;
}

std::optional<double> oggSeconds(std::string_view bytes) {
    // The first packet holds the sample rate, and the last page counts the samples up to its end.
    const std::size_t header = bytes.find("\x01vorbis");
    if (header == std::string_view::npos) return std::nullopt;
    return secondsOf(numberAt(bytes, bytes.rfind("OggS") + 6, 8), numberAt(bytes, header + 12, 4));
}

}  // namespace

Sound Sound::fromFile(std::string name, const std::filesystem::path& file) {
    const std::string bytes = files::readText(file).value_or("");
    const std::optional<double> seconds = bytes.starts_with("RIFF")   ? wavSeconds(bytes)
                                          : bytes.starts_with("OggS") ? oggSeconds(bytes)
                                                                      : std::nullopt;
    if (!seconds) throw AssetError(file.string() + ": not a WAV or Ogg Vorbis file");
    return {.name = std::move(name), .lengthMs = *seconds * 1000, .file = file};
}

}  // namespace rt
