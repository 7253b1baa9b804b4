#pragma once

#include <memory>
#include <string>
#include <vector>

namespace rt {
class Runtime;
class SoundChannel;
}  // namespace rt

/// The sounds that have started, each noted once, with the time at which it was noted.
class SoundLog {
public:
    struct Heard {
        std::string name;
        double ms;
    };

    /// Notes the sounds that have started since it last looked.
    void listen(rt::Runtime& runtime, double nowMs = 0);
    /// The names noted so far, oldest first; forgets them.
    std::vector<std::string> take();
    /// When each sound of that name was noted, in ms.
    std::vector<double> at(const std::string& name) const;
    void clear() { heard_.clear(); }

private:
    std::vector<std::weak_ptr<rt::SoundChannel>> seen_;
    std::vector<Heard> heard_;
};
