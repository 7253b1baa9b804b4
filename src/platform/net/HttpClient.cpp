#include "platform/net/HttpClient.h"

#include <curl/curl.h>

#include "platform/Runtime.h"

namespace rt {
namespace {

constexpr long MAX_REDIRECTS = 5;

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
        curl_multi_remove_handle(multi, easy);
        curl_easy_cleanup(easy);
    }
};

HttpClient::HttpClient() = default;

HttpClient::~HttpClient() {
    transfers_.clear();
    if (multi_) curl_multi_cleanup(multi_);
}

void HttpClient::get(const std::string& url, Object& owner, std::function<void(Answer)> done, std::size_t maxBytes) {
    if (!multi_) multi_ = curl_multi_init();
    Transfer& transfer =
        *transfers_.emplace_back(new Transfer{multi_, &owner, std::move(done), curl_easy_init(), maxBytes});
    curl_easy_setopt(transfer.easy, CURLOPT_URL, url.c_str());
    curl_easy_setopt(transfer.easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(transfer.easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(transfer.easy, CURLOPT_MAXREDIRS, MAX_REDIRECTS);
    curl_easy_setopt(transfer.easy, CURLOPT_FAILONERROR, 1L);
    curl_easy_setopt(transfer.easy, CURLOPT_NOSIGNAL, 1L);
    // Dropping a transfer must not hold up the frame until its name lookup ends.
    curl_easy_setopt(transfer.easy, CURLOPT_QUICK_EXIT, 1L);
    curl_easy_setopt(transfer.easy, CURLOPT_ERRORBUFFER, transfer.errorText);
    curl_easy_setopt(transfer.easy, CURLOPT_WRITEFUNCTION, Transfer::collect);
    curl_easy_setopt(transfer.easy, CURLOPT_WRITEDATA, &transfer);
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
        curl_easy_getinfo(transfer->easy, CURLINFO_RESPONSE_CODE, &transfer->answer.status);
        if (message->data.result != CURLE_OK) {
            transfer->answer.error = transfer->tooLong
                                         ? "the answer is longer than " + std::to_string(transfer->maxBytes) + " bytes"
                                     : *transfer->errorText ? transfer->errorText
                                                            : curl_easy_strerror(message->data.result);
            transfer->answer.body.clear();
        }
        if (transfer->owner) runtime().guarded([&] { transfer->done(std::move(transfer->answer)); });
    }
}

}  // namespace rt
