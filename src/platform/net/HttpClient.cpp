#include "platform/net/HttpClient.h"

#include <curl/curl.h>

#include "platform/Runtime.h"

namespace rt {
namespace {

/// The servers answer with short texts.
constexpr std::size_t MAX_BODY_BYTES = 8 << 20;
constexpr long MAX_REDIRECTS = 5;

std::size_t collect(char* data, std::size_t, std::size_t count, void* body) {
    auto& text = *static_cast<std::string*>(body);
    if (text.size() + count > MAX_BODY_BYTES) return 0;
    text.append(data, count);
    return count;
}

}  // namespace

struct HttpClient::Transfer {
    CURLM* multi;
    Weak<Object> owner;
    std::function<void(Answer)> done;
    CURL* easy = curl_easy_init();
    Answer answer;
    char errorText[CURL_ERROR_SIZE] = "";

    ~Transfer() {
        curl_multi_remove_handle(multi, easy);
        curl_easy_cleanup(easy);
    }
};

HttpClient::HttpClient() = default;

HttpClient::~HttpClient() {
    transfers_.clear();
    if (multi_) curl_multi_cleanup(multi_);
}

void HttpClient::get(const std::string& url, Object& owner, std::function<void(Answer)> done) {
    if (!multi_) multi_ = curl_multi_init();
    Transfer& transfer = *transfers_.emplace_back(new Transfer{multi_, &owner, std::move(done)});
    curl_easy_setopt(transfer.easy, CURLOPT_URL, url.c_str());
    curl_easy_setopt(transfer.easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(transfer.easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(transfer.easy, CURLOPT_MAXREDIRS, MAX_REDIRECTS);
    curl_easy_setopt(transfer.easy, CURLOPT_FAILONERROR, 1L);
    curl_easy_setopt(transfer.easy, CURLOPT_NOSIGNAL, 1L);
    // Dropping a transfer must not hold up the frame until its name lookup ends.
    curl_easy_setopt(transfer.easy, CURLOPT_QUICK_EXIT, 1L);
    curl_easy_setopt(transfer.easy, CURLOPT_ERRORBUFFER, transfer.errorText);
    curl_easy_setopt(transfer.easy, CURLOPT_WRITEFUNCTION, collect);
    curl_easy_setopt(transfer.easy, CURLOPT_WRITEDATA, &transfer.answer.body);
    curl_multi_add_handle(multi_, transfer.easy);
}

void HttpClient::poll() {
    std::erase_if(transfers_, [](const auto& transfer) { return !transfer->owner; });
    if (transfers_.empty()) return;

    int count = 0;
    curl_multi_perform(multi_, &count);
    while (const CURLMsg* message = curl_multi_info_read(multi_, &count)) {
        const auto found = std::ranges::find(transfers_, message->easy_handle, &Transfer::easy);
        const std::unique_ptr<Transfer> transfer = std::move(*found);
        transfers_.erase(found);
        if (message->data.result != CURLE_OK) {
            transfer->answer.error =
                *transfer->errorText ? transfer->errorText : curl_easy_strerror(message->data.result);
        }
        if (transfer->owner) runtime().guarded([&] { transfer->done(std::move(transfer->answer)); });
    }
}

}  // namespace rt
