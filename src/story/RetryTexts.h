#pragma once

#include <string>
#include <string_view>

/// A text of the game-over card, the retry menus, the new-game check or the ending card: the line of
/// textfile/StoryTextMaster.txt named "retry." and the key, with its line breaks.
const std::string& retryText(std::string_view key);
