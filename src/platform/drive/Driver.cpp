/*
 * Plays the runtime by moving a manual clock to the next due time and polling there. Stepping and
 * passing time both go through poll, which calls `afterFrame` when a frame ran, and each touch is
 * followed by 1 ms of game time. A touch by name first searches the stage tree for the object,
 * then looks for a point where the pointer's hit test reaches it.
 */
#include "platform/drive/Driver.h"

#include <chrono>
#include <stdexcept>
#include <thread>

#include "platform/device/Device.h"
#include "platform/device/PointerInput.h"
#include "platform/display/Stage.h"
#include "platform/drive/ScreenCheck.h"
#include "platform/net/HttpClient.h"
#include "platform/web/PageWorker.h"

namespace rt {
namespace {

/// How finely an object's box is searched for a point that hits it.
constexpr int TAP_GRID = 16;

// Goes by the visible flags up to the root alone, so an object that is faded out or masked away
// still counts as shown.
bool isShown(const DisplayObject& object) {
    return object.visible() && (!object.parent() || isShown(*object.parent()));
}

/// Gathers the matches of a path below a container, topmost first.
void collect(const DisplayObjectContainer& container, std::string_view path, std::vector<DisplayObject*>& matches) {
    const std::string_view first = path.substr(0, path.find('.'));
    for (auto child = container.children().rbegin(); child != container.children().rend(); ++child) {
        const bool named = (*child)->name == first;
        if (named && first == path) matches.push_back(child->get());
        if (const DisplayObjectContainer* inner = (*child)->asContainer()) {
            // A child with the first name uses it up: below it "dialog.btn" becomes "btn". Other
            // children pass the path on unchanged, which lets a name lie at any depth.
            collect(*inner, named && first != path ? path.substr(first.size() + 1) : path, matches);
        }
    }
}

}  // namespace

Driver::Driver(Runtime& runtime, ManualTime& time) : runtime_(runtime), time_(time) {
    runtime_.pageWorker().setSettling(true);
}

void Driver::step(int frames) {
    for (; frames > 0; --frames) {
        // Timers due before the frame take passes of their own; only a poll that ran a frame ends
        // the loop.
        do {
            if (runtime_.stage().frameRate <= 0) {
                // No frame would come to end the loop, so one default frame time passes instead,
                // 1000 / 24 or about 41.7 ms.
                advance(1000.0 / Stage::DEFAULT_FRAME_RATE);
                break;
            }
            // Something overdue gives a negative wait, which must not turn the clock back.
            time_.advance(std::max(runtime_.nextDueMs() - time_.nowMs(), 0.0));
        } while (!poll());
    }
}

bool Driver::poll() {
    const bool ran = runtime_.poll();
    if (ran && afterFrame) afterFrame();
    return ran;
}

void Driver::advance(double ms) {
    const double end = time_.nowMs() + ms;
    do {
        // Stops at each due time on the way: from 100 with 50 ms to pass and a timer due at 120,
        // the clock moves by 20 and then by up to 30.
        time_.advance(std::max(std::min(runtime_.nextDueMs(), end) - time_.nowMs(), 0.0));
        poll();
    } while (time_.nowMs() + TIME_TOLERANCE_MS < end);
}

void Driver::settle() {
    // The limit needs a real clock, since the manual one is not advanced in this loop. Running out
    // of time is no error.
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(SETTLE_MS);
    while ((runtime_.http().busy() || runtime_.pageWorker().busy()) && std::chrono::steady_clock::now() < until) {
        poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

void Driver::sleep(double seconds) {
    time_.setEpochMs(time_.epochMs() + std::llround(seconds * 1000));
}

void Driver::press(Point point) {
    runtime_.pointer().down(point);
    advance(1);
}

void Driver::moveTo(Point point) {
    runtime_.pointer().move(point);
    advance(1);
}

void Driver::release(Point point) {
    runtime_.pointer().up(point);
    advance(1);
}

void Driver::tap(Point point) {
    press(point);
    release(point);
}

void Driver::tap(std::string_view path) {
    // The point is found once, so the release lands where the press did even if the press moves
    // the object.
    tap(touchPoint(path));
}

void Driver::drag(Point point, int frames) {
    const Point from = runtime_.pointer().position();
    for (int frame = 1; frame <= frames; ++frame) {
        // Measured from the fixed start, so 0 to 100 in 4 frames visits 25, 50, 75 and 100.
        moveTo(from + (point - from) * (static_cast<double>(frame) / frames));
        step();
    }
    if (frames <= 0) moveTo(point);
}

Point Driver::touchPoint(std::string_view path) const {
    const std::string quoted = std::string("\"").append(path).append("\"");
    const DisplayObject* object = find(path);
    if (!object) throw std::runtime_error("nothing on the stage is named " + quoted);
    if (!isShown(*object)) throw std::runtime_error(quoted + " is hidden");

    const auto hits = [&](Point point) { return touchReaches(runtime_.pointer(), *object, point); };
    const Rectangle box = object->globalBounds();
    if (hits(box.center())) return box.center();
    for (int cell = 0; cell < TAP_GRID * TAP_GRID; ++cell) {
        const int row = cell / TAP_GRID;
        // Tries the middle of each cell: cell 35 is row 2, column 3, so 3.5/16 across and 2.5/16
        // down.
        const Point point{box.x + box.width * (cell % TAP_GRID + 0.5) / TAP_GRID,
                          box.y + box.height * (row + 0.5) / TAP_GRID};
        if (hits(point)) return point;
    }
    // Every point tried has failed, but the message names only what takes the touch at the centre.
    const DisplayObject& taker = runtime_.pointer().targetAt(box.center());
    std::string message = quoted + " cannot be tapped: \"" + taker.name + "\" takes the touch";
    // A fault still to be mended may hide a button from a script as it does from the check.
    const std::string subject = screenName(*object);
    const std::string other = screenName(taker);
    for (const ScreenAllowance& allowance : screenAllowances) {
        if (allowance.pending && allowance.matches("unreachable", subject, other))
            message += "; " + std::string(BLOCKED_BY_PENDING_MEND) + " " + allowance.where + ": " + allowance.reason;
    }
    throw std::runtime_error(message);
}

void Driver::deactivate() {
    runtime_.device().dispatchEvent(Event(Event::DEACTIVATE));
}

void Driver::activate() {
    runtime_.device().dispatchEvent(Event(Event::ACTIVATE));
}

DisplayObject* Driver::find(std::string_view path) const {
    std::vector<DisplayObject*> matches;
    collect(runtime_.stage(), path, matches);
    const auto shown = std::ranges::find_if(matches, [](const DisplayObject* match) { return isShown(*match); });
    // Matches come topmost first, so this is the topmost shown one. A hidden match is still
    // returned when none is shown, which lets touchPoint tell hidden from missing.
    return shown != matches.end() ? *shown : matches.empty() ? nullptr : matches.front();
}

bool Driver::isVisible(std::string_view path) const {
    const DisplayObject* object = find(path);
    return object && isShown(*object);
}

void Driver::checkScreen() {
    // The check adds each allowance it needs once, to those needed before.
    const std::vector<ScreenFault> faults = rt::checkScreen(runtime_, screenRoles, screenAllowances, &usedAllowances);
    if (faults.empty()) return;
    std::string message =
        "the screen check finds " + std::to_string(faults.size()) + " fault" + (faults.size() == 1 ? "" : "s") + ":";
    for (const ScreenFault& fault : faults) message += "\n  " + fault.kind + ": " + fault.message;
    throw ScreenFaults(message);
}

const BitmapData& Driver::screenshot() {
    runtime_.render();
    return runtime_.display();
}

}  // namespace rt
