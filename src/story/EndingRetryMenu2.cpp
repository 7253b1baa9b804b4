/*
 * Shows the card that follows an ending and, on its OK, records the ending and leads to the map.
 * setup picks the title and _start plays the clip rectan_ from its second frame. Frame scripts set
 * in the constructor start the music and, on the last stop, bring up the close button. A tap on
 * that button only latches ok_flg; my_loop acts on it in a later step, whereas the links to other
 * apps open straight from their handlers.
 */
#include "story/EndingRetryMenu2.h"

#include "media/SoundDG.h"
#include "media/SoundMaster.h"
#include "platform/Runtime.h"
#include "platform/net/ServerURL.h"
#include "platform/text/TextField.h"
#include "shell/Main.h"
#include "shell/MyClickManager.h"
#include "shell/Registry.h"
#include "shell/SceneController.h"
#include "state/MyUtil.h"
#include "state/StatusManager.h"
#include "story/RetryTexts.h"

namespace {

constexpr int OTHER_APPS = 3;

}  // namespace

EndingRetryMenu2::EndingRetryMenu2() : Base_pop("EndingRetryMenu2") {
    rectan_ = &child("rectan");
    rectan_->child<rt::TextField>("comp_mc.label_txt").setText(retryText("ending_complete"));
    rectan_->child<rt::TextField>("thanks_txt").setText(retryText("ending_thanks"));
    rectan_->child<rt::TextField>("window.label_txt").setText(retryText("ending_other_apps"));
    rectan_->addFrameScript(MUSIC_FRAME, [] { SoundDG::playFadeBGM("BGMCLSound"); });
    rectan_->addFrameScript(OK_FRAME, [this] {
        rectan_->stop();
        rectan_->child("close_btn").setVisible(true);
    });
    // The clip waits on frame 1, ahead of MUSIC_FRAME, so the music does not start before _start
    // plays the card.
    rectan_->gotoAndStop(1);
}

std::string EndingRetryMenu2::otherAppUrl(int app) {
    return otherAppUrl(app, Main::getInstance()->domain);
}

std::string EndingRetryMenu2::otherAppUrl(int app, std::string_view host) {
    const std::vector<int>& ids = rt::runtime().settings().otherAppIds;
    // An app without an entry in the list gets id 0: with two ids listed, app 3 still gives an
    // address, ending in app_id=0.
    const int id = app >= 1 && app <= static_cast<int>(ids.size()) ? ids[app - 1] : 0;
    // The same address rule as every other page of our own servers, the settings' review link among them.
    return rt::serverURL(host, "/api_v1/review.php?app_id=" + std::to_string(id));
}

void EndingRetryMenu2::setup(int ending) {
    // Every number but 2 counts as ending 1, so endingNo stays valid as title frame, as text key
    // and as index into BIT_MASK.
    endingNo = ending == 2 ? 2 : 1;
    rt::MovieClip& title = rectan_->child("name_mc");
    title.gotoAndStop(endingNo);
    title.child<rt::TextField>("name_txt").setText(retryText("ending_title_" + std::to_string(endingNo)));
    rectan_->child<rt::TextField>("comp_mc.per_txt")
        .setText(std::to_string(manager->archives->getCatalogCompletePercent()) + "%");
}

void EndingRetryMenu2::_start() {
    Base_pop::_start();
    step = 0;
    rectan_->setAlpha(1);
    rectan_->setVisible(true);
    rectan_->gotoAndPlay(2);
    // Stays hidden until the script on OK_FRAME shows it again, so OK cannot be tapped while the
    // card is still playing.
    rectan_->child("close_btn").setVisible(false);
}

void EndingRetryMenu2::addEvent() {
    Base_pop::addEvent();
    MyClickManager& clicks = *main->myClickManager;
    clicks.addEventListener(rectan_->child("close_btn"), {this, [this] { ok_flg = 1; }});
    for (int app = 1; app <= OTHER_APPS; ++app) {
        rt::MovieClip& button = rectan_->child("window.icon_btn" + std::to_string(app));
        button.mouseChildren = false;
        clicks.setKey(button, app);
        // An outside page opens at once, in the handler.
        clicks.addEventListener(button, {this, [this, app] { openOtherApp(app); }});
    }
}

void EndingRetryMenu2::openOtherApp(int app) {
    // The icons have their listeners from addEvent on, long before they are due; taps before frame
    // 210 are dropped.
    if (rectan_->currentFrame() < LINKS_FRAME) return;
    MyUtil::webOpen(otherAppUrl(app));
}

bool EndingRetryMenu2::my_loop() {
    if (Base_pop::my_loop()) return true;
    // step leaves 0 with the first OK, so the saving and the change of scene below happen once per
    // _start.
    if (step != 0 || ok_flg == 0) return false;
    ok_flg = 0;
    SoundMaster::playSE(SoundMaster::SE_CLICK);
    step = 1;
    MyArchives& archives = *manager->archives;
    const auto bit = static_cast<int>(Pro::BIT_MASK[endingNo]);
    // The flag is written and saved only when this ending's bit is still clear; the OR keeps the
    // other ending's bit.
    if ((archives.ending_play_flg() & bit) == 0) {
        archives.setEndingPlayFlg(archives.ending_play_flg() | bit);
        manager->_save("エンディング開放フラグを成立");
    }
    manager->daily->startDaily(DailyData::START_NEXT);
    main->sceneController->toScene(Registry::scene("MapScene"));
    return true;
}

void EndingRetryMenu2::_remove() {
    rectan_ = nullptr;
    Base_pop::_remove();
}
