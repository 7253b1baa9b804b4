/*
 * Runs one dialogue box as a small state machine. playLine starts the writer and enters Writing,
 * play_loop moves on to Written when the text ends or a tap completes it, and a later tap leads to
 * CallNext, which lasts until the next playLine or _stop. A tap is only a flag that stays up until
 * frameEnd, so play_loop has to run before frameEnd in the same frame.
 */
#include "media/TextLayer.h"

#include "media/SoundMaster.h"
#include "shell/Main.h"
#include "shell/MyClickManager.h"

namespace {

/// A complete line ignores taps this long, so that a hasty second tap does not skip it unread.
constexpr int HOLD_FRAMES = 4;

}  // namespace

TextLayer::TextLayer(std::string_view clip, std::string_view dialog, std::string_view field)
    : dialog_(&addNew<rt::MovieClip>(clip).child(dialog)),
      end_marker_(&dialog_->child("end_marker")),
      writer_(std::make_unique<TextWrite>(dialog_->child<rt::TextField>(field))) {
    mouseChildren = false;
    setVisible(false);
    hideEndMarker();
}

void TextLayer::play_loop() {
    if (status_ == Status::Writing) {
        // The count comes before the tap test so that it rises on every Written frame: the fifth
        // frame is the first whose tap counts.
        write();
    } else if (status_ == Status::Written && ++wait_cnt_ > HOLD_FRAMES && touch_flg_) {
        SoundMaster::playSE(SoundMaster::SE_CLICK);
        status_ = Status::CallNext;
    }
}

void TextLayer::_stop() {
    setVisible(false);
    status_ = Status::Idle;
}

// playLine must not be called afterwards, as it needs the writer and the marker.
void TextLayer::_remove() {
    _stop();
    if (main) main->myClickManager->removeEventListener(*this);
    writer_.reset();
    end_marker_ = nullptr;
    dialog_ = nullptr;
    SpriteEX::_remove();
}

void TextLayer::playLine(std::string_view line) {
    SoundMaster::playSE(SoundMaster::SE_CHAR_TALK);
    setVisible(true);
    main->myClickManager->addEventListener(*this, {this, &TextLayer::onTouch});
    main->myClickManager->setDownMeido(*this, 0);
    hideEndMarker();

    writer_->clearText();
    writer_->addText(line);
    writer_->writeStart();
    status_ = Status::Writing;
    wait_cnt_ = 0;
    touch_flg_ = false;
}

void TextLayer::write() {
    if (writer_->writeLoop() == TextWrite::Progress::Writing) {
        if (!touch_flg_) return;
        SoundMaster::playSE(SoundMaster::SE_CLICK);
        writer_->textAllWrite();
    }
    main->soundMaster->stopSE(SoundMaster::SE_CHAR_TALK);
    status_ = Status::Written;
    end_marker_->setVisible(true);
    end_marker_->play();
}

void TextLayer::hideEndMarker() {
    end_marker_->setVisible(false);
    end_marker_->gotoAndStop(1);
}
