#pragma once

#include <exception>
#include <functional>
#include <memory>
#include <vector>

#include "platform/Settings.h"
#include "platform/event/ListenerList.h"

namespace rt {

class AssetLibrary;
class BitmapData;
class Device;
class DisplayObject;
class Extensions;
class HttpClient;
class PageWorker;
class PushNotifier;
class PointerInput;
class Scheduler;
class SoundBackend;
class SoundMixer;
class Stage;
class StageRenderer;
class TimeSource;
class Timelines;
class TweenEngine;
class VideoNetworks;
class WebPages;

/// The services that the game runs on, and the frame loop that drives them. One exists at a time, on one thread;
/// it must outlive every display object, timer and sound.
class Runtime {
public:
    /// Without a sound backend the runtime is silent.
    Runtime(Settings settings, TimeSource& time, std::unique_ptr<SoundBackend> soundBackend);
    Runtime(Settings settings, TimeSource& time);
    ~Runtime();

    const Settings& settings() const { return settings_; }
    TimeSource& time() { return time_; }
    Scheduler& scheduler() { return *scheduler_; }
    Device& device() { return *device_; }
    AssetLibrary& assets() { return *assets_; }
    SoundMixer& sound() { return *sound_; }
    HttpClient& http() { return *http_; }

    // The phone's services. The desktop's stand-ins are in place from the start; tests put in their fakes before the
    // game is launched.
    WebPages& webPages() { return *webPages_; }
    void setWebPages(std::unique_ptr<WebPages> pages);
    /// Lays out and paints the web views' pages away from the frames.
    PageWorker& pageWorker() { return *pageWorker_; }
    VideoNetworks& video() { return *video_; }
    void setVideoNetworks(std::unique_ptr<VideoNetworks> networks);
    PushNotifier& push() { return *push_; }
    void setPushNotifier(std::shared_ptr<PushNotifier> notifier);
    Extensions& extensions() { return *extensions_; }
    Timelines& timelines() { return *timelines_; }
    TweenEngine& tweens() { return *tweens_; }
    Stage& stage() { return *stage_; }
    PointerInput& pointer() { return *pointer_; }

    /// Runs whatever has fallen due: timers, sound completions, HTTP answers, laid out pages, then a frame. True when
    /// a frame ran.
    bool poll();
    /// When poll() next has a timer or a frame to run, on the millisecond clock; infinity for never.
    double nextDueMs() const;
    /// One frame: play heads advance, ENTER_FRAME goes out, frame scripts run, removed objects are freed.
    void tick();

    /// Redraws the display if anything on it has changed. True when it did.
    bool render();
    /// The logical display as last rendered.
    const BitmapData& display() const { return *display_; }
    const StageRenderer& renderer() const { return *renderer_; }
    /// Gives up to `budgetMs` to making ahead what the object's first drawing will make once it is a child of
    /// `parent` on the stage, such as the stored drawings of its gradients and the lines of its texts, so that the
    /// drawing has less to do. It draws nothing. False when there is more to make.
    bool prepareDrawing(const DisplayObject& object, const DisplayObject& parent, double budgetMs);

    /// Keeps an object until the end of the frame, so that code running inside it can finish.
    void releaseLater(std::shared_ptr<Object> object);

    /// Runs game code on behalf of the frame loop. An exception ends that call only and goes to onError.
    template <class Function>
    void guarded(Function&& function) {
        try {
            function();
        } catch (const std::exception& error) {
            onError(error);
        }
    }
    /// Writes the error to standard error unless replaced.
    std::function<void(const std::exception&)> onError;

    /// The ENTER_FRAME listeners of all dispatchers, in the order in which they were added.
    ListenerList& frameListeners() { return frameListeners_; }

private:
    double nextFrameMs() const;
    void freeReleased();

    Settings settings_;
    TimeSource& time_;
    ListenerList frameListeners_;
    std::unique_ptr<Scheduler> scheduler_;
    std::unique_ptr<Device> device_;
    std::unique_ptr<AssetLibrary> assets_;
    std::unique_ptr<SoundMixer> sound_;
    std::unique_ptr<HttpClient> http_;
    std::unique_ptr<WebPages> webPages_;
    std::unique_ptr<PageWorker> pageWorker_;
    std::unique_ptr<VideoNetworks> video_;
    std::shared_ptr<PushNotifier> push_;
    std::unique_ptr<Extensions> extensions_;
    std::unique_ptr<Timelines> timelines_;
    std::unique_ptr<TweenEngine> tweens_;
    std::unique_ptr<BitmapData> display_;
    std::unique_ptr<StageRenderer> renderer_;
    std::shared_ptr<Stage> stage_;
    std::unique_ptr<PointerInput> pointer_;
    std::vector<std::shared_ptr<Object>> released_;
    double lastFrameMs_;
    std::uint64_t ticks_ = 0;
};

/// The running runtime. Throws std::logic_error when there is none.
Runtime& runtime();

}  // namespace rt
