/*
 * Paints the pictures of an object from the look tags in its data row. paintItem reads the kind of
 * picture and a number from the name, looksOf finds the object and its treasure, and a painter
 * draws the silhouette, the marks or both. Looks places the marks within one square of 100 units,
 * so that the front, dirt and glow pictures of an object line up. The secret thumbnail and the
 * sample signature need no object.
 */
#include <random>
#include <sstream>

#include "media/art/Painters.h"
#include "media/art/Silhouette.h"
#include "platform/asset/AssetError.h"
#include "shell/Main.h"
#include "state/Pro.h"

namespace art {
namespace {

using rt::Point;

constexpr int UNITS = 100;
constexpr int ITEM_PIXELS = 400;
constexpr int THUMBNAIL_PIXELS = 160;

// The transparent comparison lets a string_view be looked up without building a string.
template <class Value>
using ByTag = std::map<std::string, Value, std::less<>>;

const ByTag<Paint> COLORS{{"red", {0xCC3528}},         {"blue", {0x2F68C4}},   {"green", {0x3C9448}},
                          {"yellow", {0xF7DF3A}},      {"purple", {0x8444B0}}, {"white", {0xFBF9F4}},
                          {"black", {0x2C2A30}},       {"brown", {0x8F5A30}},  {"gold", {0xD39E22, true}},
                          {"silver", {0xA4ADB8, true}}};
constexpr rt::Rgb ACCENTS[] = {0x9C2F2F, 0x27566B, 0xC9973A, 0x3F6B45, 0x6A3F74, 0xC46A35, 0x39406E};

/// Each lies within 4 units of the origin.
const ByTag<std::string_view> MARKS{
    {"star", "M 0 -4 1.1 -1.3 3.9 -1.1 1.7 0.8 2.4 3.5 0 2 -2.4 3.5 -1.7 0.8 -3.9 -1.1 -1.1 -1.3 Z"},
    {"moon", "M 1.8 -3.5 Q -3.2 -4 -3.2 0 Q -3.2 4 1.8 3.5 Q -1 2.4 -1 0 Q -1 -2.4 1.8 -3.5"},
    {"ring", "O 0 0 3.4 3.4 O 0 0 2.1 2.1"},
    {"triangle", "M 0 -3.6 3.5 2.6 -3.5 2.6 Z"},
    {"cross", "M -1 -3.6 1 -3.6 1 -1 3.6 -1 3.6 1 1 1 1 3.6 -1 3.6 -1 1 -3.6 1 -3.6 -1 -1 -1 Z"},
    {"crack", "M -1.6 -4 1.8 -1.8 -0.6 0 2.2 2 -0.4 4 0.7 2.1 -2.1 0.1 0.3 -1.7 Z"}};

constexpr std::string_view DIRT =
    "B%100 M -8 -2 Q -9 -7 -3 -6.5 Q 1 -8.5 5 -6 Q 10 -5 8 0 Q 10 6 4 6.3 Q 0 8 -4 6 Q -10 5 -8 -2;"
    "B%80 O -11 -4 1.4 1.1 O 11 3 1.2 1.4 O 10.5 -6 0.8 0.8 O -10.5 5 0.8 0.7;"
    "L/0.5%90 M -8 -2 Q -9 -7 -3 -6.5 Q 1 -8.5 5 -6 Q 10 -5 8 0 Q 10 6 4 6.3 Q 0 8 -4 6 Q -10 5 -8 -2;"
    "D%70 O -3 -2 2.6 1.6 O 4 2.5 2.2 1.5 O -4 3.5 1 0.8; L%60 O 3 -3.5 1.4 0.9 O -0.5 2 0.8 0.7;";
constexpr rt::Rgb DIRT_COLOR = 0x5A5040;
constexpr rt::Rgb GLOW_COLOR = 0x7DFFE0;
constexpr rt::Rgb LAMP_COLOR = 0x24105A;

/// An object's row as its pictures show it (docs/content.md).
class Looks {
public:
    Looks(const ObjectData& object, const ItemData& treasure)
        : treasureNo(treasure.index),
          silhouette(Silhouette::of(treasure.categolyNo, treasure.trueName)),
          row_(object.index) {
        // Reads pairs such as "color=red,front=star". Every tag needs its "=": in "worn,color=red"
        // the tag would be read as "worn,color". Spaces are kept, and a repeated tag takes its
        // last value.
        std::istringstream tags(object.lookTags);
        for (std::string tag, value; std::getline(tags, tag, '=') && std::getline(tags, value, ',');)
            tags_[tag] = value;
        // Adds the colour only where the row gives none, so that palette can count on one.
        tags_.emplace("color", "brown");
    }

