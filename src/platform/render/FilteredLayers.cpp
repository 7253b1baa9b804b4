#include "platform/render/FilteredLayers.h"

#include <algorithm>
#include <cstring>
#include <unordered_map>
#include <variant>

#include "platform/display/Stage.h"

namespace rt::filtered {
namespace {

/// A few titles and cards with their glows hold well under a megabyte each.
constexpr std::size_t BUDGET = std::size_t{6} << 20;
/// A layer larger than this is not kept: what shows it changes too much for its copies to pay.
constexpr std::size_t LARGEST = std::size_t{3} << 20;
constexpr std::uint64_t KEPT_FRAMES = Stage::DEFAULT_FRAME_RATE;

bool same(const BlurFilter& a, const BlurFilter& b) {
    return a.blurX == b.blurX && a.blurY == b.blurY && a.quality == b.quality;
}

bool same(const Filter& a, const Filter& b) {
    if (a.index() != b.index()) return false;
    if (const auto* blur = std::get_if<BlurFilter>(&a)) return same(*blur, std::get<BlurFilter>(b));
    const auto& glow = std::get<GlowFilter>(a);
    const auto& other = std::get<GlowFilter>(b);
    return glow.color == other.color && glow.alpha == other.alpha && glow.strength == other.strength &&
           same(glow.blur, other.blur);
}

struct Entry {
    std::vector<Filter> filters;
    ColorTransform colorTransform;
    BitmapData input{0, 0};
    std::shared_ptr<const BitmapData> output;
    std::uint64_t lastFrame = 0;

    std::size_t bytes() const { return input.pixels().size_bytes() + output->pixels().size_bytes(); }
    bool matches(const BitmapData& pixels, const Effects& effects) const {
        return colorTransform == effects.colorTransform &&
               std::ranges::equal(filters, effects.filters, [](const auto& a, const auto& b) { return same(a, b); }) &&
               input.width() == pixels.width() && input.height() == pixels.height() &&
               std::memcmp(input.pixels().data(), pixels.pixels().data(), pixels.pixels().size_bytes()) == 0;
    }
};

struct Layers {
    std::unordered_map<const void*, Entry> entries;
    std::size_t bytes = 0;
    std::uint64_t frames = 0;

    void drop(auto entry) {
        bytes -= entry->second.bytes();
        entries.erase(entry);
    }
    /// Lets go of those not used in the last second, the oldest first, until no more than `downTo` is held.
    void trim(std::size_t downTo) {
        while (bytes > downTo) {
            const auto oldest =
                std::ranges::min_element(entries, {}, [](const auto& entry) { return entry.second.lastFrame; });
            if (oldest == entries.end() || oldest->second.lastFrame + KEPT_FRAMES > frames) return;
            drop(oldest);
        }
    }
};

Layers& layers() {
    static Layers kept;
    return kept;
}

}  // namespace

std::shared_ptr<const BitmapData> find(const void* owner, const BitmapData& input, const Effects& effects) {
    Layers& kept = layers();
    const auto entry = kept.entries.find(owner);
    if (entry == kept.entries.end() || !entry->second.matches(input, effects)) return nullptr;
    entry->second.lastFrame = kept.frames;
    return entry->second.output;
}

void keep(const void* owner, BitmapData input, const Effects& effects, std::shared_ptr<const BitmapData> output) {
    Layers& kept = layers();
    if (const auto entry = kept.entries.find(owner); entry != kept.entries.end()) kept.drop(entry);
    if (input.pixels().size_bytes() + output->pixels().size_bytes() > LARGEST) return;
    Entry& entry = kept.entries[owner];
    entry = {effects.filters, effects.colorTransform, std::move(input), std::move(output), kept.frames};
    kept.bytes += entry.bytes();
    // Those drawn in the last second stay even beyond the budget, as long as they are larger than it by no more
    // than half; past that, the new one goes.
    if (kept.bytes > BUDGET) kept.trim(BUDGET);
    if (kept.bytes > BUDGET + BUDGET / 2) kept.drop(kept.entries.find(owner));
}

void frameBegins() {
    Layers& kept = layers();
    ++kept.frames;
    // A layer not drawn for a second is worked out again when it shows again, rather than held for it.
    std::erase_if(kept.entries, [&](const auto& entry) {
        const bool idle = entry.second.lastFrame + KEPT_FRAMES <= kept.frames;
        if (idle) kept.bytes -= entry.second.bytes();
        return idle;
    });
}

void letIdleGo() {
    layers().trim(0);
}

std::size_t bytes() {
    return layers().bytes;
}

}  // namespace rt::filtered
