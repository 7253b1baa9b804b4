#pragma once

#include <gmock/gmock.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "media/TextWrite.h"
#include "platform/text/TextField.h"

/// A box that lays text out as the game does: the lines that it breaks a text into, and whether a stretch of text
/// fits on one of its lines.
class Layout {
public:
    virtual ~Layout() = default;
    virtual std::vector<std::u32string> lines(std::string_view text) = 0;
    virtual bool fits(std::u32string_view stretch) const = 0;
};

/// A box that master texts are typed into, by its clip and text field.
struct Box {
    const char* name;
    const char* clip;
    const char* field;
    /// The size that the texts are written for until the clip is drawn.
    rt::TextFormat standInFormat;
    double standInWidth;
};

/// The lines of a text as the game's typewriter lays it out in the box. The box is made tall enough that no line
/// scrolls away.
class Typewriter : public Layout {
public:
    explicit Typewriter(const Box& box);
    std::vector<std::u32string> lines(std::string_view text) override;
    bool fits(std::u32string_view stretch) const override;

private:
    static constexpr double TALL = 1200;
    std::shared_ptr<rt::TextField> field_;
    std::unique_ptr<TextWrite> writer_;
};

/// The lines of a text in a text field that wraps it, as the field breaks them. The field is made tall enough for
/// every line; its text is put back afterwards.
class FieldLayout : public Layout {
public:
    explicit FieldLayout(rt::TextField& field) : field_(field) {}
    std::vector<std::u32string> lines(std::string_view text) override;
    bool fits(std::u32string_view stretch) const override;

private:
    rt::TextField& field_;
};

/// Names each line that starts with a character that belongs to the end of a line or ends with one that belongs to
/// the start of the next; each break inside a phrase that would fit on a line; and each paragraph whose last line
/// holds no more than two characters and its full stop. `lines` are those of `text` as the box lays it out.
void expectGoodBreaks(const Layout& layout, const std::string& where, std::string_view text,
                      const std::vector<std::u32string>& lines);
/// Lays the text out in the box and checks its lines as above.
void expectGoodBreaks(Layout& layout, const std::string& where, std::string_view text);

/// The lines with "/" between them, to name in a failure.
std::string shownLines(const std::vector<std::u32string>& lines);
