#pragma once

#include <memory>

#include "shell/Base_pop.h"

class TextReplace;

/// Asks from the map's header whether to start the chapter again from its first day; yes reloads the chapter's
/// start without the bad end's coupons and never replays the opening.
class QuickRetryMenu : public Base_pop {
public:
    static constexpr int YES = 1;
    static constexpr int NO = -1;

    QuickRetryMenu();
    ~QuickRetryMenu() override;

    void setup();
    void _start() override;
    void play_loop() override;
    void _remove() override;

protected:
    bool my_loop() override;
    void addEvent() override;

private:
    std::unique_ptr<TextReplace> chapter_;
    rt::TweenPtr open_;
    int button_ = 0;
};
