/*
 * Hands out shared pictures by name, making them on a miss and keeping them in two maps, one of
 * single pictures and one of frame sequences. request renews an entry's mark and holds the map to
 * a byte limit; disposeNotUseImages lowers the marks and drops the entries that have run out.
 * Signatures and thumbnails go into maps of their own that do not age. Soft and blurred pictures
 * are cached under their own keys beside the sharp ones, and the catalogue calls are passed on to
 * the shelf.
 */
#include "media/BitmapDataMaster.h"

#include "media/CatalogShelf.h"
#include "platform/Runtime.h"
#include "platform/asset/AssetLibrary.h"
#include "platform/display/MovieClip.h"
#include "platform/render/Pixels.h"
#include "shell/Main.h"
#include "state/Utility.h"

namespace {

// An entry asked for once goes from 2 to 1 to 0 over two calls of age and is dropped in the third.
constexpr int KEEP_MARK = 2;
constexpr int COIN_LEVEL_MAX = 7;
constexpr int SECRET_THUMBNAIL = 0;
constexpr rt::BlurFilter SOFT_FOCUS{2, 2, 3};

rt::AssetLibrary& assets() {
    return rt::runtime().assets();
}

// Item 12, front, zoom gives yogore_omote_zoom_cache12. forgetDeskPictures relies on the same
// keys.
std::string dirtKey(int imageNo, bool front, const char* variant) {
    return std::string(front ? "yogore_omote_" : "yogore_ura_") + variant + "_cache" + std::to_string(imageNo);
}

/// The picture itself, softened, when nothing else holds it.
Picture softened(Picture own) {
    if (!own->transparent()) {
        // The soft copy may fade at its edges, so it needs an alpha channel.
        auto soft = std::make_shared<rt::BitmapData>(own->width(), own->height());
        std::ranges::copy(own->pixels(), soft->pixels().begin());
        own = soft;
    }
    // The filter changes the pixels in place, which is why blurred hands over a clone: its sharp
    // picture may be a cached one.
    rt::pixels::applyFilter(*own, SOFT_FOCUS);
    return own;
}

Picture blurred(const rt::BitmapData& sharp) {
    return softened(sharp.clone());
}

PictureFrames drawFrames(rt::DisplayObject& object) {
    auto* clip = dynamic_cast<rt::MovieClip*>(&object);
    const rt::Rectangle bounds = object.boundsUnder({});
    // Slot 0 stays null, so frames are indexed from 1: a clip of 5 frames gives 6 slots, any other
    // object 2.
    PictureFrames frames(1 + (clip ? clip->totalFrames() : 1));
    for (Picture& frame : std::span(frames).subspan(1)) {
        frame = std::make_shared<rt::BitmapData>(static_cast<int>(bounds.width), static_cast<int>(bounds.height));
        frame->draw(object, rt::Matrix::translation(-bounds.x, -bounds.y));
        if (clip) Utility::gotoNextAll(*clip);
    }
    return frames;
}

void dispose(const Picture& picture) {
    if (picture) picture->dispose();
}

void dispose(const PictureFrames& frames) {
    for (const Picture& frame : frames) dispose(frame);
}

/// Beyond this the pictures that only the cache holds go, those asked for longest ago first: a long stay in one
/// place would otherwise keep every item it ever showed until the scene is left.
constexpr std::size_t CACHE_BYTES = std::size_t{32} << 20;

std::size_t bytesOf(const Picture& picture) {
    return picture ? picture->pixels().size_bytes() : 0;
}

std::size_t bytesOf(const PictureFrames& frames) {
    std::size_t bytes = 0;
    for (const Picture& frame : frames) bytes += bytesOf(frame);
    return bytes;
}

bool heldElsewhere(const Picture& picture) {
    // The cache's own reference counts as one, so a second means that someone else still has the
    // picture.
    return picture && picture.use_count() > 1;
}

bool heldElsewhere(const PictureFrames& frames) {
    // One held frame keeps the whole sequence, since its frames are evicted together.
    return std::ranges::any_of(frames, [](const Picture& frame) { return heldElsewhere(frame); });
}

// Holds each map to the limit on its own. Held entries count towards the total but are not
// evicted, so a map can stay above the limit while views keep their pictures.
template <class Cache>
void bound(Cache& cache) {
    std::size_t bytes = 0;
    std::vector<typename Cache::iterator> unheld;
    for (auto entry = cache.begin(); entry != cache.end(); ++entry) {
        bytes += bytesOf(entry->second.content);
        if (!heldElsewhere(entry->second.content)) unheld.push_back(entry);
    }
    if (bytes <= CACHE_BYTES) return;
    std::ranges::sort(unheld, {}, [](const auto& entry) { return entry->second.use; });
    for (const auto& entry : unheld) {
        if (bytes <= CACHE_BYTES) break;
        bytes -= bytesOf(entry->second.content);
        dispose(entry->second.content);
        // Erasing from a std::map leaves the other iterators valid, so the rest of the list can
        // still be used.
        cache.erase(entry);
    }
}

/// The cached content of a key, made when it is missing, and marked as wanted.
template <class Cache, class Make>
auto request(Cache& cache, const std::string& key, Make make) {
    static std::uint64_t uses = 0;
    auto entry = cache.find(key);
    if (entry == cache.end()) {
        // make runs before the insertion: if it throws, no entry is left behind, and it may itself
        // call request on this map, as blurredDirt does.
        entry = cache.insert({key, {make()}}).first;
        const auto content = entry->second.content;  // held here, so that the new entry stays
        bound(cache);
        entry = cache.find(key);
    }
    entry->second.mark = KEEP_MARK;
    entry->second.use = ++uses;
    return entry->second.content;
}

template <class Cache>
void age(Cache& cache) {
    for (auto entry = cache.begin(); entry != cache.end();) {
        if (entry->second.mark-- > 0) {
            ++entry;
        } else {
            // Disposed of even if a view still holds it, in contrast to forget and bound, which
            // spare held pictures.
            dispose(entry->second.content);
            entry = cache.erase(entry);
        }
    }
}

Picture keptForGood(std::map<int, Picture>& table, const char* prefix, int number) {
    // The slot is made first; if the load throws, it stays null and the next call tries again.
    Picture& picture = table[number];
    if (!picture) picture = assets().picture(prefix + std::to_string(number));
    return picture;
}

}  // namespace

