/*
 * Parses a page with Gumbo and writes the tree out again as markup that stays within PageBounds.
 * boundHtml drives it: a Writer walks the first tree, keeps running totals of text, style and
 * elements, and leaves out what would pass a limit, setting cut as it does. The result is then
 * parsed a second time and measured, because the engine will read that markup and not the first
 * tree. Both walks keep their own stack in a vector, so their call depth does not grow with the
 * page's nesting.
 */
#include "platform/web/PageBounds.h"

#include <gumbo.h>

#include <algorithm>
#include <cctype>
#include <memory>
#include <vector>

namespace rt {
namespace {

/// The parser records no errors: a broken page would fill memory with them.
GumboOptions parseOptions() {
    GumboOptions options = kGumboDefaultOptions;
    options.max_errors = 0;
    return options;
}

// Owns one parse tree. Gumbo keeps pointers into the source for the original tags, so the text
// behind `html` must outlive this object. Copying is barred because two destructors would free the
// same tree.
struct Parsed {
    explicit Parsed(std::string_view html)
        : options(parseOptions()), output(gumbo_parse_with_options(&options, html.data(), html.size())) {}
    ~Parsed() {
        if (output) gumbo_destroy_output(&options, output);
    }
    Parsed(const Parsed&) = delete;
    Parsed& operator=(const Parsed&) = delete;

    // Must stay declared before output: members are initialised in this order, and the parse takes
    // the address of options.
    GumboOptions options;
    GumboOutput* output;
};

// Tags that are written without children or a close tag. A close tag could change the page: a
// parser reads </br> as one more br.
bool isVoid(GumboTag tag) {
    switch (tag) {
        case GUMBO_TAG_AREA:
        case GUMBO_TAG_BASE:
        case GUMBO_TAG_BASEFONT:
        case GUMBO_TAG_BGSOUND:
        case GUMBO_TAG_BR:
        case GUMBO_TAG_COL:
        case GUMBO_TAG_EMBED:
        case GUMBO_TAG_FRAME:
        case GUMBO_TAG_HR:
        case GUMBO_TAG_IMAGE:
        case GUMBO_TAG_IMG:
        case GUMBO_TAG_INPUT:
        case GUMBO_TAG_KEYGEN:
        case GUMBO_TAG_LINK:
        case GUMBO_TAG_META:
        case GUMBO_TAG_PARAM:
        case GUMBO_TAG_SOURCE:
        case GUMBO_TAG_TRACK:
        case GUMBO_TAG_WBR:
            return true;
        default:
            return false;
    }
}

/// What a page that runs no script and shows no frames does not show.
bool isDropped(GumboTag tag) {
    // A tag listed here goes with its whole subtree and does not set cut, so a page that loses
    // just its scripts still counts as whole.
    switch (tag) {
        case GUMBO_TAG_SCRIPT:
        case GUMBO_TAG_TEMPLATE:
        case GUMBO_TAG_IFRAME:
        case GUMBO_TAG_FRAMESET:
        case GUMBO_TAG_NOEMBED:
        case GUMBO_TAG_NOFRAMES:
            return true;
        default:
            return false;
    }
}

bool isNameCharacter(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_' || c == ':' || c == '.';
}

// Guards names that are written out unescaped, since a parsed attribute name may hold quotes or
// '<'. "data-x" passes; "1a", "@click" and a name of 65 characters do not.
bool isPlainName(std::string_view name) {
    return !name.empty() && name.size() <= 64 && std::isalpha(static_cast<unsigned char>(name[0])) &&
           std::ranges::all_of(name, isNameCharacter);
}

std::string tagName(const GumboElement& element) {
    switch (element.tag) {
        // Their text is raw text, which the engine would read again as markup: they show as the pre they look like.
        case GUMBO_TAG_XMP:
        case GUMBO_TAG_PLAINTEXT:
        case GUMBO_TAG_LISTING:
            return "pre";
        case GUMBO_TAG_UNKNOWN:
            break;
        default:
            return gumbo_normalized_tagname(element.tag);
    }
    // An unknown tag has no name in the parser's table, so it is taken from the source: <My-Tag
    // id=x> is trimmed to My-Tag and lowered to my-tag. An element without source text, or with a
    // name that is not plain, becomes a span and keeps its children.
    GumboStringPiece piece = element.original_tag;
    if (!piece.data || piece.length == 0) return "span";
    gumbo_tag_from_original_text(&piece);
    std::string name(piece.data, piece.length);
    std::ranges::transform(name, name.begin(), [](char c) { return static_cast<char>(std::tolower(c)); });
    return isPlainName(name) ? name : "span";
}

/// The text of an element's text children, as a style sheet's.
std::string childText(const GumboElement& element) {
    std::string text;
    for (unsigned index = 0; index < element.children.length; ++index) {
        const auto* child = static_cast<const GumboNode*>(element.children.data[index]);
        if (child->type == GUMBO_NODE_TEXT || child->type == GUMBO_NODE_WHITESPACE || child->type == GUMBO_NODE_CDATA)
            text += child->v.text.text;
    }
    return text;
}

// An estimate that needs no CSS parser. "h1, h2 { color: red }" gives one brace and one comma, so
// 2. Commas inside values count too, which makes a sheet look larger, not smaller.
int selectorsIn(std::string_view css) {
    return static_cast<int>(std::ranges::count(css, '{') + std::ranges::count(css, ','));
}

/// The length of the longest start of `text` of at most `bytes` that ends between two UTF-8 characters.
std::size_t wholeCharacters(std::string_view text, std::size_t bytes) {
    // Also keeps the loop below from reading past the end. For "é", the bytes C3 A9, a limit of 1
    // lands on A9, a continuation byte, and steps back to 0, so no half character is written.
    if (bytes >= text.size()) return text.size();
    while (bytes > 0 && (static_cast<unsigned char>(text[bytes]) & 0xC0) == 0x80) --bytes;
    return bytes;
}

// Serves one page: the totals are not reset, and write() moves the result out. text_ does not pass
// MAX_TEXT_BYTES, as both places that add to it check first; text() relies on that for its
// unsigned subtraction.
class Writer {
public:
    BoundedHtml write(const GumboNode& document) {
        // The document sits at depth 0 with an empty close tag, so html is at depth 1 and body at
        // depth 2.
        std::vector<Open> open{{&document, 0, 0, 0, ""}};
        while (!open.empty()) {
            Open& top = open.back();
            const GumboVector& children =
                top.node->type == GUMBO_NODE_DOCUMENT ? top.node->v.document.children : top.node->v.element.children;
            // Once full_ is set, no more children are taken, but the open elements still unwind
            // through here and write their close tags, so the cut page stays balanced.
            if (top.next >= children.length || full_) {
                out_.html += top.close;
                open.pop_back();
                continue;
            }
            const auto& child = *static_cast<const GumboNode*>(children.data[top.next++]);
            const int depth = top.depth + 1;
            const int tables = top.tables;
            switch (child.type) {
                case GUMBO_NODE_TEXT:
                case GUMBO_NODE_WHITESPACE:
                case GUMBO_NODE_CDATA:
                    text(child.v.text.text);
                    break;
                case GUMBO_NODE_ELEMENT:
                    // push_back may move the vector's storage and leave `top` dangling, so nothing
                    // may use `top` after it in this round.
                    if (std::optional<Open> inside = element(child, depth, tables)) open.push_back(std::move(*inside));
                    break;
                default:
                    break;
            }
        }
        return std::move(out_);
    }

private:
    /// An element being written, with the next of its children.
    struct Open {
        const GumboNode* node;
        unsigned next;
        int depth;
        int tables;
        std::string close;
    };

