/*
 * Builds small screens, right or wrong on purpose, and checks which faults the screen check
 * reports for them. Each case gets a sheet of its own, draws on its scene or popup, and has the
 * sheet run the check with roles that tell which objects are layers, buttons and movies. Further
 * tests cover the list of allowances that silences known faults, the errors for a malformed list,
 * and scripts that run the check by command or with each shot. Positions are relative to the
 * parent, and the popup lies at (60, 200) on the stage, so that offset has to be added to compare
 * them with the scene, the display or an advert.
 */
#include <gmock/gmock.h>

#include <functional>
#include <sstream>

#include "platform/display/Shape.h"
#include "platform/display/Stage.h"
#include "platform/drive/ScreenCheck.h"
#include "platform/drive/Script.h"
#include "platform/text/TextField.h"
#include "platform/web/WebView.h"
#include "support/Boxes.h"
#include "support/Headless.h"

namespace rt {
namespace {

using testing::HasSubstr;
using testing::IsEmpty;

/// A small sheet of a popup over a scene, each drawn right or wrong by a case.
struct Sheet : Headless {
    Sheet() {
        // The scene fills the display of 640 by 1120, and the popup covers 60 to 580 across and
        // 200 to 800 down.
        scene = &addBox(runtime->stage(), "Scene", {0, 0, 640, 1120}, 0x806040);
        popup = &addBox(runtime->stage(), "Popup", {60, 200, 520, 600}, 0xF0E0C0);
        // Layers go from the lowest to the topmost. The lists are fetched when the check asks for
        // them, so buttons and movies added after the constructor are still seen.
        roles.layers = [this] { return std::vector<const DisplayObject*>{scene, popup}; };
        roles.buttons = [this] { return buttons; };
        roles.movies = [this] { return movies; };
    }

    TextField& text(DisplayObjectContainer& parent, const std::string& name, const std::string& words,
                    const Rectangle& box, double size = 24, bool bold = false) {
        auto& field = parent.addNew<TextField>(TextFormat{.size = size, .bold = bold}, box.width, box.height);
        field.name = name;
        field.setPosition(box.x, box.y);
        field.setText(words);
        return field;
    }
    Sprite& button(DisplayObjectContainer& parent, const std::string& name, const Rectangle& box) {
        Sprite& made = addBox(parent, name, box, 0xC09030);
        // Drawing the box is not enough: only objects in this list are checked as buttons, so a
        // plain box can serve as a blocker.
        buttons.push_back(&made);
        return made;
    }
    /// A web view over the stage, as an advert shows; its port takes the touches even before its page comes.
    void advert(const Rectangle& port) {
        view = WebView::create();
        // The port is given in pixels of the stage, not of the popup.
        view->setViewPort(port);
        view->setStage(&runtime->stage());
    }

    std::vector<ScreenFault> faults(const std::vector<ScreenAllowance>& allowances = {}) {
        return checkScreen(*runtime, roles, allowances);
    }

