#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/text/TextFormat.h"

/// The HTML subset of text fields.
namespace rt::html {

/// Never fails: unknown tags are dropped, and a '<' or '&' that starts no tag or entity stands for itself.
std::vector<TextRun> parse(std::string_view markup, const TextFormat& base);
/// One paragraph a line, in a form that parse() reads back to the same runs.
std::string write(const std::vector<TextRun>& runs);

}  // namespace rt::html
