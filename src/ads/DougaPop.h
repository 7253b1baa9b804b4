#pragma once

#include <memory>
#include <vector>

#include "shell/Base_pop.h"
#include "shell/TextsAhead.h"

class TextReplace;

/// The gem popup: the player's gems, what gems buy, and a video that earns them, or the wait until one may be
/// watched again.
class DougaPop : public Base_pop {
public:
    DougaPop();
    ~DougaPop() override;

    /// Keeps the popup manager whose video notice the watch button opens.
    void setup(PopManager& opener);
    void _start() override;
    void play_loop() override;
    void _remove() override;
    /// Lays out its texts, with what the opening would show in them, then paints those of the tab it opens on and
    /// makes what its first drawing keeps of its shapes.
    bool getReadyAhead(double budgetMs) override;

    static constexpr int TABS = 4;

    int step = 0;         ///< 1 open and taking input, 2 closing
    int view_window = 1;  ///< the tab shown; it stays from one opening to the next

private:
    void addEvent() override;
    void removeEvent() override;
    bool my_loop() override;
    void load();
    void coolTime();
    void onChange() { reload_flg = true; }
    void onCoolSec();
    void showTab(int tab, bool fade);

    bool closeFlg = false;
    int buttonFlg = 0;
    int _tab_btn_flg = 0;
    bool reload_flg = false;
    std::unique_ptr<TextReplace> rewardText_;
    std::unique_ptr<TextReplace> stockText_;
    std::unique_ptr<TextReplace> timeText_;
    std::vector<rt::TweenPtr> fades_;
    TextsAhead textsAhead_;
};
