#pragma once

#include <string>

#include "platform/display/MovieClip.h"
#include "shell/GamePart.h"

/// The friend popup of the messaging app. It lives outside the frame loop: its two buttons act in their handlers,
/// and only once the opening has played.
class LinePop : public rt::MovieClip, protected GamePart {
public:
    LinePop(std::string okSound, std::string closeSound);
    ~LinePop() override;

    /// Plays the ok sound, shows the popup and plays its opening.
    void popOpen();
    void popClose();
    bool isOpen() const { return visible(); }
    /// The friend page.
    static std::string friendUrl();

    /// The frame at which the opening stands.
    static constexpr int OPENED_FRAME = 9;

private:
    bool opened() const { return visible() && currentFrame() >= OPENED_FRAME; }
    void onAdd();
    void onBack();

    std::string okSound_;
    std::string closeSound_;
};
