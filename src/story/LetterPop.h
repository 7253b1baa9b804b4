#pragma once

#include <array>
#include <memory>
#include <string>

#include "shell/Base_pop.h"

class ChapterMission;
class Letter;
class StoryPlayer;

/// The mission letter of the current chapter with the days left, drawn from its envelope, and below it the
/// console that replays the opening and the chapter stories reached so far, eight numbers to a page. Button n
/// replays story n - 1: button 1 the opening, button n the story that closed chapter n - 1.
///
/// It closes only through its close button. A replay plays over it in a story player of its own, and the letter
/// shows again as it was left, console page included, when the replay is over.
class LetterPop : public Base_pop {
public:
    LetterPop();

    /// The letter of the mission and the days left in the chapter.
    void setup(const ChapterMission& mission);
    void _start() override;
    void frameEnd() override;
    void _remove() override;

    /// The replay player, none before the first replay.
    StoryPlayer* replayPlayer() const { return story_pop.get(); }
    /// How many console pages the chapters reached fill.
    int pageCount() const;

    static constexpr int MAX_DAYS_SHOWN = 99;
    static constexpr int BUTTONS = 8;
    static constexpr int PAGES = 4;
    /// The highest number on the console: the story that closes the last chapter.
    static constexpr int LAST_NUMBER = 31;
    /// The letter's sounds by the frame of its animation.
    static constexpr int SWISH_FRAME = 3;
    static constexpr int LANDING_FRAME = 16;
    static constexpr int UNFOLDED_FRAME = 54;
    static constexpr double CONSOLE_FROM_Y = 1400;
    static constexpr double CONSOLE_Y = 748;
    static constexpr double CONSOLE_SECONDS = 0.8;

    int step = 0;
    /// 1..PAGES; kept from one opening to the next.
    int page = 1;
    std::string SCENE_BGM;

protected:
    void addEvent() override;
    bool my_loop() override;

private:
    void fillConsole();
    void replay(int story);
    void letterSounds();

    rt::MovieClip& dialog;
    rt::MovieClip& console;
    Letter& letter;
    std::array<rt::MovieClip*, BUTTONS> reminder_buttons{};
    std::array<rt::MovieClip*, PAGES> dots{};
    std::shared_ptr<StoryPlayer> story_pop;
    rt::TweenPtr consoleIn_;
    int soundedFrame_ = 0;

    int close_flg = 0;
    int number_flg = 0;
    int arrow_flg = 0;
};
