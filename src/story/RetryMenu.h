#pragma once

#include <memory>

#include "shell/Base_pop.h"

class LinkedTextFieldIcon;
class StatusManager;
class TextReplace;

/// The menu after the game-over card: the chapter again from its start, with two more coupons, or the title.
class RetryMenu : public Base_pop {
public:
    static constexpr int RETRY_CHAPTER = 2;
    static constexpr int TO_TITLE = 4;
    static constexpr const char* CHAPTER_COLOR = "#882001";

    RetryMenu();
    ~RetryMenu() override;

    void setup();
    void _start() override;
    void _remove() override;

    /// Counts the retry and reloads the chapter's start with the retry's coupons, in one save, so that a game killed
    /// on the way keeps the bad end or the retried chapter whole.
    static void retryChapter(StatusManager& manager);

protected:
    bool my_loop() override;
    void addEvent() override;

private:
    rt::MovieClip* dialog_ = nullptr;
    std::unique_ptr<TextReplace> gem_;
    std::unique_ptr<TextReplace> coupon1_;
    std::unique_ptr<TextReplace> coupon2_;
    std::unique_ptr<LinkedTextFieldIcon> money_;
    int button_ = 0;
};
