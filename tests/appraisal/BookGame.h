#pragma once

#include <gmock/gmock.h>

#include <functional>
#include <string>
#include <vector>

#include "parts/ExtendBasicScene.h"
#include "platform/asset/AssetLibrary.h"
#include "platform/sound/SoundMixer.h"
#include "shell/PopManager.h"
#include "shell/SceneController.h"
#include "state/StatusManager.h"
#include "support/HeadlessGame.h"
#include "support/MasterFixture.h"

/// A bare game scene that ticks its popups as every game scene does, and runs a test's step after them.
class BookHostScene : public ExtendBasicScene {
public:
    static constexpr const char* NAME = "BookHostScene";

    BookHostScene() : ExtendBasicScene("Empty") { name = NAME; }

    void play_loop() override {
        ExtendBasicScene::play_loop();
        manager->play_loop();
        busy = pop_loop();
        if (!busy && eachFrame) eachFrame();
        if (!isRemoved) frameEnd();
    }

    using ExtendBasicScene::busy;
    std::function<void()> eachFrame;
};

/// The game on its first day with a catalogue of the test's own, in a scene that opens the popups.
class BookGame : public testing::Test, protected HeadlessGame {
protected:
    void start(const MasterFixture& master) {
        master.writeTo(useOwnMasterFiles());
        launchToTitle();
        runtime->assets().defineClip("Empty", "{}");
        app().sceneController->registScence(sceneClass<BookHostScene>);
        daily().startDaily(DailyData::START_CHAPTER);
        daily().setOpFlg(1);
        app().sceneController->toScene(sceneClass<BookHostScene>);
        finishSceneChange();
    }

    BookHostScene& scene() { return dynamic_cast<BookHostScene&>(*app().sceneController->targetScene()); }
    PopManager& pm() { return *scene().pm; }
    StatusManager& manager() { return *app().manager; }
    DailyData& daily() { return *manager().daily; }
    MyArchives& archives() { return *manager().archives; }
    const ItemData& treasure(int index) { return *app().pro->catalogDataBase[index]; }
};
