#include "platform/net/HttpClient.h"

#include <curl/curl.h>

#include <utility>

#include "platform/Runtime.h"
#include "platform/device/Library.h"

namespace rt {
namespace {

constexpr long MAX_REDIRECTS = 5;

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
    }

    Library library{"libcurl.so.4"};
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
};

/// Throws std::runtime_error while the library cannot be loaded.
const Curl& curl() {
    static const Curl loaded;
    return loaded;
}

}  // namespace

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
        if (transfer.answer.body.size() + count > transfer.maxBytes) {
            transfer.tooLong = true;
            return 0;
        }
        transfer.answer.body.append(data, count);
        return count;
    }
    bool tooLong = false;

    ~Transfer() {
        curl().multi_remove_handle(multi, easy);
        curl().easy_cleanup(easy);
    }
};

HttpClient::HttpClient() = default;

HttpClient::~HttpClient() {
    transfers_.clear();
    if (multi_) curl().multi_cleanup(multi_);
}

void HttpClient::get(const std::string& url, Object& owner, std::function<void(Answer)> done, std::size_t maxBytes) {
    try {
        curl();
    } catch (const std::runtime_error& error) {
        refused_.emplace_back(&owner, std::move(done), Answer{.error = error.what()});
        return;
    }
    if (!multi_) multi_ = curl().multi_init();
    Transfer& transfer =
        *transfers_.emplace_back(new Transfer{multi_, &owner, std::move(done), curl().easy_init(), maxBytes});
    curl().easy_setopt(transfer.easy, CURLOPT_URL, url.c_str());
    curl().easy_setopt(transfer.easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl().easy_setopt(transfer.easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl().easy_setopt(transfer.easy, CURLOPT_MAXREDIRS, MAX_REDIRECTS);
    curl().easy_setopt(transfer.easy, CURLOPT_FAILONERROR, 1L);
    curl().easy_setopt(transfer.easy, CURLOPT_NOSIGNAL, 1L);
    // Dropping a transfer must not hold up the frame until its name lookup ends.
    curl().easy_setopt(transfer.easy, CURLOPT_QUICK_EXIT, 1L);
    curl().easy_setopt(transfer.easy, CURLOPT_ERRORBUFFER, transfer.errorText);
    curl().easy_setopt(transfer.easy, CURLOPT_WRITEFUNCTION, Transfer::collect);
    curl().easy_setopt(transfer.easy, CURLOPT_WRITEDATA, &transfer);
    curl().multi_add_handle(multi_, transfer.easy);
}

void HttpClient::poll() {
    for (auto& [owner, done, answer] : std::exchange(refused_, {})) {
        if (owner) runtime().guarded([&] { done(std::move(answer)); });
    }
    std::erase_if(transfers_, [](const auto& transfer) { return !transfer->owner; });
    if (transfers_.empty()) return;

    int count = 0;
    curl().multi_perform(multi_, &count);
    while (const CURLMsg* message = curl().multi_info_read(multi_, &count)) {
        const auto found = std::ranges::find(transfers_, message->easy_handle, &Transfer::easy);
        const std::unique_ptr<Transfer> transfer = std::move(*found);
        transfers_.erase(found);
        curl().easy_getinfo(transfer->easy, CURLINFO_RESPONSE_CODE, &transfer->answer.status);
        if (message->data.result != CURLE_OK) {
            transfer->answer.error = transfer->tooLong
                                         ? "the answer is longer than " + std::to_string(transfer->maxBytes) + " bytes"
                                     : *transfer->errorText ? transfer->errorText
                                                            : curl().easy_strerror(message->data.result);
            transfer->answer.body.clear();
        }
        if (transfer->owner) runtime().guarded([&] { transfer->done(std::move(transfer->answer)); });
    }
}

}  // namespace rt
