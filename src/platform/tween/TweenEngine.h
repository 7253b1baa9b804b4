#pragma once

#include <string_view>
#include <vector>

#include "platform/event/EventDispatcher.h"
#include "platform/tween/Tween.h"

namespace rt {

/// Advances its playing tweens once a frame by the millisecond clock. The runtime has one; tweens that must
/// outlast its stopAll play on an engine of their own.
class TweenEngine : public EventDispatcher {
public:
    TweenEngine();

    /// By id. An id that is not playing is ignored.
    bool isPlaying(std::string_view id) const;
    void stop(std::string_view id);
    void skip(std::string_view id);
    /// Stops the tweens and takes their id away.
    void dispose(std::string_view id);

    void stopAll();
    void skipAll();

private:
    friend class Tween;

    void add(TweenPtr tween);
    void update();
    std::vector<TweenPtr> playing(std::string_view id) const;

    std::vector<TweenPtr> tweens_;
};

}  // namespace rt
