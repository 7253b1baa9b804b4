#pragma once

#include <string>
#include <string_view>

namespace rt {

class EventDispatcher;

class Event {
public:
    /// Once a frame, to every dispatcher that listens for it, on the stage or not.
    static constexpr const char* ENTER_FRAME = "enterFrame";
    /// The target was put under a parent. Bubbles.
    static constexpr const char* ADDED = "added";
    static constexpr const char* ADDED_TO_STAGE = "addedToStage";
    /// On the stage: the pointer has left it.
    static constexpr const char* POINTER_LEAVE = "pointerLeave";
    static constexpr const char* COMPLETE = "complete";
    static constexpr const char* SOUND_COMPLETE = "soundComplete";
    /// On the device: the app's lifecycle.
    static constexpr const char* ACTIVATE = "activate";
    static constexpr const char* DEACTIVATE = "deactivate";
    static constexpr const char* EXITING = "exiting";

    explicit Event(std::string_view type, bool bubbles = false, bool cancelable = false)
        : type_(type), bubbles_(bubbles), cancelable_(cancelable) {}
    virtual ~Event() = default;

    const std::string& type() const { return type_; }
    bool bubbles() const { return bubbles_; }
    /// Where the event was dispatched.
    EventDispatcher* target() const { return target_; }
    /// Whose listener is running: the target or one of its ancestors.
    EventDispatcher* currentTarget() const { return currentTarget_; }

    /// The event goes to no further object.
    void stopPropagation() { stopped_ = true; }
    /// The event goes to no further listener.
    void stopImmediatePropagation() { stopped_ = stoppedAtOnce_ = true; }
    void preventDefault() { prevented_ = cancelable_; }
    bool isDefaultPrevented() const { return prevented_; }

private:
    friend class EventDispatcher;
    friend class ListenerList;

    std::string type_;
    bool bubbles_;
    bool cancelable_;
    bool stopped_ = false;
    bool stoppedAtOnce_ = false;
    bool prevented_ = false;
    EventDispatcher* target_ = nullptr;
    EventDispatcher* currentTarget_ = nullptr;
};

}  // namespace rt
