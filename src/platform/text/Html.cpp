/*
 * Turns markup into runs of formatted text and back. Reading walks a view that shrinks from the
 * front: text between tags is unescaped and appended in the format of the innermost open element,
 * while tags push and pop a stack of formats. The line break after a paragraph waits until more
 * text or another paragraph comes. Writing cuts the runs at line ends and wraps each line in one
 * paragraph and one font element, with inner tags for what differs from the line's first run.
 */
#include "platform/text/Html.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdio>
#include <map>
#include <utility>

#include "platform/text/NumberText.h"
#include "platform/text/Utf8.h"

namespace rt::html {
namespace {

constexpr std::string_view BLANKS = " \t\r\n";
constexpr double MAX_SIZE = 1000;
constexpr auto NOT_FOUND = std::string_view::npos;

std::string upperCase(std::string_view text) {
    std::string upper(text);
    for (char& letter : upper) letter = static_cast<char>(std::toupper(static_cast<unsigned char>(letter)));
    return upper;
}

/// Cuts off and returns what stands before the first of `ends`.
std::string_view takeUntil(std::string_view& text, std::string_view ends) {
    // If none of `ends` occurs, npos takes the whole rest, and the loops that call this stop on
    // the empty text.
    const std::string_view taken = text.substr(0, text.find_first_of(ends));
    text.remove_prefix(taken.size());
    return taken;
}

void skip(std::string_view& text, std::string_view characters) {
    // A text of nothing but `characters` gives npos, which min() turns into its size, as
    // remove_prefix must not pass the end.
    text.remove_prefix(std::min(text.find_first_not_of(characters), text.size()));
}

std::optional<std::string> entityText(std::string_view name) {
    static const std::map<std::string_view, const char*> NAMED = {{"lt", "<"},    {"gt", ">"},   {"amp", "&"},
                                                                  {"quot", "\""}, {"apos", "'"}, {"nbsp", "\u00A0"}};
    if (const auto found = NAMED.find(name); found != NAMED.end()) return found->second;
    if (!name.starts_with('#')) return std::nullopt;
    const bool hexadecimal = name.starts_with("#x");
    const char* end = name.data() + name.size();
    std::uint32_t code = 0;
    // The digits must reach the end of the name: "#65" and "#x41" both give "A", "#6z" gives
    // nothing. A number too large for 32 bits leaves `code` at 0 and is refused like zero itself.
    if (std::from_chars(name.data() + 1 + hexadecimal, end, code, hexadecimal ? 16 : 10).ptr != end || code == 0) {
        return std::nullopt;
    }
    return utf8::encode(static_cast<char32_t>(code));
}

std::string unescape(std::string_view text) {
    std::string plain;
    while (plain += takeUntil(text, "&"), !text.empty()) {
        const std::size_t end = text.find(';');
        const auto entity = end == NOT_FOUND ? std::nullopt : entityText(text.substr(1, end - 1));
        plain += entity.value_or("&");
        // Without an entity only the '&' is passed, so the text after it is scanned again: in "a &
        // b &lt; c" the first '&' stays and the second becomes '<'.
        text.remove_prefix(entity ? end + 1 : 1);
    }
    return plain;
}

std::string escape(std::string_view text) {
    std::string markup;
    while (markup += takeUntil(text, "<>&"), !text.empty()) {
        markup += text[0] == '<' ? "&lt;" : text[0] == '>' ? "&gt;" : "&amp;";
        text.remove_prefix(1);
    }
    return markup;
}

// Expects `name` in upper case. A colour or size that cannot be read leaves the inherited one in
// place.
void applyAttribute(TextFormat& format, const std::string& name, std::string_view value) {
    if (name == "FACE") {
        format.face = unescape(value);
    } else if (name == "COLOR") {
        format.color = parseColor(value).value_or(format.color);
    } else if (name == "SIZE") {
        double size = 0;
        // A value with no number at its start leaves `size` at 0, which the range below refuses;
        // "12px" gives 12.
        std::from_chars(value.data(), value.data() + value.size(), size);
        if (size >= 1 && size <= MAX_SIZE) format.size = size;
    } else if (name == "ALIGN") {
        const std::string side = upperCase(value);
        format.align = side == "CENTER" ? TextAlign::Center : side == "RIGHT" ? TextAlign::Right : TextAlign::Left;
    }
}

void applyAttributes(TextFormat& format, std::string_view attributes) {
    while (skip(attributes, BLANKS), !attributes.empty()) {
        const std::string name = upperCase(takeUntil(attributes, "= \t\r\n"));
        // Skipping blanks with the '=' lets SIZE = "12" read like SIZE="12".
        skip(attributes, "= \t\r\n");
        if (attributes.starts_with('"') || attributes.starts_with('\'')) {
            // Only the same kind of quote ends the value, so FACE="it's" keeps its apostrophe.
            const std::string quote(1, attributes[0]);
            attributes.remove_prefix(1);
            applyAttribute(format, name, takeUntil(attributes, quote));
            skip(attributes, quote);
        } else {
            applyAttribute(format, name, takeUntil(attributes, BLANKS));
        }
    }
}

class Parser {
public:
    // The nameless element at the bottom holds the base format. readTag() closes only P, FONT and
    // B, so it is never removed and open_.back() always exists.
    explicit Parser(const TextFormat& base) : open_{{"", base}} {}

