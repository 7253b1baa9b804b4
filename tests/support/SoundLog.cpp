/*
 * Notes a sound by finding its channel among those now playing, so listen has to run while the
 * sound still plays. Channels once seen stay remembered when the notes are taken or cleared, so a
 * long sound is not noted twice.
 */
#include "support/SoundLog.h"

#include <algorithm>

#include "platform/Runtime.h"
#include "platform/sound/SoundChannel.h"
#include "platform/sound/SoundMixer.h"

void SoundLog::listen(rt::Runtime& runtime, double nowMs) {
    for (const auto& channel : runtime.sound().playing()) {
        // Compares owners instead of addresses, so a new channel at the address of a finished one
        // still counts as new.
        const bool known = std::ranges::any_of(seen_, [&](const std::weak_ptr<rt::SoundChannel>& old) {
            return !old.owner_before(channel) && !channel.owner_before(old);
        });
        if (known) continue;
        seen_.push_back(channel);
        heard_.push_back({channel->sound().name, nowMs});
    }
}

std::vector<std::string> SoundLog::take() {
    std::vector<std::string> names;
    for (const Heard& sound : heard_) names.push_back(sound.name);
    heard_.clear();
    return names;
}

std::vector<double> SoundLog::at(const std::string& name) const {
    std::vector<double> times;
    for (const Heard& sound : heard_) {
        if (sound.name == name) times.push_back(sound.ms);
    }
    return times;
}
