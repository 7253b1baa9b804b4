#pragma once

#include <memory>
#include <string>

#include "shell/Base_pop.h"

class LinkedTextFieldIcon;

/// The day's ledger: the purchases and sales of up to four earlier days of the chapter and of today, and today's
/// profit or loss. On the deadline day a warning plays first and the postponement is offered before the card comes.
/// The card waits for its close button, which ends the day: it calls Main::toNextDay, and the scene is left. The
/// share button hands the day's result to the share popup.
class DayEnd : public Base_pop {
public:
    DayEnd();
    ~DayEnd() override;

    /// The scene's popups, through which the postponement and the share popup open. Fills the card from the day.
    void setup(PopManager& opener);
    void _start() override;
    void frameEnd() override { button_flg = _tw_btn_flg = 0; }
    void _remove() override;

    /// The share text of the day's result.
    std::string TW_STRING;

    static constexpr int ROWS = 5;
    static constexpr int HISTORY = 4;
    /// The card stands here, fully shown, waiting for a tap.
    static constexpr int WAIT_FRAME = 131;
    static constexpr const char* COLOR_WHEAT = "#B0AEA4";
    static constexpr const char* COLOR_BLACK = "#565550";
    static constexpr const char* COLOR_LOSS = "#C0172C";

protected:
    bool my_loop() override;
    void addEvent() override;

private:
    static constexpr int TRIGGER_NONE = 0;
    static constexpr int TRIGGER_WARNING = 1;
    static constexpr int TRIGGER_CARD = 99;

    void fillRow(int row, const std::string& day, double cost, double sales, const char* color);

    rt::MovieClip& card;
    rt::MovieClip& limit_mc;
    std::unique_ptr<LinkedTextFieldIcon> total_;
    int _movie_start_trigger = TRIGGER_NONE;
    int button_flg = 0;
    int _tw_btn_flg = 0;
};
