#include "media/TextWrite.h"

#include "platform/text/LineBreak.h"
#include "platform/text/Utf8.h"
#include "state/MyUtil.h"

namespace {

const std::string SAMPLE = "あ";
const std::string LINE_BREAK = "<BR>";
constexpr double RIGHT_MARGIN = 3;

}  // namespace

std::string TextWrite::Character::markup() const {
    const std::string text = rt::utf8::encode(code);
    if (style.color.empty()) return text;
    const std::string size = style.size > 0 ? " SIZE=\"" + std::to_string(style.size) + '"' : "";
    return "<FONT COLOR=\"" + style.color + '"' + size + '>' + text + "</FONT>";
}

TextWrite::TextWrite(rt::TextField& field)
    : targetTextField_(rt::shared(field)), duumyTextField_(field.defaultTextFormat()) {
    const rt::Rectangle box = field.boundsUnder({});
    const std::string designed = field.htmlText();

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
    const std::size_t first = retArray_.size();
    if (newLine && first > 0) retArray_.push_back({BREAK_MARK});
    for (const char32_t code : rt::utf8::decode(MyUtil::trim(text))) {
        retArray_.push_back({code == U'\n' || code == U'\r' ? BREAK_MARK : code});
    }
    for (const auto& [word, style] : colorArray_) {
        for (std::size_t start = first; start < retArray_.size(); ++start) colorWordAt(start, word, style);
    }
}

void TextWrite::clearText() {
    targetTextField_->setText("");
    retArray_.clear();
    lineArray_.clear();
    openLine_.clear();
    mojiCnt_ = 0;
    kaiCnt_ = 0;
    startFlg_ = false;
}

void TextWrite::writeStart() {
    if (startFlg_) return;
    startFlg_ = true;
    machiCnt_ = 0;
    machiMax_ = 0;
}

TextWrite::Progress TextWrite::writeLoop() {
    if (!startFlg_) return Progress::Idle;
    while (mojiCnt_ < retArray_.size()) {
        if (++machiCnt_ < machiMax_) return Progress::Writing;
        machiCnt_ = 0;
        if (takeCharacter()) return Progress::Writing;
    }
    startFlg_ = false;
    return Progress::Done;
}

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
        if (i > start && machiDummyArray_.contains(retArray_[i].code)) continue;
        if (retArray_[i].code != word[matched.size()]) return;
        matched.push_back(i);
    }
    if (matched.size() < word.size()) return;
    for (const std::size_t i : matched) retArray_[i].style = style;
}

/// False when the tick is not used up: after a pause mark, and when the character has to wait for a new line.
bool TextWrite::takeCharacter() {
    const Character& character = retArray_[mojiCnt_];
    if (character.code == BREAK_MARK) {
        machiMax_ = kaiMachiCnt_;
        kaiCnt_ = 0;
        ++mojiCnt_;
        return true;
    }
    if (const auto pause = machiDummyArray_.find(character.code); pause != machiDummyArray_.end()) {
        machiMax_ = defMachi_ + pause->second;
        ++mojiCnt_;
        return false;
    }
    if (!place(character)) return false;
    const auto wait = machiArray_.find(character.code);
    machiMax_ = defMachi_ + (wait == machiArray_.end() ? 0 : wait->second);
    ++mojiCnt_;
    return true;
}

/// Closes the line instead when the character does not fit on it. An empty line takes any character.
bool TextWrite::place(const Character& character) {
    const std::string markup = character.markup();
    if (kaiCnt_ == 0) {
        lineArray_.emplace_back();
        openLine_.clear();
        if (std::ssize(lineArray_) > lineMax_) lineArray_.pop_front();
    } else {
        duumyTextField_.setHtmlText(wrapped(lineArray_.back() + markup));
        if (duumyTextField_.textWidth() > widthMax_) {
            breakBefore(character);
            return false;
        }
    }
    lineArray_.back() += markup;
    openLine_.push_back(character);
    ++kaiCnt_;
    show();
    return true;
}

void TextWrite::breakBefore(const Character& next) {
    std::size_t kept = openLine_.size();
    if (rt::linebreak::endsLine(next.code)) {
        while (kept > 1 && rt::linebreak::endsLine(openLine_[kept - 1].code)) --kept;
        --kept;
    }
    while (kept > 0 && rt::linebreak::opensLine(openLine_[kept - 1].code)) --kept;
    // A line of nothing but such marks is broken where it stands.
    if (kept == 0 || kept == openLine_.size()) {
        kaiCnt_ = 0;
        return;
    }
    std::vector<Character> down(openLine_.begin() + static_cast<std::ptrdiff_t>(kept), openLine_.end());
    openLine_.resize(kept);
    lineArray_.back() = markupOf(openLine_);
    lineArray_.push_back(markupOf(down));
    if (std::ssize(lineArray_) > lineMax_) lineArray_.pop_front();
    openLine_ = std::move(down);
    kaiCnt_ = static_cast<int>(openLine_.size());
    show();
}

std::string TextWrite::markupOf(const std::vector<Character>& characters) {
    std::string markup;
    for (const Character& character : characters) markup += character.markup();
    return markup;
}

void TextWrite::show() {
    std::string lines;
    for (const std::string& line : lineArray_) lines += (lines.empty() ? "" : LINE_BREAK) + line;
    targetTextField_->setHtmlText(wrapped(lines));
}
