#include "platform/Runtime.h"

#include <algorithm>
#include <chrono>
#include <iostream>
#include <limits>

#include "platform/Memory.h"
#include "platform/asset/AssetLibrary.h"
#include "platform/device/Device.h"
#include "platform/device/PointerInput.h"
#include "platform/display/Stage.h"
#include "platform/display/Timelines.h"
#include "platform/extension/Extensions.h"
#include "platform/net/HttpClient.h"
#include "platform/push/PushNotifier.h"
#include "platform/render/Canvas.h"
#include "platform/render/StageRenderer.h"
#include "platform/sound/SoundMixer.h"
#include "platform/time/Scheduler.h"
#include "platform/time/TimeSource.h"
#include "platform/tween/TweenEngine.h"
#include "platform/video/DesktopVideoNetworks.h"
#include "platform/web/PageWorker.h"
#include "platform/web/WebPages.h"

namespace rt {
namespace {

constexpr std::uint32_t BACKGROUND = 0xFF000000;
/// How often the process gives back what it holds for nothing (a fifth of a millisecond or so): pictures are large
/// blocks, and the holes they leave in the heap would otherwise stay the process's until the scene ends; and the pages
/// of the font files mapped around the glyphs read pile up.
constexpr std::uint64_t FRAMES_BETWEEN_TRIMS = 10 * Stage::DEFAULT_FRAME_RATE;

/// How often it looks whether freed pages of the heap or pages of the font files have piled up since, which takes some
/// microseconds.
constexpr std::uint64_t FRAMES_BETWEEN_LOOKS = Stage::DEFAULT_FRAME_RATE / 4;

Runtime* current = nullptr;

}  // namespace

Runtime& runtime() {
    if (!current) throw std::logic_error("no runtime is running");
    return *current;
}

Runtime::Runtime(Settings settings, TimeSource& time)
    : Runtime(std::move(settings), time, std::make_unique<SilentBackend>()) {}

Runtime::Runtime(Settings settings, TimeSource& time, std::unique_ptr<SoundBackend> soundBackend)
    : onError([](const std::exception& error) { std::cerr << "error: " << error.what() << '\n'; }),
      settings_(std::move(settings)),
      time_(time),
      scheduler_(std::make_unique<Scheduler>(time)),
      device_(std::make_unique<Device>(settings_)),
      assets_(std::make_unique<AssetLibrary>(settings_.installDir / "assets")),
      sound_(std::make_unique<SoundMixer>(std::move(soundBackend))),
      http_(std::make_unique<HttpClient>()),
      timelines_(std::make_unique<Timelines>()),
      display_(std::make_unique<BitmapData>(0, 0)),
      renderer_(std::make_unique<StageRenderer>()),
      stage_(std::make_shared<Stage>()),
      pointer_(std::make_unique<PointerInput>(*stage_)),
      lastFrameMs_(time.nowMs()) {
    if (current) throw std::logic_error("a runtime is running already");
    current = this;
    tweens_ = std::make_unique<TweenEngine>();
    webPages_ = std::make_unique<HttpPages>();
    pageWorker_ = std::make_unique<PageWorker>();
    video_ = std::make_unique<DesktopVideoNetworks>();
    push_ = std::make_shared<DesktopPushNotifier>();
    extensions_ = std::make_unique<Extensions>();
}

Runtime::~Runtime() {
    // The game goes first, while every service that its destructors may use is still there.
    stage_->removeChildren();
    freeReleased();
    video_.reset();
    push_.reset();
    freeReleased();
    sound_->stopAll();
    // The pages that the game let go of are freed on the worker's thread as it ends.
    pageWorker_.reset();
    current = nullptr;
}

bool Runtime::poll() {
    scheduler_->runDue();
    sound_->poll();
    http_->poll();
    pageWorker_->poll();

    const double now = time_.nowMs();
    const double due = nextFrameMs();
    if (now + TIME_TOLERANCE_MS < due) return false;
    // Frames keep to their beat, but those that were missed are not made up for.
    const double period = due - lastFrameMs_;
    lastFrameMs_ = now - due < period ? due : now;
    tick();
    return true;
}

double Runtime::nextFrameMs() const {
    if (stage_->frameRate <= 0) return std::numeric_limits<double>::infinity();
    return lastFrameMs_ + 1000.0 / stage_->frameRate;
}

double Runtime::nextDueMs() const {
    return std::min(nextFrameMs(), scheduler_->nextDueMs());
}

void Runtime::tick() {
    Canvas::gameFrameBegins();
    timelines_->runScripts();  // of the clips that were made since the last frame
    timelines_->advance();
    frameListeners_.broadcast(Event::ENTER_FRAME);
    timelines_->runScripts();
    freeReleased();
    if (++ticks_ % FRAMES_BETWEEN_TRIMS == 0) {
        giveBackMemory();
    } else if (ticks_ % FRAMES_BETWEEN_LOOKS == 0) {
        giveBackWhatPiledUp();
    }
}

bool Runtime::render() {
    return renderer_->render(*stage_, *display_, BACKGROUND);
}

bool Runtime::prepareDrawing(const DisplayObject& object, const DisplayObject& parent, double budgetMs) {
    const Point offset = stage_->displayOffset();
    double alpha = std::min(object.alpha(), 1.0);
    for (const DisplayObject* above = &parent; above; above = above->parent()) alpha *= std::min(above->alpha(), 1.0);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double, std::milli>(budgetMs);
    return Canvas::prepare(object,
                           object.matrix().then(parent.globalMatrix()).then(Matrix::translation(offset.x, offset.y)),
                           alpha, std::chrono::time_point_cast<std::chrono::steady_clock::duration>(deadline));
}

void Runtime::setWebPages(std::unique_ptr<WebPages> pages) {
    webPages_ = std::move(pages);
}

void Runtime::setVideoNetworks(std::unique_ptr<VideoNetworks> networks) {
    video_ = std::move(networks);
}

void Runtime::setPushNotifier(std::shared_ptr<PushNotifier> notifier) {
    push_ = std::move(notifier);
}

void Runtime::releaseLater(std::shared_ptr<Object> object) {
    released_.push_back(std::move(object));
}

void Runtime::freeReleased() {
    // A destructor may release more.
    while (!released_.empty()) std::exchange(released_, {});
}

}  // namespace rt
