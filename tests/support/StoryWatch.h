#pragma once

#include <functional>

#include "platform/drive/Driver.h"

/// Watches the story movie that is open as a player does, until `done`: a tap on the movie every frame, which
/// counts only where it stands still, and OK on each of its dialogs.
inline bool watchStory(rt::Driver& driver, const std::function<bool()>& done, int frames = 3000) {
    for (; frames > 0 && !done(); --frames) {
        if (driver.isVisible("NoticeChapterDialog.ok_btn")) {
            driver.tap("NoticeChapterDialog.ok_btn");
        } else if (driver.isVisible("NoticeFundDialog.ok_btn")) {
            driver.tap("NoticeFundDialog.ok_btn");
        } else {
            driver.tap({320, 600});
        }
        driver.step();
    }
    return done();
}
