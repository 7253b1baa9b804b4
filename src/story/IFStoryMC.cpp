/*
 * Drives a story movie through its stops and the two dialogs it opens on the way. setup and
 * setClearReward supply the chapter, the funds and the reward that the dialogs and the parcel
 * message show. movieStep then runs once a frame: it ticks an open dialog first, and otherwise
 * compares the current frame with the last one to tell whether the movie stands and may take a
 * tap. getDialogsReady can build the dialogs beforehand during such stops; callGotDialog and
 * callNotifyFundPop use those or build their own.
 */
#include "story/IFStoryMC.h"

#include <initializer_list>
#include <utility>

#include "platform/Runtime.h"
#include "platform/asset/AssetPrefetch.h"
#include "platform/text/TextField.h"
#include "shell/Main.h"
#include "shell/MyClickManager.h"
#include "state/ChapterMission.h"
#include "state/Pro.h"
#include "state/SPItemData.h"
#include "story/Letter.h"
#include "story/NoticeChapterDialog.h"
#include "story/NoticeFundDialog.h"

namespace {

/// Where the movies' text clips hold their lines, and the clip's name in the story texts.
constexpr std::pair<const char*, const char*> TEXT_CLIPS[] = {
    {"i1.box.story_txt", "i1"},           {"i2.box.story_txt", "i2"},       {"i3.box.story_txt", "i3"},
    {"moji.box.story_txt", "moji"},       {"moji2.box.story_txt", "moji2"}, {"mokuhyou.box.story_txt", "mokuhyou"},
    {"tegami.notice.story_txt", "tegami"}};

/// Stands a narration's lines in the middle of its box, one line as well as two.
void centreLines(rt::TextField& field) {
    // The middle is taken before the height changes. A field at y 100 with height 60 has its
    // middle at 130; if its text needs 24, it moves to y 118.
    const double middle = field.y() + field.height() / 2;
    const double height = field.textHeight() + 2 * rt::TextField::GUTTER;
    field.setHeight(height);
    field.setY(middle - height / 2);
}

}  // namespace

IFStoryMC::IFStoryMC(std::string_view manifestName) : ClipEX(manifestName) {
    gotoAndStop(1);
    // The text clips say the story texts named after the movie and the clip.
    for (const auto& [path, clip] : TEXT_CLIPS) {
        // A movie has only some of these clips; a path that yields no text field is passed over.
        if (auto* field = dynamic_cast<rt::TextField*>(findChild(path))) {
            field->setText(main->pro->getStoryText(name + "." + clip));
            if (std::string_view(path).ends_with("box.story_txt")) centreLines(*field);
        }
    }
}

IFStoryMC::~IFStoryMC() = default;

std::string IFStoryMC::parcelKey() const {
    // Chapter 3 gives "parcel.3", or "parcel.3.coupon" when its reward is a tool and the item at
    // hand is a coupon. The clamp below keeps the lookup inside the reward table for any chapter.
    std::string key = "parcel." + std::to_string(chapter);
    // A tool chapter seen again sends coupons in place of the tool, and its message says so.
    const std::string& reward = Pro::CHAPTER_REWARDS[std::clamp<int>(chapter, 0, Pro::CHAPTER_REWARDS.size() - 1)];
    const bool toolChapter = reward.find("COMMAND") != std::string::npos;
    if (toolChapter && _presentData && _presentData->effect == "COUPON") key += ".coupon";
    return key;
}

void IFStoryMC::setup(int chapter_, bool replay_) {
    chapter = chapter_;
    replay = replay_;
    // The letter and the funds belong to the chapter about to begin: the opening, chapter 0, reads
    // the mission of chapter 1.
    nextChapterData = main->pro->getChapterMissionData(chapter + 1);
    CHAPTER_FUND = nextChapterData->getBaseFund(0);
    if (_letter) _letter->setChapterData(nextChapterData);
    if (_sentence) _sentence->gotoAndStop(chapter);
    showParcelMessage();
}

void IFStoryMC::start() {
    got_dialog_flg = 0;
    got_fund_flg = 0;
}

void IFStoryMC::setClearReward(const SPItemData* item) {
    // Only the pointer is kept, so the item must outlive its use here. The message is set again
    // below because parcelKey depends on the item.
    _presentData = item;
    if (present_mc && item) present_mc->gotoAndStop(item->effect);
    showParcelMessage();
}

void IFStoryMC::showParcelMessage() {
    if (!_sentence || chapter < 1) return;
    _sentence->child<rt::TextField>("story_txt").setText(main->pro->getStoryText(parcelKey()));
}

void IFStoryMC::addEvent() {
    main->myClickManager->addEventListener(*this, {this, &IFStoryMC::_touch});
    main->myClickManager->setDownMeido(*this, 0);
}

void IFStoryMC::removeEvent() {
    if (main) main->myClickManager->removeEventListener(*this);
}

void IFStoryMC::_remove() {
    removeEvent();
    ClipEX::_remove();
    // Dropped before the dialogs are released, as the texts listed here are theirs.
    textsAhead_.clear();
    // A dialog sits either in its notice slot or in its ahead slot, because opening moves it
    // across, so none is removed twice.
    for (Base_pop* dialog : std::initializer_list<Base_pop*>{notice_dialog.get(), notice_fund.get(), dialogAhead_.get(),
                                                             fundAhead_.get()}) {
        if (dialog) dialog->_remove();
    }
    dialogAhead_ = nullptr;
    fundAhead_ = nullptr;
    dialogsPrefetch_ = nullptr;
    if (_letter) _letter->_remove();
    notice_dialog = nullptr;
    notice_fund = nullptr;
    present_mc = _sentence = nullptr;
    _letter = nullptr;
    _presentData = nullptr;
    nextChapterData = nullptr;
}

