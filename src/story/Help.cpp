/*
 * Runs the help popup: a menu page and eight text pages, all children of one clip, of which
 * openPage shows one at a time. The constructor fills the pages from a text table that parsePages
 * checks strictly, since the clips have a fixed number of boxes. Taps only set menu_flg or
 * close_flg; my_loop reads them and uses mode and step to decide between changing the page and
 * closing. Call setup before _start, as it chooses the page on view.
 */
#include "story/Help.h"

#include <algorithm>
#include <sstream>
#include <utility>

#include "media/SoundMaster.h"
#include "platform/Runtime.h"
#include "platform/text/TextField.h"
#include "shell/Main.h"
#include "shell/MyClickManager.h"
#include "state/MasterDataError.h"
#include "state/MyFlags.h"
#include "state/StatusManager.h"
#include "state/TextLoader.h"
#include "story/Tutorial.h"

namespace tween = rt::tween;

namespace {

constexpr double PAGE_IN_SEC = 0.3;
constexpr double PAGE_FROM_SCALE = 0.7;
constexpr int BACKDROP_FRAME = 2;
constexpr int MENU_BUTTONS = 8;
constexpr int FLOWCHART_STEPS = 5;
constexpr int LINEUP_ROWS = 6;
/// Breaks a page's text into its paragraphs, steps or rows.
constexpr std::string_view BREAK = "Θ";
/// Parts a step of the flowchart or a row of the lineup into its heading and its text.
constexpr std::string_view HEADING_END = "：";

/// The menu buttons that wait for a lesson, and the bit of each.
constexpr std::array<std::pair<int, int>, 6> LESSON_BUTTONS{{{2, Tutorial::HOW_TO_COMMAND2},
                                                             {3, Tutorial::HOW_TO_COMMAND3},
                                                             {4, Tutorial::HOW_TO_COMMAND4},
                                                             {5, Tutorial::HOW_TO_COMMAND5},
                                                             {6, Tutorial::HOW_TO_COMMAND6},
                                                             {7, Tutorial::VIEW_COUPON}}};

// Gives one part more than there are separators, empty ones included: "a\tb\t" makes three parts,
// the last empty. The count of cells in parsePages relies on this, and an empty text still gives
// one part.
std::vector<std::string> split(const std::string& text, std::string_view by) {
    std::vector<std::string> parts;
    std::size_t from = 0;
    for (std::size_t at; (at = text.find(by, from)) != std::string::npos; from = at + by.size())
        parts.push_back(text.substr(from, at - from));
    parts.push_back(text.substr(from));
    return parts;
}

// A part without HEADING_END is all heading: find gives npos, so substr takes the whole part, and
// restOf returns an empty text.
std::string headOf(const std::string& part) {
    return part.substr(0, part.find(HEADING_END));
}

std::string restOf(const std::string& part) {
    const std::size_t at = part.find(HEADING_END);
    return at == std::string::npos ? std::string() : part.substr(at + HEADING_END.size());
}

std::string joinLines(const std::vector<std::string>& parts) {
    std::string text;
    // The break goes in only once there is text, so empty parts at the start leave no blank line,
    // while an empty part between two others does.
    for (const std::string& part : parts) text += (text.empty() ? "" : "\n") + part;
    return text;
}

}  // namespace

std::vector<Help::PageText> Help::parsePages(const std::string& text) {
    std::vector<PageText> pages(PAGE_COUNT);
    std::istringstream lines(text);
    int row = 0;
    // Rows are parted by a carriage return. The first empty row ends the table, and whatever
    // follows it is not read.
    for (std::string line; std::getline(lines, line, '\r');) {
        if (line.empty()) break;
        ++row;
        const std::vector<std::string> cells = split(line, "\t");
        if (cells.size() != 3)
            throw MasterDataError(TEXT_FILE, row, "needs 3 cells, has " + std::to_string(cells.size()));
        // The number in the first cell must match the row's position, which catches gaps, repeats
        // and wrong order alike: rows numbered 1, 2, 4 fail at row 3.
        if (cells[0] != std::to_string(row)) throw MasterDataError(TEXT_FILE, row, "is numbered " + cells[0]);
        // Must come before the write below: pages has slots 0 to 8, so a ninth row would fall
        // outside it.
        if (row >= PAGE_COUNT) throw MasterDataError(TEXT_FILE, row, "is a page that the help does not have");
        pages[row] = {cells[1], split(cells[2], BREAK)};
    }
    // Reached with too few rows: after six good ones the error names row 7.
    if (row != PAGE_COUNT - 1) throw MasterDataError(TEXT_FILE, row + 1, "is missing");
    // The flowchart and the lineup have one box per part, and fillPages looks up a box for each,
    // so the counts must match exactly.
    const auto require = [&](int page, std::size_t parts) {
        if (pages[page].parts.size() != parts)
            throw MasterDataError(TEXT_FILE, page, "needs " + std::to_string(parts) + " parts");
    };
    require(1, FLOWCHART_STEPS);
    require(PAGE_COUNT - 1, LINEUP_ROWS);
    return pages;
}

Help::Help() : Base_pop("Help") {
    name = "Help";
    setDummySprite();
    for (int number = 0; number < PAGE_COUNT; ++number) pageClip(number).setVisible(false);
    child("bg").gotoAndStop(BACKDROP_FRAME);
    fillPages();
}

