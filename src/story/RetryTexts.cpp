/*
 * Prefixes the key and returns the story text's reference uncopied.
 */
#include "story/RetryTexts.h"

#include "shell/Main.h"
#include "state/Pro.h"

const std::string& retryText(std::string_view key) {
    return Main::getInstance()->pro->getStoryText("retry." + std::string(key));
}
