#pragma once

#include <memory>
#include <string_view>

#include "media/TextWrite.h"
#include "platform/display/MovieClip.h"
#include "shell/SpriteEX.h"

/// What the dialogue boxes share: a line is typed, a tap completes it, and another asks for the next.
///
/// Each frame the host calls play_loop, plays the next line or calls _stop when isCallNext, skips its own input while
/// isActive, and ends with frameEnd.
class TextLayer : public SpriteEX {
public:
    void play_loop();
    bool isActive() const { return status_ != Status::Idle; }
    bool isCallNext() const { return status_ == Status::CallNext; }
    void frameEnd() { touch_flg_ = false; }
    /// Hides the box.
    void _stop();
    void _remove() override;

protected:
    /// Builds the clip of that name, whose box `dialog` holds the text field `field` and an "end_marker".
    TextLayer(std::string_view clip, std::string_view dialog, std::string_view field);

    /// Null after _remove.
    rt::MovieClip* dialog() const { return dialog_; }
    void playLine(std::string_view line);

private:
    enum class Status { Idle, Writing, Written, CallNext };

    void onTouch() { touch_flg_ = true; }
    void write();
    void hideEndMarker();

    rt::MovieClip* dialog_;
    rt::MovieClip* end_marker_;
    std::unique_ptr<TextWrite> writer_;
    Status status_ = Status::Idle;
    int wait_cnt_ = 0;
    bool touch_flg_ = false;
};