void Help::fillPages() {
    const std::vector<PageText> pages = parsePages(TextLoader(TEXT_FILE).getText());
    rt::MovieClip& menu = child("menu_dialog._in");
    for (int number = 1; number < PAGE_COUNT; ++number) {
        menu.child<rt::TextField>("btn" + std::to_string(number) + ".label").setText(pages[number].title);
        rt::MovieClip& page = pageClip(number);
        page.child<rt::TextField>("title_txt").setText(pages[number].title);
        const std::vector<std::string>& parts = pages[number].parts;
        // The first and last pages put each part in a box of its own, named from 1 (step1, row1);
        // the others join their parts into one text.
        if (number == 1 || number == PAGE_COUNT - 1) {
            const char* row = number == 1 ? "step" : "row";
            for (std::size_t index = 0; index < parts.size(); ++index) {
                rt::MovieClip& box = page.child(row + std::to_string(index + 1));
                box.child<rt::TextField>("head_txt").setText(headOf(parts[index]));
                box.child<rt::TextField>("body_txt").setText(restOf(parts[index]));
            }
        } else {
            page.child<rt::TextField>("body_txt").setText(joinLines(parts));
        }
    }
}

bool Help::getReadyAhead(double budgetMs) {
    // Once the popup has started or been removed there is nothing to prepare, and the caller is
    // told to stop asking.
    if (isStart || isRemoved()) return false;
    if (!ahead_.listed()) {
        // The lines of the day's flow first and of the menu last, as measuring would break them; then the texts of
        // the day's flow, which the lesson's end opens, are painted at the scale they are drawn at, as their first
        // drawing would. The other pages wait for a tap, and their pictures would only take memory.
        for (int page = 1; page <= PAGE_COUNT; ++page)
            ahead_.add(pageClip(page % PAGE_COUNT), TextsAhead::Paints::none);
        ahead_.add(pageClip(DIRECT_FLOWCHART), TextsAhead::Paints::all);
    }
    // A text a step: a page of them can take more than a frame has to spare.
    return ahead_.run(budgetMs);
}

// openPage also sets step, so opening directly on a page leaves step at 1. It is mode, kept for
// the whole opening, that makes my_loop close the popup instead of going back to the menu.
void Help::setup(int openMode) {
    mode = openMode;
    step = 0;
    openPage(mode);
}

void Help::_start() {
    if (isStart) return;
    Base_pop::_start();
    child("bg").gotoAndPlay(BACKDROP_FRAME);
    // Read again at each start, so a lesson finished since the last opening shows its button.
    showMenuButtons();
}

void Help::showMenuButtons() {
    const int bits = manager->flags->tutorialFlg();
    rt::MovieClip& menu = child("menu_dialog._in");
    // Buttons 1 and 8 are not in LESSON_BUTTONS, so they are left as they are whatever the bits
    // say.
    for (const auto& [button, bit] : LESSON_BUTTONS) menu.child("btn" + std::to_string(button)).setVisible(bits & bit);
}

void Help::openPage(int number) {
    for (int each = 0; each < PAGE_COUNT; ++each) pageClip(each).setVisible(false);
    step = number != 0 ? 1 : 0;
    page_ = number;
    rt::MovieClip& page = pageClip(number);
    // A tween still running from a quick change of page would go on animating its page beside the
    // new one.
    if (pageTween_) pageTween_->stop();
    pageTween_ = tween::serial(
        {tween::set(page, {.scaleX = PAGE_FROM_SCALE, .scaleY = PAGE_FROM_SCALE, .alpha = 0, .visible = true}),
         tween::to(page, {.scaleX = 1, .scaleY = 1, .alpha = 1}, PAGE_IN_SEC)});
    pageTween_->play();
}

void Help::addEvent() {
    Base_pop::addEvent();
    MyClickManager& clicks = *main->myClickManager;
    for (int number = 0; number < PAGE_COUNT; ++number) {
        rt::MovieClip& page = pageClip(number);
        // The menu keeps its OK one level deeper, in _in. All nine OK buttons share close_flg,
        // whose meaning my_loop takes from mode and step.
        clicks.addEventListener(number == 0 ? page.child("_in.ok_btn") : page.child("ok_btn"),
                                {this, [this] { close_flg = 1; }});
    }
    rt::MovieClip& menu = child("menu_dialog._in");
    for (int button = 1; button <= MENU_BUTTONS; ++button) {
        rt::MovieClip& clip = menu.child("btn" + std::to_string(button));
        // Makes the button itself the target of a tap, not the label inside it.
        clip.mouseChildren = false;
        clicks.addEventListener(clip, {this, [this, button] { menu_flg = button; }});
        clicks.setKey(clip, button);
    }
}

void Help::play_loop() {
    Base_pop::play_loop();
    // Both latches are cleared at the end of each step, used or not, so a tap that no branch took
    // cannot act on a page opened later.
    menu_flg = 0;
    close_flg = 0;
}

bool Help::my_loop() {
    if (Base_pop::my_loop()) return true;
    const auto closePopup = [this] {
        SoundMaster::playSE(SoundMaster::SE_CLICK);
        _stop();
        return true;
    };
    // Opened on one page, only OK counts; menu taps are ignored and the menu is never reached.
    if (mode != DEFAULT) return close_flg ? closePopup() : false;
    // Tested before the menu buttons, so if both were tapped within one step the popup closes.
    if (step == 0 && close_flg) return closePopup();
    if (step == 0 && menu_flg) {
        SoundMaster::playSE(SoundMaster::SE_CLICK);
        // The button's number is also its page's number, 1 to 8. The latch is emptied as it is
        // read.
        openPage(std::exchange(menu_flg, 0));
        return true;
    }
    if (step == 1 && close_flg) {
        SoundMaster::playSE(SoundMaster::SE_CLICK);
        openPage(0);
        return true;
    }
    return false;
}
