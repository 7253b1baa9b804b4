#pragma once

#include <memory>

#include "shell/SpriteEX.h"

class TextReplace;

namespace rt {
class MovieClip;
class TextField;
}  // namespace rt

/// The town's clock: the day of the chapter, the time as text and as a hand, and a banner when 120, 60 and 30
/// minutes of business are left. It takes no touches. Hosts place it as `clock_mc` with its origin, the dial's
/// centre, at (CLOCK_X, CLOCK_Y), where the banner comes out in the middle of the screen.
///
/// A host calls addEvents and removeEvents with its own, play_loop on its idle frames (only where a banner may
/// show), frameEnd at the end of every frame and _remove when it is deleted.
class Clock : public SpriteEX {
public:
    static constexpr double CLOCK_X = 566;
    static constexpr double CLOCK_Y = 196;
    /// The end of business, in minutes since midnight.
    static constexpr int DAILY_LAST_MINUTE = 21 * 60;
    /// A banner counts as seen once it has played past this frame.
    static constexpr int NOTICE_SEEN_FRAME = 40;
    /// notice_time_flg: an alert waits for the next tick, none does, or the host has shut them off.
    static constexpr int NOTICE_PENDING = 1;
    static constexpr int NOTICE_NONE = 0;
    static constexpr int NOTICE_SHUTDOWN = -99;

    /// The highest alert already seen today, in any scene; 0 for none. Every day start puts it back to 0.
    static inline int ALERT_FIN_FLGS = 0;

    /// Shows the day and the time at once.
    Clock();
    ~Clock() override;

    /// Shows the game's time and readies the banner that has fallen due.
    void update();
    /// Starts a banner that waits, and notes a banner that has been seen.
    void play_loop();
    /// Shows the time `minutes` after the game's time when the shift began; shiftEnd ends the shift.
    void shift(int minutes);
    void shiftEnd() { _shifting = false; }
    /// Takes the banner down and lets no further one come.
    void noticeShutdown();
    void addEvents();
    void removeEvents();
    /// Follows the game's time and day if they changed during the frame.
    void frameEnd();
    void _remove() override;

    /// The level of the banner started last, and of the one that waits.
    int ALERT_FLGS = 0;
    int pendingLevel() const { return pendingLevel_; }
    int notice_time_flg = NOTICE_NONE;
    int _hour = 0;
    int _minute = 0;

    /// Null after _remove.
    rt::MovieClip* clip() const { return clip_; }
    rt::MovieClip* notice_mc() const { return notice_mc_; }

private:
    void onTime() { update_flg = 1; }
    void onChapter() { update_c_flg = 1; }
    void show(int hour, int minute);
    void showDay();
    void checkAlert();
    void writeTimeLeft(int minutesLeft);

    rt::MovieClip* clip_;
    rt::MovieClip* hari_;
    rt::TextField* clock_txt_;
    rt::TextField* day_txt_;
    rt::MovieClip* notice_mc_;
    std::unique_ptr<TextReplace> timeRp_;
    int pendingLevel_ = 0;
    int pendingMinutesLeft_ = 0;
    int _hour_tmp = 0;
    int _minute_tmp = 0;
    bool _shifting = false;
    int update_flg = 0;
    int update_c_flg = 0;
    bool listening_ = false;
};
