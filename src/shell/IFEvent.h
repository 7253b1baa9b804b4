#pragma once

/// A part of a scene whose listeners are switched on and off with the scene's.
class IFEvent {
public:
    virtual void addEvent() = 0;
    virtual void removeEvent() = 0;

protected:
    ~IFEvent() = default;
};
