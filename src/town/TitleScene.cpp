/*
 * Runs the title menu by latching taps and answering them once a frame. The listeners for the
 * game's buttons only store a number; my_loop() reads it and frameEnd() clears it, so a tap lives
 * for a single frame. The member `step` says who gets the answers: 0 is the menu, 1 the
 * confirmation dialog that openCheck() raises. Both ways into the game call startDaily() first and
 * then go to the map. Advertisements and the new-game question hold up everything else while they
 * are showing.
 */
#include "town/TitleScene.h"

#include "ads/LinePop.h"
#include "media/LinkedTextFieldIcon.h"
#include "media/SoundMaster.h"
#include "media/TextReplace.h"
#include "platform/Runtime.h"
#include "platform/Settings.h"
#include "platform/text/TextField.h"
#include "shell/Main.h"
#include "shell/MyClickManager.h"
#include "shell/SceneController.h"
#include "state/MyUtil.h"
#include "state/Pro.h"
#include "state/StatusManager.h"
#include "state/TutorialFlags.h"
#include "story/RestartCheck.h"
#include "town/MapScene.h"

namespace {

// The lessons of the first day, tested together: the day counts as taught only when all three bits
// are set.
constexpr int FIRST_DAY_BITS =
    TutorialFlags::HOW_TO_COMMAND1 | TutorialFlags::HOW_TO_SELL | TutorialFlags::HOW_TO_TAVRIN;
constexpr double INACTIVE_LOOK = -0.5;
constexpr double LINE_POP_Y = 100;

}  // namespace

TitleScene::TitleScene() : BasicScene(NAME) {
    main->nowScene = sceneClass<TitleScene>;
    MY_BGM = SoundMaster::BGM_TITLE;
    isAutoBanner = false;
    main->ad_footer.api()._reload_sec_over();

    rt::MovieClip& check = child("check");
    check.setVisible(false);
    check.gotoAndStop(1);
    rt::MovieClip& movie = child("movie");
    movie.gotoAndStop(1);
    // Frame 1 holds the loupe still and frame 2 sets it going, so the jump to frame 2 in
    // startSequence() is what starts the animation.
    movie.addFrameScript(1, [&movie] { movie.child("loupe").gotoAndStop(1); });
    movie.addFrameScript(2, [&movie] { movie.child("loupe").gotoAndPlay(1); });
    // The cover takes no taps itself, so it does not catch those meant for the buttons while it
    // fades.
    child<rt::DisplayObject>("black").mouseEnabled = false;

    rt::MovieClip& dialog = check.child("dialog");
    money_txt =
        std::make_unique<LinkedTextFieldIcon>(dialog.child<rt::DisplayObject>("moneyICON"),
                                              dialog.child<rt::TextField>("money_txt"), rt::TextField::AutoSize::Left);
    dayRp = std::make_unique<TextReplace>(dialog.child<rt::TextField>("time_txt"));
}

TitleScene::~TitleScene() = default;

std::string TitleScene::privacyUrl() {
    // Whatever the setting says, the page is fetched over https.
    std::string host = rt::runtime().settings().privacyHost;
    for (const char* scheme : {"https://", "http://"}) {
        if (host.starts_with(scheme)) host.erase(0, std::string(scheme).size());
    }
    return "https://" + host + "/app_p/privacy.html";
}

void TitleScene::_start() {
    BasicScene::_start();
    buttonSetup();
    main->sceneController->push_display();
    if (main->adManager.api().zengamenCnt == 0) main->adManager.api()._start_jishaZengamen();
}

// Reads the saved progress once, at the start. Chapter 0 shows the first-game menu in place of the
// normal one; chapter 1 shows the normal menu without the restart button, which appears from
// chapter 2. continueButtonActivate is kept because my_loop() needs it to answer both continue and
// chapter start.
void TitleScene::buttonSetup() {
    const DailyData& daily = *manager->daily;
    continueButtonActivate = daily.isExistChudanData();
    now_chapter = daily.chapter();
    rt::MovieClip& menu = child("default_menu");
    rt::DisplayObject& continueButton = menu.child("continue_btn");
    continueButtonActivate ? main->pro->toButtonNormal(continueButton)
                           : main->pro->toButtonDark(continueButton, INACTIVE_LOOK);
    child("shokai_menu").setVisible(now_chapter == 0);
    menu.setVisible(now_chapter != 0);
    // The title clip is only asked for frames 1 to 31, so a chapter of 40 would show frame 31.
    if (now_chapter != 0) menu.child("chapter_title").gotoAndStop(std::clamp(now_chapter, 1, 31));
    child("restart_btn").setVisible(now_chapter >= 2);
    // The dialog is still hidden, but its chapter number is written here because openCheck() fills
    // in only the money and the day.
    child<rt::TextField>("check.dialog.chapter_txt").setText("第" + std::to_string(now_chapter) + "章");
}

void TitleScene::addEvent() {
    BasicScene::addEvent();
    MyClickManager& clicks = *main->myClickManager;
    clicks.addEventListener(child("default_menu.continue_btn"), {this, [this] { _touch_disp_flg = TAP_CONTINUE; }});
    // The first-game menu and the chapter button share one number, so my_loop() treats a new
    // player's start as the start of a chapter.
    for (const char* button : {"default_menu.chapter_start_btn", "shokai_menu"}) {
        clicks.addEventListener(child(button), {this, [this] { _touch_disp_flg = TAP_CHAPTER_START; }});
    }
    clicks.addEventListener(child("restart_btn"), {this, [this] { _touch_disp_flg = TAP_NEW_GAME; }});
    clicks.addEventListener(child("check.dialog.ok_btn"), {this, [this] { check_btn_flg = 1; }});
    clicks.addEventListener(child("check.dialog.ng_btn"), {this, [this] { check_btn_flg = -1; }});
    // These two leave the frame loop alone: an outside page, and a popup that runs on its own.
    clicks.addEventListener(child("policy_btn"), {this, [] { MyUtil::webOpen(privacyUrl()); }});
    clicks.addEventListener(child("lineBtn"), {this, [this] { openLinePop(); }});
}

