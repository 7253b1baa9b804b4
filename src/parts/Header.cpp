/*
 * Keeps a top status bar up to date and turns its taps into popups. Game events raise flags that
 * onButtonHandler settles on the host's idle frames, before it serves the latched button; frameEnd
 * then drops the latch and scrolls the ticker. The ticker is one text in two copies that take
 * turns following each other, placed by layoutTicker. The letter mark lives in a static flag, so a
 * new bar shows the state that an earlier one left.
 */
#include "parts/Header.h"

#include <algorithm>

#include "media/LinkedTextFieldIcon.h"
#include "media/SoundMaster.h"
#include "platform/display/MovieClip.h"
#include "platform/text/TextField.h"
#include "shell/BasicScene.h"
#include "shell/Main.h"
#include "shell/MyClickManager.h"
#include "shell/PopManager.h"
#include "state/ChapterMission.h"
#include "state/MyUtil.h"
#include "state/StatusManager.h"
#include "state/Utility.h"

namespace {

// Caps only the number shown: 120 days left appear as 99, and the stored limit is untouched.
constexpr int LIMIT_MAX = 99;
/// Past a billion the amount takes a smaller type, so that it stays clear of the day limit.
constexpr std::size_t MONEY_LONG_TEXT = 11;
// The length test counts the formatted text, separators included: 11 characters keep the normal
// size and 12 or more get size 22.
constexpr int MONEY_SMALL_SIZE = 22;

}  // namespace

Header::Header() : clip_(&addNew<rt::MovieClip>("Header")) {
    // Taller displays keep the bar at the top edge.
    if (main) clip_->setY(-main->pro->displayDifferHeight / 2.0);
    // The copies sit at indexes 1 and 2, matching the field names, and slot 0 stays null. Without
    // word wrap and with automatic size, each field is as wide as its text, which the ticker's
    // arithmetic relies on.
    for (int copy : {1, 2}) {
        texts_[copy] = &clip_->child<rt::TextField>("mission_mc._in.mission_txt" + std::to_string(copy));
        texts_[copy]->setWordWrap(false);
        texts_[copy]->setAutoSize(rt::TextField::AutoSize::Left);
    }
    moneyText_ = std::make_unique<LinkedTextFieldIcon>(clip_->child<rt::DisplayObject>("moneyICON2"),
                                                       clip_->child<rt::TextField>("money_txt"));
    auto& okane = clip_->child("okane");
    Utility::toEnabled(okane);
    // The effect stops and hides itself on its last frame, which also lets playOkaneEffect start
    // it again.
    okane.addFrameScript(okane.totalFrames(), [&okane] {
        okane.stop();
        okane.setVisible(false);
    });
    okane.gotoAndStop(1);
    okane.setVisible(false);
    Utility::toEnabled(clip_->child("mission_mc"));
    load();
}

Header::~Header() = default;

void Header::addEvent() {
    if (!main || listening_) return;
    listening_ = true;
    MyClickManager& clicks = *main->myClickManager;
    clicks.addEventListener(clip_->child("letter_btn"), {this, [this] { latch(BTN_LETTER); }});
    clicks.addEventListener(clip_->child("limit_mc"), {this, [this] { latch(BTN_LIMIT); }});
    clicks.addEventListener(clip_->child("retry_btn"), {this, [this] { latch(BTN_RETRY); }});
    // The app wall opens at once, as every outside page does.
    clicks.addEventListener(clip_->child("jisha_btn"), {this, [this] {
                                                            if (!main) return;
                                                            SoundMaster::playSE(SoundMaster::SE_CLICK);
                                                            main->_jisha_btn();
                                                        }});
    for (const auto& [type, listener] : gameListeners()) manager->addEventListener(type, listener);
}

void Header::removeEvent() {
    if (!main || !listening_) return;
    listening_ = false;
    main->myClickManager->removeEventListenerAll(*this);
    for (const auto& [type, listener] : gameListeners()) manager->removeEventListener(type, listener);
}

// Shared by addEvent and removeEvent so that the two stay in step. Money and postponement changes
// lead to a full load, the other two only to a redraw of the letter mark.
std::vector<std::pair<const char*, rt::Listener>> Header::gameListeners() {
    return {{GameEvent::UPDATE_WALLET, {this, &Header::onMoney}},
            {GameEvent::UPDATE_POSTPONE_ZAN_DAYS, {this, &Header::onMoney}},
            {GameEvent::FIND_CHAPTER_ITEM, {this, &Header::onFindChapterItem}},
            {GameEvent::UPDATE_APPRAISED, {this, &Header::onAppraise}}};
}

void Header::onFindChapterItem() {
    // Noted at once, so that a scene left before its next idle frame does not lose the mark.
    chapter_tassei_check_mark_visible = true;
    letter_mark_check_flg = 1;
}

