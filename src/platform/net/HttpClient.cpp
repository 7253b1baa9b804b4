/*
 * Runs HTTP transfers on curl's multi interface without blocking the frame. get() checks the
 * address and starts a transfer, or queues a ready error in refused_; poll() delivers the queued
 * errors, drops transfers whose owner has gone, lets curl work and hands out finished answers. A
 * redirect comes back through the same address check before the transfer starts again on its old
 * handle. Callbacks run only from poll(), and only while their owner lives.
 */
#include "platform/net/HttpClient.h"

#include <curl/curl.h>

#include <utility>

#include "platform/Runtime.h"
#include "platform/device/Library.h"
#include "platform/net/ServerURL.h"

namespace rt {
namespace {

/// Redirects are followed here, a few at most, each by the rule of the first address.
constexpr int MAX_REDIRECTS = 3;
/// Connections kept open between transfers, and open at once: the descriptors that the transfers hold stay far
/// below the process's limit, so that the game's own files can always be opened.
constexpr long MAX_IDLE_CONNECTIONS = 8;
// A transfer beyond this number waits inside curl until a connection is free.
constexpr long MAX_CONNECTIONS = 32;

/// curl's functions, from its library, which is loaded when the first transfer starts.
struct Curl {
    Curl() {
        library.find(easy_init, "curl_easy_init");
        library.find(easy_setopt, "curl_easy_setopt");
        library.find(easy_getinfo, "curl_easy_getinfo");
        library.find(easy_strerror, "curl_easy_strerror");
        library.find(easy_cleanup, "curl_easy_cleanup");
        library.find(multi_init, "curl_multi_init");
        library.find(multi_add_handle, "curl_multi_add_handle");
        library.find(multi_remove_handle, "curl_multi_remove_handle");
        library.find(multi_perform, "curl_multi_perform");
        library.find(multi_info_read, "curl_multi_info_read");
        library.find(multi_cleanup, "curl_multi_cleanup");
        library.find(multi_setopt, "curl_multi_setopt");
        library.find(url, "curl_url");
        library.find(url_set, "curl_url_set");
        library.find(url_get, "curl_url_get");
        library.find(url_cleanup, "curl_url_cleanup");
        library.find(free, "curl_free");
    }

    Library library{"libcurl.so.4"};
    // decltype takes each signature from curl's header without linking to the library, so the
    // program starts on a machine that lacks it.
    decltype(::curl_easy_init)* easy_init;
    decltype(::curl_easy_setopt)* easy_setopt;
    decltype(::curl_easy_getinfo)* easy_getinfo;
    decltype(::curl_easy_strerror)* easy_strerror;
    decltype(::curl_easy_cleanup)* easy_cleanup;
    decltype(::curl_multi_init)* multi_init;
    decltype(::curl_multi_add_handle)* multi_add_handle;
    decltype(::curl_multi_remove_handle)* multi_remove_handle;
    decltype(::curl_multi_perform)* multi_perform;
    decltype(::curl_multi_info_read)* multi_info_read;
    decltype(::curl_multi_cleanup)* multi_cleanup;
    decltype(::curl_multi_setopt)* multi_setopt;
    decltype(::curl_url)* url;
    decltype(::curl_url_set)* url_set;
    decltype(::curl_url_get)* url_get;
    decltype(::curl_url_cleanup)* url_cleanup;
    decltype(::curl_free)* free;
};

/// Throws std::runtime_error while the library cannot be loaded.
const Curl& curl() {
    // If the constructor throws, the static stays unmade and the next call tries to load again.
    static const Curl loaded;
    return loaded;
}

/// Why curl may not fetch the address: only https, and plain http to this machine alone. The address is read by
/// curl's own parser, as the transfer would read it. Empty when it may.
std::string refusal(const std::string& address) {
    CURLU* parsed = curl().url();
    std::string scheme;
    std::string host;
    // When parsing fails, both strings stay empty and the address falls through to the last
    // refusal.
    if (curl().url_set(parsed, CURLUPART_URL, address.c_str(), 0) == CURLUE_OK) {
        for (auto [part, into] : {std::pair{CURLUPART_SCHEME, &scheme}, std::pair{CURLUPART_HOST, &host}}) {
            char* text = nullptr;
            if (curl().url_get(parsed, part, &text, 0) == CURLUE_OK && text) *into = text;
            // curl allocates each part, so its own free must release it.
            curl().free(text);
        }
    }
    curl().url_cleanup(parsed);
    if (scheme == "https" && !host.empty()) return "";
    if (scheme == "http" && isLoopbackHost(host)) return "";
    if (scheme == "http") return "plain http goes only to this machine, not to " + host;
    return "only https and http addresses are fetched, not " + address.substr(0, 200);
}

}  // namespace

// One request under way. curl keeps the addresses of this object and of its error buffer, so it
// lives on the heap and must not move while the handle is in use.
struct HttpClient::Transfer {
    CURLM* multi;
    Weak<Object> owner;
    std::function<void(Answer)> done;
    CURL* easy;
    std::size_t maxBytes;
    Answer answer;
    char errorText[CURL_ERROR_SIZE] = "";

