/*
 * Checks the pictures painted for objects from their look tags, and the picture names that the
 * asset library accepts. The fixture starts the game at its title, so the tests read the master
 * data through Pro. paint() writes tags into an object's template and asks the library for a
 * picture; the position lists from difference() and atLeast() then tell which pixels a tag
 * touches.
 */
#include <set>

#include "media/BitmapDataMaster.h"
#include "media/MediaTest.h"
#include "media/art/Silhouette.h"
#include "platform/asset/AssetLibrary.h"
#include "state/Pro.h"

namespace {

class ArtTest : public MediaTest {
protected:
    using Pixels = std::vector<int>;

    ArtTest() { launchToTitle(); }

    Pro& pro() { return *app().pro; }
    /// A picture of an object as it would look with these tags.
    Picture paint(int object, const std::string& tags, const char* ending) {
        // The tags have to be in the template before the picture is asked for. They stay there
        // until the next paint() of the same object.
        pro().objectDataTemplates[object]->lookTags = tags;
        return runtime->assets().findPicture(std::to_string(object) + ending);
    }

    /// The positions, ascending, at which two pictures of one size differ.
    static Pixels difference(const Picture& a, const Picture& b) {
        const auto these = a->pixels(), those = b->pixels();
        Pixels found;
        for (std::size_t i = 0; i < these.size(); ++i) {
            if (these[i] != those[i]) found.push_back(static_cast<int>(i));
        }
        return found;
    }
    // Positions whose alpha, the top byte, reaches the given value: 255 takes fully opaque pixels,
    // 240 also nearly opaque ones. The list ascends, as std::ranges::includes needs.
    static Pixels atLeast(unsigned alpha, const Picture& picture) {
        Pixels found;
        int position = 0;
        for (const std::uint32_t pixel : picture->pixels()) {
            if (pixel >> 24 >= alpha) found.push_back(position);
            ++position;
        }
        return found;
    }
};

TEST_F(ArtTest, EverythingThatTheMasterDataNamesHasAPicture) {
    BitmapDataMaster& cache = *app().bitmapDataMaster;
    std::vector<Picture> people{cache.getBitmapData("Assistant_1"), cache.getBitmapData(pro().ALBEIT_DB[1]->image)};
    for (int category = 0; category <= Pro::CATEGOLY_COUNT; ++category)
        people.push_back(cache.getTavrinshiImage(category));
    for (const NPCData& person : pro().NPC_DB) people.push_back(cache.getNPCImage(person.imageNo));
    for (int area = 1; area <= Pro::AREA_COUNT; ++area) {
        for (int shop = 1; shop <= Pro::SHOP_COUNT; ++shop) people.push_back(cache.getShopCharImage(area, shop));
    }
    for (std::size_t i = 0; i < people.size(); ++i) {
        // Compares each unordered pair once, by content, so two names that lead to equal pixels
        // fail even when the bitmaps are separate objects.
        for (std::size_t other = 0; other < i; ++other) {
            EXPECT_FALSE(std::ranges::equal(people[i]->pixels(), people[other]->pixels())) << i << " and " << other;
        }
    }

    // The results from here on go unchecked. What fails the test is an exception, such as the
    // AssetError thrown for a thumbnail that does not exist.
    for (const AlbeitData& job : pro().ALBEIT_DB) cache.getBitmapData(job.image);
    for (int category = 1; category <= Pro::CATEGOLY_COUNT; ++category) cache.getCatalog(category);
    for (int level = 0; level <= 7; ++level) cache.getCoinImage(level);
    for (const ItemData& treasure : pro().catalogDataBase) cache.getItemThumbnail(treasure.imageNo);
    for (const ObjectData& object : pro().objectDataTemplates) {
        if (object.no_use_flg != 0) continue;
        for (const char* ending : {"-F-ZOOM", "-R-ZOOM"})
            runtime->assets().picture(std::to_string(object.imageNo) + ending);
        cache.getBlackLightImage(object.imageNo);
    }
}

TEST_F(ArtTest, NamesAreExact) {
    // Near misses: a leading zero, a sign, number 0, a trailing letter, a missing number, or a
    // number past the end, as Coin_8 is after level 7. Each must give null and not throw.
    for (const char* name : {"01-F-ZOOM", "-1-F-ZOOM", "0-F-ZOOM", "1-F-ZOOMED", "9999-F-ZOOM", "Th-", "Sign-0",
                             "Coin_8", "NPC_99", "Catalog_Omote_0", "Catalog_Omote_11"}) {
        EXPECT_EQ(runtime->assets().findPicture(name), nullptr) << name;
    }
}

TEST_F(ArtTest, APictureShowsItsTagsAndNothingElse) {
    const std::string all = "color=red,front=star,back=moon,sign=real,dirt=ring,glow=cross";
    // Each case alters one tag of the full set and lists the endings whose picture must change
    // with it. Changing dirt from ring to none alters the front but leaves the dirt picture itself
    // the same.
    const struct {
        std::string tags;
        std::set<std::string> changed;
    } cases[] = {
        {"color=gold,front=star,back=moon,sign=real,dirt=ring,glow=cross", {"-F-ZOOM", "-R-ZOOM"}},
        {"color=red,front=crack,back=moon,sign=real,dirt=ring,glow=cross", {"-F-ZOOM"}},
        {"color=red,front=star,back=triangle,sign=real,dirt=ring,glow=cross", {"-R-ZOOM"}},
        {"color=red,front=star,back=moon,sign=forged,dirt=ring,glow=cross", {"-F-ZOOM"}},
        {"color=red,front=star,back=moon,sign=real,dirt=none,glow=cross", {"-F-ZOOM"}},
        {"color=red,front=star,back=moon,sign=real,dirt=ring,glow=star", {"-F-BL"}},
    };
    const int fake = pro().objectPatterns[1].at(1)->imageNo;
    for (const auto& [tags, changed] : cases) {
        for (const char* ending : {"-F-ZOOM", "-R-ZOOM", "-F-yogore-ZOOM", "-F-BL"}) {
            const bool same = difference(paint(1, all, ending), paint(fake, tags, ending)).empty();
            // The two flags must be opposites: with sign=forged the front differs, so same is
            // false while changed holds its ending; the back is the same and is not listed.
            EXPECT_NE(same, changed.contains(ending)) << tags << " " << ending;
        }
    }
    // Without a dirt or glow tag there is no such picture at all, whereas a misspelt value is an
    // error.
    EXPECT_EQ(paint(1, "color=red", "-F-yogore-ZOOM"), nullptr);
    EXPECT_EQ(paint(1, "color=red", "-F-BL"), nullptr);
    EXPECT_THROW(paint(1, "color=red,front=stra", "-F-ZOOM"), rt::AssetError);
}

TEST_F(ArtTest, OnEverySilhouetteTheMarksKeepApartAndDirtHidesItsOwn) {
    std::set<const art::Silhouette*> seen;
    for (const ItemData& treasure : pro().catalogDataBase) {
        // Treasures can share a silhouette, so its address is the key and each outline is tested
        // with the first treasure that has it.
        if (!seen.insert(&art::Silhouette::of(treasure.categolyNo, treasure.trueName)).second) continue;
        SCOPED_TRACE(treasure.trueName);
        const int object = treasure.imageNo;
        const Picture plain = paint(object, "", "-F-ZOOM");
        const Pixels dirt = atLeast(255, paint(object, "dirt=none", "-F-yogore-ZOOM"));
        EXPECT_TRUE(std::ranges::includes(dirt, difference(plain, paint(object, "dirt=star", "-F-ZOOM"))));

        std::set<int> covered;
        for (const Pixels& mark : {dirt, difference(plain, paint(object, "front=cross", "-F-ZOOM")),
                                   difference(plain, paint(object, "sign=real", "-F-ZOOM")),
                                   atLeast(240, paint(object, "glow=cross", "-F-BL"))}) {
            const std::size_t before = covered.size();
            covered.insert(mark.begin(), mark.end());
            EXPECT_FALSE(mark.empty());
            // Equality means that no position was covered before: 100 covered and 40 new must make
            // 140, and one shared pixel would give 139. An empty mark would pass this unnoticed,
            // hence the check before it.
            EXPECT_EQ(covered.size(), before + mark.size());
        }
    }
}

TEST_F(ArtTest, AMalformedScriptIsRefused) {
    art::Sketch sketch(10, 10);
    for (const char* script : {"K;", "K 1 2;", "K M 1;", "K M 1 2 X 3 4;", "K M 1 2 Z 3 4;", "Y O 5 5 2 2;"}) {
        EXPECT_THROW(sketch.draw(script), std::invalid_argument) << script;
    }
}

}  // namespace
