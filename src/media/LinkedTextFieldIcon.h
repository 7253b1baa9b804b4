#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/text/TextField.h"

/// An amount that sizes itself to its text, with an icon that keeps its designed distance to the left of it.
class LinkedTextFieldIcon {
public:
    LinkedTextFieldIcon(rt::DisplayObject& icon, rt::TextField& field,
                        rt::TextField::AutoSize autoSize = rt::TextField::AutoSize::Right);

    std::string text() const { return field_ ? field_->text() : ""; }
    void setText(std::string_view text);
    std::string htmlText() const { return field_ ? field_->htmlText() : ""; }
    void setHtmlText(std::string_view html);

    /// Lets go of the field and the icon; writing does nothing from then on.
    void destroy();

private:
    double fieldLeft() const { return field_->boundsUnder(field_->matrix()).x; }

    std::shared_ptr<rt::TextField> field_;
    std::shared_ptr<rt::DisplayObject> icon_;
    double space_;
};
