#pragma once

#include <memory>

#include "shell/Base_pop.h"

class BadEndRectangle;
class IFStoryMC;

/// The bad end of a chapter whose days ran out: the bad-end movie, then the game-over card on top of it, which leads
/// to the retry menu. The chain ends only with the scene.
class BadEndPlayer : public Base_pop {
public:
    BadEndPlayer();
    ~BadEndPlayer() override;

    void setup(int chapter, bool replay = false);
    /// Also restarts the movie, and stops the music that the scene has just started.
    void _start() override;
    void frameEnd() override;
    /// Only the scene's end closes the bad end.
    void _stop() override;
    void _remove() override;

    std::shared_ptr<BadEndRectangle> card;

protected:
    bool my_loop() override;
    void addEvent() override;

private:
    bool movieRunning();
    void releaseMovie();

    std::shared_ptr<IFStoryMC> movie_;
    bool replay_ = false;
};
