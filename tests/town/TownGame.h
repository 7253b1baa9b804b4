/*
 * Builds the state the town tests share: it launches a headless game to the title, starts chapter
 * 1 and marks the lessons and notices as already seen. Helpers then drive that one game: go()
 * changes the scene and finishes the change, scene() gives typed access to it, and tap(), settle()
 * and stepUntil() let frames pass. Googletest makes a new fixture for each TEST_F, so the
 * constructor's setup runs again for each test.
 */
#pragma once

#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "parts/ExtendBasicScene.h"
#include "platform/device/Device.h"
#include "platform/sound/SoundChannel.h"
#include "platform/sound/SoundMixer.h"
#include "shell/Main.h"
#include "shell/SceneController.h"
#include "state/ItemInventory.h"
#include "state/OBJECT_ITEM.h"
#include "state/Pro.h"
#include "state/StatusManager.h"
#include "story/Tutorial.h"
#include "support/HeadlessGame.h"

/// A game on the first day of chapter 1, past the opening and the lessons, with no notice waiting.
struct TownGame : testing::Test, HeadlessGame {
    TownGame() {
        launchToTitle();
        prepare();
    }
    /// After a relaunch, too.
    void prepare() {
        // The day is started first, so the flags set below have the last word over whatever
        // starting it leaves behind.
        daily().startDaily(DailyData::START_CHAPTER);
        daily().setOpFlg(1);
        manager().flags->setTutorialFlg(Tutorial::ALL_COMPLETE);
        for (int index = 1; index <= 10; ++index) manager().archives->setNotifiedNewSPItemPop(index);
        daily().setAreaOpenNotifyFlg(0b111110);
        daily().isDayBreak = false;
        daily().isFlyerCheck = false;
        daily().SALE_KEISU.fill(1);
    }

    Main& main() { return app(); }
    SceneController& scenes() { return *app().sceneController; }
    StatusManager& manager() { return *app().manager; }
    DailyData& daily() { return *manager().daily; }
    template <class Scene>
    Scene& scene() {
        // The reference cast throws std::bad_cast when another kind of scene is the target. Ask
        // again after a scene change instead of keeping the reference.
        return dynamic_cast<Scene&>(*scenes().targetScene());
    }
    void go(SceneClass type) {
        scenes().toScene(type);
        finishSceneChange();
    }
    /// Runs until the scene's opening animations are over.
    void settle(int frames = 80) { driver->step(frames); }
    void tap(const std::string& path) {
        driver->tap(path);
        driver->step();
    }
    int clockMinutes() { return daily().hour() * 60 + daily().minute(); }
    void setClock(int hour, int minute) {
        daily().setHour(hour);
        daily().setMinute(minute);
    }
    std::shared_ptr<OBJECT_ITEM> addToBag(const ObjectData* object, bool appraised = false) {
        auto item = std::make_shared<OBJECT_ITEM>(100, object, appraised);
        daily().inventory->addData(item);
        return item;
    }
    /// Steps until the condition holds; false after `frames` frames.
    bool stepUntil(const std::function<bool()>& holds, int frames = 400) {
        // The condition is checked before each step, so one that already holds costs no frame.
        for (int frame = 0; frame < frames; ++frame, driver->step()) {
            if (holds()) return true;
        }
        return holds();
    }
};
