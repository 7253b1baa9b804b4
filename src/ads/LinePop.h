#pragma once

#include <string>

#include "platform/display/MovieClip.h"
#include "shell/GamePart.h"

/// The friend popup of the messaging app. It lives outside the frame loop: its two buttons act as they are
/// released, and only once the opening has played to its last frame.
class LinePop : public rt::MovieClip, protected GamePart {
public:
    /// An empty sound id means no sound.
    explicit LinePop(std::string openSound = "", std::string backSound = "");
    ~LinePop() override;

    /// Plays the open sound, shows the popup and plays its opening from frame 2. Nothing while it is open.
    void popOpen();
    /// Hides it off the stage. Nothing while it is closed.
    void popClose();
    bool isStat() const { return stat == 1; }
    /// Stops listening to the buttons and lets go of the game.
    void popRemove();
    /// The friend page.
    static std::string friendUrl();

    /// The frame at which the opening stands, the clip's last.
    static constexpr int OPENED_FRAME = 9;
    static constexpr double CLOSED_X = 3000;

    int stat = 0;  ///< 1 open, 0 closed

private:
    bool opened() const { return stat == 1 && currentFrame() == totalFrames(); }
    void listenToButtons(bool listen);
    void onAdd();
    void onBack();
    void playSound(const std::string& id) const;

    std::string openSound_;
    std::string backSound_;
};
