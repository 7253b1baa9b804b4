#pragma once

#include <deque>
#include <memory>
#include <vector>

#include "shell/Base_pop.h"
#include "story/EndingScript.h"

class EndingRetryMenu2;
class TextWrite;

namespace rt {
class TextField;
}

/// Plays ending 1 or 2: the movie, with its scripts typed into the movie's dialogue box at fixed frames, a tap to go
/// on and, for an ending seen before, a skip; then the ending card on top, which leads to the map.
class EndingResult : public Base_pop {
public:
    /// The writing states.
    static constexpr int WRITE_NONE = 0;
    static constexpr int WRITE_TYPING = 1;
    static constexpr int WRITE_WAITING = 2;
    /// The frame of waiting on which the next line's breaks are worked out.
    static constexpr int BREAK_AHEAD_FRAME = 2;
    /// A tap ends a line only after this many frames of waiting; an auto line ends after AUTO_FRAMES.
    static constexpr int TAP_WAIT = 5;
    static constexpr int AUTO_FRAMES = 48;

    EndingResult();
    ~EndingResult() override;

    void setup(int endingNo);
    void _start() override;
    void play_loop() override;
    void _remove() override;

    /// The frames at which the dialogue box is emptied, and those at which script 1, 2 ... begins.
    static const std::vector<int>& resetFrames(int endingNo);
    static const std::vector<int>& scriptFrames(int endingNo);

    int endingNo = 1;
    int writeState = WRITE_NONE;
    std::shared_ptr<rt::MovieClip> movie;
    std::shared_ptr<EndingRetryMenu2> card;

protected:
    bool my_loop() override;
    void addEvent() override;

private:
    /// True while the line or the script holds the movie.
    bool writingStep();
    void readLine();
    /// True while the movie is not done.
    bool movieStep();
    void clearBox();
    rt::MovieClip* figure(const std::string& figureName) const;

    std::unique_ptr<TextWrite> writer_;
    rt::TextField* text_ = nullptr;
    rt::TextField* speaker_ = nullptr;
    rt::MovieClip* endMarker_ = nullptr;
    rt::MovieClip* guide_ = nullptr;
    rt::MovieClip* youth_ = nullptr;
    int lastFrame_ = 0;
    int waitCount_ = 0;
    int autoCount_ = 0;
    int seenFrame_ = 0;
    EndingScripts working_;
    std::deque<EndingLine> queue_;
    bool tap_flg = false;
    bool skip_flg = false;
};