    std::vector<TextRun> parse(std::string_view markup) {
        while (addText(unescape(takeUntil(markup, "<"))), !markup.empty()) {
            const std::size_t end = markup.find('>');
            // A '>' that was found lies past the '<', so markup[1] exists; the test for NOT_FOUND
            // has to come first.
            if (end != NOT_FOUND && (markup[1] == '/' || std::isalpha(static_cast<unsigned char>(markup[1])))) {
                readTag(markup.substr(1, end - 1));
                markup.remove_prefix(end + 1);
            } else {
                addText("<");
                markup.remove_prefix(1);
            }
        }
        return std::move(runs_);
    }

private:
    struct Element {
        std::string name;
        TextFormat format;
    };

    void readTag(std::string_view tag) {
        const bool closing = tag.starts_with('/');
        skip(tag, "/");
        const std::string name = upperCase(takeUntil(tag, "/ \t\r\n"));
        if (name == "BR") {
            // The closing slash is not looked at here, so </BR> ends a line as <BR> does.
            addText("\n");
        } else if (name == "P" || name == "FONT" || name == "B") {
            closing ? close(name) : open(name, tag);
        }
    }

    void open(const std::string& name, std::string_view attributes) {
        if (name == "P") {
            // Loose text before a paragraph gets a line end: "a<P>b</P>" reads as "a\nb". The flag
            // is set but never cleared here, so an empty paragraph keeps its break:
            // "<P>a</P><P></P><P>b</P>" gives "a\n\nb".
            if (!runs_.empty() && !runs_.back().text.ends_with('\n')) paragraphEnded_ = true;
            endLineIfDue();
        }
        Element element{name, open_.back().format};
        element.format.bold |= name == "B";
        applyAttributes(element.format, attributes);
        // An empty paragraph has no text whose format its line break could take, so the font
        // element's format is noted for it.
        if (name == "FONT") lineFormat_ = element.format;
        open_.push_back(std::move(element));
    }

    void close(const std::string& name) {
        // The search runs from the innermost element outwards, and elements opened after the match
        // are closed with it. A closing tag that matches nothing is ignored.
        const auto element = std::ranges::find(open_.rbegin(), open_.rend(), name, &Element::name);
        if (element == open_.rend()) return;
        open_.erase(std::prev(element.base()), open_.end());
        paragraphEnded_ |= name == "P";
    }

    /// A paragraph's line break is added only once something follows it.
    void endLineIfDue() {
        // By now the paragraph's elements may be closed, so the break takes the remembered format
        // of its line rather than that of the elements around it.
        if (std::exchange(paragraphEnded_, false)) append("\n", lineFormat_.value_or(open_.back().format));
    }

    void addText(const std::string& text) {
        if (text.empty()) return;
        endLineIfDue();
        append(text, open_.back().format);
        lineFormat_ = open_.back().format;
    }

    void append(const std::string& text, const TextFormat& format) {
        // Neighbouring texts of equal format share one run, however many tags stood between them.
        if (runs_.empty() || runs_.back().format != format) runs_.push_back({"", format});
        runs_.back().text += text;
    }

    std::vector<Element> open_;
    std::vector<TextRun> runs_;
    std::optional<TextFormat> lineFormat_;
    bool paragraphEnded_ = false;
};

/// Opens a font element with what differs from `outer`, or with everything.
std::string fontTag(const TextFormat& format, const TextFormat* outer) {
    // Room for '#', six digits and the ending zero; the mask below keeps the number to six digits.
    char color[8];
    std::snprintf(color, sizeof color, "#%06X", format.color & 0xFFFFFF);
    std::string attributes;
    if (!outer || outer->face != format.face) attributes += " FACE=\"" + escape(format.face) + "\"";
    if (!outer || outer->size != format.size) attributes += " SIZE=\"" + numberText(format.size) + "\"";
    if (!outer || outer->color != format.color) attributes += std::string(" COLOR=\"") + color + "\"";
    return attributes.empty() ? "" : "<FONT" + attributes + ">";
}

// `line` must hold at least one run, if only an empty one: the first gives the alignment and the
// outer font of the whole line.
std::string writeLine(const std::vector<TextRun>& line) {
    const TextFormat& first = line.front().format;
    const char* side = first.align == TextAlign::Center ? "CENTER" : first.align == TextAlign::Right ? "RIGHT" : "LEFT";
    std::string markup = std::string("<P ALIGN=\"") + side + "\">" + fontTag(first, nullptr);
    for (const auto& [text, format] : line) {
        if (text.empty()) continue;
        const std::string font = fontTag(format, &first);
        markup += font + (format.bold ? "<B>" + escape(text) + "</B>" : escape(text)) + (font.empty() ? "" : "</FONT>");
    }
    return markup + "</FONT></P>";
}

}  // namespace

std::vector<TextRun> parse(std::string_view markup, const TextFormat& base) {
    return Parser(base).parse(markup);
}

std::string write(const std::vector<TextRun>& runs) {
    std::string markup;
    std::vector<TextRun> line;
    for (const TextRun& run : runs) {
        for (std::string_view rest = run.text; !rest.empty();) {
            line.push_back({std::string(takeUntil(rest, "\r\n")), run.format});
            // What follows the last line end stays in `line`, so the next run continues the same
            // line.
            if (rest.empty()) break;
            rest.remove_prefix(rest.starts_with("\r\n") ? 2 : 1);
            markup += writeLine(std::exchange(line, {}));
        }
    }
    if (runs.empty()) return markup;
    // Text that ends with a line end has an empty last line: "a\n" gives two paragraphs, and
    // parse() puts the break back between them.
    if (line.empty()) line.push_back({"", runs.back().format});
    return markup + writeLine(line);
}

}  // namespace rt::html
