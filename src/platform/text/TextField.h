#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/display/DisplayObject.h"
#include "platform/text/TextFormat.h"

namespace rt {

class TextLayout;

/// A box of formatted text, with its top-left corner at the origin. Text that does not fit is cut off.
class TextField : public DisplayObject {
public:
    /// The margin between the box and the text, on every side.
    static constexpr double GUTTER = 2;

    /// With automatic sizing the box follows the text, and the named edge (or the centre) stays in place.
    /// A field that wraps words follows in height only.
    enum class AutoSize { None, Left, Center, Right };

    explicit TextField(TextFormat format = {}, double width = 100, double height = 100);
    ~TextField() override;

    /// Plain text. CR, LF and CR LF each end a line, and read back as they were given.
    std::string text() const;
    void setText(std::string_view text);

    /// Understands <P ALIGN>, <FONT FACE SIZE COLOR>, <B>, <BR> and character entities, on top of the default format.
    /// Reading gives the field's own markup, one <P ALIGN="…"><FONT FACE="…" SIZE="…" COLOR="…"> a line.
    std::string htmlText() const;
    void setHtmlText(std::string_view html);

    /// The format of the text that is set next.
    const TextFormat& defaultTextFormat() const { return format_; }
    void setDefaultTextFormat(TextFormat format) { format_ = std::move(format); }
    /// Recolours the present text and the default format.
    void setTextColor(Rgb color);

    AutoSize autoSize() const { return autoSize_; }
    void setAutoSize(AutoSize mode);
    bool wordWrap() const { return wordWrap_; }
    void setWordWrap(bool wrap);
    /// Extra pixels between lines.
    double leading() const { return leading_; }
    void setLeading(double leading);

    /// The size of the text itself, without the gutter.
    double textWidth() const;
    double textHeight() const;
    int numLines() const;
    /// What each line shows, as the field breaks them.
    std::vector<std::string> lineTexts() const;
    /// The box around the ink of the text in the field's own space, before the box cuts it; empty for no ink.
    Rectangle inkedBox() const;
    /// The box of the field itself, in its own space.
    const Rectangle& box() const { return box_; }

    /// These resize the box; the text keeps its size.
    void setWidth(double value) override;
    void setHeight(double value) override;

    Rectangle boundsUnder(const Matrix& transform) const override { return transform.apply(box_); }
    bool covers(Point local) const override { return box_.contains(local); }
    bool isInteractive() const override { return true; }
    void paint(Canvas& canvas) const override;
    void prepare(Canvas& canvas) const override;
    void releaseDrawings() override;

private:
    void setRuns(std::vector<TextRun> runs);
    void reflow();
    TextLayout& layout() const;

    TextFormat format_;
    std::vector<TextRun> runs_;
    Rectangle box_;
    AutoSize autoSize_ = AutoSize::None;
    bool wordWrap_ = false;
    double leading_ = 0;
    mutable std::unique_ptr<TextLayout> layout_;  ///< made when first measured or drawn
    bool restless_ = false;                       ///< the text has changed soon after it was drawn
};

}  // namespace rt
