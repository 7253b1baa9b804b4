#pragma once

#include "shell/standin/StandInPop.h"

/// The line that leads into a story or an ending. A stand-in so far.
class StoryConnector : public StandInPop {
public:
    StoryConnector() : StandInPop("StoryConnector", "") {}

    void setup(const std::string& line) { setMessage(line); }
    bool isReady() const { return ready_; }
    void playClose() {
        ready_ = false;
        _stop();
    }

private:
    void onOk() override { ready_ = true; }

    bool ready_ = false;
};
