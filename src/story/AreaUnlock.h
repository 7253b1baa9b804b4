#pragma once

#include <array>
#include <string>

#include "shell/Base_pop.h"

/// Announces a district that a chapter reward has opened: the city map behind a veil, the new district's icon
/// bursting open at its place, then a dialog naming it with a share button and an advert. Taps count only once the
/// dialog stands; its close tells the map scene to draw its districts anew.
class AreaUnlock : public Base_pop {
public:
    static constexpr int OPENING = 1;
    static constexpr int ICON = 2;
    static constexpr int PAUSE = 3;
    static constexpr int DIALOG = 4;
    static constexpr int WAITING = 99;
    static constexpr int CLOSING = 100;
    /// The frame of the announcement icon at which its chime sounds.
    static constexpr int CHIME_FRAME = 16;
    /// The dump's frame of the district icons and names.
    static constexpr int GOMI_FRAME = 6;

    /// The share text's name of a district.
    static std::string areaName(int area);

    AreaUnlock();

    void setup(PopManager& opener, int area);
    void _start() override;
    void play_loop() override;
    void _remove() override;

    int unlockNo = 0;
    int step = 0;
    std::string SHARE_STRING;

private:
    bool my_loop() override;
    void addEvent() override;
    bool stepMachine();

    /// The dark wood around the map, which hides the scene's bars while the map shows.
    rt::DisplayObject& mapFrame() { return child<rt::DisplayObject>("map_frame"); }
    rt::MovieClip& map_;
    rt::DisplayObject& kuro_;
    rt::MovieClip& excIcon_;
    rt::MovieClip& dialog_;
    rt::MovieClip& in_;
    std::array<rt::MovieClip*, 6> areas{};
    rt::TweenPtr tween_;
    int close_flg = 0;
    int share_flg = 0;
};
