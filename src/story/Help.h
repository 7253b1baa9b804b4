#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <vector>

#include "shell/Base_pop.h"
#include "shell/TextsAhead.h"

namespace rt {
class TextField;
}

/// The help manual: a menu of up to eight buttons and a page for each. Opened on the menu, the player moves between
/// the menu and its pages and leaves from the menu; opened on one page, its OK closes the popup. The menu shows the
/// buttons of the tools' memos and of the coupon page only after their lessons (the tutorial bits).
class Help : public Base_pop {
public:
    /// Open modes: the menu, or one page directly.
    static constexpr int DEFAULT = 0;
    static constexpr int DIRECT_FLOWCHART = 1;
    static constexpr int DIRECT_COMMAND2 = 2;
    static constexpr int DIRECT_COMMAND3 = 3;
    static constexpr int DIRECT_COMMAND4 = 4;
    static constexpr int DIRECT_COMMAND5 = 5;
    static constexpr int DIRECT_COMMAND6 = 6;
    static constexpr int DIRECT_COMMAND7 = 7;

    static constexpr int PAGE_COUNT = 9;
    /// By page number; 0 is the menu.
    static constexpr std::array<const char*, PAGE_COUNT> PAGE_NAMES = {
        "menu_dialog", "flowchart", "command2", "command3", "command4", "command5", "command6", "command7", "lineup"};
    static constexpr const char* TEXT_FILE = "HelpMaster.txt";

    /// The title and the paragraphs (or steps, or rows) of pages 1..8, from the install folder's textfile/.
    struct PageText {
        std::string title;
        std::vector<std::string> parts;
    };
    /// Element n is page n; element 0 is empty. Throws MasterDataError naming the file and the row.
    static std::vector<PageText> parsePages(const std::string& text);

    Help();

    void setup(int mode);
    void _start() override;
    void play_loop() override;
    /// Breaks the lines of its texts a few a step, then paints those of the day's flow, which the lesson's end opens.
    bool getReadyAhead(double budgetMs) override;

    int mode = DEFAULT;
    /// 0 while the menu shows, 1 while another page does.
    int step = 0;
    /// The page on view.
    int page() const { return page_; }
    rt::MovieClip& pageClip(int number) { return child(PAGE_NAMES.at(number)); }

private:
    bool my_loop() override;
    void addEvent() override;

    void fillPages();
    void openPage(int number);
    void showMenuButtons();

    rt::TweenPtr pageTween_;
    int page_ = 0;
    /// The texts that getReadyAhead lays out, or paints as children of their page.
    TextsAhead ahead_;
    int menu_flg = 0;
    int close_flg = 0;
};
