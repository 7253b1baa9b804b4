#include "platform/net/URLVariables.h"

#include <curl/curl.h>

namespace rt {
namespace {

using CurlText = std::unique_ptr<char, decltype(&curl_free)>;

std::string unescape(std::string_view encoded) {
    std::string text(encoded);
    std::ranges::replace(text, '+', ' ');
    int length = 0;
    const CurlText plain(curl_easy_unescape(nullptr, text.c_str(), static_cast<int>(text.size()), &length), curl_free);
    return {plain.get(), static_cast<std::size_t>(length)};
}

std::string escape(const std::string& text) {
    return CurlText(curl_easy_escape(nullptr, text.c_str(), static_cast<int>(text.size())), curl_free).get();
}

}  // namespace

URLVariables URLVariables::parse(std::string_view encoded) {
    URLVariables variables;
    while (!encoded.empty()) {
        const std::string_view pair = encoded.substr(0, encoded.find('&'));
        encoded.remove_prefix(std::min(pair.size() + 1, encoded.size()));
        const std::string_view name = pair.substr(0, pair.find('='));
        if (!name.empty())
            variables.values[unescape(name)] = unescape(pair.substr(std::min(name.size() + 1, pair.size())));
    }
    return variables;
}

std::string URLVariables::encode() const {
    std::string encoded;
    for (const auto& [name, value] : values) {
        if (!encoded.empty()) encoded += '&';
        encoded += escape(name) + '=' + escape(value);
    }
    return encoded;
}

}  // namespace rt
