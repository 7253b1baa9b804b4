/*
 * Types queued text into a field, one character at a time. addText turns a text into Characters in
 * retArray_, colours its words and marks where lines start, measuring with the hidden
 * duumyTextField_. writeLoop then moves mojiCnt_ through that queue, and each character that shows
 * passes through place into lineArray_, from which show rewrites the whole field. Colours and
 * pause marks shape the layout, so they must be set before addText, while speed and waits are read
 * as the typing goes on.
 */
#include "media/TextWrite.h"

#include <utility>

#include "platform/text/Utf8.h"
#include "state/MyUtil.h"

namespace {

const std::string SAMPLE = "あ";
const std::string LINE_BREAK = "<BR>";
constexpr double RIGHT_MARGIN = 3;

}  // namespace

std::string TextWrite::Character::markup() const {
    const std::string text = rt::utf8::encode(code);
    // Without a colour the size is dropped too, since both travel in the one FONT tag.
    if (style.color.empty()) return text;
    const std::string size = style.size > 0 ? " SIZE=\"" + std::to_string(style.size) + '"' : "";
    return "<FONT COLOR=\"" + style.color + '"' + size + '>' + text + "</FONT>";
}

TextWrite::TextWrite(rt::TextField& field)
    : targetTextField_(rt::shared(field)), duumyTextField_(field.defaultTextFormat()) {
    const rt::Rectangle box = field.boundsUnder({});
    const std::string designed = field.htmlText();

    // The markup that the field gives back for one known character shows the tags that carry its
    // format, and wrapped puts them around any other text. The last occurrence is taken because a
    // font name in the opening tag could hold the same character. The designed text is put back
    // afterwards.
    field.setHtmlText(SAMPLE);
    const std::string sample = field.htmlText();
    const std::size_t position = sample.rfind(SAMPLE);
    tag_start_ = sample.substr(0, position);
    tag_end_ = sample.substr(position + SAMPLE.size());
    field.setWordWrap(false);
    field.setHtmlText(designed);

    duumyTextField_.setLeading(field.leading());
    widthMax_ = box.width - RIGHT_MARGIN;
    countLines(box.height);
}

void TextWrite::addText(std::string_view text, bool newLine) {
    const std::size_t first = queue(text, newLine);
    breakLines(first);
}

std::size_t TextWrite::queue(std::string_view text, bool newLine) {
    const std::size_t first = retArray_.size();
    // Only between texts, so that the first one does not begin with a break.
    if (newLine && first > 0) retArray_.push_back({BREAK_MARK});
    for (const char32_t code : rt::utf8::decode(MyUtil::trim(text))) {
        retArray_.push_back({code == U'\n' || code == U'\r' ? BREAK_MARK : code});
    }
    // The map sorts a word before longer ones that begin with it, so where both match, the longer
    // one's style is set last and stays.
    for (const auto& [word, style] : colorArray_) {
        for (std::size_t start = first; start < retArray_.size(); ++start) colorWordAt(start, word, style);
    }
    return first;
}

void TextWrite::breakAhead(std::string_view text) {
    // Queued on an empty queue as the text will be once the field is cleared, broken, and the queue put back.
    std::vector<Character> queued = std::exchange(retArray_, {});
    queue(text, true);
    // The limit is tested once per call, so a text of many paragraphs can exceed it. A dropped
    // entry only makes breakLines measure again.
    if (breaksAhead_.size() >= MAX_BREAKS_AHEAD) breaksAhead_.clear();
    for (const Paragraph& paragraph : paragraphsFrom(0)) {
        if (!paragraph.shown.empty()) breaksAhead_.try_emplace(paragraph.html, lineLengths(paragraph.html));
    }
    retArray_ = std::move(queued);
}

std::vector<std::size_t> TextWrite::lineLengths(const std::string& html) {
    duumyTextField_.setWordWrap(true);
    // widthMax_ is the room for the text alone, so both gutters are added: a box 200 wide leaves
    // 197 for text.
    duumyTextField_.setWidth(widthMax_ + 2 * rt::TextField::GUTTER);
    duumyTextField_.setHtmlText(html);
    std::vector<std::size_t> lengths;
    // Counted in code points, because the result indexes Characters: two kana are 2 here, though 6
    // bytes.
    for (const std::string& line : duumyTextField_.lineTexts()) lengths.push_back(rt::utf8::decode(line).size());
    duumyTextField_.setWordWrap(false);
    return lengths;
}

// Starts just after the break mark that precedes `from`, so that text added without a new line is
// laid out together with the text it continues. The result points into retArray_, which must not
// grow or be replaced while the paragraphs are in use.
std::vector<TextWrite::Paragraph> TextWrite::paragraphsFrom(std::size_t from) {
    while (from > 0 && retArray_[from - 1].code != BREAK_MARK) --from;
    std::vector<Paragraph> paragraphs;
    for (std::size_t start = from; start < retArray_.size();) {
        std::size_t end = start;
        while (end < retArray_.size() && retArray_[end].code != BREAK_MARK) ++end;
        // The characters that show, as the field will show them.
        Paragraph& paragraph = paragraphs.emplace_back();
        std::string markup;
        for (std::size_t at = start; at < end; ++at) {
            retArray_[at].startsLine = false;
            if (machiDummyArray_.contains(retArray_[at].code)) continue;
            paragraph.shown.push_back(&retArray_[at]);
            markup += retArray_[at].markup();
        }
        paragraph.html = wrapped(markup);
        start = end + 1;
    }
    return paragraphs;
}

