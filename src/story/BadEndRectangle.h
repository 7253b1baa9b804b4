#pragma once

#include <memory>
#include <string>

#include "shell/Base_pop.h"

class RetryMenu;
class TextReplace;

/// The game-over card after the bad-end movie: the chapter, one of three tips and the rectangle advert. Its OK, shown
/// once the card has played in, opens the retry menu; nothing closes the card but a scene change.
class BadEndRectangle : public Base_pop {
public:
    /// The card's frames.
    static constexpr int LIGHT_FRAME = 94;
    static constexpr int THUD_FRAMES[] = {101, 107};
    static constexpr int OK_FRAME = 159;
    static constexpr int TIP_COUNT = 3;

    BadEndRectangle();
    ~BadEndRectangle() override;

    void setup();
    void _start() override;
    void _remove() override;

    /// The tip drawn at the last opening, from 1.
    int tipNo = 0;
    std::shared_ptr<RetryMenu> retryMenu;

protected:
    bool my_loop() override;
    void addEvent() override;

private:
    rt::MovieClip* dialog_ = nullptr;
    std::unique_ptr<TextReplace> title_;
    int button_flg = 0;
};