bool IFStoryMC::got_dialog_loop() {
    bool open = false;
    if (notice_dialog) {
        notice_dialog->play_loop();
        open = notice_dialog->isStart;
    }
    // The fund dialog is ticked only while the reward dialog is closed, so the two never take the
    // same step.
    if (notice_fund && !open) {
        notice_fund->play_loop();
        open = notice_fund->isStart;
    }
    return open;
}

bool IFStoryMC::getDialogsReady(double budgetMs) {
    if (replay) return false;
    // A dialog is still to be made only if it has not opened in this run, exists in neither slot,
    // and the movie has a frame with its label.
    const bool rewardLeft = got_dialog_flg == 0 && !notice_dialog && !dialogAhead_ && frameOfLabel("reward");
    const bool fundLeft = got_fund_flg == 0 && !notice_fund && !fundAhead_ && frameOfLabel("fund");
    if (textsAhead_.done() && !rewardLeft && !fundLeft) {
        dialogsPrefetch_ = nullptr;
        return false;
    }
    // Only while the movie stands waiting for a tap, when its frames draw little.
    if (!standing_) return true;
    if (!textsAhead_.done()) {
        textsAhead_.run(budgetMs);
        return true;
    }
    // Their clips are read and their fonts looked up first, a little a step, which leaves the building short; the
    // building is a step of its own.
    if (!dialogsPrefetch_) {
        dialogsPrefetch_ = std::make_unique<rt::AssetPrefetch>(rt::runtime().assets(), "NoticeChapterDialog");
        dialogsPrefetch_->addClip("NoticeFundDialog");
        dialogsRead_ = false;
    }
    if (!dialogsRead_) {
        // run answers true while there is more to read, so the building starts in a later step
        // than the last reading.
        dialogsRead_ = !dialogsPrefetch_->run(budgetMs);
        return true;
    }
    // Hidden as every closed popup is; its opening brings it to the top.
    if (rewardLeft) {
        dialogAhead_ = std::make_shared<NoticeChapterDialog>();
        addChild(dialogAhead_);
        dialogAhead_->setup(_presentData);
        textsAhead_.add(*dialogAhead_);
    } else {
        // Here the fund dialog is surely the one left: with no reward dialog to build and all
        // texts done, the function would have returned above otherwise.
        fundAhead_ = std::make_shared<NoticeFundDialog>();
        addChild(fundAhead_);
        fundAhead_->setup(CHAPTER_FUND);
        textsAhead_.add(*fundAhead_);
    }
    return true;
}

void IFStoryMC::callGotDialog() {
    if (!notice_dialog) {
        if (dialogAhead_) {
            // Already a child from when it was built, so it is not added again; only the ownership
            // moves.
            notice_dialog = std::exchange(dialogAhead_, nullptr);
        } else {
            notice_dialog = std::make_shared<NoticeChapterDialog>();
            addChild(notice_dialog);
        }
    }
    setChildIndex(*notice_dialog, numChildren() - 1);
    // Also needed for a dialog built ahead, whose reward may have been set or changed since.
    notice_dialog->setup(_presentData);
    notice_dialog->_start();
}

void IFStoryMC::callNotifyFundPop(double fund) {
    if (!notice_fund) {
        if (fundAhead_) {
            notice_fund = std::exchange(fundAhead_, nullptr);
        } else {
            notice_fund = std::make_shared<NoticeFundDialog>();
            addChild(notice_fund);
        }
    }
    notice_fund->setup(fund);
    setChildIndex(*notice_fund, numChildren() - 1);
    notice_fund->_start();
}

bool IFStoryMC::movieStep(const MovieSteps& steps) {
    // While a dialog is open nothing below runs: the movie stays put, and mement_f keeps its value
    // from before the dialog.
    if (got_dialog_loop()) return true;
    const int f = currentFrame();
    // Standing means the same frame in two steps running: with frames 41, 42, 42 the third step is
    // idle.
    bool idle = f == mement_f;
    standing_ = idle;
    if (f == frameOfLabel("reward")) {
        if (!replay && got_dialog_flg == 0) {
            // Set before the early return, so that once the dialog has closed, the next step on
            // this same frame passes on instead of opening it again.
            got_dialog_flg = 1;
            callGotDialog();
            stop();
            return true;
        }
        // Stands in for a tap. As mement_f was not updated when the dialog opened, the first step
        // after it closes is not idle yet; the movie plays on one step later, unless idleOnReward
        // makes this step count.
        button_flg = 1;
        idle = idle || steps.idleOnReward;
    }
    if (f == frameOfLabel("fund")) {
        if (!replay && got_fund_flg == 0) {
            got_fund_flg = 1;
            callNotifyFundPop(CHAPTER_FUND);
            stop();
            return true;
        }
        // Without this the movie stays on the fund frame until the player taps.
        if (steps.playsOnAfterFund) button_flg = 1;
    }
    // A tap while the movie is moving does nothing here, and frameEnd then discards it.
    if (idle && button_flg) {
        button_flg = 0;
        play();
        for (const char* mark : steps.tapMarks) {
            rt::MovieClip& clip = child(mark);
            clip.setVisible(false);
            clip.stop();
        }
    }
    mement_f = f;
    // Answers false as soon as the last frame is reached, even if a tap has just called play.
    return f != totalFrames();
}
