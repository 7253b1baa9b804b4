/*
 * Resolves the names of clips, pictures and sounds, trying several origins in a fixed order. A
 * clip comes from a registered class or else a manifest; a picture from a PNG file, then the
 * picture sources, then the placeholder list; a sound from a file or else a placeholder tune. File
 * lookups go through findFile(), which also decides what a name may contain. Manifests and both
 * placeholder lists are parsed on first use and then kept, so later changes on disk go unnoticed.
 * sharedPicture() adds a cache on top of picture(), with weak references for finding and strong
 * ones for a limited stay.
 */
#include "platform/asset/AssetLibrary.h"

#include <algorithm>

#include "platform/asset/ClipManifest.h"
#include "platform/asset/JsonField.h"
#include "platform/display/MovieClip.h"
#include "platform/sound/Sound.h"
#include "platform/text/TextField.h"

namespace rt {
namespace {

constexpr int MAX_PLACEHOLDER_SIDE = 4096;

// Being [[noreturn]], it lets callers use a lookup result right after the test, or end without a
// return.
[[noreturn]] void throwUnknown(const char* kind, std::string_view name) {
    throw AssetError(std::string("no ") + kind + " is named \"" + std::string(name) + "\"");
}

std::shared_ptr<BitmapData> drawPlaceholder(int width, int height, Rgb color, const std::string& label) {
    Sprite box;
    box.graphics.lineStyle(2, 0xFFFFFF, 0.5);
    box.graphics.beginFill(color);
    box.graphics.drawRoundRect(1, 1, width - 2, height - 2, 8);

    // A fifth of the shorter side, within 9 to 32: a 200x100 picture gets size 20, a 30x30 one
    // gets 9 instead of 6, a 400x300 one gets 32 instead of 60.
    const double size = std::clamp(std::min(width, height) / 5.0, 9.0, 32.0);
    auto& text =
        box.addNew<TextField>(TextFormat{.size = size, .color = 0xFFFFFF, .align = TextAlign::Center}, width, height);
    text.setWordWrap(true);
    text.setText(label);
    // The height can be measured only once wrapping and text are set. The gutter is taken off
    // because the text begins that far inside the field.
    text.setY((height - text.textHeight()) / 2 - TextField::GUTTER);

    auto picture = std::make_shared<BitmapData>(width, height);
    picture->draw(box);
    return picture;
}

std::shared_ptr<const Tune> readTune(const JsonField& json) {
    using enum Tune::Wave;
    json.allowOnly({"step", "voices"});
    auto tune = std::make_shared<Tune>();
    tune->stepMs = json.at("step").number(1, 10000);
    for (const JsonField& item : json.at("voices").items(1, 8)) {
        item.allowOnly({"wave", "gain", "notes"});
        Tune::Voice& voice = tune->voices.emplace_back();
        if (auto field = item.find("wave")) {
            voice.wave = field->choice<Tune::Wave>(
                {{"sine", Sine}, {"triangle", Triangle}, {"square", Square}, {"noise", Noise}});
        }
        if (auto field = item.find("gain")) voice.gain = field->number(0, 1);
        // The field is kept in a variable so that a failed read can be reported at the notes
        // themselves.
        if (const JsonField notes = item.at("notes"); !voice.read(notes.text())) {
            notes.fail("expected notes such as \"C4 - F#4 .\"");
        }
    }
    return tune;
}

}  // namespace

// The explicit length of 3 in the check keeps the null character in the set; a view made from the
// bare literal would end before it. File system errors count as "not found".
std::optional<std::filesystem::path> AssetLibrary::findFile(const char* kind, std::string_view name,
                                                            const char* ending) const {
    // Names can come from the master data; none may lead out of its folder.
    if (name.find_first_of(std::string_view("/\\\0", 3)) != std::string_view::npos) return std::nullopt;
    std::filesystem::path file = folder_ / kind / (std::string(name) + ending);
    std::error_code ignored;
    return is_regular_file(file, ignored) ? std::optional(std::move(file)) : std::nullopt;
}

// Looks without parsing, so a true answer does not promise that create() will succeed.
bool AssetLibrary::hasClip(std::string_view name) const {
    return classes_.contains(name) || manifests_.contains(name) || findFile("clips", name, ".json");
}

// Calls nest, because the makers of manifest children call create() for the clips they name.
// creating_ holds the names under way: if "a" contains "b" and "b" contains "a", the second
// request for "a" finds itself there and throws instead of recursing without end.
std::shared_ptr<DisplayObject> AssetLibrary::create(std::string_view name) {
    if (std::ranges::find(creating_, name) != creating_.end()) {
        throw AssetError("clip \"" + std::string(name) + "\" contains itself");
    }
    creating_.emplace_back(name);
    // The pointer owns nothing; its deleter takes the name off again on return and on a throw
    // alike. It is set up after the name is added, so that a failed addition does not remove an
    // outer clip's name.
    const std::unique_ptr<std::vector<std::string>, decltype([](auto* names) { names->pop_back(); })> done(&creating_);

    if (const auto found = classes_.find(name); found != classes_.end()) return found->second();
    return std::make_shared<MovieClip>(manifest(name));
}

std::shared_ptr<const ClipManifest> AssetLibrary::manifest(std::string_view name) {
    if (const auto found = manifests_.find(name); found != manifests_.end()) return found->second;
    const auto file = findFile("clips", name, ".json");
    if (!file) throwUnknown("clip", name);
    return manifests_.emplace(name, ClipManifest::parse(JsonField::load(*file), std::string(name))).first->second;
}

void AssetLibrary::defineClip(const std::string& name, std::string_view json) {
    // Parsing comes before the insertion, so faulty JSON leaves an earlier manifest of that name
    // in place. Whoever already holds the replaced one keeps it.
    manifests_.insert_or_assign(name, ClipManifest::parse(JsonField::parse(json, name), name));
}

std::shared_ptr<BitmapData> AssetLibrary::picture(std::string_view name) {
    if (auto found = findPicture(name)) return found;
    throwUnknown("picture", name);
}

std::shared_ptr<BitmapData> AssetLibrary::findPicture(std::string_view name) {
    if (const auto file = findFile("pictures", name, ".png")) {
        try {
            return BitmapData::loadPng(*file);
        } catch (const std::runtime_error& error) {
            // A file that exists but cannot be loaded does not fall through to the sources. The
            // error becomes an AssetError, the type that the makers of manifest children catch to
            // add their own place.
            throw AssetError(error.what());
        }
    }
    for (const PictureSource& source : pictureSources_) {
        if (auto drawn = source(name)) return drawn;
    }
    const auto found = picturePlaceholders().find(name);
    if (found == picturePlaceholders().end()) return nullptr;
    const auto& [width, height, color, label] = found->second;
    return drawPlaceholder(width, height, color, label);
}

std::shared_ptr<BitmapData> AssetLibrary::sharedPicture(const std::string& name) {
    std::shared_ptr<BitmapData> found = sharedPictures_[name].lock();
    if (!found) sharedPictures_[name] = found = picture(name);
    // Kept a while after its holders let go, so that a place seen again does not paint its art again.
    if (const auto kept = std::ranges::find(kept_, found); kept != kept_.end()) {
        // A picture stands in kept_ at most once: asked for again, it moves to the back and its
        // bytes are not counted twice. keptBytes_ thus stays the sum over kept_.
        kept_.erase(kept);
    } else {
        keptBytes_ += found->pixels().size_bytes();
    }
    kept_.push_back(found);
    // With three pictures of 3 MiB the sum is 9 MiB, over the 8 allowed, so the oldest goes and 6
    // remain. The latest stays even if it alone exceeds the budget.
    while (keptBytes_ > KEPT_BYTES && kept_.size() > 1) {
        keptBytes_ -= kept_.front()->pixels().size_bytes();
        kept_.pop_front();
    }
    return found;
}

std::size_t AssetLibrary::onlyKeptBytes() const {
    std::size_t bytes = 0;
    for (const auto& picture : kept_) {
        // The weak reference in sharedPictures_ does not count, so a count of 1 means that kept_
        // is the sole holder.
        if (picture.use_count() == 1) bytes += picture->pixels().size_bytes();
    }
    return bytes;
}

std::shared_ptr<const Sound> AssetLibrary::sound(std::string_view name) {
    for (const char* ending : {".ogg", ".wav"}) {
        if (const auto file = findFile("sounds", name, ending)) {
            return std::make_shared<Sound>(Sound::fromFile(std::string(name), *file));
        }
    }
    const auto found = tunes().find(name);
    if (found == tunes().end()) throwUnknown("sound", name);
    return std::make_shared<Sound>(
        Sound{.name = found->first, .lengthMs = found->second->lengthMs(), .tune = found->second});
}

const AssetLibrary::ByName<AssetLibrary::PicturePlaceholder>& AssetLibrary::picturePlaceholders() {
    if (picturePlaceholders_) return *picturePlaceholders_;
    ByName<PicturePlaceholder> placeholders;
    if (const auto file = findFile("pictures", "placeholders", ".json")) {
        for (const auto& [name, json] : JsonField::load(*file).members()) {
            json.allowOnly({"size", "color", "label"});
            const std::vector<JsonField> size = json.at("size").items(2, 2);
            const auto label = json.find("label");
            placeholders[name] = {size[0].whole(1, MAX_PLACEHOLDER_SIDE), size[1].whole(1, MAX_PLACEHOLDER_SIDE),
                                  json.at("color").color(), label ? label->text() : name};
        }
    }
    // Stored only when complete: if an entry throws, the next call reads the file again. A missing
    // file is remembered as an empty list.
    return picturePlaceholders_.emplace(std::move(placeholders));
}

const AssetLibrary::ByName<std::shared_ptr<const Tune>>& AssetLibrary::tunes() {
    if (tunes_) return *tunes_;
    ByName<std::shared_ptr<const Tune>> tunes;
    if (const auto file = findFile("sounds", "placeholders", ".json")) {
        for (const auto& [name, json] : JsonField::load(*file).members()) tunes[name] = readTune(json);
    }
    return tunes_.emplace(std::move(tunes));
}

}  // namespace rt