BitmapDataMaster::BitmapDataMaster(Main& main) : shelf_(std::make_unique<CatalogShelf>(main)) {}

// Defined here, where CatalogShelf is a complete type, as the unique_ptr needs to delete it.
BitmapDataMaster::~BitmapDataMaster() = default;

Picture BitmapDataMaster::getBitmapData(const std::string& name) {
    return request(bitmapdatas_, name, [&] { return assets().picture(name); });
}

PictureFrames BitmapDataMaster::getCache(const std::string& name) {
    return request(caches_, name, [&] {
        // A clip takes precedence over a picture of the same name. Either way slot 0 is null and
        // the content starts at index 1.
        if (assets().hasClip(name)) return drawFrames(*assets().create(name));
        return PictureFrames{nullptr, assets().picture(name)};
    });
}

Picture BitmapDataMaster::getShopCharImage(int area, int shop) {
    return getBitmapData("Shop_" + std::to_string(area) + "_" + std::to_string(shop));
}

Picture BitmapDataMaster::getNPCImage(int number) {
    return getBitmapData("NPC_" + std::to_string(number));
}

Picture BitmapDataMaster::getTavrinshiImage(int category) {
    return getBitmapData("Tavrin_" + std::to_string(category));
}

Picture BitmapDataMaster::getCoinImage(int level) {
    // Level 9 asks for Coin_7. There is no lower bound, so level 0 asks for Coin_0.
    return getBitmapData("Coin_" + std::to_string(std::min(level, COIN_LEVEL_MAX)));
}

Picture BitmapDataMaster::getItemRealImage(int imageNo, bool front) {
    return getBitmapData(sideName(imageNo, front) + "-ZOOM");
}

std::function<PictureFrames()> BitmapDataMaster::ahead(std::function<PictureFrames(BitmapDataMaster&)> paint) {
    return [paint = std::move(paint)]() -> PictureFrames {
        const Main* main = Main::getInstance();
        // Looked up when the work runs, not when ahead was called, since the game may have gone in
        // between.
        if (!main || !main->bitmapDataMaster) return {};
        return paint(*main->bitmapDataMaster);
    };
}

Picture BitmapDataMaster::getItemImage(int imageNo, bool front) {
    // For item 12 the soft front is kept as 12-F and the sharp one as 12-F-ZOOM, two entries that
    // age separately.
    const std::string side = sideName(imageNo, front);
    return request(bitmapdatas_, side, [&] {
        // From the sharp copy when the cache holds it, which is quicker than painting it again.
        if (const auto sharp = bitmapdatas_.find(side + "-ZOOM");
            sharp != bitmapdatas_.end() && sharp->second.content) {
            return blurred(*sharp->second.content);
        }
        // Loaded straight from the assets, so the sharp picture takes up no entry of its own here.
        return softened(assets().picture(side + "-ZOOM"));
    });
}

PictureSides BitmapDataMaster::createYogoreImageZoomClone(int imageNo) {
    // Slot 1 is the front and slot 2 the rear. Cloning keeps the caller's wiping away from the
    // cached dirt.
    return {nullptr, getYogoreImageZoomOmote(imageNo)->clone(), getYogoreImageZoomUra(imageNo)->clone()};
}

