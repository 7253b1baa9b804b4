#pragma once

#include <filesystem>
#include <functional>
#include <string_view>

#include "platform/Runtime.h"
#include "platform/display/DisplayObject.h"
#include "platform/time/TimeSource.h"

namespace rt {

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
    /// A point at which the object takes a touch. Throws std::runtime_error when it is missing, hidden or covered.
    Point touchPoint(std::string_view path) const;

    void deactivate();
    void activate();

    /// Null when nothing matches.
    DisplayObject* find(std::string_view path) const;
    bool isVisible(std::string_view path) const;

    /// Renders, and returns the logical display.
    const BitmapData& screenshot();

    /// Called after every frame that the driver runs, such as to draw it; empty by default.
    std::function<void()> afterFrame;

private:
    bool poll();

    Runtime& runtime_;
    ManualTime& time_;
};

}  // namespace rt
