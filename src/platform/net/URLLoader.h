#pragma once

#include <memory>
#include <string>

#include "platform/event/EventDispatcher.h"

namespace rt {

/// One HTTP GET at a time. Each load ends, between frames, in either Event::COMPLETE or an ErrorEvent.
class URLLoader : public EventDispatcher {
public:
    /// Replaces a load that is still running. An answer longer than `maxBytes` is an error.
    void load(const std::string& url, double timeoutMs, std::size_t maxBytes = 8 << 20);
    /// Gives the load up without an event.
    void close() { request_.reset(); }
    bool isLoading() const { return request_ != nullptr; }

    /// The text of the last answer.
    const std::string& data() const { return data_; }
    /// Its HTTP status (2xx: an answer that fails with an error status dispatches an ErrorEvent).
    long status() const { return status_; }
    /// Whether the last answer was a success of the game's servers: a 2xx status with readable text. Binary or
    /// broken bytes are no answer of theirs.
    bool succeeded() const;

private:
    std::unique_ptr<Object> request_;  ///< owns the transfer and its time-out
    std::string data_;
    long status_ = 0;
};

}  // namespace rt
