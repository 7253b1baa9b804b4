/*
 * Paints a bust for a name by looking it up in a table of figures and drawing the scripts its row
 * points to. Clothes, hair, faces, hats and extras are shared scripts in one coordinate space of
 * 100 × 125 units, so a row combines them freely and brings its own colours through the paint
 * letters. The scripts carry no depth of their own: paintPerson lays them down from back to front,
 * and each covers what came before. A script that is moved or resized therefore has to be checked
 * against each figure that uses it.
 */
#include "media/art/Painters.h"
#include "media/art/Sketch.h"

namespace art {
namespace {

// A figure is a bust of 100 × 125 units. Its paints: B, D and L the clothes, A their accent, T skin, X hair, F a blush.
constexpr int WIDTH = 400;
constexpr int HEIGHT = 500;
// Ties the units to the pixels: 100 × 4 = 400 and 125 × 4 = 500. Changing one of the three
// constants alone crops the bust or leaves an empty margin.
constexpr double SCALE = 4;

using Script = std::string_view;

// clang-format off
constexpr Script BODY =
    "|B M 50 72 L 60 73 Q 86 78 89 98 L 92 126 50 126; =D/0.9 M 24 102 23 126; |T M 50 60 L 57 60 58 75 50 82;";
// The ears come first so that the face covers their inner halves; blush and nose are laid on top
// of the face. The mirrored ear lands at x = 100 - 29 = 71.
constexpr Script HEAD =
    "=T O 29 48 4 5.5; |T M 50 22 Q 72 22 71 46 Q 70 69 50 70; =F%28 O 36.5 55 4 2.6;"
    "K/0.7%55 M 50.5 50 49 55 51 55.5;";

// The bib runs from y 94 to 127, past the picture's bottom at 125, so its lower outline is cut off
// and the figure seems to go on below the edge. BODY ends at 126 for the same effect.
constexpr Script APRON = "=A/3 M 36 77 37 96; A R 31 94 38 33 3; =G O 37 98 1.6 1.6; K/0.6%40 R 41 108 18 12 2;";
constexpr Script SUIT =
    "|H M 50 80 L 58 73 61 76 50 112; =D M 41 73 33 84 38 88 35 92 50 116; =A M 50 82 42 78 42 87; A O 50 82.5 2 2;"
    "G O 50 120 1.5 1.5;";
// A mirrored rectangle keeps its width: the epaulette at x 14 to 30 gets its twin at x 70 to 86.
// The buttons have no mirror flag and sit left of the middle on purpose of the path, at x 43.
constexpr Script UNIFORM =
    "=A M 41 72 50 81 44 86 37 76; =G R 14 82 16 5 2; =G O 43 96 1.8 1.8 O 43 107 1.8 1.8 O 43 118 1.8 1.8;";
constexpr Script ROBE = "A/4 M 41 75 58 104 58 126; A/4 M 59 75 50 90;";
constexpr Script GOWN =
    "|T M 50 74 L 59 74 71 79 Q 66 95 50 96; A/3 M 28 79 Q 34 96 50 97 Q 66 96 72 79;"
    "=H O 41 78 1.7 1.7 O 43.5 82 1.7 1.7 O 47.5 84.5 1.7 1.7;";
// The hanging end is drawn before the wrap, which then hides where the two join.
constexpr Script SCARF = "A M 54 82 64 80 68 110 57 112; A M 36 71 Q 50 78 64 71 L 67 80 Q 50 92 33 80;";

// Hair comes in two parts because the head lies between them: `behind` is painted before the body,
// `over` after the face. A style that needs just one part leaves the other empty.
struct Hair {
    Script behind;
    Script over;
};
constexpr Script FRINGE = "X M 28 46 Q 22 16 50 16 Q 78 16 72 46 Q 68 36 62 29 Q 48 38 34 35 Q 30 40 28 46;";
// Half an outline for the `|` flag, so it has to start and end at x = 50. FRINGE is lopsided and
// spells out its whole outline instead.
constexpr Script PARTED = "|X M 50 16 Q 78 16 72 48 Q 66 34 54 29 L 50 25;";
constexpr Hair SHORT{"", FRINGE};
constexpr Hair SLICK{"", "|X M 50 16 Q 76 16 72 45 L 67 31 Q 58 26 50 29;"};
constexpr Hair SPIKY{
    "",
    "X M 28 46 22 30 29 29 27 17 38 20 44 9 51 17 62 10 64 20 76 20 72 29 79 33 72 46 66 33 58 37 52 31 44 37 36 32;"};
constexpr Hair BALD{"", "=X M 33 30 Q 22 34 27 46 L 31 44;"};
constexpr Hair LONG{"|X M 50 18 Q 78 18 77 52 Q 84 76 74 88 L 50 84;", PARTED};
constexpr Hair BOB{"|X M 50 18 Q 80 18 78 54 Q 78 68 66 69 L 50 66;", FRINGE};
constexpr Hair BUN{"X O 50 13 11 9;", PARTED};
constexpr Hair CURLS{"=X O 27 32 9 9; =X O 23 46 8 8; =X O 25 59 7 7;", PARTED};
constexpr Hair TAILS{"=X M 30 34 Q 10 40 16 78 Q 30 64 30 44; =A O 26 38 3.5 3.5;", FRINGE};

// The order is white, pupil, glint, lid. `%100` is used for its side effect: an opaque wash gets
// neither the outline nor the shading of a normal fill, which would swamp shapes this small.
constexpr Script EYES =
    "=H%100 O 41 47.5 3.4 3; =K%100 O 41.4 47.5 2.1 2.7; =H%100 O 41.4 46.4 0.7 0.7; =K/0.9 M 37.3 46 Q 41 43.2 "
    "44.6 46;";
constexpr Script BROWS = "=K/1%70 M 37 41 Q 41 39 45 40.6;";
constexpr Script FROWN = "=K/1.4%80 M 36.5 40 45.5 43;";
constexpr Script SMILE = "K/0.9 M 45 60.5 Q 50 64.5 55 60.5;";
// The parts are separate because they are drawn at different depths: eyes and mouth go under the
// front hair, the brows over it, so a fringe cannot hide the expression.
struct Face {
    Script eyes;
    Script brows;
    Script mouth;
};
constexpr Face KIND{EYES, BROWS, SMILE};
constexpr Face STERN{EYES, FROWN, "K/0.9 M 46 62.5 Q 50 61 54 62.5;"};
constexpr Face JOLLY{
    "=K/1.1 M 37.5 48.5 Q 41 44 44.5 48.5;", BROWS, "F M 44 59.5 56 59.5 Q 55 66 50 66 Q 45 66 44 59.5;"};
// The mouth has no mirror flag and rises to one side, from y 62 on the left to 59 on the right,
// which makes the smile crooked.
constexpr Face SLY{"=K/1.1 M 37 46.5 45 47.5; =K%100 O 41.8 48.3 1.7 1.4;", FROWN, "K/0.9 M 45 62 Q 52 64 57 59;"};
constexpr Face AGED{
    "=K/1.1 M 37.5 47.5 Q 41 49.5 44.5 47; =K/0.5%45 M 37 52 Q 40 53 43 51.5 M 43 56 Q 40 59 41 63;",
    "=X/2 M 36 42.5 44.5 41;", SMILE};

// A default-constructed view, so it is empty, and drawing it adds no shape. It fills the hat's
// place in rows that have an extra but no hat.
constexpr Script NONE;
constexpr Script CAP = "D M 27 33 Q 24 12 52 12 Q 80 14 74 33; D M 26 33 Q 50 26 75 33 Q 52 41 26 33;";
constexpr Script PEAKED = "|B M 50 8 L 79 16 72 30 50 30; |K M 50 28 L 73 29 Q 68 38 50 38; G O 50 20 4 4;";
constexpr Script TOP_HAT = "D R 32 2 36 26 3; A R 32 20 36 6 0; D O 50 29 30 4.5;";
constexpr Script WIDE_HAT =
    "B O 50 27 40 8; |B M 50 8 Q 68 8 69 25 Q 60 29 50 29; A/2.5 M 32 23 Q 50 29 68 23; P M 64 22 Q 72 4 90 5 Q 84 "
    "20 64 22;";
constexpr Script POINTED =
    "D O 50 30 41 7; D M 31 28 Q 42 12 50 3 Q 62 0 74 8 L 61 9 69 28 Q 50 33 31 28; A/2.5 M 34 25 Q 50 30 67 25;";
constexpr Script KERCHIEF = "A M 70 30 86 24 82 36 86 44; A M 27 38 Q 24 14 50 14 Q 76 14 73 38 Q 50 24 27 38;";
constexpr Script HEADBAND = "A/4 M 29 33 Q 50 25 71 33 M 72 33 80 26 M 72 33 82 36;";
constexpr Script TURBAN =
    "P M 26 38 Q 16 8 50 6 Q 84 8 74 38 Q 50 26 26 38; K/0.6%45 M 26 26 Q 44 26 62 9 M 74 26 Q 56 26 38 9; A O 50 "
    "24 4 5;";
constexpr Script BERET = "A M 24 27 Q 26 8 58 10 Q 86 16 74 30 Q 50 22 30 32; A/2 M 52 10 54 6;";
constexpr Script TOQUE = "H M 32 22 Q 18 8 36 6 Q 50 -2 64 6 Q 82 8 68 22; H R 30 20 40 10 2;";
// A single outline that runs down the outside, back up round the face and down again, leaving a
// gap between x 44 and 56 under the chin. Hats are painted last, so without this opening the hood
// would cover the face.
constexpr Script HOOD =
    "D M 50 8 Q 84 12 81 54 Q 80 76 56 82 Q 72 64 69 42 Q 62 28 50 27 Q 38 28 31 42 Q 28 64 44 82 Q 20 76 19 54 Q "
    "16 12 50 8;";
// Worn as a hat, pushed up to y 28 on the forehead; the eyes lie near y 47 and stay visible.
constexpr Script GOGGLES = "W/3 M 28 30 72 30; =G O 41 28 8 7; =S O 41 28 5 4.5;";

constexpr Script GLASSES = "=H%25 O 40.5 47.5 7 6; =K/0.9 O 40.5 47.5 7 6; K/0.9 M 47.5 47 52.5 47;";
// Centred on x = 59, where the mirror image of the eye at x = 41 falls. EYEPATCH covers the same
// eye, so a shift of EYES has to be followed in both, and in GLASSES.
constexpr Script MONOCLE = "H%30 O 59 47.5 6.5 6.5; G/1.3 O 59 47.5 6.5 6.5; G/0.7 M 65 50 Q 74 70 66 84;";
constexpr Script MOUSTACHE = "=X M 50 56.5 Q 43 54 40 59 L 36 58 Q 40 64 50 59.5;";
constexpr Script BEARD = "|X M 50 64 Q 62 64 70 51 Q 72 74 50 86; =X M 50 56.5 Q 42 55 38 63 Q 45 62 50 59.5;";
constexpr Script EYEPATCH = "K/1 M 30 38 71 52; K O 59 48 5.5 5;";
constexpr Script EARRINGS = "=G/1.3 O 28.5 57 2.6 3.6;";
// Covers the eyes and brows already drawn and brings its own eye holes, so the eyes of the chosen
// face do not show through.
constexpr Script MASK =
    "|H M 50 36 L 73 35 Q 73 56 56 55 L 50 58; =K M 35 45 Q 41 42 46 48 Q 39 51 35 45; =G/0.8 M 31 39 Q 40 37 47 "
    "42;";

constexpr rt::Rgb FAIR = 0xF8D9BC, TANNED = 0xE0AE7E, DARK = 0xAA744A;
constexpr rt::Rgb RAVEN = 0x332B2E, CHESTNUT = 0x6E4226, GINGER = 0xB85A2A, BLOND = 0xE2BC62, GREY = 0xD5D2CC;
constexpr rt::Rgb WINE = 0x8E2F38, NAVY = 0x2D4470, MOSS = 0x56703C, OCHRE = 0xC08A38, PLUM = 0x63396E, TEAL = 0x2F7478,
                  SOOT = 0x3A363C, UMBER = 0x7A5638, ROSE = 0xD47C8A, LINEN = 0xEDE3CC, SKY = 0x6C9CC4;

// The rows of FIGURES fill these fields by position. The four colours share one type, so swapping
// two of them compiles and merely paints the wrong part.
struct Figure {
    std::string_view name;
    rt::Rgb skin, hairColor, clothes, accent;
    Script outfit;
    Hair hair;
    Face face;
    // Hat and extra stand last so that a row may leave them out; they are then empty scripts and
    // draw nothing.
    Script hat;
    Script extra;
};

// Names should be unique, since the lookup stops at the first match and a later row of the same
// name would not be reached.
constexpr Figure FIGURES[] = {
    {"Shop_1_1",    TANNED, CHESTNUT, OCHRE, LINEN, APRON,   BUN,   JOLLY, HEADBAND},
    {"Shop_1_2",    FAIR,   GREY,     MOSS,  UMBER, ROBE,    BALD,  AGED,  NONE,     GLASSES},
    {"Shop_1_3",    TANNED, RAVEN,    UMBER, MOSS,  SCARF,   SPIKY, SLY,   CAP},
    {"Shop_2_1",    FAIR,   GINGER,   ROSE,  LINEN, APRON,   TAILS, KIND},
    {"Shop_2_2",    FAIR,   RAVEN,    NAVY,  WINE,  SUIT,    SLICK, JOLLY},
    {"Shop_2_3",    FAIR,   CHESTNUT, UMBER, MOSS,  APRON,   SHORT, KIND,  NONE,     GLASSES},
    {"Shop_3_1",    TANNED, RAVEN,    SKY,   LINEN, ROBE,    SPIKY, JOLLY, HEADBAND},
    {"Shop_3_2",    DARK,   RAVEN,    TEAL,  OCHRE, ROBE,    SHORT, KIND,  TURBAN,   BEARD},
    {"Shop_3_3",    TANNED, BLOND,    OCHRE, NAVY,  UNIFORM, SHORT, STERN, GOGGLES},
    {"Shop_4_1",    FAIR,   BLOND,    LINEN, TEAL,  SCARF,   BOB,   SLY,   BERET,    MOUSTACHE},
    {"Shop_4_2",    FAIR,   RAVEN,    PLUM,  OCHRE, GOWN,    CURLS, KIND,  NONE,     EARRINGS},
    {"Shop_4_3",    FAIR,   GREY,     WINE,  SOOT,  SUIT,    SLICK, STERN, NONE,     MOUSTACHE},
    {"Shop_5_1",    FAIR,   GINGER,   PLUM,  MOSS,  GOWN,    LONG,  SLY,   POINTED},
    {"Shop_5_2",    TANNED, RAVEN,    SOOT,  WINE,  ROBE,    BALD,  STERN, NONE,     BEARD},
    {"Shop_5_3",    FAIR,   GREY,     SOOT,  PLUM,  SUIT,    LONG,  SLY,   TOP_HAT,  MASK},
    {"NPC_1",       TANNED, GREY,     UMBER, OCHRE, ROBE,    BALD,  AGED,  NONE,     BEARD},
    {"NPC_2",       TANNED, GINGER,   MOSS,  WINE,  SCARF,   SPIKY, JOLLY},
    {"NPC_3",       FAIR,   GINGER,   WINE,  SOOT,  GOWN,    CURLS, SLY,   NONE,     EARRINGS},
    {"NPC_4",       FAIR,   CHESTNUT, NAVY,  SKY,   UNIFORM, SHORT, STERN, PEAKED,   MOUSTACHE},
    {"NPC_5",       FAIR,   BLOND,    OCHRE, LINEN, APRON,   BOB,   JOLLY, TOQUE},
    {"NPC_6",       FAIR,   RAVEN,    TEAL,  OCHRE, SCARF,   SPIKY, KIND,  NONE,     GLASSES},
    {"NPC_7",       TANNED, GREY,     LINEN, NAVY,  UNIFORM, SHORT, STERN, PEAKED,   BEARD},
    {"NPC_8",       TANNED, CHESTNUT, SKY,   WINE,  APRON,   LONG,  JOLLY, KERCHIEF},
    {"NPC_9",       FAIR,   RAVEN,    MOSS,  SOOT,  UNIFORM, SLICK, STERN, NONE,     GLASSES},
    {"NPC_10",      FAIR,   BLOND,    ROSE,  LINEN, GOWN,    CURLS, SLY,   WIDE_HAT, EARRINGS},
    {"NPC_11",      FAIR,   GREY,     SOOT,  SOOT,  SUIT,    SLICK, AGED,  NONE,     MONOCLE},
    {"NPC_12",      FAIR,   BLOND,    SKY,   WINE,  SUIT,    BOB,   KIND},
    {"NPC_13",      DARK,   RAVEN,    SOOT,  WINE,  SCARF,   SHORT, SLY,   KERCHIEF, EYEPATCH},
    {"NPC_14",      TANNED, GREY,     PLUM,  OCHRE, ROBE,    LONG,  AGED,  HOOD},
    {"NPC_15",      FAIR,   GREY,     UMBER, SOOT,  APRON,   BOB,   AGED,  BERET,    MOUSTACHE},
    {"Tavrin_0",    FAIR,   CHESTNUT, TEAL,  OCHRE, SUIT,    BUN,   KIND,  NONE,     GLASSES},
    {"Tavrin_1",    FAIR,   CHESTNUT, LINEN, WINE,  SCARF,   SHORT, JOLLY, TOQUE,    MOUSTACHE},
    {"Tavrin_2",    TANNED, RAVEN,    WINE,  SOOT,  SUIT,    SLICK, SLY,   NONE,     MOUSTACHE},
    {"Tavrin_3",    FAIR,   GINGER,   NAVY,  WINE,  SCARF,   LONG,  KIND,  BERET},
    {"Tavrin_4",    TANNED, GREY,     NAVY,  LINEN, ROBE,    BUN,   AGED,  NONE,     BEARD},
    {"Tavrin_5",    DARK,   GINGER,   WINE,  SOOT,  UNIFORM, SPIKY, STERN, NONE,     EYEPATCH},
    {"Tavrin_6",    FAIR,   BLOND,    TEAL,  LINEN, GOWN,    BUN,   KIND,  NONE,     MONOCLE},
    {"Tavrin_7",    FAIR,   GREY,     UMBER, OCHRE, ROBE,    SHORT, AGED,  HOOD,     GLASSES},
    {"Tavrin_8",    FAIR,   CHESTNUT, MOSS,  OCHRE, SUIT,    SHORT, JOLLY, TOP_HAT,  MONOCLE},
    {"Tavrin_9",    FAIR,   RAVEN,    LINEN, MOSS,  ROBE,    BOB,   STERN, NONE,     GLASSES},
    {"Tavrin_10",   TANNED, GREY,     OCHRE, TEAL,  SCARF,   SPIKY, KIND,  GOGGLES,  MOUSTACHE},
    {"Assistant_1", FAIR,   CHESTNUT, MOSS,  WINE,  SUIT,    SHORT, KIND},
    {"ALBEIT_1",    TANNED, RAVEN,    OCHRE, PLUM,  SUIT,    SLICK, SLY,   CAP,      MOUSTACHE},
    {"Gomi_1",      TANNED, GREY,     SOOT,  UMBER, APRON,   SPIKY, SLY,   KERCHIEF, BEARD},
    {"ED_Annai",    FAIR,   GREY,     SOOT,  WINE,  SUIT,    SLICK, AGED,  TOP_HAT,  MONOCLE},
    // The endings' young man is the assistant of the lessons, and looks it.
    {"ED_Seinen",   FAIR,   CHESTNUT, MOSS,  WINE,  SUIT,    SHORT, KIND},
};
// clang-format on

constexpr rt::Rgb BLUSH = 0xD8564E;

}  // namespace

// Matches the whole name, case included, and builds the picture anew on each call.
Picture paintPerson(std::string_view name) {
    const Figure* figure = std::ranges::find(FIGURES, name, &Figure::name);
    if (figure == std::end(FIGURES)) return nullptr;

    // Supplies B, D and L from the clothes. The insert below adds the figure's other letters; it
    // would not replace a letter already present, so new paints need letters of their own. K, H, G
    // and the like come from the sketch's common paints.
    Palette palette = bodyPalette({figure->clothes});
    palette.insert({{'A', {figure->accent}}, {'T', {figure->skin}}, {'X', {figure->hairColor}}, {'F', {BLUSH}}});
    Sketch sketch(WIDTH, HEIGHT, SCALE);
    // The order is the depth of the figure. The head follows the outfit so that the chin lies over
    // the collar, and the hat comes last so that it covers the hair and the straps of an extra.
    for (const Script part : {figure->hair.behind, BODY, figure->outfit, HEAD, figure->face.eyes, figure->face.mouth,
                              figure->hair.over, figure->face.brows, figure->extra, figure->hat}) {
        sketch.draw(part, palette);
    }
    // No background is given, so the area around the bust stays transparent.
    return sketch.finish();
}

}  // namespace art
