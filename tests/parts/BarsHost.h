/*
 * Supplies a small scene with the clock, header and footer, and a fixture that starts the game in
 * it. BarsTest defines the layout, registers three variants of the scene, starts the first day and
 * goes to host A. From then on each frame runs BarsHost::play_loop, where my_loop either gives way
 * to a popup or lets the bars act, and frameEnd closes the frame. The variants are separate
 * classes, so going from one to another builds new bars while static state lives on.
 */
#pragma once

#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "ads/AdManager.h"
#include "media/SoundMaster.h"
#include "parts/Clock.h"
#include "parts/ExtendBasicScene.h"
#include "parts/Footer.h"
#include "parts/Header.h"
#include "platform/asset/AssetLibrary.h"
#include "platform/display/Stage.h"
#include "platform/sound/SoundChannel.h"
#include "platform/sound/SoundMixer.h"
#include "platform/text/TextField.h"
#include "shell/PopManager.h"
#include "shell/SceneController.h"
#include "state/StatusManager.h"
#include "support/HeadlessGame.h"
#include "town/MapScene.h"

/// A game scene that wears the three bars and keeps their contract as the district does: the parts come from its
/// layout, the clock ticks on idle frames, the buttons are asked after the popups, and every frame ends with the
/// bars' frameEnd.
class BarsHost : public ExtendBasicScene {
public:
    static constexpr const char* LAYOUT = R"({ "children": [
        { "shape": { "rect": [0, 0, 640, 1120], "fill": "#6B5138" } },
        { "name": "clock_mc", "clip": "Clock", "x": 566, "y": 196 },
        { "name": "header", "clip": "Header" },
        { "name": "footer", "clip": "Footer", "y": 940 } ] })";

    using ExtendBasicScene::busy;

    // Looks the part up in the layout at each call, so it works only while the scene's children
    // exist.
    Clock& clock() { return child<Clock>("clock_mc"); }
    Header& header() { return child<Header>("header"); }
    Footer& footer() { return child<Footer>("footer"); }

    void _start() override {
        ExtendBasicScene::_start();
        footer().playStartupTween();
    }
    void play_loop() override {
        ExtendBasicScene::play_loop();
        manager->play_loop();
        // The result tells whether something in front of the scene took the frame. The time shift
        // runs in either case.
        busy = my_loop();
        time_shift_loop();
        // A button or popup may have removed the scene during this frame, and its bars must not be
        // touched after that.
        if (!isRemoved) frameEnd();
    }
    void _delete() override {
        // The bars go first, as the accessors need the children that belong to the scene.
        clock()._remove();
        header()._remove();
        footer()._remove();
        ExtendBasicScene::_delete();
    }

    int buttonsHandled = 0;

protected:
    // The base gets the clip name that BarsTest defines, so that definition has to exist before a
    // host is built. The host then takes its own name, and a test can replace the default
    // backScene afterwards.
    BarsHost(const char* className, bool withRetry) : ExtendBasicScene("BarsHost") {
        name = className;
        _my_clock_mc = &clock();
        header().scene = this;
        footer().scene = this;
        footer().backScene = sceneClass<MapScene>;
        header().clip()->child<rt::DisplayObject>("retry_btn").setVisible(withRetry);
        registIFEventListener(header());
        registIFEventListener(footer());
    }

    void addEvent() override {
        ExtendBasicScene::addEvent();
        clock().addEvents();
    }
    void removeEvent() override {
        ExtendBasicScene::removeEvent();
        clock().removeEvents();
    }
    void frameEnd() override {
        ExtendBasicScene::frameEnd();
        header().frameEnd();
        footer().frameEnd();
        clock().frameEnd();
    }

private:
    bool my_loop() {
        // The checks stop at the first that holds, so a popup is not run under an interstitial,
        // and no new one opens by itself while another is handled. The bars' buttons and the
        // clock's tick are skipped for that frame.
        if (main->adManager->_is_disp_interAdMC() || pop_loop() || idle_auto_pop_check()) return true;
        footer().play_loop();
        clock().play_loop();
        // The footer is asked first, and the header only if the footer had nothing, so at most one
        // button counts per frame.
        if (footer().onButtonHandler() || header().onButtonHandler()) ++buttonsHandled;
        return false;
    }
};

template <char letter>
struct Host : BarsHost {
    // Built from the letter and ended with a zero, so that it can be passed as a C string: 'A'
    // gives "HostA".
    static constexpr char NAME[] = {'H', 'o', 's', 't', letter, '\0'};
    Host() : BarsHost(NAME, letter == 'M') {}
};

inline constexpr SceneClass HOST_A = sceneClass<Host<'A'>>;
inline constexpr SceneClass HOST_B = sceneClass<Host<'B'>>;
/// The one that shows the quick retry, as the map does.
inline constexpr SceneClass HOST_MAP = sceneClass<Host<'M'>>;

/// The game on its first day, past the opening, in host A.
struct BarsTest : testing::Test, HeadlessGame {
    BarsTest() {
        launchToTitle();
        // Both the clip and the scene classes must be known before go() builds the first host. The
        // day is started before that too, so that the bars load its values.
        runtime->assets().defineClip("BarsHost", BarsHost::LAYOUT);
        for (const SceneClass type : {HOST_A, HOST_B, HOST_MAP}) scenes().registScence(type);
        daily().startDaily(DailyData::START_CHAPTER);
        daily().setOpFlg(1);
        go(HOST_A);
    }

    SceneController& scenes() { return *app().sceneController; }
    // Throws if the current scene is not a host. References to the scene or its bars are good only
    // until the next go(), so fetch them again after it.
    BarsHost& scene() { return dynamic_cast<BarsHost&>(*scenes().targetScene()); }
    StatusManager& manager() { return *app().manager; }
    DailyData& daily() { return *manager().daily; }
    Clock& clock() { return scene().clock(); }
    Header& header() { return scene().header(); }
    Footer& footer() { return scene().footer(); }

    void go(SceneClass type) {
        scenes().toScene(type);
        finishSceneChange();
    }
    // Sends the event that a running clock listens for. A test that sets daily() directly instead
    // leaves the time to be picked up by the next scene's clock.
    void setTime(int hour, int minute) {
        daily().setHour(hour);
        daily().setMinute(minute);
        manager().dispatchEvent(GameEvent(GameEvent::UPDATE_TIME));
    }
    /// Taps the object and runs the frame that acts on it.
    void tap(std::string_view path) {
        driver->tap(path);
        // Most buttons are asked in play_loop, so the tap alone would not open anything yet.
        driver->step();
    }
    std::string textOf(std::string_view path) {
        auto* field = dynamic_cast<rt::TextField*>(driver->find(path));
        // Covers a path that leads nowhere as well as an object that is not a text field.
        if (!field) throw std::runtime_error("no text field " + std::string(path));
        return field->text();
    }
};
