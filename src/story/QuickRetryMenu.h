#pragma once

#include "shell/Main.h"
#include "shell/SceneController.h"
#include "state/StatusManager.h"
#include "story/PlainPop.h"
#include "town/MapScene.h"

/// Asks whether to start the chapter again; yes reloads its first day.
class QuickRetryMenu : public PlainPop {
public:
    QuickRetryMenu() : PlainPop("QuickRetryMenu", "やり直し") {
        setMessage("このチャプターを最初からやり直しますか？");
        setButtons("やり直す", "やめる");
    }

    void setup() {}

private:
    void onOk() override {
        _stop();
        manager->daily->startDaily(DailyData::START_CHAPTER);
        manager->daily->setOpFlg(1);
        main->sceneController->toScene(sceneClass<MapScene>);
    }
};
