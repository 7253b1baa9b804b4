#include "story/BadEndPlayer.h"

#include "media/SoundMaster.h"
#include "shell/Main.h"
#include "story/BadEndRectangle.h"

BadEndPlayer::BadEndPlayer() : Base_pop("BadEndPlayer") {
    setDummySprite();
}

BadEndPlayer::~BadEndPlayer() = default;

void BadEndPlayer::setup(int /*chapter*/, bool replay) {
    releaseMovie();
    replay_ = replay;
    if (!card) {
        card = std::make_shared<BadEndRectangle>();
        card->myScene = myScene;
        addChild(card);
    }
    card->setVisible(false);
    setChildIndex(*card, numChildren() - 1);
}

void BadEndPlayer::_start() {
    Base_pop::_start();
    main->soundMaster->stopBGM();
}

void BadEndPlayer::addEvent() {
    Base_pop::addEvent();
}

bool BadEndPlayer::movieRunning() {
    return false;
}

void BadEndPlayer::releaseMovie() {}

bool BadEndPlayer::my_loop() {
    if (Base_pop::my_loop()) return true;
    card->play_loop();
    if (card->isStart) return true;
    if (movieRunning()) return true;
    card->setup();
    card->_start();
    return false;
}

void BadEndPlayer::frameEnd() {}

void BadEndPlayer::_remove() {
    releaseMovie();
    if (card) card->_remove();
    card = nullptr;
    Base_pop::_remove();
}
