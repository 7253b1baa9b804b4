/*
 * Plays a chapter's bad-end movie and then raises the game-over card. setup chooses the movie and
 * must come before _start, since my_loop uses the card that setup makes. Each pass serves the card
 * first, and the movie only until the card has started.
 */
#include "story/BadEndPlayer.h"

#include "media/SoundMaster.h"
#include "shell/Main.h"
#include "state/ChapterMission.h"
#include "state/Pro.h"
#include "story/BadEndRectangle.h"
#include "story/IFStoryMC.h"
#include "story/StoryMovies.h"

BadEndPlayer::BadEndPlayer() : Base_pop("BadEndPlayer") {
    setDummySprite();
}

BadEndPlayer::~BadEndPlayer() = default;

void BadEndPlayer::setup(int chapter, bool replay) {
    // setup may run again: the old movie is released first, while the card is made once and kept.
    releaseMovie();
    replay_ = replay;
    const ChapterMission& mission = *main->pro->getChapterMissionData(chapter);
    movie_ = StoryMovies::create("stories.BadEnd_" + std::to_string(mission.badPattern));
    // The black backdrop stays under the movie: it holds the screen dark behind the game-over card once the movie is
    // hidden, and must never cover a frame of the movie itself.
    addChildAt(movie_, getChildIndex(child<rt::DisplayObject>("bg")) + 1);
    movie_->setup(chapter, replay);
    if (!card) {
        card = std::make_shared<BadEndRectangle>();
        card->myScene = myScene;
        addChild(card);
    }
    card->setVisible(false);
    // The card must lie above a movie added after it.
    setChildIndex(*card, numChildren() - 1);
}

void BadEndPlayer::_start() {
    Base_pop::_start();
    if (movie_) movie_->start();
    main->soundMaster->stopBGM();
}

void BadEndPlayer::addEvent() {
    Base_pop::addEvent();
    if (movie_) movie_->addEvent();
}

bool BadEndPlayer::movieRunning() {
    // A hidden movie counts as finished, and its loop is no longer run.
    return movie_ && movie_->visible() && movie_->my_loop();
}

void BadEndPlayer::releaseMovie() {
    if (!movie_) return;
    movie_->_remove();
    if (movie_->parent()) removeChild(*movie_);
    movie_ = nullptr;
}

bool BadEndPlayer::my_loop() {
    if (Base_pop::my_loop()) return true;
    card->play_loop();
    if (card->isStart) return true;
    if (movieRunning()) return true;
    card->setup();
    card->_start();
    // Hidden only after the card has started. Should the card ever close, the next pass finds no
    // running movie and raises it again.
    if (movie_) movie_->setVisible(false);
    return false;
}

void BadEndPlayer::frameEnd() {
    if (movie_) movie_->frameEnd();
}

void BadEndPlayer::_stop() {
    if (!isStart) return;
    // The movie is gone after a stop, so another showing needs setup first.
    releaseMovie();
    main->soundMaster->stopSEAll();
    Base_pop::_stop();
}

void BadEndPlayer::_remove() {
    releaseMovie();
    if (card) card->_remove();
    card = nullptr;
    Base_pop::_remove();
}
