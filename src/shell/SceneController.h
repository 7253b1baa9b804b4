#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/event/EventDispatcher.h"
#include "shell/SceneClass.h"

namespace rt {
class AssetPrefetch;
}

class IFAdManager;
class Loading;
class Main;

/// Shows one scene at a time. Every change happens behind the curtain: the old scene is deleted and the new one
/// built while it covers the screen, and it opens once frames arrive at the expected rate again.
class SceneController : public rt::EventDispatcher {
public:
    /// Called at the start of every change with the scene being left (or null) and the next.
    using ChangeCallback = std::function<void(SceneClass before, SceneClass next)>;

    SceneController(Main& main, IFAdManager& adManager, ChangeCallback onChange);
    ~SceneController() override;

    void registScence(SceneClass scene) { sceneArr_.push_back(scene); }

    /// The settle test: so many percent of the frames due in so many seconds must arrive within that time.
    void set_fps_ok_per(int percent = 80) { defaultSettle_.ratio = percent / 100.0; }
    void set_fps_ok_sec(double seconds = 0.5) { defaultSettle_.seconds = seconds; }
    /// The same for the next change only.
    void onetime_set_fps_ok_per(int percent = 80) { onetimeSettle_.ratio = percent / 100.0; }
    void onetime_set_fps_ok_sec(double seconds = 0.5) { onetimeSettle_.seconds = seconds; }

    /// Leaves the current scene and every parked one. Whether an interstitial shows is callSceneChange's decision
    /// alone, so the second argument that callers pass is not read.
    void toScene(SceneClass next, bool interstitial = true);
    /// Parks the current scene. Throws std::logic_error when two are parked already.
    void addScene(SceneClass next);
    /// Leaves the current scene for the one parked last. Does nothing unless there are both. The argument is not read.
    void toTaikiFukki(bool interstitial = true);
    /// The scene parked last, or null. A parked scene that a plain change is leaving counts until it is deleted.
    SceneClass getTaikiClass() const;

    /// The scene shown or about to be built, and its instance once it is.
    SceneClass targetClass() const { return current_.type; }
    BasicScene* targetScene() const { return current_.scene.get(); }
    /// False from the start of a change until its scene has been started.
    bool is_start() const { return is_start_; }

    /// For the change callback: asks for an interstitial in the running change, if one is available.
    void showInterSceneChange();
    void _interMovieEndFunction(bool viewed);
    /// Registers for push notifications, once ever: at most one try a run, until one succeeds.
    void push_display();

    void _chudan();
    void _active();

    const std::shared_ptr<Loading> loading;
    int pushCnt = 0;  ///< push registrations since the last resume

private:
    struct Slot {
        SceneClass type = nullptr;
        std::shared_ptr<BasicScene> scene;
    };
    struct SettleTest {
        double ratio = 0;
        double seconds = 0;
    };
    struct Change {
        bool returning = false;
        bool covered = false;
        bool shown = false;  ///< the scene is on the stage, under the curtain
        bool backedUp = false;
        SettleTest settle;
        double settleStartMs = 0;
        int settleFrames = 0;
        bool settled = false;
        std::optional<int> interstitialFrames;  ///< ticks since the pass, while one is still to be tried
    };

    /// A scene's constructor that asks for a change gets it once the scene is built.
    bool queueWhileBuilding(std::function<void()> request);
    void leave(Slot slot);
    void beginChange(Slot next);
    void tick();
    void swapScenes();
    void showScene();
    void deleteLeftScenes();
    void buildScene();
    void runSettleTest();
    bool waitsForInterstitial();
    bool tryInterstitial();
    void endChange();

    Main& main_;
    IFAdManager& adManager_;
    ChangeCallback onChange_;
    std::vector<SceneClass> sceneArr_;

    Slot current_;
    SceneClass beforeClass_ = nullptr;
    std::vector<std::shared_ptr<BasicScene>> left_;  ///< removed, and waiting for the curtain
    std::vector<Slot> parked_;                       ///< oldest first
    SceneClass leavingParked_ = nullptr;             ///< the last parked scene, until a plain change deletes it
    bool building_ = false;
    std::function<void()> queued_;
    rt::Weak<BasicScene> suspended_;
    bool is_start_ = false;

    SettleTest defaultSettle_{0.8, 0.5};
    SettleTest onetimeSettle_;
    Change change_;
    std::unique_ptr<rt::AssetPrefetch> prefetch_;   ///< the next scene's clips and pictures, while the curtain closes
    std::shared_ptr<rt::Object> pushRegistration_;  ///< this run's, kept until its token has gone out
};
