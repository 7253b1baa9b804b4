#include "shell/SceneController.h"

#include <chrono>
#include <stdexcept>
#include <utility>

#include "platform/Memory.h"
#include "platform/Runtime.h"
#include "platform/asset/AssetPrefetch.h"
#include "platform/device/Device.h"
#include "platform/time/TimeSource.h"
#include "shell/BasicScene.h"
#include "shell/Loading.h"
#include "shell/Main.h"
#include "shell/MyClickManager.h"
#include "shell/Registry.h"
#include "state/MySqlLite.h"

namespace {

constexpr std::size_t MAX_PARKED = 2;
/// The curtain shows its advert look this long before an interstitial starts.
constexpr double INTERSTITIAL_NOTICE_SECONDS = 1 / 2.5;
/// How much of a closing frame goes into getting the next scene's clips and pictures ready; one at least.
constexpr double PREFETCH_MS = 4;
/// How much of its frame a scene's build and the making ahead of what its first drawing needs take together.
constexpr double BUILD_FRAME_MS = 10;
/// How much of the frame after the build the backup of the save and the making ahead of the first drawing take
/// together.
constexpr double BACKUP_FRAME_MS = 10;

double msSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

SceneController::SceneController(Main& main, IFAdManager& adManager, ChangeCallback onChange)
    : loading(std::make_shared<Loading>()), main_(main), adManager_(adManager), onChange_(std::move(onChange)) {}

SceneController::~SceneController() = default;

SceneClass SceneController::getTaikiClass() const {
    return parked_.empty() ? leavingParked_ : parked_.back().type;
}

bool SceneController::queueWhileBuilding(std::function<void()> request) {
    if (!building_) return false;
    queued_ = std::move(request);
    return true;
}

void SceneController::toScene(SceneClass next, bool /*interstitial*/) {
    if (queueWhileBuilding([this, next] { toScene(next); })) return;
    if (current_.scene) beforeClass_ = current_.type;
    leave(std::exchange(current_, {}));
    if (!parked_.empty()) leavingParked_ = parked_.back().type;
    for (; !parked_.empty(); parked_.pop_back()) leave(parked_.back());
    beginChange({next});
}

void SceneController::addScene(SceneClass next) {
    if (parked_.size() == MAX_PARKED) throw std::logic_error("★ERROR:addSceneは二回まで！！！");
    if (queueWhileBuilding([this, next] { addScene(next); })) return;
    beforeClass_ = current_.type;
    if (current_.scene) parked_.emplace_back(current_).scene->_taiki();
    beginChange({next});
}

void SceneController::toTaikiFukki(bool /*interstitial*/) {
    if (queueWhileBuilding([this] { toTaikiFukki(); })) return;
    if (!current_.scene || parked_.empty()) return;
    beforeClass_ = current_.type;
    leave(std::exchange(current_, {}));
    Slot next = std::move(parked_.back());
    parked_.pop_back();
    beginChange(std::move(next));
}

void SceneController::leave(Slot slot) {
    if (!slot.scene) return;
    left_.push_back(slot.scene);
    slot.scene->_remove();
}

void SceneController::beginChange(Slot next) {
    current_ = std::move(next);
    is_start_ = false;
    change_ = {.returning = current_.scene != nullptr,
               .settle = {onetimeSettle_.ratio > 0 ? onetimeSettle_.ratio : defaultSettle_.ratio,
                          onetimeSettle_.seconds > 0 ? onetimeSettle_.seconds : defaultSettle_.seconds},
               .settleStartMs = rt::runtime().time().nowMs()};
    onChange_(beforeClass_, current_.type);
    prefetch_ = nullptr;
    if (current_.type && !current_.scene) {
        prefetch_ = std::make_unique<rt::AssetPrefetch>(rt::runtime().assets(), current_.type->name);
        current_.type->getReady(*prefetch_);
    }

    adManager_._stop_jishaZengamen();
    adManager_._stop_jishaWall();
    adManager_._stop_interAdMC();

    addEventListener(rt::Event::ENTER_FRAME, {this, &SceneController::tick});
    main_.addChild(loading);
    loading->close(change_.interstitialFrames.has_value());
    main_.soundMaster.api().no_play_del_all();
}

void SceneController::tick() {
    if (main_.chudanFlg == 1) return;
    ++change_.settleFrames;
    if (!change_.covered) {
        if (loading->currentFrame() < Loading::COVERED_FRAME) {
            // The closing frames have time to spare: what the build will need is read and painted ahead of it.
            if (prefetch_) prefetch_->run(PREFETCH_MS);
            return;
        }
        swapScenes();
        prefetch_.reset();
    } else if (!change_.backedUp) {
        // A frame of its own behind the curtain: the save is copied to its backup, which mostly waits for the disk,
        // and the memory of the left scene, freed at the end of the build's frame, goes back to the system, as the
        // allocator would keep it for good; what they leave of the frame goes into what the scene's first drawing,
        // in the next, would make.
        change_.backedUp = true;
        const auto start = std::chrono::steady_clock::now();
        main_.so->backupEXE();
        rt::giveBackMemory();
        if (current_.scene) rt::runtime().prepareDrawing(*current_.scene, main_, BACKUP_FRAME_MS - msSince(start));
    } else if (!change_.shown) {
        // The scene is first drawn in a frame of its own, as the build and the backup took theirs.
        change_.shown = true;
        showScene();
    }
    if (!change_.settled) {
        runSettleTest();
    } else if (change_.shown && !waitsForInterstitial()) {
        endChange();
    }
}

void SceneController::swapScenes() {
    change_.covered = true;
    loading->hold();
    const auto start = std::chrono::steady_clock::now();
    try {
        deleteLeftScenes();
        if (!current_.scene) {
            buildScene();
            // What the build leaves of its frame goes into what the scene's first drawing would make; a scene left at
            // once is not drawn.
            if (!queued_) rt::runtime().prepareDrawing(*current_.scene, main_, BUILD_FRAME_MS - msSince(start));
        }
    } catch (...) {
        // There is nothing to open on: the curtain stays closed until another change is asked for.
        removeEventListener(rt::Event::ENTER_FRAME, {this, &SceneController::tick});
        throw;
    }
    // The scene just built is left at once, and the change starts over.
    if (const std::function<void()> request = std::exchange(queued_, nullptr)) request();
}

void SceneController::showScene() {
    main_.addChild(current_.scene);
    main_.addChild(loading);
    adManager_.raiseInterAdMC();
}

void SceneController::deleteLeftScenes() {
    for (const auto& scene : std::exchange(left_, {})) {
        scene->_delete();
        main_.myClickManager->removeEventListenerAll(*scene);
        scene->removeFromParent();
    }
    for (const Slot& slot : parked_) {
        // A parked scene does not show until it is back, and the scene built over it needs the memory: its stored
        // drawings and the pictures of its texts go, and are made again behind the curtain when it comes back.
        if (slot.scene->parent()) slot.scene->releaseDrawings();
        slot.scene->removeFromParent();
    }
    leavingParked_ = nullptr;
}

void SceneController::buildScene() {
    if (std::ranges::find(sceneArr_, current_.type) == sceneArr_.end()) {
        throw std::logic_error(std::string("★ERROR:") + (current_.type ? current_.type->name : "null") +
                               "はシーンコントローラーに登録されていません！！");
    }
    if (!main_.manager) {
        adManager_.ad_id = main_.myTW.api().get_ad_id();
        main_._start();
    }
    building_ = true;
    queued_ = nullptr;
    try {
        current_.scene = current_.type->create();
    } catch (...) {
        building_ = false;
        queued_ = nullptr;
        throw;
    }
    building_ = false;
}

void SceneController::runSettleTest() {
    const auto [ratio, seconds] = change_.settle;
    if (change_.settleFrames < std::trunc(main_.fps * seconds) * ratio) return;
    const double now = rt::runtime().time().nowMs();
    change_.settled = now - change_.settleStartMs <= 1000 * seconds;
    change_.settleFrames = 0;
    change_.settleStartMs = now;
}

bool SceneController::waitsForInterstitial() {
    if (adManager_._is_disp_interAdMC() || main_.videoRewards.api().isVideoPlaying()) return true;
    if (!change_.interstitialFrames) return false;
    // One frame arms the count, then the notice runs, and the next frame tries.
    const int counted = (*change_.interstitialFrames)++ - 1;
    if (counted < main_.fps * INTERSTITIAL_NOTICE_SECONDS) return true;
    change_.interstitialFrames.reset();
    return tryInterstitial();
}

bool SceneController::tryInterstitial() {
    const bool isVideo = main_.videoRewards.api().playAd_Inter([this](bool viewed) { _interMovieEndFunction(viewed); });
    if (!isVideo && !adManager_._start_interAdMC()) return false;
    adManager_.clearInterAdMC();
    adManager_.warapCallInterFunctionStart(isVideo, IFAdManager::INTER_SCENE_CHANGE);
    return true;
}

void SceneController::endChange() {
    loading->open();
    removeEventListener(rt::Event::ENTER_FRAME, {this, &SceneController::tick});
    is_start_ = true;
    onetimeSettle_ = {};
    change_.returning ? current_.scene->_fukki() : current_.scene->_start();
}

void SceneController::showInterSceneChange() {
    const bool available =
        !adManager_._is_disp_interAdMC() && (main_.videoRewards.api().isAdAvailable_Inter() || adManager_.sinsaCheck());
    change_.interstitialFrames = available ? std::optional(0) : std::nullopt;
}

void SceneController::_interMovieEndFunction(bool /*viewed*/) {
    adManager_.clearInterAdMC();
    adManager_.wrapCallInterFunctionEnd();
}

void SceneController::push_display() {
    if (rt::runtime().device().isAndroid() || main_.so->data.getInt("pushFlg") != 0 || pushRegistration_) return;
    // The registration is done for good only once the token has reached the server, or when the system has no
    // notifications to register for; otherwise the next launch tries again.
    pushRegistration_ = Registry::adverts().registPush(main_, [this](bool done) {
        if (!done) return;
        main_.so->data["pushFlg"] = 1;
        main_.so->flush();
    });
    // The system's permission dialog stands in for this run's full-screen advert.
    ++adManager_.zengamenCnt;
    ++pushCnt;
}

void SceneController::_chudan() {
    suspended_ = is_start_ ? current_.scene.get() : nullptr;
    if (suspended_) rt::runtime().guarded([this] { suspended_->_chudan(); });
}

void SceneController::_active() {
    if (is_start_ && suspended_.get() == current_.scene.get()) rt::runtime().guarded([this] { suspended_->_active(); });
}
