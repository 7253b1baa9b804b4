#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/Object.h"

namespace rt {

/// Where web views get their pages and pictures from. Answers arrive between frames, on the main thread, and are
/// dropped when their owner has gone.
class WebPages {
public:
    struct Answer {
        std::optional<std::string> error;  ///< set when nothing usable arrived
        std::string body;
    };

    /// A page is at most this long, a picture at most four times as long.
    static constexpr std::size_t MAX_PAGE_BYTES = 512 << 10;

    virtual ~WebPages() = default;
    virtual void fetch(const std::string& url, std::size_t maxBytes, Object& owner,
                       std::function<void(Answer)> done) = 0;
};

/// Fetches with the runtime's HTTP client. Only http and https are fetched.
class HttpPages final : public WebPages {
public:
    void fetch(const std::string& url, std::size_t maxBytes, Object& owner, std::function<void(Answer)> done) override;
};

/// Pages for tests, answered on the scheduler after a delay of the test's choosing.
class FakePages final : public WebPages {
public:
    struct Page {
        std::string body;
        double delayMs = 1;
        std::optional<std::string> error;
    };

    /// An address that was given no page fails with "not found".
    void set(const std::string& url, Page page) { pages_[url] = std::move(page); }
    void setHtml(const std::string& url, const std::string& html, double delayMs = 1) { set(url, {html, delayMs}); }
    void fail(const std::string& url, const std::string& error, double delayMs = 1) { set(url, {"", delayMs, error}); }

    /// Every address asked for, in order.
    std::vector<std::string> requested;
    /// The most fetches under way at once, of those whose owners saw them end.
    std::size_t mostAtOnce = 0;

    void fetch(const std::string& url, std::size_t maxBytes, Object& owner, std::function<void(Answer)> done) override;

private:
    std::map<std::string, Page> pages_;
    std::size_t atOnce_ = 0;
};

}  // namespace rt
