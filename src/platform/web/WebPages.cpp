/*
 * Two sources of pages behind one interface: one asks the HTTP client, the other answers from a
 * map after a set delay. Both tie the callback to its owner and report failure through the
 * answer's error.
 */
#include "platform/web/WebPages.h"

#include "platform/Runtime.h"
#include "platform/net/HttpClient.h"
#include "platform/time/Scheduler.h"

namespace rt {

void HttpPages::fetch(const std::string& url, std::size_t maxBytes, Object& owner, std::function<void(Answer)> done) {
    if (!url.starts_with("http://") && !url.starts_with("https://")) {
        runtime().scheduler().callLater(1, owner, [done = std::move(done), url] {
            done({"a web view opens only http and https pages, not " + url.substr(0, url.find(':')), ""});
        });
        return;
    }
    runtime().http().get(
        url, owner,
        [done = std::move(done)](HttpClient::Answer answer) {
            done({std::move(answer.error), std::move(answer.body)});
        },
        maxBytes);
}

void FakePages::fetch(const std::string& url, std::size_t maxBytes, Object& owner, std::function<void(Answer)> done) {
    requested.push_back(url);
    const auto found = pages_.find(url);
    // Copied, so a later set() does not change an answer under way.
    const Page page = found != pages_.end() ? found->second : Page{"", 1, "not found: " + url};
    mostAtOnce = std::max(mostAtOnce, ++atOnce_);
    runtime().scheduler().callLater(page.delayMs, owner, [this, done = std::move(done), page, maxBytes] {
        // Lowered before `done`, so a fetch started from there is not counted beside this one.
        --atOnce_;
        if (page.error) return done({page.error, ""});
        if (page.body.size() > maxBytes) return done({"the answer is too long", ""});
        done({std::nullopt, page.body});
    });
}

}  // namespace rt
