/*
 * Lays out a full-screen message with an optional button and keeps it in front of the root's other
 * children. The constructor builds the display parts once and connects the listeners. show() then
 * fills and sizes those parts for the message at hand and stores the action that a tap runs.
 * raise() runs at the end of show(), on each frame and on the root's ADDED event, so a child added
 * later does not stay in front.
 */
#include "state/ErrorPanel.h"

#include <cmath>

#include "platform/display/Bitmap.h"
#include "platform/event/PointerEvent.h"
#include "platform/text/TextField.h"
#include "state/GameRoot.h"

namespace {

constexpr std::uint32_t BACKGROUND_COLOR = 0xFFFAFAD2;
constexpr std::uint32_t BUTTON_COLOR = 0xFF66CCFF;
constexpr double MARGIN = 50;
constexpr double MESSAGE_WIDTH = 540;
constexpr double BUTTON_X = 100;
constexpr double PADDING = 20;

const rt::TextFormat FORMAT{.face = "_ゴシック", .size = 24};

// Sizes are rounded up so that the colour covers a fractional width or height: 80.2 becomes 81.
std::shared_ptr<rt::BitmapData> filled(double width, double height, std::uint32_t color) {
    return std::make_shared<rt::BitmapData>(static_cast<int>(std::ceil(width)), static_cast<int>(std::ceil(height)),
                                            false, color);
}

}  // namespace

ErrorPanel::ErrorPanel(GameRoot& main)
    : main_(main),
      background_(addNew<rt::Bitmap>()),
      message_(addNew<rt::TextField>(FORMAT, MESSAGE_WIDTH)),
      button_(addNew<rt::Sprite>()),
      buttonFace_(button_.addNew<rt::Bitmap>()),
      label_(button_.addNew<rt::TextField>(FORMAT)) {
    name = "ErrorPanel";
    message_.name = "message";
    message_.setPosition(MARGIN, MARGIN);
    message_.setWordWrap(true);
    button_.name = "button";
    // A tap on the face or the label counts as a tap on the button itself.
    button_.mouseChildren = false;

    // The touch manager may not exist yet, so the button listens by itself.
    button_.addEventListener(rt::PointerEvent::CLICK, {this, &ErrorPanel::onTap});
    addEventListener(rt::Event::ENTER_FRAME, {this, &ErrorPanel::raise});
    main.addEventListener(rt::Event::ADDED, {this, &ErrorPanel::raise});
}

void ErrorPanel::show(const std::string& message, const std::string& buttonText, const rt::Listener& action) {
    background_.setBitmapData(filled(main_.displayWidth, main_.displaynHeight, BACKGROUND_COLOR));
    // Centres the shown area on the stage. A display taller than the stage gives a negative
    // offset: a height of 1270 on the stage's 1120 puts the panel at y = -75.
    setPosition((GameRoot::stageWidth - main_.displayWidth) / 2.0,
                (GameRoot::stageHeight - main_.displaynHeight) / 2.0);
    message_.setHtmlText(message);
    message_.setHeight(message_.textHeight() + PADDING);
    showButton(buttonText);
    action_ = action;
    raise();
}

void ErrorPanel::showButton(const std::string& text) {
    button_.setVisible(!text.empty());
    // The button sits right below the message, so show() must set the message's height before it
    // calls this.
    button_.setPosition(BUTTON_X, message_.y() + message_.height());
    label_.setText(text);
    label_.setWidth(label_.textWidth() + PADDING);
    label_.setHeight(label_.textHeight() + PADDING);
    buttonFace_.setBitmapData(filled(label_.width(), label_.height(), BUTTON_COLOR));
}

void ErrorPanel::raise() {
    // The parent test comes before children().back(), which needs a list that is not empty.
    // Stopping when the panel is already last spares a reorder on each frame.
    if (main_.chudanFlg == 1 || parent() != &main_ || main_.children().back().get() == this) return;
    main_.setChildIndex(*this, main_.numChildren() - 1);
}
