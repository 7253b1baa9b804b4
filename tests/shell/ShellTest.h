/*
 * Starts the game without a display for the shell tests and supplies scenes whose life can be read
 * back. A fixture launches to the title, registers the probe scenes A, B and C, enters A and
 * clears the log. Probe scenes write what happens to them into one static log, which takeLog hands
 * over and empties.
 */
#pragma once

#include <gmock/gmock.h>

#include <utility>

#include "ads/AdManager.h"
#include "parts/ExtendBasicScene.h"
#include "platform/asset/AssetLibrary.h"
#include "shell/PopManager.h"
#include "shell/SceneController.h"
#include "state/StatusManager.h"
#include "support/HeadlessGame.h"

/// A game scene that notes what happens to it, and opens up what real scenes keep to themselves.
class ProbeScene : public ExtendBasicScene {
public:
    // Static, so that the entries of a scene outlive it and several scenes share one order.
    static inline std::vector<std::string> log;

    using ExtendBasicScene::_my_clock_mc;
    using ExtendBasicScene::busy;
    using ExtendBasicScene::idle_auto_pop_check;
    using ExtendBasicScene::MY_BGM;

    // The note precedes the base call, so whatever the base sets off is logged after it.
    void _start() override { note("start"), ExtendBasicScene::_start(); }
    void _remove() override { note("remove"), ExtendBasicScene::_remove(); }
    void _delete() override { note("delete"), ExtendBasicScene::_delete(); }
    void _taiki() override { note("taiki"), ExtendBasicScene::_taiki(); }
    void _fukki() override { note("fukki"), ExtendBasicScene::_fukki(); }
    void _chudan() override { note("chudan"), ExtendBasicScene::_chudan(); }
    void _active() override { note("active"), ExtendBasicScene::_active(); }

    void play_loop() override {
        ++frames;
        ExtendBasicScene::play_loop();
        busy = pop_loop();
        // The hook sees the busy value of this frame and runs before the clock's shift. If it
        // leaves the scene, isRemoved keeps frameEnd from running.
        if (eachFrame) eachFrame();
        time_shift_loop();
        if (!isRemoved) frameEnd();
    }
    void update() override { updateFrames.push_back(frames); }

    int frames = 0;
    std::vector<int> updateFrames;
    std::function<void()> eachFrame;

protected:
    explicit ProbeScene(std::string className) : ExtendBasicScene("Empty") {
        // note reads name, so the name must be set first.
        name = std::move(className);
        note("built");
    }

private:
    void note(const std::string& what) { log.push_back(name + " " + what); }
};

template <char letter>
struct Probe : ProbeScene {
    static constexpr char NAME[] = {letter, '\0'};
    Probe() : ProbeScene(NAME) {}
};

inline constexpr SceneClass A = sceneClass<Probe<'A'>>;
inline constexpr SceneClass B = sceneClass<Probe<'B'>>;
inline constexpr SceneClass C = sceneClass<Probe<'C'>>;

/// The game on its first day, past the opening, in the probe scene A.
struct ShellTest : testing::Test, HeadlessGame {
    ShellTest() { start(); }
    /// Launches into scene A; a second call relaunches, with the settings as they are then.
    void start() {
        launchToTitle();
        // The probe scenes are built from this clip and must be registered to be reached, so both
        // steps come before go(A).
        runtime->assets().defineClip("Empty", "{}");
        for (const SceneClass type : {A, B, C}) scenes().registScence(type);
        daily().startDaily(DailyData::START_CHAPTER);
        daily().setOpFlg(1);
        go(A);
        takeLog();
    }

    SceneController& scenes() { return *app().sceneController; }
    // The reference goes stale when the scene is deleted, so fetch it again after a change. The
    // cast throws if the target is not a probe scene.
    ProbeScene& scene() { return dynamic_cast<ProbeScene&>(*scenes().targetScene()); }
    AdManager& ads() { return *app().adManager; }
    StatusManager& manager() { return *app().manager; }
    DailyData& daily() { return *manager().daily; }

    void go(SceneClass type) {
        scenes().toScene(type);
        finishSceneChange();
    }
    static std::vector<std::string> takeLog() { return std::exchange(ProbeScene::log, {}); }

    /// The frames that pass until a condition holds; -1 if it never does.
    int framesUntil(const std::function<bool()>& holds) {
        // The condition is tested before the first step, so one that already holds gives 0. The
        // last result that counts as success is 299.
        for (int frames = 0; frames < 300; ++frames, driver->step()) {
            if (holds()) return frames;
        }
        return -1;
    }
};