    // Writes the start tag and returns an entry for the stack when children are to follow. It
    // returns nothing when the element was left out or is already complete, as a void element or a
    // style sheet is.
    std::optional<Open> element(const GumboNode& node, int depth, int tables) {
        const GumboElement& element = node.v.element;
        if (isDropped(element.tag)) return std::nullopt;
        // Depth 64 is kept and 65 is dropped. `tables` counts the tables around this one, so a
        // table inside four others is dropped. Its siblings still get written, unlike at the
        // element limit below, which ends the page.
        if (depth > PageBounds::MAX_DEPTH ||
            (element.tag == GUMBO_TAG_TABLE && tables + 1 > PageBounds::MAX_TABLE_DEPTH)) {
            out_.cut = true;
            return std::nullopt;
        }
        if (elements_ >= PageBounds::MAX_ELEMENTS) {
            out_.cut = full_ = true;
            return std::nullopt;
        }
        const std::string name = tagName(element);
        const bool isStyle = element.tag == GUMBO_TAG_STYLE;
        std::string css;
        if (isStyle) {
            css = childText(element);
            const int selectors = selectorsIn(css);
            // Checked before anything is written or counted, so a sheet that is left out uses up
            // none of the totals, and a smaller one after it may still fit. Half a sheet is not
            // written.
            if (style_ + css.size() > PageBounds::MAX_STYLE_BYTES ||
                selectors_ + selectors > PageBounds::MAX_STYLE_SELECTORS) {
                out_.cut = true;
                return std::nullopt;
            }
            style_ += css.size();
            selectors_ += selectors;
        }
        ++elements_;
        out_.html += '<';
        out_.html += name;
        const unsigned attributes =
            std::min<unsigned>(element.attributes.length, static_cast<unsigned>(PageBounds::MAX_ATTRIBUTES));
        if (attributes < element.attributes.length) out_.cut = true;
        for (unsigned index = 0; index < attributes; ++index) {
            const auto& attribute = *static_cast<const GumboAttribute*>(element.attributes.data[index]);
            const std::string_view value = attribute.value;
            if (!isPlainName(attribute.name)) continue;
            // A value is kept whole or its attribute is skipped, since a cut address or style
            // would mean something else. The loop goes on because a shorter value may still fit.
            if (text_ + value.size() > PageBounds::MAX_TEXT_BYTES) {
                out_.cut = true;
                continue;
            }
            text_ += value.size();
            out_.html.append(" ").append(attribute.name).append("=\"");
            escape(value, true);
            out_.html += '"';
        }
        out_.html += '>';
        if (isVoid(element.tag)) return std::nullopt;
        const std::string close = "</" + name + ">";
        if (isStyle) {
            // A style sheet's text is raw: there is no markup in it to end the element early.
            if (element.tag_namespace == GUMBO_NAMESPACE_HTML) {
                out_.html += css;
            } else {
                // Inside SVG or MathML a parser reads a style element's text as ordinary markup,
                // so a '<' in it has to be escaped there.
                escape(css, false);
            }
            out_.html += close;
            return std::nullopt;
        }
        // Tests the written name, not the tag, so that xmp and listing, renamed to pre, are
        // covered. If the parsed text is "\nx", the output is <pre>, two newlines and x; the next
        // parse drops one and gives "\nx" again.
        if (name == "pre" || name == "textarea") {
            // The parser drops a newline right after the start tag; one that the page's text begins with stays.
            const auto* first =
                element.children.length ? static_cast<const GumboNode*>(element.children.data[0]) : nullptr;
            if (first && first->type != GUMBO_NODE_ELEMENT && first->v.text.text[0] == '\n') out_.html += '\n';
        }
        return Open{&node, 0, depth, tables + (element.tag == GUMBO_TAG_TABLE ? 1 : 0), close};
    }

