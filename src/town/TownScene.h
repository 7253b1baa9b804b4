#pragma once

#include <memory>

#include "parts/ExtendBasicScene.h"
#include "platform/tween/Tween.h"
#include "shell/SceneClass.h"
#include "town/DayEndFlow.h"

class AbstructArea;
class AlbeitCheck;
class Footer;
class Header;
class NPCTextLayer;
class PLAYERTextLayer;

namespace rt {
class Event;
}

/// The street of a district: its shops and office, its people with their orders, the job person, and in the black
/// market the door to the ending. The day ends here too when the clock reaches 21:00 in the street.
class TownScene : public ExtendBasicScene {
public:
    static constexpr const char* NAME = "TownScene";

    /// The district 1..5 to show; 0 for none. A value out of range is taken as the nearest district.
    static inline int LOAD_AREA = 0;
    /// Where the player stands when the street shows: 1..3 before that shop, 4 before the office, 0 from the map.
    static inline int LAST_SHOP_POSITION = 0;
    /// The district's street is got ready with the town's clips.
    static void getReady(rt::AssetPrefetch& prefetch);

    /// Where the player stands after talking: 100 + the person, or this for the job person.
    static constexpr int POS_ALBEIT = 199;
    static constexpr int POS_OFFICE = 4;
    static constexpr int TALK_MINUTES = 10;
    static constexpr int TALK_FRAMES = 12;
    /// The pause between the hop and the person's line.
    static constexpr double TALK_DELAY = 0.5;
    static constexpr double VIEW_ZOOM = 1.23;

    TownScene();

    void _start() override;
    void play_loop() override;
    void _delete() override;

    /// The handlers that the street registers on its parts; they only latch.
    void touch_shop(rt::Event& event);
    void _npc_touch(rt::Event& event);
    void _door_tap() { _door_tap_flg = true; }
    /// A line of the player's own.
    void say(const std::string& text);

    AbstructArea* town_mc = nullptr;
    Header* header = nullptr;
    Footer* footer = nullptr;
    std::shared_ptr<AlbeitCheck> albeitCheck;
    DayEndFlow dayEnd;
    int step = 0;
    int shu_pos = 0;
    bool dayEndMode = false;
    bool missionTasseiCheckFlg = false;
    /// A hop, with its pause and the talk that follows it, is one busy step.
    bool isTouchTweenPlaying() const { return touchTween && touchTween->isPlaying(); }
    /// The last frame's loop answer.
    bool isBusy() const { return busy; }

protected:
    void frameEnd() override;
    void addEvent() override;
    void removeEvent() override;

private:
    bool my_loop();
    bool dayend_loop();
    bool ownTaps();
    void touch_char(int person);
    void touch_albeitNPC();
    void tutorialCheck();
    void tutorial_loop();
    /// Changes to a shop or the office with the scene-change sound.
    void enter(SceneClass next);
    bool textLayersLoop();

    rt::MovieClip* popContainer = nullptr;
    rt::MovieClip* townContainer = nullptr;
    rt::MovieClip* area_name_mc = nullptr;
    rt::DisplayObject* kuro = nullptr;
    NPCTextLayer* textLayer = nullptr;
    std::shared_ptr<PLAYERTextLayer> playerTextLayer;
    rt::TweenPtr startupTween;
    rt::TweenPtr touchTween;

    int _shop_btn_flg = 0;
    int _npc_touch_flg = 0;
    bool _door_tap_flg = false;
};
