/*
 * Keeps an icon at a fixed gap from a text field whose left edge moves with its text.
 */
#include "media/LinkedTextFieldIcon.h"

// The gap is measured before auto-sizing is set: a field at 100 and an icon at 70 give 30, so an
// edge at 80 later puts the icon at 50.
LinkedTextFieldIcon::LinkedTextFieldIcon(rt::DisplayObject& icon, rt::TextField& field,
                                         rt::TextField::AutoSize autoSize)
    : field_(rt::shared(field)), icon_(rt::shared(icon)), space_(fieldLeft() - icon.x()) {
    field.setWordWrap(false);
    field.setAutoSize(autoSize);
}

void LinkedTextFieldIcon::setText(std::string_view text) {
    if (!field_) return;
    field_->setText(text);
    icon_->setX(fieldLeft() - space_);
}

void LinkedTextFieldIcon::setHtmlText(std::string_view html) {
    if (!field_) return;
    field_->setHtmlText(html);
    icon_->setX(fieldLeft() - space_);
}

void LinkedTextFieldIcon::destroy() {
    field_.reset();
    icon_.reset();
}
