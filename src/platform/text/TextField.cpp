/*
 * Keeps a text as formatted runs and lays it out only when it is measured or drawn. Setters that
 * affect the layout end in reflow(), which drops the old layout and, with automatic sizing,
 * measures at once to fit the box. Measuring and painting go through layout(), which builds the
 * layout again when there is none.
 */
#include "platform/text/TextField.h"

#include "platform/text/Html.h"
#include "platform/text/TextLayout.h"
#include "platform/text/Utf8.h"

namespace rt {
namespace {

std::string validUtf8(std::string_view text) {
    return utf8::encode(utf8::decode(text));
}

}  // namespace

TextField::TextField(TextFormat format, double width, double height)
    : format_(std::move(format)), box_{0, 0, width, height} {}

TextField::~TextField() = default;

std::string TextField::text() const {
    std::string text;
    for (const TextRun& run : runs_) text += run.text;
    return text;
}

void TextField::setText(std::string_view text) {
    // An empty text becomes no runs at all, not one empty run.
    setRuns(text.empty() ? std::vector<TextRun>{} : std::vector<TextRun>{{validUtf8(text), format_}});
}

std::string TextField::htmlText() const {
    return html::write(runs_);
}

void TextField::setHtmlText(std::string_view html) {
    setRuns(html::parse(validUtf8(html), format_));
}

void TextField::setTextColor(Rgb color) {
    format_.color = color;
    // Works on a copy, because setRuns() compares with the present runs to see whether anything
    // changed.
    std::vector<TextRun> runs = runs_;
    for (TextRun& run : runs) run.format.color = color;
    setRuns(std::move(runs));
}

void TextField::setRuns(std::vector<TextRun> runs) {
    // Screens write their texts every frame, mostly unchanged.
    if (runs == runs_) return;
    runs_ = std::move(runs);
    reflow();
}

void TextField::setAutoSize(AutoSize mode) {
    autoSize_ = mode;
    reflow();
}

void TextField::setWordWrap(bool wrap) {
    wordWrap_ = wrap;
    reflow();
}

void TextField::setLeading(double leading) {
    leading_ = leading;
    reflow();
}

void TextField::setWidth(double value) {
    box_.width = value;
    reflow();
}

void TextField::setHeight(double value) {
    // With automatic sizing, reflow() replaces this height by that of the text.
    box_.height = value;
    reflow();
}

double TextField::textWidth() const {
    return layout().width();
}

double TextField::textHeight() const {
    return layout().height();
}

int TextField::numLines() const {
    // A field without text still counts as one line.
    return std::max(layout().lineCount(), 1);
}

std::vector<std::string> TextField::lineTexts() const {
    return layout().lineTexts();
}

Rectangle TextField::inkedBox() const {
    return layout().inkedIn(box_, GUTTER);
}

void TextField::paint(Canvas& canvas) const {
    layout().paint(canvas, box_, GUTTER);
}

void TextField::releaseDrawings() {
    // Asks layout_ directly, since layout() would build a layout only to release its picture.
    if (layout_) layout_->releasePicture();
}

void TextField::prepare(Canvas& canvas) const {
    layout().prepare(canvas, box_, GUTTER);
}

void TextField::reflow() {
    // Must be read before the reset, as it carries what the old layout learned over to the next
    // one. Without a layout the last answer stands.
    restless_ = layout_ ? layout_->leavesRestless() : restless_;
    layout_.reset();
    invalidate();
    if (autoSize_ == AutoSize::None) return;

    box_.height = textHeight() + 2 * GUTTER;
    // Wrapped lines depend on the width of the box, so that stays as it was set.
    if (wordWrap_) return;
    const double growth = textWidth() + 2 * GUTTER - box_.width;
    const double anchor = autoSize_ == AutoSize::Right ? 1 : autoSize_ == AutoSize::Center ? 0.5 : 0;
    box_.width += growth;
    // A box of 100 around a text 146 wide grows by 50: x falls by 50 for Right, 25 for Center and
    // 0 for Left, times the scale, as x is measured outside the field's own space.
    shiftX(x() - growth * anchor * scaleX());
}

// The reference holds only until the next reflow(), which destroys the layout.
TextLayout& TextField::layout() const {
    if (!layout_) {
        const auto wrapWidth = wordWrap_ ? std::optional(box_.width - 2 * GUTTER) : std::nullopt;
        layout_ = std::make_unique<TextLayout>(runs_, wrapWidth, leading_, restless_);
    }
    return *layout_;
}

}  // namespace rt
