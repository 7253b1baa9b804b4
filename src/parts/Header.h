#pragma once

#include <array>
#include <memory>
#include <utility>
#include <vector>

#include "platform/event/Listener.h"
#include "shell/IFEvent.h"
#include "shell/SpriteEX.h"

class BasicScene;
class LinkedTextFieldIcon;

namespace rt {
class MovieClip;
class TextField;
}  // namespace rt

/// The top bar: the money, the chapter's day limit (a button to the postponement), the chapter, a ticker with the
/// chapter's goal, and the buttons of the mission letter, the quick retry and the app wall. Hosts place it as
/// `header` at the stage's top left.
///
/// The host sets `scene`, registers the bar with registIFEventListener, calls onButtonHandler on its idle frames and
/// frameEnd at the end of every frame, and _remove when it is deleted.
class Header : public SpriteEX, public IFEvent {
public:
    /// The latched buttons.
    static constexpr int BTN_LETTER = 2;
    static constexpr int BTN_LIMIT = 3;
    static constexpr int BTN_RETRY = 4;
    /// The ticker's copies come back no further left than this, and this far behind each other.
    static constexpr double TICKER_FLOOR = 349;
    static constexpr double TICKER_GAP = 100;
    static constexpr double TICKER_OUT = -10;
    static constexpr const char* TICKER_NAME_COLOR = "#68FF00";
    static constexpr const char* TICKER_TEXT_COLOR = "#FFFFFF";

    /// The letter's mark for a found chapter target is due. It outlives the scenes; a chapter change clears it.
    static inline bool chapter_tassei_check_mark_visible = false;

    Header();
    ~Header() override;

    void addEvent() override;
    void removeEvent() override;
    /// Applies what the game's events left pending, then acts on the latched button. True when a button was handled.
    bool onButtonHandler();
    /// Clears the latched button and moves the ticker on by a pixel.
    void frameEnd();
    /// Redraws everything.
    void load();
    void playOkaneEffect();
    void _remove() override;

    /// The host, whose popups the buttons open.
    BasicScene* scene = nullptr;

    /// Null after _remove.
    rt::MovieClip* clip() const { return clip_; }
    /// The two copies of the ticker, at 1 and 2.
    rt::TextField* ticker(int copy) const { return texts_[copy]; }

private:
    void latch(int button) { _header_btn_flg = button; }
    /// What it listens to on the game state while its scene does.
    std::vector<std::pair<const char*, rt::Listener>> gameListeners();
    void onMoney() { update_flg = 1; }
    void onFindChapterItem();
    void onAppraise() { letter_mark_check_flg = 1; }
    void showLetterMark();
    void layoutTicker();
    std::string tickerText() const;

    rt::MovieClip* clip_;
    std::array<rt::TextField*, 3> texts_{};
    std::unique_ptr<LinkedTextFieldIcon> moneyText_;
    int update_flg = 0;
    int letter_mark_check_flg = 0;
    int _header_btn_flg = 0;
    bool listening_ = false;
};