    bool has(std::string_view tag) const { return tags_.contains(tag); }
    bool is(std::string_view tag, std::string_view value) const { return has(tag) && tags_.find(tag)->second == value; }

    /// What the value of a tag stands for. A misspelt one would paint a false clue, so it throws.
    template <class Value>
    const Value& pick(const std::string& tag, const ByTag<Value>& choices) const {
        // at throws when the tag itself is absent, so callers ask has first for every tag but the
        // colour.
        const auto found = choices.find(tags_.at(tag));
        if (found != choices.end()) return found->second;
        throw rt::AssetError("object " + std::to_string(row_) + " has the unknown look " + tag + "=" + tags_.at(tag));
    }

    Palette palette() const {
        // The accent follows the treasure and not the tags, so all objects of one treasure share
        // it. Treasure 9 takes entry 2 of the seven.
        return Silhouette::palette(pick("color", COLORS), ACCENTS[treasureNo % std::size(ACCENTS)]);
    }

    Point frontSpot() const { return spot(0, 0); }
    Point glowSpot() const { return spot(1, 0.24); }
    Point dirtSpot() const { return spot(0.5, 0.56); }
    Point signSpot() const { return spot(0.5, 1); }
    // paintRear mirrors the silhouette from left to right but not the mark, so the spot is
    // mirrored here: a dirt spot at 60 across becomes 40.
    Point backSpot() const { return {UNITS - dirtSpot().x, dirtSpot().y}; }

    const int treasureNo;
    const Silhouette& silhouette;

private:
    // Takes fractions of the silhouette's markArea: in an area 60 wide that starts at 20, 0.5
    // across gives 50 and 1 gives the right edge, 80.
    Point spot(double across, double down) const {
        const rt::Rectangle& area = silhouette.markArea;
        return {area.x + area.width * across, area.y + area.height * down};
    }

