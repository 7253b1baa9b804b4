#pragma once

class Main;

/// What happens to the application as a whole: stage set-up, suspend, resume and exit.
class MainShori {
public:
    MainShori() = delete;

    /// After this long away the game goes back to the title.
    static constexpr int LONG_AWAY_SEC = 900;

    static void _constract(Main& main);
    static void _chudan(Main& main);
    static void _active(Main& main, int limitSec = LONG_AWAY_SEC);
    /// Saves nothing: every change worth keeping was saved when it happened.
    static void _exit(Main& main);

    /// 1 while a video advert plays; no resume happens meanwhile.
    static inline int chudanSystemFlg = 0;
};
