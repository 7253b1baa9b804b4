#pragma once

#include <string>

#include "platform/display/Sprite.h"

namespace rt {
class Bitmap;
class TextField;
}  // namespace rt

class GameRoot;

/// The full-screen message of a failure that the game cannot get over. As a child of the root it stays on top of
/// everything, takes every tap and never closes.
class ErrorPanel : public rt::Sprite {
public:
    explicit ErrorPanel(GameRoot& main);

    /// Replaces the HTML message and the button, which is hidden without a text.
    void show(const std::string& message, const std::string& buttonText = "", const rt::Listener& action = {});

private:
    void showButton(const std::string& text);
    void onTap(rt::Event& event) { action_(event); }
    void raise();

    GameRoot& main_;
    rt::Bitmap& background_;
    rt::TextField& message_;
    rt::Sprite& button_;
    rt::Bitmap& buttonFace_;
    rt::TextField& label_;
    rt::Listener action_;
};
