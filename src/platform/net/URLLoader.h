#pragma once

#include <memory>
#include <string>

#include "platform/event/EventDispatcher.h"

namespace rt {

/// One HTTP GET at a time. Each load ends, between frames, in either Event::COMPLETE or an ErrorEvent.
class URLLoader : public EventDispatcher {
public:
    /// Replaces a load that is still running.
    void load(const std::string& url, double timeoutMs);
    /// Gives the load up without an event.
    void close() { request_.reset(); }
    bool isLoading() const { return request_ != nullptr; }

    /// The text of the last answer.
    const std::string& data() const { return data_; }

private:
    std::unique_ptr<Object> request_;  ///< owns the transfer and its time-out
    std::string data_;
};

}  // namespace rt
