#pragma once

#include <memory>

#include "shell/Base_pop.h"

class TextReplace;

/// Asks three times whether to throw the running game away. A new game keeps the catalogue, the records, the gems
/// and the lessons learnt.
class RestartCheck : public Base_pop {
public:
    static constexpr int GO_ON = 1;
    static constexpr int CANCEL = 2;

    RestartCheck();
    ~RestartCheck() override;

    /// The title hands over 0; the value changes nothing.
    void setup(int mode);
    void _start() override;
    void play_loop() override;
    void _remove() override;

    /// Which dialog is up, 1..3.
    int step = 0;

protected:
    bool my_loop() override;
    void addEvent() override;

private:
    void showOnly(rt::MovieClip& shown);

    rt::MovieClip* dialog_ = nullptr;
    rt::MovieClip* check_ = nullptr;
    rt::MovieClip* check2_ = nullptr;
    std::unique_ptr<TextReplace> time_;
    std::unique_ptr<TextReplace> gem_;
    int button_ = 0;
};
