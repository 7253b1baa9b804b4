#pragma once

#include <memory>
#include <string>

#include "shell/IFAdverts.h"
#include "shell/IFMedia.h"
#include "shell/SceneClass.h"
#include "shell/Service.h"
#include "state/GameRoot.h"

class Ad;
class AdManager;
class BitmapDataMaster;
class MyClickManager;
class MyDB;
class MySqlLite;
class MyTweet;
class OBJECT_ITEM;
class SceneController;
class SoundMaster;
class StatusManager;
class VideoRewardsPlus;

/// The application: the root of the game's display tree and the owner of every long-lived service. The names, the
/// stage, the master data and the shown size are those of the state's `GameRoot`.
class Main : public GameRoot {
public:
    /// Starts the game on the runtime's stage, which owns it from then on. Does nothing when it runs already.
    /// Throws std::runtime_error, before anything starts, when the data folder cannot be made or written, or the
    /// install folder lacks a file; the message names the folder and the file.
    static Main& launch();
    /// Null before the launch.
    static Main* getInstance() { return static_cast<Main*>(instance_); }
    ~Main() override;

    /// Parses the master data and loads the game state, when the curtain first covers the screen.
    void _start();

    void toNextDay();
    void toNextChapter();
    /// Brings the parked scene back, or goes to `fallback` when none is parked. The second argument is not read.
    void toTaikiFukki(SceneClass fallback, bool interstitial = true);
    /// Decides at the start of every scene change whether an interstitial is wanted.
    void callSceneChange(SceneClass before, SceneClass next);

    // What the adverts report back.
    void callInterStart(bool /*isVideo*/, int /*kind*/) {}
    void callInterEnd(bool /*isVideo*/, int /*kind*/) {}
    void call_zengamen_ok() {}
    void call_zengamen_ng();
    void call_zengamen_stop(int flag);
    void call_appJisha_stop(int flag);
    /// Opens the own app wall.
    void _jisha_btn();

    int pushNg() const;
    void setPushNg(int value);

    void setButtonLook(rt::DisplayObject& button, double normal, double pressed) override;

    int fps = 0;

    SceneClass fromScene = nullptr;
    SceneClass nowScene = nullptr;
    /// The item on its way from the storage popup to the examination scene.
    std::shared_ptr<OBJECT_ITEM> researchData;

    MySqlLite* so = nullptr;
    MySqlLite* system_so = nullptr;
    // The services of ads/, which builds them (shell/IFAdverts.h).
    Service<MyDB, IFInstallReport> myDB;
    Service<AdManager, IFAdManager> adManager;
    ServiceRef<Ad, IFAd> ad_footer;
    ServiceRef<Ad, IFAd> ad_rectan_390;
    ServiceRef<Ad, IFAd> ad_rectan_600;
    ServiceRef<Ad, IFAd> ad_rectan_480;
    ServiceRef<Ad, IFAd> ad_rectan_540;
    std::unique_ptr<SceneController> sceneController;
    Service<MyTweet, IFTweet> myTW;
    std::unique_ptr<MyClickManager> myClickManager;
    // The services of media/, which builds them (shell/IFMedia.h).
    Service<SoundMaster, IFSoundMaster> soundMaster;
    Service<BitmapDataMaster, IFBitmapDataMaster> bitmapDataMaster;
    Service<VideoRewardsPlus, IFVideoRewards> videoRewards;
    std::unique_ptr<StatusManager> manager;  ///< null until _start

private:
    Main();

    static void checkFolders();
    /// A loaded run starts from no earlier scene.
    static void forgetFromScene();

    void startUp();
    void listenToLifecycle();
    void setUpScenes();
    void setUpSystemStore();
    void endDay(bool endChapter, const char* saveReason);
};