    int row_;
    ByTag<std::string> tags_;
};

// Empty without a number, a running game, an object or a treasure linked to it, which lets
// paintItem pass over the name.
std::optional<Looks> looksOf(std::optional<int> imageNo) {
    const Main* main = Main::getInstance();
    const ObjectData* object = imageNo && main && main->pro ? main->pro->objectDataTemplates[*imageNo] : nullptr;
    if (!object || !object->getTresureLink()) return std::nullopt;
    return Looks(*object, *object->getTresureLink());
}

Sketch square(int pixels) {
    // Pixels per unit: 4 for an item and 1.6 for a thumbnail, which whole-number division would
    // cut to 1.
    return Sketch(pixels, pixels, static_cast<double>(pixels) / UNITS);
}

/// Light with a dark rim, so that it stands out against every body colour.
void drawMark(Sketch& sketch, const Looks& looks, const std::string& tag, Point spot) {
    // "none" has to be caught here, because MARKS does not hold it and pick would throw.
    if (!looks.has(tag) || looks.is(tag, "none")) return;
    const std::string path(looks.pick(tag, MARKS));
    sketch.place(spot);
    // The rim is stroked first, so that the light fill covers its inner half.
    sketch.draw("K/1.1 " + path + "; P%100 " + path + ";");
}

/// In a box of 24 × 8 units around the origin. The true hand writes in loops; the forger's is stiff and jagged.
void drawSignature(Sketch& sketch, int treasureNo, bool genuine) {
    constexpr int LETTERS = 6;
    constexpr double PITCH = 3.4, BASELINE = 1.6;
    // Seeded by the treasure alone, so the sample from paintSignature and the sign on the front
    // show the same letters each time they are painted.
    std::minstd_rand random(treasureNo * 7919);
    rt::Graphics& pen = sketch.graphics();
    pen.lineStyle(0.5, INK);
    double x = -PITCH * LETTERS / 2;
    pen.moveTo(x, BASELINE);
    for (int letter = 0; letter < LETTERS; ++letter, x += PITCH) {
        constexpr double REACHES[] = {-6.5, -3, -3.5, -5.5, 2.8};
        // The first letter always takes the tallest reach, like a capital, and draws no random
        // number. The others pick one of the five, of which 2.8 goes below the baseline.
        const double reach = BASELINE + REACHES[letter == 0 ? 0 : random() / 16 % std::size(REACHES)];
        if (genuine) {
            // The control points lie crossed, the first far to the right and the second to the
            // left, which makes the loop. The curve covers three quarters of the way to them: a
            // reach of -4.9 peaks at about -3.3, inside the box.
            pen.cubicCurveTo({x + 2 * PITCH, reach}, {x - PITCH / 2, reach}, {x + PITCH, BASELINE});
        } else {
            pen.lineTo(x + PITCH / 2, reach * 0.6);
            pen.lineTo(x + PITCH, BASELINE);
        }
    }
    // x has come to the right end, 10.2, so this stroke sweeps back beneath the name to -8.2.
    if (genuine) pen.cubicCurveTo({x + 3, 4}, {0, 2.4}, {-x + 2, 3.4});
    pen.lineStyle();
}

Picture paintFront(const Looks& looks) {
    Sketch sketch = square(ITEM_PIXELS);
    sketch.draw(looks.silhouette.script, looks.palette());
    drawMark(sketch, looks, "front", looks.frontSpot());
    // Painted on the front itself, at the spot where paintDirt lays its lump in a picture of its
    // own, which is large enough to cover the mark.
    drawMark(sketch, looks, "dirt", looks.dirtSpot());
    if (looks.has("sign")) {
        sketch.place(looks.signSpot());
        sketch.draw("P%100 R -13 -4.5 26 9 1; K/0.35%70 R -13 -4.5 26 9 1;");
        // pick returns a reference into this temporary map, which lives only until the call ends,
        // so the value is passed on at once and not kept.
        drawSignature(sketch, looks.treasureNo, looks.pick<bool>("sign", {{"real", true}, {"forged", false}}));
    }
    return sketch.finish();
}

Picture paintRear(const Looks& looks) {
    Sketch sketch = square(ITEM_PIXELS);
    sketch.place({UNITS, 0}, -1);
    sketch.draw(looks.silhouette.script, looks.palette(), true);
    drawMark(sketch, looks, "back", looks.backSpot());
    return sketch.finish();
}

Picture paintDirt(const Looks& looks) {
    // A dirt tag of "none" still gets its lump, with no mark beneath it.
    if (!looks.has("dirt")) return nullptr;
    Sketch sketch = square(ITEM_PIXELS);
    sketch.place(looks.dirtSpot());
    sketch.draw(DIRT, bodyPalette({DIRT_COLOR}));
    return sketch.finish();
}

Picture paintGlow(const Looks& looks) {
    if (!looks.has("glow")) return nullptr;
    constexpr double HALO = 7.5;
    Sketch sketch = square(ITEM_PIXELS);
    sketch.place(looks.glowSpot());
    // The disc keeps its full darkness out to 0.55 of 7.5, about 4.1 units, just beyond the 4 that
    // a mark can reach, and then fades.
    sketch.graphics().beginGradientFill({true, {0, 0}, {HALO, 0}, {{0.55, LAMP_COLOR, 0.95}, {1, LAMP_COLOR, 0}}});
    sketch.graphics().drawCircle(0, 0, HALO);
    sketch.graphics().endFill();
    const std::string path(looks.pick("glow", MARKS));
    sketch.draw("B/1.2%30 " + path + "; B%100 " + path + ";", {{'B', {GLOW_COLOR}}});
    return sketch.finish();
}

Picture paintThumbnail(const Looks& looks) {
    Sketch sketch = square(THUMBNAIL_PIXELS);
    sketch.draw(looks.silhouette.script, looks.palette());
    return sketch.finish();
}

Picture paintSecretThumbnail() {
    Sketch sketch = square(THUMBNAIL_PIXELS);
    sketch.draw("W%18 O 50 50 40 40; W/1%45 O 50 50 44 44;");
    sketch.write("？", {50, 49}, 56, mix(WALNUT, PARCHMENT, 0.35));
    return sketch.finish();
}

Picture paintSignature(int treasureNo) {
    // At 6 pixels per unit this is 26 by 9 units, the size of the plate that paintFront draws,
    // with the origin moved to its middle.
    Sketch sketch(156, 54, 6);
    sketch.place({13, 4.5});
    drawSignature(sketch, treasureNo, true);
    return sketch.finish();
}

}  // namespace

Picture paintItem(std::string_view name) {
    // Must come before the other "Th-" names, as this one stands for no object.
    if (name == "Th-0") return paintSecretThumbnail();
    if (const auto treasureNo = numberIn(name, "Sign-"); treasureNo > 0 && treasureNo <= Pro::CATALOG_CAPACITY) {
        return paintSignature(*treasureNo);
    }
    if (const auto looks = looksOf(numberIn(name, "Th-"))) return paintThumbnail(*looks);
    for (const auto& [ending, paint] : {std::pair{"-F-ZOOM", &paintFront},
                                        {"-R-ZOOM", &paintRear},
                                        {"-F-yogore-ZOOM", &paintDirt},
                                        {"-F-BL", &paintGlow}}) {
        // The first ending that leads to an object settles the answer, even if it is null because
        // the object has no dirt or glow tag.
        if (const auto looks = looksOf(numberIn(name, "", ending))) return paint(*looks);
    }
    return nullptr;
}

}  // namespace art