    // These point at objects that the stage holds. The stage belongs to the base, which is
    // destroyed after the members, so the web view goes before it.
    Sprite* scene;
    Sprite* popup;
    ScreenRoles roles;
    std::vector<const DisplayObject*> buttons;
    std::vector<const DisplayObject*> movies;
    std::shared_ptr<WebView> view;
};

/// A movie popup over the scene: the movie's room at the bottom, and what each case puts over it.
void moviePopup(Sheet& sheet, bool coveredByBg, bool roomWhole) {
    // The player itself has no size and only holds the parts. It comes after the popup on the
    // stage and so lies above it.
    Sprite& player = addBox(sheet.runtime->stage(), "Player", {0, 0, 0, 0});
    Sprite& movie = player.addNew<Sprite>();
    movie.name = "Movie";
    // A room of 700 leaves the lowest 420 pixels of the display uncovered, and the scene shows
    // there.
    addBox(movie, "room", {0, 0, 640, roomWhole ? 1120 : 700}, 0x405060);
    // The figure keeps a visible movie from being one flat colour, which is the sign of a covered
    // one.
    addBox(movie, "figure", {200, 300, 200, 400}, 0xE0C0A0);
    // Added after the movie, so it lies on top of it and hides it entirely.
    if (coveredByBg) addBox(player, "bg", {0, 0, 640, 1120}, 0x000000);
    sheet.movies = {&player};
}

/// A popup's list of rows, each a button with its name, the lowest reaching below the popup to lie under the footer
/// banner, with or without the list's window that masks off what lies beyond it.
void bagList(Sheet& sheet, bool masked, double lowestTop) {
    sheet.advert({0, 1020, 640, 100});
    Sprite& list = sheet.popup->addNew<Sprite>();
    list.name = "list";
    // The popup adds 60 and 200, so a lowest row at 830 lies at 80, 1030 on the stage. Its centre,
    // 1030 + 60 = 1090, is within the banner, which runs from 1020 to 1120.
    for (const double top : {20.0, 160.0, 300.0, lowestTop}) {
        Sprite& row = sheet.button(list, "bag_" + std::to_string(static_cast<int>(top)), {20, top, 480, 120});
        sheet.text(row, "name", "鉄皮カボチャ", {20, 20, 300, 34});
    }
    if (!masked) return;
    auto window = std::make_shared<Shape>();
    window->graphics.beginFill(0);
    // The window ends at 780. A row at 830 is wholly beyond it and cannot be seen or tapped; one
    // at 760 shows its upper 20 pixels, at 960 to 980 on the stage, which stay clear of the banner
    // although the row's full bounds reach 1080.
    window->graphics.drawRect(0, 0, 520, 780);
    list.setMask(window);
}

/// A letter turned as it comes in, with its name and the line below it `apart` pixels lower.
void turnedLetter(Sheet& sheet, double apart) {
    Sprite& letter = sheet.popup->addNew<Sprite>();
    letter.name = "letter";
    letter.setPosition(100, 200);
    letter.setRotation(-8);
    sheet.text(letter, "name", "井戸底の古壺", {40, 0, 300, 40}, 30, true);
    // The name's field is 40 high, so 20 puts this line into it and 44 leaves a gap of 4.
    sheet.text(letter, "line", "を探し出せ", {40, apart, 300, 40}, 26);
}

struct Case {
    const char* name;
    const char* kind;     ///< what the check says of the wrong drawing; "" where it passes
    const char* subject;  ///< a part of the fault's message
    std::function<void(Sheet&)> draw;
};

// Wrong drawings mostly stand beside a right one that differs in a single measure, so that the
// pair shows where the check draws its line.
const Case CASES[] = {
    {"a label cut by its field", "cut", "\"スキップ ▶▶\" does not fit its box",
     [](Sheet& s) {
         // The field's width is the only difference from the next case: 120 here, which is too
         // narrow for these words, and 160 there.
         s.text(*s.popup, "skip", "スキップ ▶▶", {20, 20, 120, 36}, 22, true);
     }},
    {"the same label in a field that holds it", "", "",
     [](Sheet& s) {
         s.text(*s.popup, "skip", "スキップ ▶▶", {20, 20, 160, 36}, 22, true);
     }},
    {"a text cut at its bottom by a field too low for its lines", "cut", "does not fit its box",
     [](Sheet& s) {
         // A line of size 24 is higher than this field of 20, while the width is ample.
         s.text(*s.popup, "days", "3日以内", {20, 20, 200, 20});
     }},
    {"a text running off the display", "cut", "runs off the display",
     [](Sheet& s) {
         // Eleven full-width signs of 24 take about 264 pixels, which the field of 300 holds.
         // Starting at 500 they end near 764, so it is the display's edge at 640 that cuts them.
         s.text(*s.scene, "caption", "天秤の会の鑑定士として", {500, 40, 300, 34});
     }},
    {"a text parked far off the display, which no player sees", "", "",
     [](Sheet& s) {
         // No part of it is on the display, so it counts as put away and not as cut.
         s.text(*s.scene, "loading", "読み込み中…", {-3000, -2000, 200, 34});
     }},
    {"a menu's text on the card's", "overlap", "\"いったん休んで、また今度\" and",
     [](Sheet& s) {
         s.text(*s.popup, "retire", "いったん休んで、また今度", {20, 300, 400, 34});
         // Ten pixels below the other field, whose text is 24 high. In the next case the distance
         // is 50, more than the field's 34.
         s.text(*s.popup, "notice", "期日までに、依頼の品は届かなかった", {20, 310, 480, 34});
     }},
    {"the two texts a line apart", "", "",
     [](Sheet& s) {
         s.text(*s.popup, "retire", "いったん休んで、また今度", {20, 300, 400, 34});
         s.text(*s.popup, "notice", "期日までに、依頼の品は届かなかった", {20, 350, 480, 34});
     }},
    {"two lines of a turned letter that run into each other", "overlap", "\"井戸底の古壺\" and \"を探し出せ\"",
     [](Sheet& s) { turnedLetter(s, 20); }},
    {"the lines of a turned letter a line apart, whose bounds on the stage cross", "", "",
     [](Sheet& s) { turnedLetter(s, 44); }},
    {"a popup's link on the text of the sheet below, where nothing of the popup lies between", "overlap",
     "\"期日までに、依頼の品は届かなかった\" and \"いったん休んで、また今度\"",
     [](Sheet& s) {
         s.text(*s.scene, "notice", "期日までに、依頼の品は届かなかった", {80, 900, 480, 34});
         // On the stage this is at (140, 910), below the popup's foot at 800. Nothing opaque
         // separates it from the notice at 900, so the two are read on top of each other although
         // they belong to different layers.
         s.text(*s.popup, "retire", "いったん休んで、また今度", {80, 710, 400, 34});
     }},
    {"a text with its shadow, the same words beside them", "", "",
     [](Sheet& s) {
         s.text(*s.popup, "shadow", "1日目", {22, 22, 100, 34});
         // Two pixels from the other and with the same words: that is a shadow, not two texts in
         // each other's way.
         s.text(*s.popup, "caption", "1日目", {20, 20, 100, 34});
     }},
    {"a scene's text under the popup's own", "", "",
     [](Sheet& s) {
         s.text(*s.scene, "header", "所持金", {80, 210, 200, 34});
         // On the stage this lands at (80, 210), exactly on the header, but the popup's own box
         // lies between them and hides the header.
         s.text(*s.popup, "title", "持ち物", {20, 10, 200, 34});
     }},
    {"a badge over the end of a category's name", "covered", "\"書物・聖遺物\" is",
     [](Sheet& s) {
         s.text(*s.popup, "category", "書物・聖遺物", {20, 100, 200, 34});
         // Six signs of 24 end near 20 + 144 = 164, so a badge from 110 to 170 hides the last of
         // them. At 230, in the next case, it starts after the field's end at 220.
         addBox(*s.popup, "badge", {110, 96, 60, 40}, 0xC03020);
     }},
    {"the badge beside the name", "", "",
     [](Sheet& s) {
         s.text(*s.popup, "category", "書物・聖遺物", {20, 100, 200, 34});
         addBox(*s.popup, "badge", {230, 96, 60, 40}, 0xC03020);
     }},
    {"a button over a text", "covered", "covered by Popup.close",
     [](Sheet& s) {
         s.text(*s.popup, "note", "依頼の品を届けよう", {20, 500, 300, 34});
         // The note's nine signs end near 236, and the button starts at 200, so only the end of
         // the text is hidden.
         s.button(*s.popup, "close", {200, 490, 160, 60});
     }},
    {"a page wholly under the book's cover, kept out of sight", "", "",
     [](Sheet& s) {
         s.text(*s.popup, "page", "本物の条件", {20, 100, 200, 34});
         // Hides the text completely. Only a text that is partly hidden counts as a fault, as one
         // that cannot be seen at all is taken to be put away.
         addBox(*s.popup, "cover", {0, 0, 400, 400}, 0x603010);
     }},
    {"a faint veil over a text, which still reads", "", "",
     [](Sheet& s) {
         s.text(*s.popup, "note", "依頼の品を届けよう", {20, 500, 300, 34});
         addBox(*s.popup, "veil", {0, 480, 400, 80}, 0x000000).setAlpha(0.42);
     }},
    {"a button under a blocker that no one taps", "unreachable", "goes to Popup.blocker",
     [](Sheet& s) {
         s.button(*s.popup, "ok", {200, 520, 120, 60});
         // Invisible at alpha 0, yet it still takes touches. The button's centre, (260, 550) in
         // the popup, is inside it, and the blocker is no button itself.
         addBox(*s.popup, "blocker", {150, 500, 300, 100}).setAlpha(0);
     }},
    {"a sold-out slot, turned off, under the same blocker", "", "",
     [](Sheet& s) {
         // A button that takes no touches is not expected to be reached, so the blocker does not
         // matter.
         s.button(*s.popup, "ok", {200, 520, 120, 60}).mouseEnabled = false;
         addBox(*s.popup, "blocker", {150, 500, 300, 100}).setAlpha(0);
     }},
    {"the button free", "", "",
     [](Sheet& s) {
         s.button(*s.popup, "ok", {200, 520, 120, 60});
         addBox(*s.popup, "blocker", {150, 300, 300, 100}).setAlpha(0);
     }},
    {"the scene's button under the open popup", "", "",
     [](Sheet& s) {
         // The popup covers this button, but one on a lower layer is not expected to answer while
         // a popup is open over it.
         s.button(*s.scene, "map_btn", {200, 400, 120, 60});
     }},
    {"a button under a sheet-wide tap area that goes on", "", "",
     [](Sheet& s) {
         s.button(*s.popup, "ok", {200, 520, 120, 60});
         // Covers the display exactly, as -60 and -200 undo the popup's place. It takes the tap
         // meant for "ok" but is a button too, so the tap still does something.
         Sprite& layer = s.button(*s.popup, "textLayer", {-60, -200, 640, 1120});
         layer.setAlpha(0);
     }},
    {"a button whose centre lies off the display", "unreachable", "lies off the display",
     [](Sheet& s) {
         // The centre is at 560 + 60 + 60 = 680 across and 900 + 30 + 200 = 1130 down, outside 640
         // by 1120 both ways, though a corner of the button still shows.
         s.button(*s.popup, "next", {560, 900, 120, 60});
     }},
    {"the footer's buttons under the banner", "unreachable", "goes to WebView",
     [](Sheet& s) {
         // Its centre is at 200 + 800 + 50 = 1050 on the stage, and the banner starts at 1020.
         s.button(*s.popup, "storage_btn", {200, 800, 115, 100});
         s.advert({0, 1020, 640, 100});
     }},
    {"a list's lowest row drawn below the list's window, under the footer banner", "unreachable",
     "bag_830, 80,1030 480x120, goes to WebView", [](Sheet& s) { bagList(s, false, 830); }},
    {"the same row masked off by the list's window", "", "", [](Sheet& s) { bagList(s, true, 830); }},
    {"a row half out of the list's window, whose bounds reach under the banner", "", "",
     [](Sheet& s) { bagList(s, true, 760); }},
    {"a text under a rectangle advert", "advert", "covers \"つぎへ\"",
     [](Sheet& s) {
         s.text(*s.popup, "next", "つぎへ", {200, 150, 100, 34});
         // The text is at (260, 350) on the stage, inside the advert's 100 to 400 by 300 to 500.
         s.advert({100, 300, 300, 200});
     }},
    {"the advert in its holder, above the popup's buttons", "", "",
     [](Sheet& s) {
         s.button(*s.popup, "share", {100, 560, 160, 60});
         s.text(*s.popup, "next", "つぎへ", {300, 570, 100, 34});
         // The advert ends at 470 on the stage, while the button and the text start at 760 and
         // 770.
         s.advert({110, 220, 300, 250});
     }},
    {"a movie under its popup's black backdrop", "movie", "one flat colour, #000000",
     [](Sheet& s) { moviePopup(s, true, true); }},
    {"a movie that leaves the street showing below its room", "movie", "what lies below it shows",
     [](Sheet& s) { moviePopup(s, false, false); }},
    {"the movie over all of the display", "", "", [](Sheet& s) { moviePopup(s, false, true); }},
};

TEST(ScreenCheckTest, FindsEachKindOfFaultDrawnOnPurposeAndPassesTheRightDrawing) {
    for (const Case& each : CASES) {
        SCOPED_TRACE(each.name);
        Sheet sheet;
        each.draw(sheet);
        const std::vector<ScreenFault> faults = sheet.faults();
        // A right drawing must give no fault whatever, so each one found is reported with its
        // message.
        if (std::string(each.kind).empty()) {
            for (const ScreenFault& fault : faults) ADD_FAILURE() << fault.kind << ": " << fault.message;
            continue;
        }
        // Asserted and not just expected, because front() of an empty vector is undefined.
        ASSERT_FALSE(faults.empty());
        // Only the first fault is compared, so a case may bring further ones after it.
        EXPECT_EQ(faults.front().kind, each.kind);
        EXPECT_THAT(faults.front().message, HasSubstr(each.subject));
    }
}

TEST(ScreenCheckTest, AnAllowanceLeavesItsFaultAloneAndSaysItWasNeeded) {
    Sheet sheet;
    sheet.text(*sheet.popup, "retire", "いったん休んで、また今度", {20, 300, 400, 34});
    sheet.text(*sheet.popup, "notice", "期日までに、依頼の品は届かなかった", {20, 310, 480, 34});
    std::istringstream list(
        "# allowances\n[intended by the art]\ncut * -- nothing is cut here\n[pending mends]\n"
        "overlap Popup.ret* Popup.notice -- the menu lies on the card's notice\n");
    const std::vector<ScreenAllowance> allowances = readScreenAllowances(list, "allow.txt");
    ASSERT_EQ(allowances.size(), 2u);
    EXPECT_FALSE(allowances[0].pending);
    EXPECT_TRUE(allowances[1].pending);
    EXPECT_EQ(allowances[1].where, "allow.txt:5");

    // Filled with pointers into allowances, which must therefore outlive it. The "cut" entry
    // matches any subject, but there is no cut here, so only the overlap entry is counted as used.
    std::vector<const ScreenAllowance*> used;
    EXPECT_THAT(checkScreen(*sheet.runtime, sheet.roles, allowances, &used), IsEmpty());
    ASSERT_EQ(used.size(), 1u);
    EXPECT_EQ(used[0]->reason, "the menu lies on the card's notice");
}

TEST(ScreenCheckTest, AListOfAllowancesThatIsWrongNamesItsLine) {
    const struct {
        const char* list;
        const char* says;
    } cases[] = {
        {"cut Popup.skip -- outside the sections\n", "allow.txt:1: an allowance must lie under"},
        {"[pending mends]\ncut Popup.skip\n", "allow.txt:2: an allowance needs its reason"},
        {"[pending mends]\nblurred Popup.skip -- why\n", "\"blurred\" is no kind"},
        {"[pending mends]\ncut a b c -- why\n", "expected KIND SUBJECT [OTHER] -- REASON"},
    };
    for (const auto& each : cases) {
        std::istringstream list(each.list);
        try {
            readScreenAllowances(list, "allow.txt");
            // Reached only when the list was accepted, which is the failure here.
            ADD_FAILURE() << each.list;
        } catch (const std::runtime_error& error) {
            EXPECT_THAT(error.what(), HasSubstr(each.says));
        }
    }
}

TEST(ScreenCheckTest, AScriptsShotAndCheckFailNamingTheObjects) {
    Sheet sheet;
    sheet.text(*sheet.popup, "skip", "スキップ ▶▶", {20, 20, 120, 36}, 22, true);
    sheet.driver->screenRoles = sheet.roles;
    // Shots are not checked unless checksShots is set, so this one must succeed although the label
    // on the screen is cut.
    std::istringstream quiet("shot " + (sheet.temp.path() / "a.png").string() + "\n");
    runScript(*sheet.driver, quiet, "play.txt");

    sheet.driver->checksShots = true;
    // With checksShots set, a shot must fail just as the explicit check does.
    for (const std::string line : {std::string("check"), "shot " + (sheet.temp.path() / "b.png").string()}) {
        std::istringstream script("wait 1\n" + line + "\n");
        try {
            runScript(*sheet.driver, script, "play.txt");
            ADD_FAILURE() << line;
        } catch (const std::runtime_error& error) {
            EXPECT_THAT(error.what(),
                        HasSubstr("play.txt:2: the screen check finds 1 fault:\n  cut: Popup.skip: \"スキップ ▶▶\""));
        }
    }
}

}  // namespace
}  // namespace rt
