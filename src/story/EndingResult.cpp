/*
 * Plays an ending movie, types the dialogue that belongs to certain of its frames and finally
 * opens the retry card over it. setup must come before _start, because it builds the movie and the
 * pointers into it. In each pass my_loop serves the running card first, then the line being typed
 * or read, then the movie; the step that still has work returns true and holds back the rest. Taps
 * are latched by the handlers and wiped at the end of play_loop.
 */
#include "story/EndingResult.h"

#include <algorithm>
#include <utility>

#include "media/SoundDG.h"
#include "media/SoundMaster.h"
#include "media/TextWrite.h"
#include "platform/text/TextField.h"
#include "shell/Main.h"
#include "shell/MyClickManager.h"
#include "state/StatusManager.h"
#include "state/Utility.h"
#include "story/EndingRetryMenu2.h"

namespace {

// Indexed by ending number, with an empty entry at 0 as the endings count from 1. Each reset frame
// comes before the script frame in the same position, such as 56 before 62, so the box is cleared
// before the next talk.
const std::vector<int> RESET_FRAMES[] = {{}, {56, 173, 210}, {56, 173, 210, 353, 439}};
const std::vector<int> SCRIPT_FRAMES[] = {{}, {62, 179, 223}, {62, 179, 278, 362, 498}};
constexpr const char* YOUTH = "青年";
constexpr const char* GUIDE = "案内人";

bool isOneOf(const std::vector<int>& frames, int frame) {
    return std::ranges::find(frames, frame) != frames.end();
}

}  // namespace

EndingResult::EndingResult() : Base_pop("EndingResult") {
    setDummySprite();
    child("skip_btn").setVisible(false);
}

EndingResult::~EndingResult() = default;

const std::vector<int>& EndingResult::resetFrames(int ending) {
    return RESET_FRAMES[ending == 2 ? 2 : 1];
}

const std::vector<int>& EndingResult::scriptFrames(int ending) {
    return SCRIPT_FRAMES[ending == 2 ? 2 : 1];
}

void EndingResult::setup(int ending) {
    // The writer and the marker belong to the text box of the movie about to be removed, so they
    // are let go first and made anew for the next one.
    writer_ = nullptr;
    endMarker_ = nullptr;
    child("skip_btn").setVisible(false);
    if (movie) {
        Utility::stopAllClips(*movie);
        removeChild(*movie);
    }
    endingNo = ending == 2 ? 2 : 1;
    movie = std::make_shared<rt::MovieClip>("Ending_" + std::to_string(endingNo));
    // movieStep moves lines out of this list, so it works on a copy and the shared scripts stay
    // whole for another showing.
    working_ = Utility::clone(endingScripts(endingNo));
    queue_.clear();
    // Index 0 puts the movie beneath the skip button.
    addChildAt(movie, 0);
    text_ = &movie->child<rt::TextField>("kaiwa.kaiwa_txt");
    speaker_ = &movie->child<rt::TextField>("kaiwa.char_name");
    writer_ = std::make_unique<TextWrite>(*text_);
    writer_->clearText();
    endMarker_ = &movie->child("kaiwa.end_marker");
    lastFrame_ = movie->totalFrames();
    guide_ = &movie->child(endingNo == 2 ? "annai3" : "annai2");
    youth_ = &movie->child("seinen");
    if (endingNo == 2) guide_->child("_in").gotoAndStop(2);
    const auto bit = static_cast<int>(Pro::BIT_MASK[endingNo]);
    // Skipping is offered when the archives already hold this ending's bit.
    child("skip_btn").setVisible((manager->archives->ending_play_flg() & bit) != 0);
    writeState = WRITE_NONE;
    waitCount_ = autoCount_ = seenFrame_ = 0;
    movie->gotoAndStop(1);
}

void EndingResult::_start() {
    Base_pop::_start();
    main->soundMaster->stopBGM();
    movie->gotoAndPlay(2);
}

void EndingResult::addEvent() {
    Base_pop::addEvent();
    MyClickManager& clicks = *main->myClickManager;
    clicks.addEventListener(*this, {this, [this] { tap_flg = true; }});
    clicks.setDownMeido(*this, 0);
    clicks.addEventListener(child("skip_btn"), {this, [this] { skip_flg = true; }});
}

void EndingResult::play_loop() {
    Base_pop::play_loop();
    tap_flg = skip_flg = false;
}

bool EndingResult::my_loop() {
    if (Base_pop::my_loop()) return true;
    // The card is driven from here, and while it is open neither the text nor the movie advances.
    if (card) {
        card->play_loop();
        if (card->isStart) return true;
    }
    if (writeState != WRITE_NONE && writingStep()) return true;
    if (movieStep()) return true;
    // The card is made once and reused; it is raised to the front and set up for the current
    // ending at each opening.
    if (!card) {
        card = std::make_shared<EndingRetryMenu2>();
        card->myScene = myScene;
        addChild(card);
    }
    setChildIndex(*card, numChildren() - 1);
    card->setup(endingNo);
    card->_start();
    return true;
}