    static std::size_t collect(char* data, std::size_t, std::size_t count, void* self) {
        auto& transfer = *static_cast<Transfer*>(self);
        // An answer of exactly maxBytes still passes. With a limit of 10 and 8 bytes held, a chunk
        // of 2 is taken and one of 3 is refused.
        if (transfer.answer.body.size() + count > transfer.maxBytes) {
            transfer.tooLong = true;
            // Returning fewer bytes than were offered makes curl end the transfer with a write
            // error; tooLong keeps the real cause for the message.
            return 0;
        }
        transfer.answer.body.append(data, count);
        return count;
    }
    bool tooLong = false;
    int redirects = 0;

    ~Transfer() {
        // The handle leaves the multi handle before it is cleaned up, so the multi handle must
        // outlive every transfer.
        curl().multi_remove_handle(multi, easy);
        curl().easy_cleanup(easy);
    }
};

HttpClient::HttpClient() = default;

HttpClient::~HttpClient() {
    // The transfers go first, because their destructors still use multi_.
    transfers_.clear();
    if (multi_) curl().multi_cleanup(multi_);
}

void HttpClient::get(const std::string& url, Object& owner, std::function<void(Answer)> done, std::size_t maxBytes) {
    try {
        curl();
    } catch (const std::runtime_error& error) {
        // The error waits for poll(), so `done` never runs inside the caller's own call to get().
        refused_.emplace_back(&owner, std::move(done), Answer{.error = error.what()});
        return;
    }
    if (std::string refused = refusal(url); !refused.empty()) {
        refused_.emplace_back(&owner, std::move(done), Answer{.error = std::move(refused)});
        return;
    }
    if (!multi_) {
        multi_ = curl().multi_init();
        curl().multi_setopt(multi_, CURLMOPT_MAXCONNECTS, MAX_IDLE_CONNECTIONS);
        curl().multi_setopt(multi_, CURLMOPT_MAX_TOTAL_CONNECTIONS, MAX_CONNECTIONS);
    }
    Transfer& transfer =
        *transfers_.emplace_back(new Transfer{multi_, &owner, std::move(done), curl().easy_init(), maxBytes});
    curl().easy_setopt(transfer.easy, CURLOPT_URL, url.c_str());
    curl().easy_setopt(transfer.easy, CURLOPT_PROTOCOLS_STR, "http,https");
    // An answer does not choose the scheme: each redirect is checked here as the first address was.
    curl().easy_setopt(transfer.easy, CURLOPT_FOLLOWLOCATION, 0L);
    // A status of 400 or more becomes a failed transfer, whose answer has an error and no body but
    // keeps the status.
    curl().easy_setopt(transfer.easy, CURLOPT_FAILONERROR, 1L);
    // Keeps curl from using signals, which would affect the whole process.
    curl().easy_setopt(transfer.easy, CURLOPT_NOSIGNAL, 1L);
    // Dropping a transfer must not hold up the frame until its name lookup ends.
    curl().easy_setopt(transfer.easy, CURLOPT_QUICK_EXIT, 1L);
    curl().easy_setopt(transfer.easy, CURLOPT_ERRORBUFFER, transfer.errorText);
    curl().easy_setopt(transfer.easy, CURLOPT_WRITEFUNCTION, Transfer::collect);
    curl().easy_setopt(transfer.easy, CURLOPT_WRITEDATA, &transfer);
    curl().multi_add_handle(multi_, transfer.easy);
}

void HttpClient::poll() {
    // The queue is emptied before any callback runs, since a callback may call get() and add to
    // it; such an entry waits for the next poll.
    for (auto& [owner, done, answer] : std::exchange(refused_, {})) {
        if (owner) runtime().guarded([&] { done(std::move(answer)); });
    }
    std::erase_if(transfers_, [](const auto& transfer) { return !transfer->owner; });
    // Past this line multi_ is set, as a transfer is made only after it.
    if (transfers_.empty()) return;

    int count = 0;
    curl().multi_perform(multi_, &count);
    while (const CURLMsg* message = curl().multi_info_read(multi_, &count)) {
        const auto found = std::ranges::find(transfers_, message->easy_handle, &Transfer::easy);
        // A redirect that was followed or refused is already dealt with, and `found` may no longer
        // be valid after a refusal.
        if (message->data.result == CURLE_OK && redirected(**found)) continue;
        // Taken out of the list before `done` runs, because `done` may start another request and
        // so reallocate the vector.
        const std::unique_ptr<Transfer> transfer = std::move(*found);
        transfers_.erase(found);
        curl().easy_getinfo(transfer->easy, CURLINFO_RESPONSE_CODE, &transfer->answer.status);
        if (message->data.result != CURLE_OK) {
            // The length limit comes first, as curl would report only a write error; then curl's
            // detailed text, then its general one for the code.
            transfer->answer.error = transfer->tooLong
                                         ? "the answer is longer than " + std::to_string(transfer->maxBytes) + " bytes"
                                     : *transfer->errorText ? transfer->errorText
                                                            : curl().easy_strerror(message->data.result);
            transfer->answer.body.clear();
        }
        // Asked again because a callback earlier in this loop may have ended the owner.
        if (transfer->owner) runtime().guarded([&] { transfer->done(std::move(transfer->answer)); });
    }
}

bool HttpClient::redirected(Transfer& transfer) {
    long status = 0;
    char* location = nullptr;
    curl().easy_getinfo(transfer.easy, CURLINFO_RESPONSE_CODE, &status);
    curl().easy_getinfo(transfer.easy, CURLINFO_REDIRECT_URL, &location);
    if (status < 300 || status >= 400 || !location || !*location) return false;
    // Copied because curl owns the text and it lasts no longer than the handle's current state.
    const std::string next = location;
    // With the limit at 3, redirects 0, 1 and 2 let the next one through; a fourth redirect finds
    // 3 and is refused.
    std::string refused = transfer.redirects >= MAX_REDIRECTS
                              ? "more than " + std::to_string(MAX_REDIRECTS) + " redirects"
                              : refusal(next);
    // A finished handle must leave the multi handle and be added again before curl will run it a
    // second time.
    curl().multi_remove_handle(multi_, transfer.easy);
    if (!refused.empty()) {
        // The callback is moved out before the transfer is erased below; poll() delivers this
        // error on its next call.
        refused_.emplace_back(transfer.owner, std::move(transfer.done),
                              Answer{.error = "a redirect is not followed: " + refused, .status = status});
        std::erase_if(transfers_, [&](const auto& held) { return held.get() == &transfer; });
        return true;
    }
    ++transfer.redirects;
    // The redirect's own page must not become part of the final answer or count towards its limit.
    transfer.answer.body.clear();
    transfer.tooLong = false;
    curl().easy_setopt(transfer.easy, CURLOPT_URL, next.c_str());
    curl().multi_add_handle(multi_, transfer.easy);
    return true;
}

}  // namespace rt
