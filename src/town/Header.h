#pragma once

/// The top bar. A stand-in so far.
class Header {
public:
    /// Whether the letter button shows that the chapter's target was found.
    static inline bool chapter_tassei_check_mark_visible = false;
};
