#pragma once

#include <memory>

#include "platform/tween/Tween.h"
#include "shell/Base_pop.h"

class TextReplace;

/// Sells one more day for the chapter's deadline at ten gems, beside a panel that offers a video worth gems or counts
/// down to the next one. It opens through the scene's popups, from the ledger's deadline warning and from the
/// header's deadline. A bought day is saved at once.
class Postponement : public Base_pop {
public:
    Postponement();
    ~Postponement() override;

    /// Keeps the opener, through which the video opens, and fills the limits and the gem figures.
    void setup(PopManager& opener);
    void _start() override;
    void _stop() override;
    void play_loop() override;
    void _remove() override;

    static constexpr int MAX_SHOWN = 99;
    static constexpr const char* NEW_LIMIT_COLOR = "#C0172C";

protected:
    bool my_loop() override;
    void addEvent() override;
    void removeEvent() override;

private:
    enum Button { NONE = 0, DO = 1, CLOSE = 2 };

    void reload();
    /// The gems held and those left after paying.
    void showGems();
    void refreshCoolTime();
    void showCompletion();
    void onStateChanged() { reload_flg = true; }

    rt::MovieClip& first_dialog;
    rt::MovieClip& charge_mc;
    rt::MovieClip& comp_dialog;
    std::unique_ptr<TextReplace> stockText1_;
    std::unique_ptr<TextReplace> stockText2_;
    std::unique_ptr<TextReplace> coolText_;
    rt::TweenPtr fade_;
    int step = 0;
    int buttonFlg = NONE;
    int _video_btn_flg = 0;
    bool reload_flg = false;
};
