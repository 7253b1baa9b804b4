#pragma once

#include <string>

#include "shell/Base_pop.h"

namespace rt {
class TextField;
}

/// A parchment panel with a title, a message or a list, and one or two buttons. The day, order, story and advert
/// popups are built on it until they get designed clips of their own.
///
/// A subclass fills the panel in its setup, acts on the buttons in onOk and onNg (which close the panel unless they
/// are overridden) and on idle frames in idle().
class PlainPop : public Base_pop {
public:
    void frameEnd() override { button_flg = 0; }

protected:
    PlainPop(const char* className, const std::string& title);

    void setTitle(const std::string& title);
    void setMessage(const std::string& message);
    /// Colour runs; see Utility::getColorHtmlText.
    void setHtmlMessage(const std::string& html);
    /// Two buttons side by side; an empty `ng` leaves OK alone in the middle.
    void setButtons(const std::string& ok, const std::string& ng = "");
    rt::TextField& message();
    /// Where rows go, 480 wide from the top of the message area.
    rt::MovieClip& list();

    void addEvent() override;
    bool my_loop() override;

    virtual void onOk() { _stop(); }
    virtual void onNg() { _stop(); }
    /// Each idle frame before the buttons; true keeps them from acting.
    virtual bool idle() { return false; }

    static constexpr int BUTTON_OK = 1;
    static constexpr int BUTTON_NG = -1;
    int button_flg = 0;
    /// The sounds of the two buttons.
    const char* okSound;
    const char* ngSound;
};
