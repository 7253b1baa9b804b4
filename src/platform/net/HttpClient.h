#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "platform/Object.h"

namespace rt {

/// Carries HTTP transfers along between frames. Game code uses URLLoader.
class HttpClient {
public:
    struct Answer {
        std::optional<std::string> error;
        std::string body;
        long status = 0;  ///< the HTTP status; 0 when none arrived
    };

    HttpClient();
    ~HttpClient();

    /// The servers answer with short texts.
    static constexpr std::size_t MAX_BODY_BYTES = 8 << 20;

    /// `done` runs from a later poll(). The transfer is dropped as soon as its owner has gone. A longer answer than
    /// `maxBytes` is an error, and so is a missing HTTP library. Only https is fetched, and plain http to a loopback
    /// host alone; up to three redirects are followed, each by the same rule.
    void get(const std::string& url, Object& owner, std::function<void(Answer)> done,
             std::size_t maxBytes = MAX_BODY_BYTES);
    void poll();
    /// Whether a transfer is under way.
    bool busy() const { return !transfers_.empty() || !refused_.empty(); }

private:
    struct Transfer;

    /// Whether the finished transfer was a redirect, which is then followed or refused.
    bool redirected(Transfer& transfer);

    void* multi_ = nullptr;  ///< made for the first request
    std::vector<std::unique_ptr<Transfer>> transfers_;
    /// Requests that could not start, with their answers.
    std::vector<std::tuple<Weak<Object>, std::function<void(Answer)>, Answer>> refused_;
};

}  // namespace rt
