/*
 * Fills the ledger card from the day's data, then steers it through an optional deadline warning,
 * the card's entry, a wait for a tap and the closing animation that leads to the next day. setup
 * must run before _start: it writes the rows, the total and the share text, and keeps the
 * PopManager that my_loop later uses. _movie_start_trigger says what is still to be shown before
 * the card plays; after that the card's own frame number serves as the state. Button taps are
 * latched and last until frameEnd.
 */
#include "story/DayEnd.h"

#include <cmath>

#include "media/LinkedTextFieldIcon.h"
#include "media/SoundMaster.h"
#include "platform/text/TextField.h"
#include "shell/Main.h"
#include "shell/MyClickManager.h"
#include "shell/PopManager.h"
#include "state/MyUtil.h"
#include "state/StatusManager.h"
#include "state/Utility.h"

namespace {

constexpr int MAX_DAY_SHOWN = 99;
/// The card's place with room below it for the advert, and centred without.
constexpr double CARD_Y_WITH_AD = 50;
constexpr double CARD_Y_ALONE = 290;

std::string dayLabel(int day) {
    return std::to_string(day > MAX_DAY_SHOWN ? MAX_DAY_SHOWN : day) + "日目";
}

}  // namespace

DayEnd::DayEnd() : Base_pop("DayEnd"), card(child("animation.card")), limit_mc(child("limit_mc")) {
    MY_BGM = SoundMaster::BGM_RESULT;
    autoBannerStop = true;
    registAd(main->ad_rectan_540, &child<rt::DisplayObject>("animation.ad_540"));
    setDummySprite();
    child<rt::DisplayObject>("animation.fade_bg").mouseEnabled = false;
    total_ = std::make_unique<LinkedTextFieldIcon>(card.child("total_icon"), card.child<rt::TextField>("total_txt"),
                                                   rt::TextField::AutoSize::Right);
    card.gotoAndStop(2);
    limit_mc.gotoAndStop(1);
    limit_mc.setVisible(false);
}

DayEnd::~DayEnd() = default;

// A null color marks an unused row: its icons are hidden and its texts emptied, so nothing from an
// earlier filling stays.
void DayEnd::fillRow(int row, const std::string& day, double cost, double sales, const char* color) {
    rt::MovieClip& line = card.child("line_" + std::to_string(row));
    const bool filled = color != nullptr;
    line.child("cost_icon").setVisible(filled);
    line.child("sales_icon").setVisible(filled);
    const auto write = [&](const char* field, const std::string& text) {
        line.child<rt::TextField>(field).setHtmlText(filled ? Utility::getColorHtmlText(text, color) : "");
    };
    write("daycount_txt", day);
    write("cost_txt", MyUtil::numberFormat(cost));
    write("sales_txt", MyUtil::numberFormat(sales));
}

void DayEnd::setup(PopManager& opener) {
    pm = &opener;
    const DailyData& daily = *manager->daily;
    const std::vector<double> costs = daily.getTsuChoCostRecent(HISTORY);
    const std::vector<double> sales = daily.getTsuChoSalesRecent(HISTORY);
    // Both lists are newest first; the oldest listed day comes first on the card.
    const std::size_t history = std::min(costs.size(), sales.size());
    // With a day count of 5 and four earlier days, the first row is day 5 + 1 - 4 = 2, the rows
    // run 2, 3, 4, 5 and today follows as day 6. With a count of 0 and no history, today is day 1
    // on the first row.
    int day = daily.chapterDayCount() + 1 - static_cast<int>(history);
    int row = 1;
    for (std::size_t left = history; left > 0; --left, ++day, ++row) {
        fillRow(row, dayLabel(day), costs[left - 1], sales[left - 1], COLOR_WHEAT);
    }
    const double todayCost = daily.totalCost();
    const double todaySales = daily.totalSales();
    // Today takes the row after the history, so HISTORY + 1 must not exceed ROWS; at present 4 + 1
    // = 5 fills the card exactly.
    fillRow(row++, dayLabel(day), todayCost, todaySales, COLOR_BLACK);
    for (; row <= ROWS; ++row) fillRow(row, "", 0, 0, nullptr);

    const double result = todaySales - todayCost;
    // The amount is shown without a sign, and the colour tells a loss instead: sales of 300
    // against costs of 500 give 200 in COLOR_LOSS, and the share text calls it a deficit.
    const double amount = std::round(std::abs(result));
    total_->setHtmlText(Utility::getColorHtmlText(MyUtil::numberFormat(amount), result < 0 ? COLOR_LOSS : COLOR_BLACK));

    TW_STRING = "本日の利益は、購入総額" + MyUtil::numberFormat(todayCost) + "\n売却総額" +
                MyUtil::numberFormat(todaySales) + "\n";
    if (amount <= 0) {
        TW_STRING += "利益はでませんでした。。。";
    } else {
        TW_STRING += MyUtil::numberFormat(amount) + (result > 0 ? "の黒字でした" : "の赤字でした。。。");
    }
}

