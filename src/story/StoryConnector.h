#pragma once

#include <memory>
#include <string>

#include "platform/tween/Tween.h"
#include "shell/Base_pop.h"
#include "shell/IFStoryConnector.h"

class TextWrite;

/// The lead-in to a chapter story or an ending: the screen fades to black, one line is typed in a dialogue box,
/// and after it has stood a while the story or ending that waits below takes over.
class StoryConnector : public Base_pop, public IFStoryConnector {
public:
    /// The frames that the written line stands before the hand-over.
    static constexpr int READY_WAIT = 60;

    StoryConnector();
    ~StoryConnector() override;

    void setup(const std::string& line) { serifu = line; }
    void _start() override;
    void _stop() override;
    void frameEnd() override { tap_flg_ = 0; }
    void _remove() override;

    bool isReady() const override { return status == WRITTEN && wait_cnt > READY_WAIT; }
    /// Fades the line out, then closes; only once the line is written.
    void playClose() override;
    void playText(const std::string& naiyou);

    enum Status { IDLE, TYPING, WRITTEN, CLOSING };
    int status = IDLE;
    int wait_cnt = 0;

protected:
    void addEvent() override;
    bool my_loop() override;

private:
    rt::MovieClip* bg_;
    rt::MovieClip* talkDialog_;
    rt::MovieClip* end_marker_;
    std::unique_ptr<TextWrite> writer_;
    std::string serifu;
    rt::TweenPtr fadeIn_;
    rt::TweenPtr fadeOut_;
    int tap_flg_ = 0;
};