bool Header::onButtonHandler() {
    if (!main) return false;
    // The flag is lowered before the redraw, and any number of changes since the last call are
    // covered by one load.
    if (update_flg == 1) {
        update_flg = 0;
        load();
    }
    if (letter_mark_check_flg == 1) {
        letter_mark_check_flg = 0;
        showLetterMark();
    }
    DailyData& daily = *manager->daily;
    PopManager* pm = scene ? scene->pm.get() : nullptr;
    switch (_header_btn_flg) {
        case BTN_LETTER:
            SoundMaster::playSE(SoundMaster::SE_CLICK);
            if (pm) pm->callLetterPop(*main->pro->getChapterMissionData(daily.chapter()));
            // Opening the letter counts as having seen the mark, so the static flag is cleared and
            // the mark is hidden at once, without waiting for an event.
            if (chapter_tassei_check_mark_visible) {
                chapter_tassei_check_mark_visible = false;
                showLetterMark();
            }
            return true;
        case BTN_LIMIT:
            // The endless chapter has no deadline to put off.
            if (daily.chapter() >= Pro::ENDLESS_CHAPTER) {
                SoundMaster::playSE(SoundMaster::SE_ENABLE);
                return false;
            }
            SoundMaster::playSE(SoundMaster::SE_CLICK);
            if (pm) pm->callPostpone();
            return true;
        case BTN_RETRY:
            SoundMaster::playSE(SoundMaster::SE_CLICK);
            if (pm) pm->callQuickRetryMenu();
            return true;
        default:
            return false;
    }
}

// The latch is cleared even after _remove, while the ticker needs the clip and its text fields,
// which are gone by then.
void Header::frameEnd() {
    _header_btn_flg = 0;
    if (!clip_) return;
    for (int copy : {1, 2}) {
        rt::TextField& text = *texts_[copy];
        text.setX(text.x() - 1);
        // With texts 300 wide, copy 1 starts at 0 and copy 2 at 400. When copy 1 reaches -311 its
        // right edge is at -11, past TICKER_OUT; copy 2 is then at 90, so copy 1 moves to 90 + 300
        // + 100 = 490. For short texts TICKER_FLOOR takes over when that sum falls below 349.
        if (text.x() + text.width() < TICKER_OUT) {
            // 3 - copy gives the other one: 2 for copy 1 and 1 for copy 2.
            const rt::TextField& other = *texts_[3 - copy];
            text.setX(std::max(other.x() + other.width() + TICKER_GAP, TICKER_FLOOR));
        }
    }
}

// Each load also puts the ticker back to its starting position, so a wallet update restarts the
// scrolling.
void Header::load() {
    if (!main) return;
    const DailyData& daily = *manager->daily;
    const std::string money = MyUtil::numberFormat(daily.money());
    if (money.size() > MONEY_LONG_TEXT) {
        moneyText_->setHtmlText("<font size='" + std::to_string(MONEY_SMALL_SIZE) + "'>" + money + "</font>");
    } else {
        moneyText_->setText(money);
    }
    clip_->child<rt::TextField>("limit_mc.zan_txt").setText(std::to_string(std::min(daily.time_limit(), LIMIT_MAX)));
    clip_->child<rt::TextField>("chapter_txt").setText("No." + std::to_string(daily.chapter()));
    layoutTicker();
    showLetterMark();
}

std::string Header::tickerText() const {
    const int chapter = manager->daily->chapter();
    if (chapter >= Pro::ENDLESS_CHAPTER) {
        return Utility::getColorHtmlText("闇市場", TICKER_NAME_COLOR) +
               Utility::getColorHtmlText("に向かえ", TICKER_TEXT_COLOR);
    }
    std::string html;
    const std::vector<const ItemData*>& targets = main->pro->getChapterMissionData(chapter)->targets;
    // At most two targets are named. One gives its name and the closing phrase, two are joined by
    // "と", and an empty list leaves the closing phrase alone.
    for (std::size_t i = 0; i < targets.size() && i < 2; ++i) {
        if (i == 1) html += Utility::getColorHtmlText("と", TICKER_TEXT_COLOR);
        html += Utility::getColorHtmlText(targets[i]->trueName, TICKER_NAME_COLOR);
    }
    return html + Utility::getColorHtmlText("を探し出せ", TICKER_TEXT_COLOR);
}

void Header::layoutTicker() {
    rt::MovieClip& in = clip_->child("mission_mc._in");
    // The shared pointer keeps the mask alive while it is detached from the clip, so the same one
    // can be put back at the end. A clip without a mask ends up without one again.
    const std::shared_ptr<rt::DisplayObject> mask = in.mask() ? rt::shared(*in.mask()) : nullptr;
    in.setMask(nullptr);
    const std::string html = tickerText();
    for (int copy : {1, 2}) texts_[copy]->setHtmlText(html);
    texts_[1]->setX(0);
    // The text must be set before this, since the second copy starts behind the measured width of
    // the first: a width of 200 gives max(300, 349) = 349, a width of 400 gives 500.
    texts_[2]->setX(std::max(texts_[1]->width() + TICKER_GAP, TICKER_FLOOR));
    in.setMask(mask);
}

void Header::showLetterMark() {
    if (clip_) clip_->child("letter_btn.clear_mark").setVisible(chapter_tassei_check_mark_visible);
}

void Header::playOkaneEffect() {
    if (!clip_) return;
    auto& okane = clip_->child("okane");
    // A call during a running effect is dropped, so the effect plays through instead of starting
    // over.
    if (okane.isPlaying()) return;
    okane.setVisible(true);
    okane.gotoAndPlay(1);
}

void Header::_remove() {
    removeEvent();
    // The money text works on fields inside the clip, so it is destroyed before the base class
    // removes the clip. Clearing the pointers turns later calls to frameEnd, showLetterMark and
    // playOkaneEffect into no-ops for the display.
    if (moneyText_) moneyText_->destroy();
    moneyText_.reset();
    texts_ = {};
    clip_ = nullptr;
    scene = nullptr;
    SpriteEX::_remove();
}