void DayEnd::_start() {
    if (isStart) return;
    Base_pop::_start();
    card.gotoAndStop(2);
    // The card stays hidden until my_loop takes up TRIGGER_CARD, so it does not show behind the
    // warning.
    card.setVisible(false);
    if (manager->daily->nokoriDays() <= 1) {
        main->soundMaster->playSE(SoundMaster::SE_ALERT);
        _movie_start_trigger = TRIGGER_WARNING;
        limit_mc.setVisible(true);
        limit_mc.gotoAndPlay(2);
    } else {
        limit_mc.gotoAndStop(1);
        limit_mc.setVisible(false);
        _movie_start_trigger = TRIGGER_CARD;
    }
    card.child("bg").gotoAndStop(isAdStartOK ? 1 : 2);
    card.child("waku").setVisible(isAdStartOK);
    card.setY(isAdStartOK ? CARD_Y_WITH_AD : CARD_Y_ALONE);
}

void DayEnd::addEvent() {
    Base_pop::addEvent();
    MyClickManager& clicks = *main->myClickManager;
    clicks.addEventListener(card.child("close_btn"), {this, [this] { button_flg = 1; }});
    clicks.addEventListener(card.child("tw_btn"), {this, [this] { _tw_btn_flg = 1; }});
}

bool DayEnd::my_loop() {
    if (Base_pop::my_loop()) return true;
    SoundMaster& sound = *main->soundMaster;
    if (_movie_start_trigger == TRIGGER_WARNING && limit_mc.currentFrame() >= limit_mc.totalFrames()) {
        limit_mc.setVisible(false);
        limit_mc.gotoAndStop(1);
        // The postponement is asked for in this pass and the card starts in a later one, because
        // the return comes before the TRIGGER_CARD branch.
        if (pm) pm->callPostpone();
        _movie_start_trigger = TRIGGER_CARD;
        return true;
    }
    if (_movie_start_trigger == TRIGGER_CARD) {
        _movie_start_trigger = TRIGGER_NONE;
        card.setVisible(true);
        card.gotoAndPlay(2);
        sound.playSE(SoundMaster::SE_E4);
    }
    // Still on the warning, whose clip has not reached its end.
    if (_movie_start_trigger != TRIGGER_NONE) return true;

    int frame = card.currentFrame();
    // Taps count on this frame alone. Close is tested first, so it wins when both buttons were
    // latched in one frame.
    if (frame == WAIT_FRAME) {
        if (button_flg) {
            sound.playSE(SoundMaster::SE_CLICK);
            sound.playSE(SoundMaster::JINGLE_GOODNIGHT);
            card.gotoAndPlay(WAIT_FRAME + 1);
            // The local copy must follow the jump, or the last line would compare 131 with 131 and
            // report the popup idle although it has begun to close.
            frame = WAIT_FRAME + 1;
        } else if (_tw_btn_flg) {
            sound.playSE(SoundMaster::SE_CLICK);
            if (pm) pm->callSharePop(TW_STRING);
            return true;
        }
    }
    // The closing part has played out; the jingle is cut before the day changes so that it does
    // not run on.
    if (frame >= card.totalFrames()) {
        sound.stopSE(SoundMaster::JINGLE_GOODNIGHT);
        main->toNextDay();
        return true;
    }
    return frame != WAIT_FRAME;
}

void DayEnd::_remove() {
    if (isRemoved()) return;
    Base_pop::_remove();
    TW_STRING.clear();
    total_->destroy();
}
