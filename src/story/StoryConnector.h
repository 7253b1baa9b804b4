#pragma once

#include "shell/IFStoryConnector.h"
#include "shell/standin/StandInPop.h"

/// The line that leads into a story or an ending. A stand-in so far.
class StoryConnector : public StandInPop, public IFStoryConnector {
public:
    StoryConnector() : StandInPop("StoryConnector", "") {}

    void setup(const std::string& line) { setMessage(line); }
    bool isReady() const override { return ready_; }
    void playClose() override {
        ready_ = false;
        _stop();
    }

private:
    void onOk() override { ready_ = true; }

    bool ready_ = false;
};
