#pragma once

#include <string>
#include <string_view>

class TextTable;

/// The texts of the game-over card, the retry menus, the new-game check and the ending card
/// (textfile/RetryTextMaster.txt), read on first use.
const TextTable& retryTexts();
/// The text of the key, with each `Θ` made a line break.
std::string retryText(std::string_view key);
