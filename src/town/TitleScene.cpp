#include "town/TitleScene.h"

#include "ads/AdManager.h"
#include "media/SoundMaster.h"
#include "platform/text/TextField.h"
#include "shell/Main.h"
#include "shell/MyClickManager.h"
#include "shell/SceneController.h"
#include "state/StatusManager.h"
#include "town/MapScene.h"

TitleScene::TitleScene() : BasicScene(NAME) {
    main->nowScene = sceneClass<TitleScene>;
    MY_BGM = SoundMaster::BGM_TITLE;
    isAutoBanner = false;
    if (manager->daily->isExistChudanData()) child<rt::TextField>("start_btn.label").setText("つづきから");
}

void TitleScene::_start() {
    BasicScene::_start();
    main->sceneController->push_display();
    if (main->adManager->zengamenCnt == 0) main->adManager->_start_jishaZengamen();
}

void TitleScene::addEvent() {
    BasicScene::addEvent();
    main->myClickManager->addEventListener(child("start_btn"), {this, [this] { start_flg_ = true; }});
}

void TitleScene::play_loop() {
    BasicScene::play_loop();
    manager->play_loop();
    my_loop();
    start_flg_ = false;
}

void TitleScene::my_loop() {
    if (main->adManager->_is_disp_interAdMC() || main->adManager->_is_disp_jishaZengamen() || !start_flg_) return;
    DailyData& daily = *manager->daily;
    daily.startDaily(daily.isExistChudanData() ? DailyData::START_CONTINUE : DailyData::START_CHAPTER);
    main->sceneController->toScene(sceneClass<MapScene>);
}
