/*
 * Reads and normalises the file once, at construction, so getText only hands out the stored
 * result.
 */
#include "state/TextLoader.h"

#include "platform/Runtime.h"
#include "platform/store/Files.h"
#include "state/MasterText.h"

TextLoader::TextLoader(const std::string& fileName) {
    const auto content = rt::files::readText(rt::runtime().settings().installDir / "textfile" / fileName);
    if (content) text_ = MasterText::normalise(*content);
}