void TitleScene::openLinePop() {
    // The friend button's own sound, which no sound is registered for, so that it stays silent.
    SoundMaster::playSE("openPop");
    // Built on the first tap and kept; later taps only raise it to the front and open it again.
    if (!linePop) {
        linePop = std::make_shared<LinePop>(SoundMaster::SE_CLICK, SoundMaster::SE_CLICK);
        addChild(linePop);
    }
    bringToFront(*linePop);
    linePop->popOpen();
    linePop->setY(LINE_POP_Y);
}

void TitleScene::play_loop() {
    BasicScene::play_loop();
    manager->play_loop();
    my_loop();
    // A change of scene inside my_loop() may already have removed this one, and then there is
    // nothing left to clear.
    if (!isRemoved) frameEnd();
}

void TitleScene::startSequence() {
    movie_start_flg = true;
    using namespace rt::tween;
    rt::DisplayObject& black = child<rt::DisplayObject>("black");
    rt::MovieClip& movie = child("movie");
    // Two sequences run side by side: the movie starts 0.2 into the cover's 0.8 fade, so it is
    // already moving when the cover is gone. The cover is then hidden altogether.
    serial({to(black, {.alpha = 0}, 0.8), set(black, {.visible = false})})->play();
    serial({wait(0.2), rt::tween::gotoAndPlay(movie, 2)})->play();
}

void TitleScene::my_loop() {
    // While an advertisement is up, the opening animation waits too. A tap latched in such a frame
    // is not kept for later, since play_loop() still calls frameEnd().
    if (main->adManager.api()._is_disp_interAdMC() || main->adManager.api()._is_disp_jishaZengamen()) return;
    if (!movie_start_flg) startSequence();
    if (restart_pop) {
        restart_pop->play_loop();
        if (restart_pop->isStart) return;
    }
    DailyData& daily = *manager->daily;
    // The dialog is modal: this branch returns before the menu's taps are looked at, whether or
    // not a button was pressed.
    if (step == 1) {
        if (check_btn_flg == 1) {
            // A first day left half done is taught again from its start.
            const int bits = manager->flags->tutorialFlg();
            // If only one of the three bits is set, the masked value differs from the mask and
            // that bit is cleared as well; bits outside the mask stay as they are. With all three
            // set nothing is written.
            if ((bits & FIRST_DAY_BITS) != FIRST_DAY_BITS) manager->flags->setTutorialFlg(bits & ~FIRST_DAY_BITS);
            daily.startDaily(DailyData::START_CHAPTER);
            main->sceneController->toScene(sceneClass<MapScene>);
        } else if (check_btn_flg == -1) {
            SoundMaster::playSE(SoundMaster::SE_CANCEL);
            child("check").setVisible(false);
            step = 0;
        }
        return;
    }
    switch (_touch_disp_flg) {
        case TAP_CONTINUE:
            // The darkened button can still deliver a tap, which gets a different sound and no
            // change of scene.
            if (!continueButtonActivate) {
                SoundMaster::playSE(SoundMaster::SE_ENABLE);
                break;
            }
            daily.startDaily(DailyData::START_CONTINUE);
            main->sceneController->toScene(sceneClass<MapScene>);
            break;
        case TAP_CHAPTER_START:
            // With a day in progress, starting the chapter needs a yes in the dialog; without one
            // it begins at once.
            if (continueButtonActivate) {
                SoundMaster::playSE(SoundMaster::SE_CLICK);
                openCheck();
                break;
            }
            daily.startDaily(DailyData::START_CHAPTER);
            main->sceneController->toScene(sceneClass<MapScene>);
            break;
        case TAP_NEW_GAME:
            SoundMaster::playSE(SoundMaster::SE_CLICK);
            ensurePop(restart_pop).setup(0);
            callPop(*restart_pop);
            break;
        default:
            break;
    }
}

void TitleScene::openCheck() {
    const DailyData& daily = *manager->daily;
    money_txt->setText(MyUtil::numberFormat(daily.money()));
    // The day count starts from zero for the player's purposes: a count of 0 is shown as day 1, a
    // count of 4 as day 5.
    dayRp->replace({{"PP", std::to_string(daily.chapter())}, {"DAY", std::to_string(daily.chapterDayCount() + 1)}});
    rt::MovieClip& check = child("check");
    check.setPosition(0, 0);
    check.setVisible(true);
    bringToFront(check);
    // The constructor parked the clip on frame 1. Playing from frame 2 on each opening repeats its
    // entrance even after an earlier refusal merely hid it.
    check.gotoAndPlay(2);
    step = 1;
}

void TitleScene::frameEnd() {
    BasicScene::frameEnd();
    _touch_disp_flg = 0;
    // Left standing, a refusal would close the dialog again on the first frame after its next
    // opening.
    check_btn_flg = 0;
}

// Drops the text helpers and popups before the base class takes the scene down. money_txt is
// tested because it is null after a first call.
void TitleScene::_delete() {
    dayRp = nullptr;
    if (money_txt) money_txt->destroy();
    money_txt = nullptr;
    restart_pop = nullptr;
    linePop = nullptr;
    BasicScene::_delete();
}
