#pragma once

namespace rt {
class DisplayObject;
}

/// One web advert unit. A stand-in so far: it keeps the unit's state, but has no page to load or show.
class Ad {
public:
    /// Shows the unit over a placeholder, or at its own place.
    void _start(const rt::DisplayObject* /*placeholder*/ = nullptr) { started = true; }
    void _stop() { started = false; }
    void _chudan() { paused = true; }
    void _onActive() { paused = false; }
    void _reload_sec_over() {}
    bool is_start() const { return started && loaded; }

    bool started = false;
    bool paused = false;
    bool loaded = false;
};
