/*
 * Runs a small state machine: IDLE while the backdrop and box fade in, TYPING while the line is
 * written, WRITTEN while it stands, and CLOSING while it fades out. my_loop makes the first two
 * moves, and the owner makes the third by calling playClose, for which isReady gives the moment.
 * Taps only shorten the typing.
 */
#include "story/StoryConnector.h"

#include "media/SoundMaster.h"
#include "media/TextWrite.h"
#include "shell/Main.h"
#include "shell/MyClickManager.h"

namespace tween = rt::tween;

namespace {

constexpr double BACKDROP_SECONDS = 2;
constexpr double BOX_SECONDS = 0.6;
constexpr double HOLD_SECONDS = 1;
constexpr double CLOSE_SECONDS = 0.3;

}  // namespace

StoryConnector::StoryConnector()
    : Base_pop("StoryConnector"),
      bg_(&child("bg")),
      talkDialog_(&child("talkDialog")),
      end_marker_(&child("talkDialog.end_marker")) {
    writer_ = std::make_unique<TextWrite>(talkDialog_->child<rt::TextField>("in_txt"));
    // Clicks on the inner clips count as clicks on the popup itself, which is where addEvent
    // listens.
    mouseChildren = false;
    end_marker_->setVisible(false);
    end_marker_->stop();
}

StoryConnector::~StoryConnector() = default;

void StoryConnector::_start() {
    if (isStart) return;
    Base_pop::_start();
    status = IDLE;
    wait_cnt = 0;
    talkDialog_->setAlpha(0);
    talkDialog_->setVisible(false);
    writer_->clearText();
    bg_->setAlpha(0);
    if (fadeIn_) fadeIn_->stop();
    fadeIn_ =
        tween::serial({tween::to(*bg_, {.alpha = 1}, BACKDROP_SECONDS),
                       tween::to(*talkDialog_, {.alpha = 1, .visible = true}, BOX_SECONDS), tween::wait(HOLD_SECONDS)});
    fadeIn_->play();
}

void StoryConnector::addEvent() {
    Base_pop::addEvent();
    main->myClickManager->addEventListener(*this, {this, [this] { tap_flg_ = 1; }});
    main->myClickManager->setDownMeido(*this, 0);
}

void StoryConnector::playText(const std::string& naiyou) {
    SoundMaster::playSE(SoundMaster::SE_CHAR_TALK);
    setVisible(true);
    addEvent();
    end_marker_->setVisible(false);
    end_marker_->gotoAndStop(1);
    writer_->clearText();
    writer_->addText(naiyou);
    writer_->writeStart();
    status = TYPING;
}

bool StoryConnector::my_loop() {
    if (Base_pop::my_loop()) return true;
    if (fadeIn_ && fadeIn_->isPlaying()) return true;
    if (status == IDLE) playText(serifu);
    if (status == TYPING) {
        // writeLoop is evaluated first, so the typing advances on every pass. A tap during the
        // writing completes the text and goes on to WRITTEN in the same pass; without one, the
        // pass ends here for as long as the writer is still started.
        if (writer_->writeLoop() == TextWrite::Progress::Writing && tap_flg_) {
            SoundMaster::playSE(SoundMaster::SE_CLICK);
            writer_->textAllWrite();
        } else if (writer_->isStart()) {
            return false;
        }
        main->soundMaster->stopSE(SoundMaster::SE_CHAR_TALK);
        status = WRITTEN;
        end_marker_->setVisible(true);
        end_marker_->play();
    } else if (status == WRITTEN) {
        // Counting begins on the pass after the line is finished. isReady asks for more than
        // READY_WAIT, so it turns true at 61.
        ++wait_cnt;
    }
    return false;
}

void StoryConnector::playClose() {
    // A second call finds CLOSING and does nothing, so the fade and its closing _stop are set up
    // once.
    if (status != WRITTEN) return;
    status = CLOSING;
    fadeOut_ =
        tween::serial({tween::to(*talkDialog_, {.alpha = 0}, CLOSE_SECONDS), tween::call(*this, [this] { _stop(); })});
    fadeOut_->play();
}

void StoryConnector::_stop() {
    if (!isStart) return;
    Base_pop::_stop();
    status = IDLE;
}

void StoryConnector::_remove() {
    if (fadeIn_) fadeIn_->stop();
    // Stopped before the removal, because the last step of this tween calls _stop on the popup.
    if (fadeOut_) fadeOut_->stop();
    Base_pop::_remove();
}
