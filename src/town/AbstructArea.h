#pragma once

#include <array>
#include <string>
#include <vector>

#include "platform/display/Geometry.h"
#include "platform/tween/Tween.h"
#include "shell/IFEvent.h"
#include "shell/SpriteEX.h"

class NPC_MC;
class TownScene;

namespace rt {
class MovieClip;
}

/// The street of a district as the district scene shows it: three shops and the office with their signboards,
/// three townspeople, the job person, the player and the four stand points. It acts on no tap itself: it registers
/// the scene's handlers with the keys of its parts, and builds the animations that the scene plays.
///
/// The origin is the street's centre; the scene puts it at (320, 580).
class AbstructArea : public SpriteEX, public IFEvent {
public:
    /// The keys of the parts' taps.
    static constexpr int KEY_TAVRIN = 99;
    static constexpr int KEY_ALBEIT = 99;

    /// Stands the player at stand point 1..4; any other value leaves it where the street puts it.
    void setPlayerShokiPosition(int position);
    virtual void setChapterLv(int chapter);
    void frameEnd() {}
    /// Shows the sale tags of the three shop signboards on the district's sale day.
    void checkSales();
    /// The picture of the job person in that chapter.
    static std::string albeitPortrait(int chapter);
    /// Gives the three people their master rows.
    virtual void setNPCData();
    void updateNPC();
    void addEvent() override;
    void removeEvent() override;
    /// The hop to person 1..3, or to the job person; the scene plays it.
    virtual rt::TweenPtr playerJump(int index) = 0;
    virtual rt::TweenPtr playerJumpAlbeitNPC() = 0;
    /// The people's fall into the street, with its start applied at once.
    rt::TweenPtr getCharFallTween();
    /// The balloons and signboards coming up, with their start applied at once.
    rt::TweenPtr getFukidashiAndKanbanTween();
    void _remove() override;

    int area_no = 0;
    int _chapterLv = 0;
    TownScene* scene = nullptr;
    rt::MovieClip* _player = nullptr;
    NPC_MC* albeit = nullptr;
    bool albeitActive = true;
    /// Slots 1..3; slot 0 stays empty.
    std::array<NPC_MC*, 4> npc{};
    /// kanban_1..3, then the office's.
    std::vector<rt::MovieClip*> _kanban;
    /// Slots 1..4: before shops 1..3 and the office; slot 0 stays empty.
    std::array<rt::DisplayObject*, 5> _shop_positions{};
    /// The street clip.
    rt::MovieClip& view() { return *view_; }

    static constexpr double JUMP_SIDE = 50;

protected:
    /// Builds the street of district `area` from its clip.
    explicit AbstructArea(int area);

    /// The hop onto a point of the street.
    rt::TweenPtr createJumpTween(rt::Point target);
    /// Beside the person: 50 px to the right when `right`, else to the left.
    rt::Point beside(const rt::DisplayObject& person, bool right) const;
    /// Whether the signboards take no touches at all (the city's stand on the pavement for show).
    bool kanbanEnabled = true;

private:
    void registAlbeitNPC(NPC_MC& person);

    rt::MovieClip* view_;
    rt::Point p;
};
