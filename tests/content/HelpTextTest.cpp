/*
 * Gathers the text fields of the help pages and checks that each holds text, that the text fits,
 * and that wrapped lines break at good places. The shipped text file itself is first checked for
 * broken characters and forbidden signs.
 */
#include "content/LineBreaks.h"
#include "content/ShippedContent.h"
#include "platform/text/TextField.h"
#include "platform/text/Utf8.h"
#include "story/Help.h"

namespace {

using HelpText = ShippedContent;

/// Every field of the help's pages that its text fills, by page.
std::vector<std::pair<std::string, const rt::TextField*>> filledFields(Help& help) {
    // The pointers lead into the given help, which must outlive the list.
    std::vector<std::pair<std::string, const rt::TextField*>> fields;
    const auto add = [&](const std::string& path) { fields.emplace_back(path, &help.child<rt::TextField>(path)); };
    for (int page = 1; page < Help::PAGE_COUNT; ++page) {
        const std::string name = Help::PAGE_NAMES[page];
        add(name + ".title_txt");
        add("menu_dialog._in.btn" + std::to_string(page) + ".label");
        // The first page has 5 step boxes and the last 6 rows, each with a head and a body; the
        // pages between have one body. A box added beyond these counts would go unchecked.
        if (page == 1 || page == Help::PAGE_COUNT - 1) {
            const int rows = page == 1 ? 5 : 6;
            for (int row = 1; row <= rows; ++row) {
                const std::string box = name + (page == 1 ? ".step" : ".row") + std::to_string(row);
                add(box + ".head_txt");
                add(box + ".body_txt");
            }
        } else {
            add(name + ".body_txt");
        }
    }
    return fields;
}

TEST_F(HelpText, EveryPageParsesAndEveryTextFitsItsFieldAndBreaksBetweenPhrases) {
    launchToTitle();
    const std::string bytes = bytesOf("HelpMaster.txt");
    EXPECT_EQ(rt::utf8::decode(bytes).find(U'\uFFFD'), std::u32string::npos);
    for (const char forbidden : {'<', '>', '&'}) EXPECT_EQ(bytes.find(forbidden), std::string::npos) << forbidden;

    Help help;
    for (const auto& [path, field] : filledFields(help)) {
        SCOPED_TRACE(path);
        EXPECT_FALSE(field->text().empty());
        EXPECT_LE(field->textHeight(), field->height()) << field->text();
        // A field without word wrap has no breaks to judge, so its width is checked instead.
        if (!field->wordWrap()) {
            EXPECT_LE(field->textWidth(), field->width()) << field->text();
            continue;
        }
        // Decoded so that breaks are judged by character, not by byte.
        std::vector<std::u32string> lines;
        for (const std::string& line : field->lineTexts()) lines.push_back(rt::utf8::decode(line));
        expectGoodBreaks(FieldLayout(const_cast<rt::TextField&>(*field)), path, field->text(), lines);
    }
}

}  // namespace
