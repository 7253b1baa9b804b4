#pragma once

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "platform/asset/AssetPrefetch.h"
#include "shell/BasicScene.h"

class Clock;
class DailyData;
class Footer;
class GameEvent;
class IFTutorial;
class Pro;

/// The base of the game scenes: it polls the popups, opens the notices that fall due, hands over to stories and
/// endings, and animates the game clock.
///
/// A scene's frame runs, in this order: BasicScene::play_loop, the game state's play_loop, its own loop (pop_loop,
/// then idle_auto_pop_check, then its latched input), time_shift_loop and, unless it was left, frameEnd. A scene's
/// play_loop hands its own loop to gameFrame, which runs that sequence:
///
///     void MapScene::play_loop() { gameFrame([this] { return my_loop(); }); }
///     bool MapScene::my_loop() {
///         if (isAdvertShowing()) return false;
///         if (pop_loop()) return true;
///         ...
class ExtendBasicScene : public BasicScene {
public:
    /// Points the tutorial's finger at a target. It follows the target every frame with `frameChase`.
    void setAssist(const std::string& message, rt::DisplayObject& target, bool frameChase = false, double offsetY = 0,
                   double rotation = 0);
    void playTutorialScenerio(const std::string& scenarioId);
    void playTutorialEndDialog();
    void stopTutorial();

    /// Starts the opening, or readies the chapter's story, when either is due.
    bool storyCheck();
    /// The movie type of the story that storyCheck would start or ready (IFStoryPlayer's), or 0 for none.
    static int storyDue(const DailyData& daily, const Pro& pro);
    bool isStoryStandby() const;
    /// Readies ending 1 or 2.
    void playEnding(int endingNo);

    /// Moves the game clock on by `minutes`, shown over `frames` frames. Replaces a shift that is still running.
    void advanceTime(int minutes, int frames);
    bool isTimeShifting() const { return shift_.frames > 0; }

    ~ExtendBasicScene() override;
    void _delete() override;

    /// The scene's footer, whose storage and order book the scene gets ready ahead of their taps, on frames with time
    /// to spare once the bag's pictures are painted.
    void readyAheadOf(Footer& footer) { footerAhead_ = &footer; }

    /// The scene's tutorial popup, none before its first use.
    std::shared_ptr<Base_pop> tutorial;
    std::shared_ptr<Base_pop> storyPlayer;
    /// How far the scene's own lesson has come.
    int TUTORIAL_PHASE = 0;
    int TUTORIAL_STEP = 0;

protected:
    using BasicScene::BasicScene;

    /// Which of the usual steps a scene's frame leaves out.
    struct FrameSteps {
        bool gameState = true;  ///< the game state's play_loop
        bool timeShift = true;  ///< time_shift_loop
    };
    /// One frame of a game scene: the update tick, the game state's tick, `loop` (whose answer becomes `busy`), the
    /// clock's time shift and, unless the scene was left during the frame, frameEnd.
    template <class Loop>
    void gameFrame(Loop&& loop, FrameSteps steps = {}) {
        frameStart_ = std::chrono::steady_clock::now();
        BasicScene::play_loop();
        if (steps.gameState) gameStateTick();
        busy = loop();
        if (steps.timeShift) time_shift_loop();
        if (!isRemoved) {
            frameEnd();
            getBagReady();
        }
    }
    /// Whether the frame's own work so far has left it time to spare, for work done ahead of need (frameEnd asks).
    bool hasSpareTime(double frameMs = SPARE_FRAME_MS) const;
    /// A frame whose own work has taken less than this has time to spare.
    static constexpr double SPARE_FRAME_MS = 4;
    /// While the web interstitial, the own app wall or the own full-screen advert covers the screen, a scene's loop
    /// does nothing and is not busy.
    bool isAdvertShowing() const;

    /// Ticks the tutorial, the stories and the popups. True while one of them holds the screen.
    bool pop_loop();
    /// Opens the first notice that is due. True when it did.
    virtual bool idle_auto_pop_check();
    void time_shift_loop();

    void addEvent() override;
    void removeEvent() override;

    Clock* _my_clock_mc = nullptr;

private:
    void gameStateTick();
    /// On frames with time to spare, paints ahead the pictures of the bag as the storage's rows show them, anew
    /// whenever the bag changes; then, while no popup holds the screen, the footer's popups.
    void getBagReady();
    void getFooterPopupsReady();

    struct TimeShift {
        int minutes = 0;
        int frames = 0;
        int count = 0;
    };

    bool storyPlayerLoop();
    bool connectorLoop();
    void standBy(Base_pop& story, const std::string& connectorLine);
    IFTutorial& openTutorial();

    bool autoGetSPItemCheck();
    bool autoFindTargetOpenCheck();
    bool autoAreaOpenCheck();
    bool autoFindTresurePopCheck();
    bool autoStoryCheck();
    bool autoCheckNotifyAnotherEndingPop();

    std::vector<std::pair<const char*, rt::Listener>> gameListeners();
    void onGotSpItem() { spItemArmed_ = true; }
    void onFindNewTresure() { tresureArmed_ = true; }
    void onFindChapterItem() { storyArmed_ = true; }
    void onNoticeChapterItem(GameEvent& event);

    std::shared_ptr<Base_pop> connector_;
    std::shared_ptr<Base_pop> ending_;
    Base_pop* standingBy_ = nullptr;  ///< the story or ending that waits behind the connector

    // A check that finds nothing stays off until its game event arms it again.
    bool spItemArmed_ = true;
    bool areaArmed_ = true;
    bool tresureArmed_ = true;
    bool storyArmed_ = true;
    bool anotherEndArmed_ = true;
    std::vector<int> foundTargets_;

    TimeShift shift_;
    std::chrono::steady_clock::time_point frameStart_;
    std::vector<int> bagImages_;  ///< the pictures of the bag that bagAhead_ paints
    std::unique_ptr<rt::AssetPrefetch> bagAhead_;
    Footer* footerAhead_ = nullptr;
};
