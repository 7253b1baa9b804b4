/*
 * Brings the game up, owns its services, and steers the end of a day and the adverts between
 * scenes. launch checks the folders, puts the root on the stage and runs startUp, which builds the
 * services in the order they need one another and asks for the title scene. The game state comes
 * later: _start parses the master data and only then builds the manager, which is null until that
 * point. From then on toNextDay and toNextChapter share endDay, while the scene controller calls
 * back into callSceneChange.
 */
#include "shell/Main.h"

#include <fstream>
#include <stdexcept>

#include "platform/Runtime.h"
#include "platform/asset/AssetLibrary.h"
#include "platform/device/Device.h"
#include "platform/display/Stage.h"
#include "platform/text/Phrases.h"
#include "shell/MainShori.h"
#include "shell/MyClickManager.h"
#include "shell/MyLoading.h"
#include "shell/Registry.h"
#include "shell/SceneController.h"
#include "state/ErrorPanel.h"
#include "state/MasterDataError.h"
#include "state/MySqlLite.h"
#include "state/StatusManager.h"
#include "state/TextManager.h"

namespace {

constexpr double PRESSED_LOOK = -0.3;
constexpr int INTERSTITIAL_INTERVAL_SEC = 180;
// Chapter 3 is the first in which a scene change may bring an interstitial.
constexpr int LAST_CHAPTER_WITHOUT_INTERSTITIALS = 2;

constexpr int SETTLE_PERCENT = 60;
constexpr double SETTLE_SEC = 0.7;
/// The title should come up quickly.
constexpr double FIRST_SETTLE_SEC = 0.1;

}  // namespace

// A failed folder check throws before the root exists, so instance_ stays null and a later call
// tries again from the start.
Main& Main::launch() {
    if (!instance_) {
        checkFolders();
        rt::runtime().stage().addChild(std::shared_ptr<Main>(new Main));
        getInstance()->startUp();
    }
    return *getInstance();
}

/// A folder that cannot hold the saves would otherwise show the panel for a damaged save, and a file missing from
/// the install folder would show as a fault of some other file.
void Main::checkFolders() {
    namespace fs = std::filesystem;
    const rt::Settings& settings = rt::runtime().settings();
    const std::string data = "the data folder " + settings.dataDir.string();
    std::error_code error;
    fs::create_directories(settings.dataDir, error);
    // The return value of create_directories is no help here, since it is false for a folder that
    // exists already; the error code and the second look decide.
    if (error || !fs::is_directory(settings.dataDir)) {
        throw std::runtime_error(data + " cannot be created" + (error ? ": " + error.message() : ""));
    }
    const fs::path probe = settings.dataDir / ".zarmenia-write-test";
    // The temporary stream closes at the end of this statement, so the probe is no longer open
    // when it is removed.
    const bool writable = static_cast<bool>(std::ofstream(probe) << "ok");
    fs::remove(probe, error);
    if (!writable) throw std::runtime_error(data + " cannot be written");

    const std::string install = "the install folder " + settings.installDir.string();
    if (!fs::exists(settings.installDir)) throw std::runtime_error(install + " is missing");
    if (!fs::is_directory(settings.installDir)) throw std::runtime_error(install + " is a file, not a folder");
    std::vector<fs::path> needed{"assets/clips"};
    for (const char* file : Pro::MASTER_FILES) needed.push_back(fs::path("textfile") / file);
    for (const fs::path& file : needed) {
        if (!fs::exists(settings.installDir / file)) throw std::runtime_error(install + " lacks " + file.string());
    }
    // Text would break lines anywhere without it.
    if (const std::string fault = rt::phrases::load(); !fault.empty()) throw std::runtime_error(fault);
}

Main::Main() {
    Registry::adverts().buildInstallReport(*this);
    name = "Main";
    instance_ = this;
}

Main::~Main() {
    // Everything static goes back to how a new process finds it.
    sceneController.reset();
    // Every GamePart holds a bare pointer to the manager, so the controller has to go first.
    manager.reset();
    Registry::media().forget();
    MySqlLite::closeAll();
    MainShori::chudanSystemFlg = 0;
    instance_ = nullptr;
}

// The order matters: the stores are opened before setUpSystemStore reads them, the advert hub
// exists before setUpScenes passes it to the controller, and the scenes are registered before the
// title is asked for.
void Main::startUp() {
    rt::runtime().assets().registerClass<MyLoading>("MyLoading");
    Registry::media().registerAssets(rt::runtime().assets());

    DailyData::registReset(DailyData::resets().runLoaded, &forgetFromScene);
    so = MySqlLite::getLocal(appPrefix);
    system_so = MySqlLite::getLocal(std::string("system_") + appPrefix);
    MainShori::_constract(*this);
    listenToLifecycle();

    pro = std::make_unique<Pro>(*this);
    textManager = std::make_unique<TextManager>(*this);
    for (const char* file : Pro::MASTER_FILES) textManager->addFile(file);

    Registry::adverts().buildAdManager(*this);
    setUpScenes();
    Registry::adverts().buildTweet(*this);
    myClickManager = std::make_unique<MyClickManager>(PRESSED_LOOK);
    Registry::media().build(*this);
    setUpSystemStore();

    // These follow the lasting values from setUpScenes and precede toScene, so the change to the
    // title finds 0.1 seconds in place of 0.7.
    sceneController->onetime_set_fps_ok_per(SETTLE_PERCENT);
    sceneController->onetime_set_fps_ok_sec(FIRST_SETTLE_SEC);
    Registry::adverts().buildVideoRewards(*this);
    sceneController->toScene(Registry::scene("TitleScene"));
}

