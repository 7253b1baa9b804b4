/*
 * The signboard writes its title, chapter, day and money once, when it is built. After that it
 * only waits for the back button: the click raises a flag, which my_loop() answers within
 * gameFrame() and frameEnd() lowers.
 */
#include "shell/standin/StandInScene.h"

#include "media/SoundMaster.h"
#include "platform/text/TextField.h"
#include "shell/Main.h"
#include "shell/MyClickManager.h"
#include "shell/MyUtil.h"
#include "shell/Registry.h"
#include "state/StatusManager.h"

StandInScene::StandInScene(SceneClass type, const std::string& title) : ExtendBasicScene("StandInScene") {
    name = type->name;
    main->nowScene = type;
    MY_BGM = SoundMaster::BGM_MAP;

    const DailyData& daily = *manager->daily;
    child<rt::TextField>("title_txt").setText(title);
    // chapterDayCount() holds the days already ended, so 0 is shown as day 1.
    child<rt::TextField>("state_txt")
        .setText("第" + std::to_string(daily.chapter()) + "章　" + std::to_string(daily.chapterDayCount() + 1) +
                 "日目\n所持金 " + MyUtil::numberFormat(daily.money()));
}

void StandInScene::addEvent() {
    ExtendBasicScene::addEvent();
    main->myClickManager->addEventListener(child("back_btn"), {this, [this] { back_flg_ = true; }});
}

void StandInScene::play_loop() {
    gameFrame([this] { return my_loop(); });
}

bool StandInScene::my_loop() {
    if (isAdvertShowing()) return false;
    // When either check reports true, the back flag is not looked at in this pass.
    if (pop_loop() || idle_auto_pop_check()) return true;
    if (back_flg_) main->toTaikiFukki(Registry::scene("TitleScene"));
    return false;
}

void StandInScene::frameEnd() {
    ExtendBasicScene::frameEnd();
    back_flg_ = false;
}
