/*
 * Plays one story movie, either the opening or a chapter's story, under a skip button. setup
 * builds the movie and its reward, _start runs it, and my_loop passes each frame on until the
 * movie ends or is skipped. Both ways lead to finish, which raises complete_flg_ and records a
 * first opening. The popup stays up after that until playFadeOut or _stop is called, and _stop
 * releases the movie.
 */
#include "story/StoryPlayer.h"

#include <algorithm>
#include <stdexcept>

#include "media/SoundMaster.h"
#include "shell/Main.h"
#include "shell/MyClickManager.h"
#include "state/ChapterMission.h"
#include "state/Pro.h"
#include "state/StatusManager.h"
#include "story/IFStoryMC.h"
#include "story/StoryMovies.h"

StoryPlayer::StoryPlayer() : Base_pop("StoryPlayer"), skip_btn(&child("skip_btn")) {
    setDummySprite();
}

void StoryPlayer::setup(int chapter, int movieType, bool replay) {
    replayMode = replay;
    // The opening is judged by its archive flag, a chapter by the highest one on record: with 2
    // recorded, chapter 3 is a first showing and chapter 2 is not.
    hajimete =
        movieType == TYPE_OP ? manager->archives->op_flg() == 0 : manager->archives->maxRecordChapter() < chapter;
    // A first showing cannot be skipped.
    skip_btn->setVisible(replayMode || !hajimete);

    releaseMovie();
    type = movieType;
    complete_flg_ = 0;
    reward_ = nullptr;
    std::string className;
    if (type == TYPE_STORY) {
        className = "stories.Pattern_" + std::to_string(main->pro->getChapterMissionData(chapter)->moviePattern);
    } else if (type == TYPE_OP) {
        className = "stories.Pattern_0";
    } else {
        throw std::invalid_argument("MOVIETYPEが指定されていない");
    }
    movie_ = StoryMovies::create(className);

    if (type == TYPE_STORY) {
        // Chapters beyond the table use its last entry, and an empty entry pays coupons.
        std::string tag = Pro::CHAPTER_REWARDS[std::clamp<int>(chapter, 0, Pro::CHAPTER_REWARDS.size() - 1)];
        if (tag.empty()) tag = "COUPON";
        // A tool earned before comes as coupons, as the chapter change pays it.
        if (tag.find("COMMAND") != std::string::npos && !hajimete && !replayMode) tag = "COUPON";
        reward_ = main->pro->getSPItemDBbyTag(tag);
        movie_->setClearReward(reward_);
    }
    // Index 0 puts the movie beneath the skip button, which would otherwise be covered.
    addChildAt(movie_, 0);
    movie_->setup(chapter, replayMode);
}

void StoryPlayer::_start() {
    if (isStart) return;
    Base_pop::_start();
    if (movie_) movie_->start();
    main->soundMaster->stopBGM();
}

bool StoryPlayer::getDialogsReady(double budgetMs) {
    return isStart && movie_ && movie_->getDialogsReady(budgetMs);
}

void StoryPlayer::addEvent() {
    Base_pop::addEvent();
    if (movie_) movie_->addEvent();
    main->myClickManager->addEventListener(*skip_btn, {this, [this] { skip_flg_ = 1; }});
}

void StoryPlayer::play_loop() {
    Base_pop::play_loop();
    frameEnd();
}

void StoryPlayer::frameEnd() {
    if (movie_) movie_->frameEnd();
    skip_flg_ = 0;
}

bool StoryPlayer::my_loop() {
    if (Base_pop::my_loop()) return true;
    // The visibility test is what enforces the ban on skipping, as the listener is added even when
    // the button is hidden.
    if (skip_flg_ && skip_btn->visible()) {
        skip_flg_ = 0;
        SoundMaster::playSE(SoundMaster::SE_CLICK);
        finish();
        return true;
    }
    // The movie returns true while it still runs. Once it returns false, or if there is none, the
    // showing counts as complete.
    if (movie_ && movie_->my_loop()) return true;
    finish();
    return false;
}

void StoryPlayer::finish() {
    complete_flg_ = 1;
    // my_loop can come here on several frames, but the flag set below lets the opening be saved
    // just once. Chapter stories only raise complete_flg_.
    if (type != TYPE_OP || manager->daily->op_flg() != 0) return;
    manager->daily->setOpFlg(1);
    manager->archives->setOpFlg(1);
    manager->_save("OP再生しました");
}

void StoryPlayer::playFadeOut() {
    playBlackOut(0.5, 0, 1, [this] { _stop(); });
}

void StoryPlayer::_stop() {
    if (!isStart) return;
    Base_pop::_stop();
    releaseMovie();
    main->soundMaster->stopSEAll();
    // The earlier music returns when the popup closes normally, but not when it is already being
    // removed.
    if (!isRemoved()) main->soundMaster->playBGM(BEFORE_BGM);
}

void StoryPlayer::releaseMovie() {
    if (!movie_) return;
    movie_->_remove();
    // The movie may already be detached by its own removal, so the parent is checked first.
    if (movie_->parent()) removeChild(*movie_);
    movie_ = nullptr;
}

void StoryPlayer::_remove() {
    Base_pop::_remove();
    // Does nothing if _stop has already released the movie.
    releaseMovie();
    skip_btn = nullptr;
    reward_ = nullptr;
}
