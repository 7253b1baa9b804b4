#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/Object.h"

namespace rt {

/// Carries HTTP transfers along between frames. Game code uses URLLoader.
class HttpClient {
public:
    struct Answer {
        std::optional<std::string> error;
        std::string body;
    };

    HttpClient();
    ~HttpClient();

    /// `done` runs from a later poll(). The transfer is dropped as soon as its owner has gone.
    void get(const std::string& url, Object& owner, std::function<void(Answer)> done);
    void poll();

private:
    struct Transfer;

    void* multi_ = nullptr;  ///< made for the first request
    std::vector<std::unique_ptr<Transfer>> transfers_;
};

}  // namespace rt