    // Text that overruns is shortened to what still fits. With 10 bytes of room, a text of 25
    // keeps at most its first 10.
    void text(std::string_view text) {
        const std::size_t room = PageBounds::MAX_TEXT_BYTES - text_;
        if (text.size() > room) {
            out_.cut = true;
            text = text.substr(0, wholeCharacters(text, room));
        }
        text_ += text.size();
        escape(text, false);
    }

    // The parser has already decoded entities, so they must be encoded again or text could turn
    // into tags. The totals count bytes before this step: an '&' counts as 1 and writes 5, so the
    // markup may be longer than MAX_TEXT_BYTES.
    void escape(std::string_view text, bool attribute) {
        for (const char c : text) {
            switch (c) {
                case '&':
                    out_.html += "&amp;";
                    break;
                case '<':
                    out_.html += "&lt;";
                    break;
                case '>':
                    out_.html += "&gt;";
                    break;
                case '"':
                    out_.html += attribute ? "&quot;" : "\"";
                    break;
                case '\0':
                    break;
                default:
                    out_.html += c;
            }
        }
    }

    BoundedHtml out_;
    std::size_t text_ = 0;
    std::size_t style_ = 0;
    int selectors_ = 0;
    int elements_ = 0;
    bool full_ = false;
};

/// The depth and the number of elements of a parsed tree, without recursion.
std::pair<int, int> measure(const GumboNode& document) {
    int deepest = 0;
    int elements = 0;
    // Depth is counted as the Writer counts it, with the document at 0, so both can be held to
    // MAX_DEPTH. Children are taken last first, which does not matter for a maximum and a sum.
    std::vector<std::pair<const GumboNode*, int>> left{{&document, 0}};
    while (!left.empty()) {
        const auto [node, depth] = left.back();
        left.pop_back();
        const GumboVector* children = nullptr;
        if (node->type == GUMBO_NODE_DOCUMENT) children = &node->v.document.children;
        if (node->type == GUMBO_NODE_ELEMENT || node->type == GUMBO_NODE_TEMPLATE) {
            children = &node->v.element.children;
            ++elements;
            deepest = std::max(deepest, depth);
        }
        if (!children) continue;
        for (unsigned index = 0; index < children->length; ++index)
            left.emplace_back(static_cast<const GumboNode*>(children->data[index]), depth + 1);
    }
    return {deepest, elements};
}

}  // namespace

BoundedHtml boundHtml(std::string_view html) {
    BoundedHtml bounded;
    {
        // The inner scope frees the first tree before the second parse, so the two are not in
        // memory together.
        const Parsed parsed(html);
        if (!parsed.output) return {"", true, "the page cannot be parsed"};
        bounded = Writer().write(*parsed.output->document);
    }
    // What is written again parses to the same tree; should some odd tree not, the page is not shown at all.
    const Parsed again(bounded.html);
    // Parsing may add or move elements, so the limits are tested on the new tree. A count of 1003
    // elements passes and 1004 fails the page.
    const auto [depth, elements] = again.output ? measure(*again.output->document) : std::pair{0, 0};
    if (!again.output || depth > PageBounds::MAX_DEPTH || elements > PageBounds::MAX_ELEMENTS + 3)
        return {"", true, "the page cannot be cut to what a page may hold"};
    return bounded;
}

}  // namespace rt
