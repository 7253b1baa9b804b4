#pragma once

#include <string_view>

/// The sounds of the clips' frame scripts, whose ids are the names of their assets ("E21Sound").
/// They play through the application's sound master, so the player's settings apply.
class SoundDG {
public:
    SoundDG() = delete;

    /// Registers the ids, once the sound master exists.
    static void regist();
    static void addBGM(std::string_view id, std::string_view asset, double startMs, int loops, double volume = 0.3);
    static void addSE(std::string_view id, std::string_view asset, double startMs, int loops, double volume = 0.8);

    static void playSE(std::string_view id);
    static void stopSE(std::string_view id);
    static void playBGM(std::string_view id);
    static void stopBGM();
    /// Both take one second.
    static void playFadeBGM(std::string_view id);
    static void stopFadeBGM();
};
