#pragma once

/// What the scene base asks of the line that leads into a story or an ending, which story/ builds.
class IFStoryConnector {
public:
    virtual ~IFStoryConnector() = default;

    /// The line is written out and has stood long enough.
    virtual bool isReady() const = 0;
    /// Fades the line out, then stops the popup.
    virtual void playClose() = 0;
};