PictureSides BitmapDataMaster::createYogoreImageBlurClone(int imageNo) {
    return {nullptr, getYogoreImageOmoteBlur(imageNo)->clone(), getYogoreImageUraBlur(imageNo)->clone()};
}

PictureSides BitmapDataMaster::getBlackLightImage(int imageNo) {
    // Asked of the assets at each call, past the cache, so neither marks nor the byte limit apply.
    return {nullptr, assets().findPicture(sideName(imageNo, true) + "-BL"),
            assets().findPicture(sideName(imageNo, false) + "-BL")};
}

Picture BitmapDataMaster::getSignature(int catalogIndex) {
    return keptForGood(signs_, "Sign-", catalogIndex);
}

Picture BitmapDataMaster::getItemThumbnail(int imageNo, bool secret) {
    // Secret items share the entry of number 0, whatever their imageNo.
    return keptForGood(thumbs_, "Th-", secret ? SECRET_THUMBNAIL : imageNo);
}

std::string BitmapDataMaster::sideName(int imageNo, bool front) {
    return std::to_string(imageNo) + (front ? "-F" : "-R");
}

void BitmapDataMaster::forget(const std::string& key) {
    const auto entry = bitmapdatas_.find(key);
    if (entry == bitmapdatas_.end()) return;
    // A held picture leaves the map undisposed and lives on through its holder; the next request
    // makes a new one.
    if (!heldElsewhere(entry->second.content)) dispose(entry->second.content);
    bitmapdatas_.erase(entry);
}

void BitmapDataMaster::forgetDeskPictures(int imageNo) {
    // The soft front and the blurred front dirt are left out, as getItemAsShown still hands them
    // to other views.
    for (const std::string& key :
         {sideName(imageNo, true) + "-ZOOM", sideName(imageNo, false) + "-ZOOM", sideName(imageNo, false),
          dirtKey(imageNo, true, "zoom"), dirtKey(imageNo, false, "zoom"), dirtKey(imageNo, false, "blur")}) {
        forget(key);
    }
}

BitmapDataMaster::Bytes BitmapDataMaster::cachedBytes() const {
    Bytes bytes;
    // A sequence with one held frame is left out of onlyHere as a whole, the rule that bound
    // follows too. The shelf's books are not counted.
    const auto add = [&](const auto& content) {
        bytes.all += bytesOf(content);
        if (!heldElsewhere(content)) bytes.onlyHere += bytesOf(content);
    };
    for (const auto& [name, entry] : bitmapdatas_) add(entry.content);
    for (const auto& [name, entry] : caches_) add(entry.content);
    for (const auto& [number, picture] : signs_) add(picture);
    for (const auto& [number, picture] : thumbs_) add(picture);
    return bytes;
}

void BitmapDataMaster::disposeNotUseImages() {
    // Extra calls within a scene would age the entries early.
    age(bitmapdatas_);
    age(caches_);
}

Bookflip& BitmapDataMaster::getCatalog(int category) {
    return shelf_->takeBook(category);
}

void BitmapDataMaster::catalogDispose() {
    shelf_->putAway();
}

void BitmapDataMaster::catalogReload(int category) {
    shelf_->reload(category);
}

bool BitmapDataMaster::catalogPrepare(int category) {
    return shelf_->prepare(category);
}

bool BitmapDataMaster::catalogReady(int category) const {
    return shelf_->isReady(category);
}

bool BitmapDataMaster::catalogShown() const {
    return shelf_->anyShown();
}

void BitmapDataMaster::catalogAllViewJoken() {
    for (const auto& layout : shelf_->layouts()) layout->viewJoken();
}

const std::vector<std::shared_ptr<CatalogShousaiLayout>>& BitmapDataMaster::getCatalogLayouts() const {
    return shelf_->layouts();
}

Picture BitmapDataMaster::sharpDirt(int imageNo, bool front) {
    return request(bitmapdatas_, dirtKey(imageNo, front, "zoom"), [&] {
        for (const char* ending : {"-yogore-ZOOM", "-ZOOM-yogore"}) {
            if (Picture dirt = assets().findPicture(sideName(imageNo, front) + ending)) return dirt;
        }
        // Stored like real dirt, so a clean side is not searched for again while its entry lasts,
        // and callers can clone the result without a null check.
        return std::make_shared<rt::BitmapData>(1, 1);
    });
}

Picture BitmapDataMaster::blurredDirt(int imageNo, bool front) {
    // Only a miss asks for the sharp dirt, which then gets an entry or has its mark renewed; a hit
    // leaves the sharp one to age.
    return request(bitmapdatas_, dirtKey(imageNo, front, "blur"), [&] { return blurred(*sharpDirt(imageNo, front)); });
}
