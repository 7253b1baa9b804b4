#pragma once

/// The bits of MyFlags::tutorialFlg: the lessons a player has been through and the notes already seen.
struct TutorialFlags {
    static constexpr int HOW_TO_COMMAND1 = 1;
    static constexpr int HOW_TO_COMMAND2 = 2;
    static constexpr int HOW_TO_COMMAND3 = 4;
    static constexpr int HOW_TO_COMMAND4 = 8;
    static constexpr int HOW_TO_COMMAND5 = 16;
    static constexpr int HOW_TO_COMMAND6 = 32;
    static constexpr int HOW_TO_SELL = 64;
    static constexpr int VIEW_FLOWCHART = 128;
    static constexpr int HOW_TO_TAVRIN = 256;
    static constexpr int VIEW_CAUTION_FOR_NEW_AREA = 512;
    static constexpr int VIEW_COUPON = 1024;
    /// Every bit. No play reaches it, since nothing sets VIEW_FLOWCHART, so the game never tests for it; tests use
    /// it to stand for a player past every lesson.
    static constexpr int ALL_COMPLETE = 2047;
};
