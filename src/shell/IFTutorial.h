#pragma once

#include <string>

namespace rt {
class DisplayObject;
}

class ExtendBasicScene;

/// What the scene base asks of the tutorial popup, which story/ builds.
class IFTutorial {
public:
    virtual ~IFTutorial() = default;

    /// Opens the pointer at the target with the message (no box for an empty one), following the target with
    /// `frameChase`.
    virtual void setAssist(const std::string& message, rt::DisplayObject& target, bool frameChase, double rotation) = 0;
    virtual void playScenerio(const std::string& scenarioId) = 0;
    virtual void callEndDialog() = 0;
    /// The pointing finger, which the scene moves by its offset.
    virtual rt::DisplayObject& assistFinger() = 0;
    /// The scene that the end dialog serves.
    virtual void setEndDialogScene(ExtendBasicScene& scene) = 0;
    /// While the end dialog shows, which opens the help on the day's flow when it has been read.
    virtual bool isEndDialogShowing() const = 0;
};
