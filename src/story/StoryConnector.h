#pragma once

#include "shell/IFStoryConnector.h"
#include "story/PlainPop.h"

/// The line that leads into a story or an ending.
class StoryConnector : public PlainPop, public IFStoryConnector {
public:
    StoryConnector() : PlainPop("StoryConnector", "") {}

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
