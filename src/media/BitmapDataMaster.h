#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "media/Pictures.h"
#include "shell/IFMedia.h"

class Bookflip;
class CatalogShelf;
class CatalogShousaiLayout;
class Main;

/// The game's picture cache, and the keeper of the catalogue books. A name that no picture bears throws
/// rt::AssetError.
///
/// Cached pictures are shared: show them, but never change or dispose of them. Unless noted, a picture is disposed
/// of at the third scene deletion after its last request, so ask for it again whenever a view is built.
class BitmapDataMaster : public IFBitmapDataMaster {
public:
    explicit BitmapDataMaster(Main& main);
    ~BitmapDataMaster() override;

    /// Work for an rt::AssetPrefetch: the pictures that `paint` asks of the game's cache, painted ahead of the scene
    /// or popup that shows them; none once the game has gone.
    static std::function<PictureFrames()> ahead(std::function<PictureFrames(BitmapDataMaster&)> paint);

    Picture getBitmapData(const std::string& name) override;
    /// Whether the cache holds the picture of a name, which getBitmapData then answers without painting it.
    bool holds(const std::string& name) const { return bitmapdatas_.contains(name); }
    /// The frames of a clip, cut to the bounds of its first; a picture gives a single frame.
    PictureFrames getCache(const std::string& name);

    Picture getShopCharImage(int area, int shop);
    Picture getNPCImage(int number);
    /// The appraiser of a category; 0 is the office staff.
    Picture getTavrinshiImage(int category);
    /// Levels above 7 look like level 7.
    Picture getCoinImage(int level);

    /// An object as the loupe shows it, and slightly blurred, as the bare eye sees it.
    Picture getItemRealImage(int imageNo, bool front = true);
    Picture getItemImage(int imageNo, bool front = true);
    /// An item's soft picture and the blur of its front's dirt, as the window and the list rows show it.
    PictureFrames getItemAsShown(int imageNo) { return {getItemImage(imageNo), getYogoreImageOmoteBlur(imageNo)}; }

    /// The dirt on an object's front (omote) or rear (ura), sharp or blurred. A clean side gives one clear pixel.
    Picture getYogoreImageZoomOmote(int imageNo) { return sharpDirt(imageNo, true); }
    Picture getYogoreImageZoomUra(int imageNo) { return sharpDirt(imageNo, false); }
    Picture getYogoreImageOmoteBlur(int imageNo) { return blurredDirt(imageNo, true); }
    Picture getYogoreImageUraBlur(int imageNo) { return blurredDirt(imageNo, false); }
    /// The caller's own copies, to wipe.
    PictureSides createYogoreImageZoomClone(int imageNo);
    PictureSides createYogoreImageBlurClone(int imageNo);
    /// The caller's own copies; null for a side on which nothing glows.
    PictureSides getBlackLightImage(int imageNo);

    /// Lets go of the pictures that only the examination desk shows of an object: its sharp sides, its soft rear
    /// and its sharp dirt. Those the window and the bag show stay. Holders keep theirs.
    void forgetDeskPictures(int imageNo);

    /// These two stay for the whole run.
    Picture getSignature(int catalogIndex);
    Picture getItemThumbnail(int imageNo, bool secret = false);

    /// What the cached pictures take, and of that what only the cache holds, for the reports of where memory goes.
    struct Bytes {
        std::size_t all = 0;
        std::size_t onlyHere = 0;
    };
    Bytes cachedBytes() const;

    /// The release step, once for each deleted scene.
    void disposeNotUseImages() override;

    /// The book of category 1..10, filled afresh, closed, and taken out of wherever it showed. The books share their
    /// pages, so only one can show at a time. Of the others, those that show nowhere go, but for the one last made
    /// ready. Other numbers throw std::out_of_range.
    Bookflip& getCatalog(int category);
    /// Redraws the pages with the category's treasures.
    void catalogReload(int category);
    void catalogAllViewJoken();
    /// Gets the category's book ready ahead of its taking, a step a call; false once it is (CatalogShelf::prepare).
    bool catalogPrepare(int category);
    /// Whether the category's book stands built, so that its taking builds nothing.
    bool catalogReady(int category) const;
    /// Whether any book shows, while which catalogPrepare waits.
    bool catalogShown() const;
    /// Page k shows item k of the category last loaded, which the book opens at spread 2k + 1.
    const std::vector<std::shared_ptr<CatalogShousaiLayout>>& getCatalogLayouts() const;
    /// The release step of a scene: the books that show nowhere go, as a book with its cover is a megabyte and
    /// rebuilding one takes a few milliseconds.
    void catalogDispose();

private:
    template <class Content>
    struct Tracked {
        Content content;
        int mark;               ///< the scene deletions that the entry will still survive
        std::uint64_t use = 0;  ///< when it was last asked for
    };
    template <class Content>
    using Cache = std::map<std::string, Tracked<Content>>;

    static std::string sideName(int imageNo, bool front);
    /// Takes the picture of a key out of the cache; one that something else holds goes with its holder.
    void forget(const std::string& key);
    Picture sharpDirt(int imageNo, bool front);
    Picture blurredDirt(int imageNo, bool front);

    Cache<Picture> bitmapdatas_;
    Cache<PictureFrames> caches_;
    std::map<int, Picture> signs_;
    std::map<int, Picture> thumbs_;
    std::unique_ptr<CatalogShelf> shelf_;
};
