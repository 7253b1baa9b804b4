/*
 * Fits the stage to the device and carries the app through suspension and return. _chudan pauses
 * adverts, sound and scene, stores the time and stops the frames; _active undoes this and either
 * goes on in the same scene or, after a long absence, restarts at the title. chudanFlg pairs the
 * two, and main.fps keeps the frame rate while the stage's own is 0.
 */
#include "shell/MainShori.h"

#include <utility>

#include "platform/Runtime.h"
#include "platform/device/Device.h"
#include "platform/display/Stage.h"
#include "platform/sound/SoundMixer.h"
#include "platform/time/TimeSource.h"
#include "shell/Loading.h"
#include "shell/Main.h"
#include "shell/MyClickManager.h"
#include "shell/Registry.h"
#include "shell/SceneController.h"
#include "state/MySqlLite.h"

namespace {

void stopAllSound() {
    rt::runtime().sound().stopAll();
}

/// Whatever still gets a tick while the app is suspended must not be heard.
const rt::Listener silencer([] { stopAllSound(); });

void setAwake(bool awake) {
    rt::Device& device = rt::runtime().device();
    if (!device.isIOS()) return;
    device.keepAwake = awake;
    if (awake) device.ambientAudio = true;
}

/// The display is the stage, widened or lengthened to the shape of the screen.
void fitDisplayToScreen(Main& main) {
    const rt::Device& device = rt::runtime().device();
    if (device.isDesktop()) return;
    const std::int64_t x = device.screenWidth;
    const std::int64_t y = device.screenHeight;
    // A screen wider in shape than the stage widens the display, a taller one lengthens it up to
    // displayHeightMax. Both screen sides are divisors and must not be 0.
    main.displayWidth = std::max(Main::stageWidth, static_cast<int>(x * Main::stageHeight / y));
    main.displaynHeight =
        static_cast<int>(std::clamp<std::int64_t>(y * Main::stageWidth / x, Main::stageHeight, Main::displayHeightMax));
}

bool wasLongAway(const Main& main, int limitSec) {
    // 0 means that no suspension was stored. With a limit of 600, an app suspended at second 1000
    // counts as long away from 1600 on.
    const double suspendedAt = main.so->data.getNumber("lastAppData");
    return suspendedAt != 0 && static_cast<double>(rt::runtime().time().epochSeconds()) - suspendedAt >= limitSec;
}

void returnToTitle(Main& main) {
    IFAdManager& ads = main.adManager.api();
    ads.clearInterAdMC();
    main.soundMaster.api().stopBGM();
    main.soundMaster.api().stopSEAll();
    ads._adStopAll();
    ads.zengamenCnt = 0;
    main.sceneController->toScene(Registry::scene("TitleScene"));
}

void showResumeInterstitial(Main& main, bool afterVideo) {
    IFAdManager& ads = main.adManager.api();
    // The push permission dialog suspends the app too, and coming back from it is no occasion for an advert.
    if (std::exchange(main.sceneController->pushCnt, 0) > 0) return;
    // A curtain that still has a parent means a scene change is under way.
    if (main.sceneController->loading->parent() || ads._is_disp_jishaZengamen() || afterVideo) return;
    ads.showResumeInterAdMC();
}

}  // namespace

void MainShori::_constract(Main& main) {
    rt::Stage& stage = rt::runtime().stage();
    main.fps = stage.frameRate;
    stage.quality = rt::Stage::Quality::Low;
    setAwake(true);
    fitDisplayToScreen(main);
    stage.setDisplaySize(main.displayWidth, main.displaynHeight);
}

void MainShori::_chudan(Main& main) {
    // A second pass would save the stopped rate of 0 as main.fps, and the resume would then
    // restore 0.
    if (main.chudanFlg == 1) return;
    main.chudanFlg = 1;
    setAwake(false);
    main.adManager.api()._adChudanAll();
    main.soundMaster.api().chudanBGM();
    main.soundMaster.api().chudanSEAll();
    stopAllSound();
    main.sceneController->_chudan();

    main.so->data["lastAppData"] = rt::runtime().time().epochSeconds();
    // Flushed at once, because a suspended app may be ended without further notice.
    main.so->flush();

    main.addEventListener(rt::Event::ENTER_FRAME, silencer);
    main.myClickManager->moveTimerStopAll();
    main.fps = std::exchange(rt::runtime().stage().frameRate, 0);
}

void MainShori::_active(Main& main, int limitSec) {
    IFAdManager& ads = main.adManager.api();
    // A resume refused here leaves the app suspended until _active is called again.
    if (main.chudanFlg == 0 || ads.auto_active_ng == 1 || chudanSystemFlg == 1) return;
    main.removeEventListener(rt::Event::ENTER_FRAME, silencer);
    // Reading the mark also clears it, so just one resume counts as the return from a video.
    const bool afterVideo = std::exchange(ads.fukki_no_ad, 0) == 1;
    ads._fukki();
    main.videoRewards.api()._fukki();

    main.chudanFlg = 0;
    setAwake(true);
    rt::runtime().stage().frameRate = main.fps;

    if (!afterVideo && wasLongAway(main, limitSec)) {
        returnToTitle(main);
        return;
    }
    main.soundMaster.api().rePlayBGM();
    main.soundMaster.api().rePlaySEAll();
    main.sceneController->_active();
    ads._adActiveAll();
    showResumeInterstitial(main, afterVideo);
}

void MainShori::_exit(Main& /*main*/) {
    rt::runtime().device().exit();
}
