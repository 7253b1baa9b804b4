#pragma once

#include <memory>
#include <string>

#include "media/Pictures.h"
#include "platform/tween/Tween.h"
#include "shell/Base_pop.h"

class AlbeitData;
class Clock;
class LinkedTextFieldIcon;
class NPCTextLayer;

/// The part-time job. The job giver offers the chapter's job cut to the time left before 21:00 and, once it is
/// taken, the hours roll by on the popup's own clock while the work plays; then the pay is handed over. The pay is
/// money and the day's sales at once, and the game clock has moved on when the work starts. With too little time
/// left the job giver refuses. While the offer is open the game clock stands still.
class AlbeitCheck : public Base_pop {
public:
    AlbeitCheck();
    ~AlbeitCheck() override;

    /// Works out the offer from the game's clock now.
    void setup(const AlbeitData& job);
    void _start() override;
    void _stop() override;
    void play_loop() override;
    void frameEnd() override;
    void _remove() override;

    /// The working time as the offer shows it: "5時間30分" with each number in the offer's colour.
    static std::string workTimeHtml(double hours);

    enum Step { OFFER_LINE = 1, OFFER = 2, WORKING = 3, THANKS_LINE = 4, REWARD = 5, REFUSAL_LINE = 50 };
    static constexpr const char* REFUSAL = "今日はもう遅い、また明日来るんだな";
    static constexpr const char* THANKS = "ご苦労だったな。\n約束の謝礼だ";
    static constexpr const char* TIME_COLOR = "#8C2216";

    /// The offer: hours in halves, and the pay cut to tens.
    double workTime = 0;
    double reward = 0;
    bool isNotEnoughTime() const { return _isNotEnoughTime; }
    int step = 0;

protected:
    bool my_loop() override;
    void addEvent() override;
    void removeEvent() override;

private:
    enum Button { NONE = 0, DONE = 1, CANCEL = 2 };

    void say(const std::string& line);
    void startWork();
    void rollClock();
    static void placeUnit(rt::MovieClip& dialog);

    rt::MovieClip& dialog;
    rt::MovieClip& working;
    rt::MovieClip& reward_dialog;
    Clock& clock_mc;
    std::shared_ptr<NPCTextLayer> textlayer;
    std::unique_ptr<LinkedTextFieldIcon> offerMoney_;
    std::unique_ptr<LinkedTextFieldIcon> rewardMoney_;
    Picture portrait_;
    std::string speaker_;
    std::string offerLine_;
    rt::TweenPtr motion_;
    rt::TweenPtr boxDown_;
    double dialogX_;
    double rewardY_;
    int buttonFlg = NONE;
    bool _isNotEnoughTime = false;
    int rollMinutes_ = 0;
    int rollFrames_ = 0;
    int rollFrame_ = 0;
};