// Returns true while a line is being typed or read. When the queue runs out it sets the movie
// going and returns false, so movieStep follows in the same pass.
bool EndingResult::writingStep() {
    if (writeState == WRITE_TYPING) {
        bool complete = writer_->writeLoop() == TextWrite::Progress::Done;
        if (!complete && tap_flg) {
            writer_->textAllWrite();
            // The tap is used up by completing the line; otherwise it could also count towards
            // turning to the next one.
            tap_flg = false;
            complete = true;
        }
        if (!complete) return true;
        main->soundMaster->stopSE(SoundMaster::SE_CHAR_TALK);
        endMarker_->setVisible(true);
        endMarker_->gotoAndPlay(1);
        writeState = WRITE_WAITING;
        waitCount_ = 0;
    }
    ++waitCount_;
    // While the line is read, where the next one's lines break is worked out, rather than in the frame that shows it.
    if (waitCount_ == BREAK_AHEAD_FRAME && !queue_.empty() && queue_.front().text) {
        writer_->breakAhead(*queue_.front().text);
    }
    // Zero means no automatic advance. The count starts at 1 and grows only after typing is
    // complete, so the time runs from when the whole line can be read.
    if (autoCount_ != 0) ++autoCount_;
    const bool tapped = tap_flg && waitCount_ > TAP_WAIT;
    // Cleared even when it came too early, so a tap within the first TAP_WAIT passes is not saved
    // up.
    tap_flg = false;
    if (!tapped && autoCount_ <= AUTO_FRAMES) return true;
    if (!queue_.empty()) {
        readLine();
        return true;
    }
    writeState = WRITE_NONE;
    movie->gotoAndPlay(movie->currentFrame() + 1);
    return false;
}

// Takes the next line off the queue and applies it; the caller makes sure there is one. A line
// without a speaker keeps the name shown, and one without text leaves the box and writeState
// alone, so it is simply waited on.
void EndingResult::readLine() {
    const EndingLine line = std::move(queue_.front());
    queue_.pop_front();
    if (line.speaker) speaker_->setText(*line.speaker);
    if (line.text) {
        writer_->clearText();
        writer_->addText(*line.text);
        writer_->writeStart();
        writeState = WRITE_TYPING;
        endMarker_->setVisible(false);
        endMarker_->stop();
    }
    // Dropped before autoNext is looked at, so one line's automatic advance does not carry over to
    // the next.
    autoCount_ = 0;
    for (auto sound = line.se.rbegin(); sound != line.se.rend(); ++sound) SoundMaster::playSE(*sound);
    writer_->setWriteSpeed(line.speed);
    if (rt::MovieClip* shown = figure(line.def)) shown->gotoAndStop("default");
    if (rt::MovieClip* darkened = figure(line.dark)) darkened->gotoAndStop("dark");
    if (line.autoNext) autoCount_ = 1;
}

// Any other name gives null, which readLine takes as no figure to change.
rt::MovieClip* EndingResult::figure(const std::string& figureName) const {
    if (figureName == YOUTH) return youth_;
    if (figureName == GUIDE) return guide_;
    return nullptr;
}

void EndingResult::clearBox() {
    text_->setText("");
    speaker_->setText("");
    endMarker_->stop();
    endMarker_->setVisible(false);
    writer_->clearText();
    writer_->writeStop();
}

bool EndingResult::movieStep() {
    const int frame = movie->currentFrame();
    if (frame >= lastFrame_) return false;
    if (isOneOf(resetFrames(endingNo), frame)) clearBox();
    const std::vector<int>& starts = scriptFrames(endingNo);
    // The movie can stand on a script frame for many passes; comparing with seenFrame_ starts the
    // talk on arrival and not again.
    if (const auto script = std::ranges::find(starts, frame); script != starts.end() && frame != seenFrame_) {
        // Scripts are numbered from 1 by position: in ending 1, frame 179 is second in the list
        // and takes working_[2].
        const auto number = static_cast<std::size_t>(script - starts.begin()) + 1;
        if (number < working_.size()) {
            queue_.assign(std::make_move_iterator(working_[number].begin()),
                          std::make_move_iterator(working_[number].end()));
            working_[number].clear();
            seenFrame_ = frame;
            if (!queue_.empty()) {
                writeState = WRITE_WAITING;
                // readLine sets typing only for a line with text, so waiting is set beforehand to
                // hold one without.
                readLine();
                return true;
            }
        }
    }
    // The skip button lies on the popup, so its tap latches both flags: the skip goes first.
    if (std::exchange(skip_flg, false)) {
        tap_flg = false;
        SoundDG::stopFadeBGM();
        // From the last frame the next pass gets false from movieStep, which opens the card.
        movie->gotoAndStop(lastFrame_);
    } else if (frame == seenFrame_ && std::exchange(tap_flg, false)) {
        movie->gotoAndPlay(frame + 1);
    }
    seenFrame_ = frame;
    return true;
}

// The raw pointers lead into the movie, so they are cleared along with it.
void EndingResult::_remove() {
    if (movie) Utility::stopAllClips(*movie);
    if (card) card->_remove();
    card = nullptr;
    movie = nullptr;
    writer_ = nullptr;
    text_ = speaker_ = nullptr;
    endMarker_ = guide_ = youth_ = nullptr;
    Base_pop::_remove();
}
