#include "story/BadEndPlayer.h"

#include "shell/Main.h"
#include "shell/SceneController.h"
#include "state/StatusManager.h"
#include "town/MapScene.h"
#include "town/TitleScene.h"

void BadEndPlayer::setup(int chapter) {
    menu_ = false;
    setTitle("第" + std::to_string(chapter) + "章　期限切れ");
    setMessage("\n約束の期日までに、\n依頼の品を届けられなかった･･･\n\n\nGAME OVER");
    setButtons("つぎへ");
}

void BadEndPlayer::onOk() {
    if (!menu_) {
        menu_ = true;
        setTitle("リトライ");
        setMessage("\nチャプターの最初からやり直しますか？\n\nやり直すとクーポンを2枚もらえます。");
        setButtons("やり直す", "タイトルへ");
        return;
    }
    _stop();
    manager->daily->startDaily(DailyData::START_RETRY);
    main->sceneController->toScene(sceneClass<MapScene>);
}

void BadEndPlayer::onNg() {
    if (!menu_) return;
    _stop();
    main->sceneController->toScene(sceneClass<TitleScene>);
}
