#pragma once

#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string_view>

#include "platform/Runtime.h"
#include "platform/display/DisplayObject.h"
#include "platform/drive/ScreenCheck.h"
#include "platform/time/TimeSource.h"

namespace rt {

/// What the screen check found wrong, one fault a line.
class ScreenFaults : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Plays the game without a window, on a manual clock.
///
/// An instance path is a list of object names joined by dots, such as "BuyCheck.dialog.btn_yes". Each name is
/// looked for at any depth below the one before; a clip that was given no name bears its manifest's. Of several
/// matches a shown one wins, then the topmost.
class Driver {
public:
    /// The pages of web views are waited for where they are laid out, so that a run plays the same each time.
    Driver(Runtime& runtime, ManualTime& time);

    /// Runs the next frames and the timers before them. While the frame rate is 0, only their time passes.
    void step(int frames = 1);
    /// Lets time pass, running the timers and frames that fall due.
    void advance(double ms);
    /// Waits in real time, up to SETTLE_MS, for the answers to the requests under way, while the game's clock stands
    /// still, so that a script that plays against a server sees the same each time.
    void settle();
    static constexpr int SETTLE_MS = 5000;
    /// Moves the wall clock alone, as if the device had slept.
    void sleep(double seconds);

    /// Each gives the handlers 1 ms to run.
    void press(Point point);
    void moveTo(Point point);
    void release(Point point);
    void tap(Point point);
    /// Taps a point at which the object is hit. Throws std::runtime_error when it is missing, hidden or covered.
    void tap(std::string_view path);
    /// The finger on an object: at a point at which it is hit, as tap(path) finds one.
    void press(std::string_view path) { press(touchPoint(path)); }
    void moveTo(std::string_view path) { moveTo(touchPoint(path)); }
    void release(std::string_view path) { release(touchPoint(path)); }
    /// Slides the finger from where it last was to `point`, one move a frame, arriving on the last of `frames`.
    void drag(Point point, int frames);
    /// A point at which the object takes a touch. Throws std::runtime_error when it is missing, hidden or covered;
    /// where a pending allowance of the screen check says why it is covered, the message ends with
    /// BLOCKED_BY_PENDING_MEND, the allowance's place and its reason.
    Point touchPoint(std::string_view path) const;
    static constexpr const char* BLOCKED_BY_PENDING_MEND = "blocked by the pending mend at";

    void deactivate();
    void activate();

    /// Null when nothing matches.
    DisplayObject* find(std::string_view path) const;
    bool isVisible(std::string_view path) const;

    /// Renders, and returns the logical display.
    const BitmapData& screenshot();

    /// Renders and looks at the frame as a player would (ScreenCheck.h). Throws ScreenFaults naming every fault
    /// that no allowance leaves alone.
    void checkScreen();
    /// What the game tells the screen check, and the findings it leaves alone.
    ScreenRoles screenRoles;
    std::vector<ScreenAllowance> screenAllowances;
    /// Whether a script's every shot is checked.
    bool checksShots = false;
    /// The allowances that a check has needed so far, each once.
    std::vector<const ScreenAllowance*> usedAllowances;

    /// Called after every frame that the driver runs, such as to draw it; empty by default.
    std::function<void()> afterFrame;

private:
    bool poll();

    Runtime& runtime_;
    ManualTime& time_;
};

}  // namespace rt
