#include "story/RetryTexts.h"

#include "state/TextTable.h"

const TextTable& retryTexts() {
    static const TextTable table("RetryTextMaster.txt");
    return table;
}

std::string retryText(std::string_view key) {
    std::string text = retryTexts().text(key);
    static constexpr std::string_view BREAK = "Θ";
    for (auto at = text.find(BREAK); at != std::string::npos; at = text.find(BREAK, at + 1)) {
        text.replace(at, BREAK.size(), "\n");
    }
    return text;
}