void TextWrite::breakLines(std::size_t from) {
    for (const Paragraph& paragraph : paragraphsFrom(from)) {
        if (paragraph.shown.empty()) continue;
        std::vector<std::size_t> lengths;
        if (const auto ahead = breaksAhead_.find(paragraph.html); ahead != breaksAhead_.end()) {
            lengths = std::move(ahead->second);
            breaksAhead_.erase(ahead);
        } else {
            lengths = lineLengths(paragraph.html);
        }
        std::size_t next = 0;
        for (const std::size_t length : lengths) {
            // The first line needs no mark, since the break before it already opens a line.
            // Lengths of 5 and 4 mark shown[5] only.
            if (next > 0 && next < paragraph.shown.size()) paragraph.shown[next]->startsLine = true;
            next += length;
        }
    }
}

void TextWrite::clearText() {
    targetTextField_->setText("");
    retArray_.clear();
    lineArray_.clear();
    mojiCnt_ = 0;
    kaiCnt_ = 0;
    startFlg_ = false;
}

// Keeps mojiCnt_, so that typing goes on where writeStop left it.
void TextWrite::writeStart() {
    if (startFlg_) return;
    startFlg_ = true;
    machiCnt_ = 0;
    machiMax_ = 0;
}

TextWrite::Progress TextWrite::writeLoop() {
    if (!startFlg_) return Progress::Idle;
    while (mojiCnt_ < retArray_.size()) {
        // The tick that meets a pause mark counts as the first of its wait. At speed 1 a pause of
        // 5 sets machiMax_ to 6, and the next character comes exactly 5 ticks later than it would
        // have without the mark.
        if (++machiCnt_ < machiMax_) return Progress::Writing;
        machiCnt_ = 0;
        if (takeCharacter()) return Progress::Writing;
    }
    startFlg_ = false;
    return Progress::Done;
}

// Clears the wait after every step, so that each character still goes through place and the lines
// scroll as usual. The Done answer is used up here, so the caller has to treat the text as
// finished.
void TextWrite::textAllWrite() {
    while (writeLoop() == Progress::Writing) machiMax_ = 0;
}

void TextWrite::setColor(std::string_view word, std::string_view color, int size) {
    if (!word.empty()) colorArray_.emplace(rt::utf8::decode(word), Style{std::string(color), size});
}

void TextWrite::countLines(double height) {
    for (std::string lines = SAMPLE;; ++lineMax_) {
        const double before = duumyTextField_.textHeight();
        lines += LINE_BREAK + SAMPLE;
        duumyTextField_.setHtmlText(wrapped(lines));
        // A leading that cancels the line height would never fill the field.
        if (duumyTextField_.textHeight() > height || duumyTextField_.textHeight() <= before) return;
    }
}

void TextWrite::colorWordAt(std::size_t start, const std::u32string& word, const Style& style) {
    if (retArray_[start].code != word.front()) return;
    std::vector<std::size_t> matched;
    for (std::size_t i = start; i < retArray_.size() && matched.size() < word.size(); ++i) {
        // A pause mark inside a word does not break the match, and is left uncoloured. The styles
        // are set only once the whole word has matched.
        if (i > start && machiDummyArray_.contains(retArray_[i].code)) continue;
        if (retArray_[i].code != word[matched.size()]) return;
        matched.push_back(i);
    }
    if (matched.size() < word.size()) return;
    for (const std::size_t i : matched) retArray_[i].style = style;
}

/// False when the tick is not used up: after a pause mark.
bool TextWrite::takeCharacter() {
    const Character& character = retArray_[mojiCnt_];
    if (character.code == BREAK_MARK) {
        machiMax_ = kaiMachiCnt_;
        // Closes the line without opening another; place does that when a character arrives.
        // Breaks in a row therefore leave no blank line, though each one waits.
        kaiCnt_ = 0;
        ++mojiCnt_;
        return true;
    }
    if (const auto pause = machiDummyArray_.find(character.code); pause != machiDummyArray_.end()) {
        machiMax_ = defMachi_ + pause->second;
        ++mojiCnt_;
        return false;
    }
    place(character);
    const auto wait = machiArray_.find(character.code);
    machiMax_ = defMachi_ + (wait == machiArray_.end() ? 0 : wait->second);
    ++mojiCnt_;
    return true;
}

void TextWrite::place(const Character& character) {
    if (character.startsLine) kaiCnt_ = 0;
    if (kaiCnt_ == 0) {
        lineArray_.emplace_back();
        // The oldest line scrolls out. As lineMax_ is at least 1, the new line stays and back() is
        // valid.
        if (std::ssize(lineArray_) > lineMax_) lineArray_.pop_front();
    }
    lineArray_.back() += character.markup();
    ++kaiCnt_;
    show();
}

void TextWrite::show() {
    std::string lines;
    for (const std::string& line : lineArray_) lines += (lines.empty() ? "" : LINE_BREAK) + line;
    targetTextField_->setHtmlText(wrapped(lines));
}
