/*
 * Shows what a retry would give back, taken from the backup of the chapter's start, and then waits
 * for one of two buttons. setup fills the texts and lays out the tool icons, _start plays the
 * dialog, and my_loop turns the stored tap into a scene change. retryChapter is static and takes
 * the manager as an argument, so the retry can also be carried out without an open menu.
 */
#include "story/RetryMenu.h"

#include <algorithm>
#include <vector>

#include "media/LinkedTextFieldIcon.h"
#include "media/SoundMaster.h"
#include "media/TextReplace.h"
#include "platform/text/TextField.h"
#include "shell/Main.h"
#include "shell/MyClickManager.h"
#include "shell/Registry.h"
#include "shell/SceneController.h"
#include "state/MyUtil.h"
#include "state/StatusManager.h"
#include "state/Utility.h"
#include "story/RetryTexts.h"

namespace {

// Used only for the figure shown in setup. The coupons themselves come with
// startDaily(START_RETRY), so this number has to agree with what that call grants.
constexpr int RETRY_COUPONS = 2;
/// Between the middles of two tool icons in the panel's row.
constexpr double TOOL_SPACING = 72;

}  // namespace

RetryMenu::RetryMenu() : Base_pop("RetryMenu") {
    dialog_ = &child("dialog");
    dialog_->stop();
    rt::MovieClip& box = dialog_->child("box");
    box.child<rt::TextField>("title_txt").setText(retryText("retry_title"));
    box.child<rt::TextField>("note_txt").setText(retryText("retry_note"));
    gem_ = std::make_unique<TextReplace>(box.child<rt::TextField>("gem_txt"));
    coupon1_ = std::make_unique<TextReplace>(box.child<rt::TextField>("coupon_txt1"));
    coupon2_ = std::make_unique<TextReplace>(box.child<rt::TextField>("coupon_txt2"));
    money_ = std::make_unique<LinkedTextFieldIcon>(box.child<rt::DisplayObject>("moneyICON"),
                                                   box.child<rt::TextField>("money_txt"));
    setDummySprite();
}

RetryMenu::~RetryMenu() = default;

void RetryMenu::setup() {
    const DailyData& daily = *manager->daily;
    rt::MovieClip& box = dialog_->child("box");
    gem_->replace({{"NNN", manager->gem()}});
    // A backup chapter of 0 is shown as chapter 1.
    const int chapter = std::max(daily.backupChapter(), 1);
    box.child<rt::TextField>("chapter_txt")
        .setHtmlText(Utility::getColorHtmlText(std::to_string(chapter), CHAPTER_COLOR));
    money_->setText(MyUtil::numberFormat(daily.backup_money()));
    // Parks the dialog on the frame from which _start plays it.
    dialog_->gotoAndStop(2);
    const int coupons = manager->coupon();
    for (TextReplace* line : {coupon1_.get(), coupon2_.get()}) {
        // Both lines receive the same pair, the coupons now and after the retry: with 3 held, YYY
        // is 3 and RRR is 5.
        line->replace({{"YYY", coupons}, {"RRR", coupons + RETRY_COUPONS}});
    }
    // The owned tools stand as one row across the middle of the panel, however few of them there are, at the
    // spacing of the panel's slots.
    std::vector<rt::DisplayObject*> owned;
    for (int tool = 2; tool <= Pro::COMMAND_COUNT; ++tool) {
        rt::DisplayObject& icon = box.child("command" + std::to_string(tool));
        icon.setVisible(daily.command_kaihou_flags[tool]);
        if (icon.visible()) owned.push_back(&icon);
    }
    // Centres the row on x = 0: three tools stand at -72, 0 and 72, two at -36 and 36. The size is
    // cast before the subtraction because an unsigned 0 - 1 would wrap; with no tools the result
    // is simply not used.
    double x = -TOOL_SPACING * (static_cast<double>(owned.size()) - 1) / 2;
    for (rt::DisplayObject* icon : owned) {
        icon->setX(x);
        x += TOOL_SPACING;
    }
    // In chapter 1, with no later chapter on record, the title button is hidden and the retry is
    // the only choice left.
    if (daily.chapter() == 1 && manager->archives->maxRecordChapter() < 2)
        dialog_->child("to_title_mc").setVisible(false);
}

void RetryMenu::_start() {
    Base_pop::_start();
    dialog_->gotoAndPlay(2);
}

void RetryMenu::addEvent() {
    Base_pop::addEvent();
    main->myClickManager->addEventListener(dialog_->child("box.retry_btn"),
                                           {this, [this] { button_ = RETRY_CHAPTER; }});
    main->myClickManager->addEventListener(dialog_->child("to_title_mc.title_btn"),
                                           {this, [this] { button_ = TO_TITLE; }});
}

void RetryMenu::retryChapter(StatusManager& manager) {
    // The batch has to be a named object: it lives until the function returns and so spans the
    // count, the reload and the save, while an unnamed one would end on this line.
    const MySqlLite::Batch batch;
    manager.archives->setRetryCnt(manager.archives->retryCnt() + 1);
    manager.daily->startDaily(DailyData::START_RETRY);
    manager._save("リトライしました");
}

bool RetryMenu::my_loop() {
    if (Base_pop::my_loop()) return true;
    // Takes the tap and clears it in one step, so it is handled once and no play_loop override is
    // needed. A tap that arrives while the base loop returns true is kept for a later frame.
    switch (std::exchange(button_, 0)) {
        case RETRY_CHAPTER:
            retryChapter(*manager);
            main->sceneController->toScene(Registry::scene("MapScene"));
            SoundMaster::playSE(SoundMaster::SE_CLICK);
            return true;
        case TO_TITLE:
            main->sceneController->toScene(Registry::scene("TitleScene"));
            SoundMaster::playSE(SoundMaster::SE_CLICK);
            return true;
        default:
            return false;
    }
}

void RetryMenu::_remove() {
    for (TextReplace* line : {gem_.get(), coupon1_.get(), coupon2_.get()}) {
        if (line) line->_remove();
    }
    if (money_) money_->destroy();
    dialog_ = nullptr;
    Base_pop::_remove();
}