// The registration is static and can outlive the root, hence the test for an instance.
void Main::forgetFromScene() {
    if (instance_) getInstance()->fromScene = nullptr;
}

void Main::listenToLifecycle() {
    rt::Device& device = rt::runtime().device();
    device.addEventListener(rt::Event::DEACTIVATE, {this, [this] { MainShori::_chudan(*this); }});
    device.addEventListener(rt::Event::ACTIVATE, {this, [this] { MainShori::_active(*this); }});
    device.addEventListener(rt::Event::EXITING, {this, [this] { MainShori::_exit(*this); }});
}

void Main::setUpScenes() {
    sceneController =
        std::make_unique<SceneController>(*this, adManager.api(), std::bind_front(&Main::callSceneChange, this));
    sceneController->set_fps_ok_per(SETTLE_PERCENT);
    sceneController->set_fps_ok_sec(SETTLE_SEC);
    for (const SceneClass scene : Registry::scenes()) sceneController->registScence(scene);
}

void Main::setUpSystemStore() {
    StoreData& data = system_so->data;
    // The mark limits this to a store's first run; later runs keep the values they find.
    if (data.getInt("ini") == 0) {
        data["ini"] = 1;
        for (const char* key : {"op", "ed", "review"}) data[key] = 0;
        system_so->flush();
    }
    // Writes the value back in its normal form. A stored 5 reads as 0 and becomes 0, whereas
    // setPushNg(5) would clamp to 1.
    setPushNg(pushNg());
    // A report that did not succeed leaves the 0 in place, so the next launch sends it again.
    if (data.getInt("install") == 0) {
        const int os = rt::runtime().device().isIOS() ? IFInstallReport::OS_IOS : IFInstallReport::OS_OTHER;
        myDB.api()._install(domain, appPrefix, *system_so, os);
    }
}

int Main::pushNg() const {
    return system_so->data.getInt("pushNg") == 1 ? 1 : 0;
}

void Main::setPushNg(int value) {
    system_so->data["pushNg"] = std::clamp(value, 0, 1);
    system_so->flush();
}

// When the master data is faulty the error goes on to the caller after the panel is up, and
// manager stays null.
void Main::_start() {
    try {
        pro->onCompleteLoader();
    } catch (const MasterDataError& error) {
        // The curtain will never open, so the screen has to say why.
        addNew<ErrorPanel>(*this).show(std::string("マスターデータの読み込みに失敗しました。<br>") + error.what());
        throw;
    }
    manager = std::make_unique<StatusManager>(*this);
}

void Main::toNextDay() {
    endDay(false, "一日の終了セーブを実行します");
}

void Main::toNextChapter() {
    endDay(true, "次のチャプターへ変更したセーブ");
}

void Main::endDay(bool endChapter, const char* saveReason) {
    Registry::dayEndReset();
    fromScene = nullptr;

    {
        // One save point, which holds the next day as it starts: a chapter change saves more than once on its way,
        // and a day ended but not yet begun would continue at the old day's clock.
        const MySqlLite::Batch batch;
        manager->daily->dayEndShori();
        // The chapter moves on after the old day is closed and before the next one starts, so that
        // day already begins in the new chapter.
        if (endChapter) manager->daily->nextChapterShori();
        manager->daily->startDaily(DailyData::START_NEXT);
        manager->_save(saveReason);
    }
    // The batch has ended by now, so the save point is complete before the scene change begins.
    sceneController->toScene(Registry::scene("MapScene"));
}

void Main::toTaikiFukki(SceneClass fallback, bool /*interstitial*/) {
    sceneController->getTaikiClass() ? sceneController->toTaikiFukki() : sceneController->toScene(fallback);
}

// The tests on the scenes come first, which also keeps the very first change, with no scene before
// it, from reaching the null manager. After them time and chapter decide: 179 seconds since the
// last interstitial is too soon and 180 is enough, but in chapter 2 even 200 seconds brings none.
void Main::callSceneChange(SceneClass before, SceneClass next) {
    const SceneClass title = Registry::scene("TitleScene");
    if (!before || before == title) return;
    if (next == title || next == Registry::scene("ResearchScene") || next == Registry::scene("AppraiseScene")) return;
    if (adManager.api().getLastInterSec() < INTERSTITIAL_INTERVAL_SEC) return;
    if (manager->daily->chapter() > LAST_CHAPTER_WITHOUT_INTERSTITIALS) sceneController->showInterSceneChange();
}

void Main::call_zengamen_ng() {
    adManager.api()._adActiveAll();
}

// Whatever the flag says, the end of the advert only sets the banner and the rectangles going
// again.
void Main::call_zengamen_stop(int /*flag*/) {
    adManager.api()._adActiveAll();
}

void Main::call_appJisha_stop(int /*flag*/) {
    adManager.api()._adActiveAll();
}

void Main::setButtonLook(rt::DisplayObject& button, double normal, double pressed) {
    myClickManager->setDefaultMeido(button, normal);
    myClickManager->setDownMeido(button, pressed);
}

void Main::_jisha_btn() {
    adManager.api()._start_jishaWall();
}
