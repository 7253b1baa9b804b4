/*
 * Hands the shell a set of functions with which it can build the advert parts without knowing
 * their classes. registAds() only stores them; nothing is built until they are called with the
 * application root. The order of those calls matters, as the video rewards and the interstitial
 * switch both use main.adManager, which buildAdManager() creates.
 */
#include "ads/RegistAds.h"

#include "ads/AdManager.h"
#include "ads/DougaNotifyPop.h"
#include "ads/DougaPop.h"
#include "ads/MyDB.h"
#include "ads/MyTweet.h"
#include "ads/QvPushIOS.h"
#include "ads/Share.h"
#include "ads/VideoRewardsPlus.h"
#include "shell/Main.h"
#include "shell/Registry.h"
#include "state/MySystem.h"

namespace {

constexpr int IDLE_INTERSTITIAL_SEC = 60;

/// The idle and the resume interstitial go on and off together. The state's root is the application.
void switchInterstitials(GameRoot& root, bool on) {
    // The cast is unchecked, so the root passed in must really be a Main, with its advert hub
    // already built.
    Main& main = static_cast<Main&>(root);
    main.adManager->interAdMC->setHouchiOn(on);
    main.adManager->interAdMC->setChudanFukkiOn(on);
}

void buildInstallReport(Main& main) {
    main.myDB = std::make_unique<MyDB>();
}

void buildAdManager(Main& main) {
    main.adManager = std::make_unique<AdManager>(main, main.domain, Main::appID, Main::appPrefix, Main::vNo);
    AdManager& ads = *main.adManager;
    ads.useJishaZengamen();
    ads.useJishaWall("JishaHikei", "JishaCloseBtn", "JishaTitle");
    // Comes before the settings below, which go through interAdMC. Both callbacks hold a plain
    // pointer to main, which also owns the hub.
    ads.useInterAdMC(std::bind_front(&Main::callInterStart, &main), std::bind_front(&Main::callInterEnd, &main));
    // The game state switches these on once the player has learnt the ropes.
    ads.interAdMC->setHouchiDispSec(IDLE_INTERSTITIAL_SEC);
    ads.interAdMC->setHouchiOn(false);
    ads.interAdMC->setChudanFukkiOn(false);

    main.ad_footer = ads.addFotter();
    // The number in each member's name is the argument it is made with.
    main.ad_rectan_390 = ads.addRectangle(390);
    main.ad_rectan_600 = ads.addRectangle(600);
    main.ad_rectan_480 = ads.addRectangle(480);
    main.ad_rectan_540 = ads.addRectangle(540);
}

void buildTweet(Main& main) {
    main.myTW = std::make_unique<MyTweet>(main.domain, Main::appName, Main::appPrefix);
}

void buildVideoRewards(Main& main) {
    // Dereferences the hub, so buildAdManager() must have run before.
    main.videoRewards = std::make_unique<VideoRewardsPlus>(*main.adManager, main);
    main.videoRewards->create();
}

// The callback can run before this returns: with no push environment, or no supported style,
// _regist() settles with true on the spot. Otherwise the result comes by events to the returned
// object, so the caller has to keep it.
std::shared_ptr<rt::Object> registPush(Main& main, std::function<void(bool done)> settled) {
    auto registration =
        std::make_shared<QvPushIOS>(Main::push_app_id, Main::push_client_id, main.push_domain, std::move(settled));
    registration->_regist();
    return registration;
}

}  // namespace

void registAds() {
    Registry::registPop<DougaNotifyPop>(popups::DOUGA_NOTIFY);
    Registry::registPop<Share>(popups::SHARE);
    Registry::registPop<DougaPop>(popups::DOUGA);
    // A plain function pointer, through which the game state can switch the interstitials.
    MySystem::interAdSwitch = &switchInterstitials;
    Registry::registAdverts({.buildInstallReport = &buildInstallReport,
                             .buildAdManager = &buildAdManager,
                             .buildTweet = &buildTweet,
                             .buildVideoRewards = &buildVideoRewards,
                             .registPush = &registPush});
}
