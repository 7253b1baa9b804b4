/*
 * Answers a test subscription through the scheduler, and reads the application descriptor from
 * disk.
 */
#include "platform/push/PushNotifier.h"

#include <fstream>
#include <sstream>

#include "platform/Runtime.h"
#include "platform/time/Scheduler.h"

namespace rt {

void TestPushNotifier::subscribe(const std::vector<Style>&) {
    ++subscriptions;
    // The lambda reads declines and token when it runs, so changes made during the delay still
    // count.
    runtime().scheduler().callLater(delayMs, *this, [this] {
        dispatchEvent(declines ? PushEvent(PushEvent::STATUS, "the user declined notifications")
                               : PushEvent(PushEvent::TOKEN, token));
    });
}

std::string applicationDescriptor() {
    constexpr std::size_t MAX_BYTES = 256 << 10;
    std::ifstream file(runtime().settings().installDir / "app.xml", std::ios::binary);
    if (!file) return "";
    std::string text(MAX_BYTES, '\0');
    file.read(text.data(), MAX_BYTES);
    // Shrinks to the bytes read; a file above 262144 bytes yields only its start.
    text.resize(static_cast<std::size_t>(file.gcount()));
    return text;
}

}  // namespace rt
