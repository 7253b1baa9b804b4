/*
 * Lays texts out in real text fields, reads back the lines they were broken into, and reports
 * breaks that split a phrase or strand a mark. Both layouts turn a text into lines and say whether
 * a stretch fits on one, and the checking function walks those lines alongside the source text.
 * Failures are added to the running test instead of being returned, so the checks belong inside a
 * test body.
 */
#include "content/LineBreaks.h"

#include "platform/Runtime.h"
#include "platform/asset/AssetLibrary.h"
#include "platform/display/MovieClip.h"
#include "platform/text/LineBreak.h"
#include "platform/text/Phrases.h"
#include "platform/text/Utf8.h"

namespace {

/// The typewriter keeps this much of a line free on the right.
constexpr double TYPEWRITER_MARGIN = 3;

bool isLineEnd(char32_t code) {
    return code == U'\n' || code == U'\r' || code == TextWrite::BREAK_MARK;
}

bool isSpace(char32_t code) {
    return code == U' ' || code == U'\t' || code == U'\u3000' || isLineEnd(code);
}

double widthOf(const rt::TextFormat& format, std::u32string_view stretch) {
    rt::TextField measure(format);
    measure.setText(rt::utf8::encode(stretch));
    return measure.textWidth();
}

}  // namespace

Typewriter::Typewriter(const Box& box) {
    if (rt::runtime().assets().hasClip(box.clip)) {
        rt::MovieClip clip(box.clip);
        const auto& field = clip.child<rt::TextField>(box.field);
        field_ = std::make_shared<rt::TextField>(field.defaultTextFormat(), field.width(), TALL);
        field_->setLeading(field.leading());
    } else {
        field_ = std::make_shared<rt::TextField>(box.standInFormat, box.standInWidth, TALL);
    }
    // The writer types into the field that lines() later reads, so field_ has to exist before
    // this.
    writer_ = std::make_unique<TextWrite>(*field_);
}

std::vector<std::u32string> Typewriter::lines(std::string_view text) {
    // One writer serves text after text, so the previous one is cleared before the next is added.
    writer_->clearText();
    writer_->addText(text);
    writer_->writeStart();
    writer_->textAllWrite();
    // Starting with one line means that an empty text gives one empty line, and that a break at
    // the very end gives an empty last line.
    std::vector<std::u32string> lines(1);
    for (const char32_t code : rt::utf8::decode(field_->text())) {
        if (code == U'\r' || code == U'\n') {
            lines.emplace_back();
        } else {
            lines.back() += code;
        }
    }
    EXPECT_LT(lines.size(), 30u) << "the lines would scroll away";
    return lines;
}

bool Typewriter::fits(std::u32string_view stretch) const {
    return widthOf(field_->defaultTextFormat(), stretch) <= field_->width() - TYPEWRITER_MARGIN;
}

std::vector<std::u32string> FieldLayout::lines(std::string_view text) {
    // setText() replaces the content, so the HTML form is kept to bring back the formatting along
    // with the words.
    const std::string before = field_.htmlText();
    field_.setText(text);
    std::vector<std::u32string> lines;
    for (const std::string& line : field_.lineTexts()) lines.push_back(rt::utf8::decode(line));
    field_.setHtmlText(before);
    return lines;
}

bool FieldLayout::fits(std::u32string_view stretch) const {
    return widthOf(field_.defaultTextFormat(), stretch) <= field_.width() - 2 * rt::TextField::GUTTER;
}

std::string shownLines(const std::vector<std::u32string>& lines) {
    std::string shown;
    for (const std::u32string& line : lines) shown += (shown.empty() ? "" : " / ") + rt::utf8::encode(line);
    return shown;
}

void expectGoodBreaks(Layout& layout, const std::string& where, std::string_view text) {
    expectGoodBreaks(layout, where, text, layout.lines(text));
}

void expectGoodBreaks(const Layout& layout, const std::string& where, std::string_view text,
                      const std::vector<std::u32string>& lines) {
    std::u32string codes = rt::utf8::decode(text);
    for (char32_t& code : codes) {
        if (isLineEnd(code)) code = U'\n';
    }
    while (!codes.empty() && isSpace(codes.back())) codes.pop_back();
    std::size_t first = 0;
    while (first < codes.size() && isSpace(codes[first])) ++first;
    codes.erase(0, first);
    const std::vector<bool>& starts = rt::phrases::starts(codes);
    const std::string named = where + ": " + shownLines(lines);

    // Index in codes where the current line should begin. For "あい\nう" shown as two lines it goes
    // from 0 to 2, steps over the line end to 3, and ends at 4.
    std::size_t at = 0;
    std::size_t paragraphLines = 0;
    for (std::size_t line = 0; line < lines.size(); ++line) {
        // Each line end of the text opens a line of its own.
        bool explicitBreak = line == 0;
        if (line > 0 && at < codes.size() && codes[at] == U'\n') {
            explicitBreak = true;
            ++at;
        }
        const std::u32string& shown = lines[line];
        // After a mismatch the index no longer tells where later lines begin, so the check stops
        // here.
        if (codes.compare(at, shown.size(), shown) != 0) {
            ADD_FAILURE() << named << ": line " << line + 1 << " is not the text's";
            return;
        }
        if (!explicitBreak && !shown.empty()) {
            if (rt::linebreak::endsLine(shown.front())) {
                ADD_FAILURE() << named << ": line " << line + 1 << " starts with " << rt::utf8::encode(shown.front());
            }
            if (rt::linebreak::opensLine(lines[line - 1].empty() ? 0 : lines[line - 1].back())) {
                ADD_FAILURE() << named << ": line " << line << " ends with "
                              << rt::utf8::encode(lines[line - 1].back());
            }
            // A break is good where a phrase starts. Otherwise the phrase around it is found: with
            // starts at 0 and 4 and a break at 2, it covers 0 to 3.
            if (!starts[at]) {
                std::size_t start = at;
                while (start > 0 && !starts[start]) --start;
                std::size_t end = at + 1;
                while (end < codes.size() && !starts[end]) ++end;
                const std::u32string_view phrase = std::u32string_view(codes).substr(start, end - start);
                // A phrase wider than the line has to break somewhere, so it is not reported.
                if (layout.fits(phrase)) {
                    ADD_FAILURE() << named << ": line " << line + 1 << " breaks inside " << rt::utf8::encode(phrase)
                                  << ", which fits on a line";
                }
            }
        }
        paragraphLines = explicitBreak ? 1 : paragraphLines + 1;
        at += shown.size();
        const bool lastOfParagraph = line + 1 == lines.size() || at >= codes.size() || codes[at] == U'\n';
        // The three characters include the full stop: "す。" on a second line is reported, while a
        // paragraph that is just "はい。" has one line and passes.
        if (lastOfParagraph && paragraphLines > 1 && shown.size() <= 3 && !shown.empty() && shown.back() == U'。') {
            ADD_FAILURE() << named << ": line " << line + 1 << " is left with " << rt::utf8::encode(shown);
        }
    }
}
