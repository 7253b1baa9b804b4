/*
 * Plays the part of video ad networks with a painted clip on the stage. Loading is a delayed call
 * that sets a ready flag. Showing goes through DesktopVideoNetworks::play, which admits one clip
 * at a time, and closing the clip reports whether its full time had passed. The network objects
 * turn that report into events, which they send through the scheduler and not from within the
 * click. They hold a plain reference to the DesktopVideoNetworks, which has to outlive their use
 * of it.
 */
#include "platform/video/DesktopVideoNetworks.h"

#include <cmath>

#include "platform/Runtime.h"
#include "platform/display/Shape.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/event/PointerEvent.h"
#include "platform/text/TextField.h"
#include "platform/time/Scheduler.h"
#include "platform/video/VideoEvent.h"

namespace rt {
namespace {

constexpr double STEP_MS = 100;
constexpr double CLOSE_X = 580;
constexpr double CLOSE_Y = 60;
constexpr double CLOSE_RADIUS = 34;

TextField& addText(Sprite& parent, const std::string& text, double size, Rgb color, double y) {
    TextFormat format;
    format.size = size;
    format.color = color;
    format.bold = true;
    format.align = TextAlign::Center;
    // As wide as the stage, so the centred format centres the text across it. The height follows
    // the size: 30 gives 48.
    auto& field = parent.addNew<TextField>(format, Stage::WIDTH, size * 1.6);
    field.setY(y);
    field.setText(text);
    field.mouseEnabled = false;
    return field;
}

}  // namespace

/// The painted video: a night sky over a hill, with a sun that climbs as the seconds run out.
class DesktopVideoClip final : public Sprite {
public:
    DesktopVideoClip(const std::string& network, std::function<void(bool)> ended) : ended_(std::move(ended)) {
        name = "DesktopVideo";
        // A phone's video fills the whole screen, the bands beside and below the stage too.
        const Stage& stage = runtime().stage();
        const Point offset = stage.displayOffset();
        // In stage coordinates the display begins at the negative offset: an offset of (20, 50)
        // puts its corner at (-20, -50).
        const Rectangle display{-offset.x, -offset.y, static_cast<double>(stage.displayWidth()),
                                static_cast<double>(stage.displayHeight())};
        graphics.beginFill(0x101830);
        graphics.drawRect(display.x, display.y, display.width, display.height);
        auto& hill = addNew<Shape>();
        hill.graphics.beginFill(0x2E6B3A);
        // The centre lies 420 below the display's bottom edge and the radius is 760, so the
        // hilltop stands 340 above that edge.
        hill.graphics.drawCircle(Stage::WIDTH / 2.0, display.bottom() + 420, 760);
        sun_ = &addNew<Shape>();
        sun_->graphics.beginFill(0xF2C14E);
        sun_->graphics.drawCircle(0, 0, 70);
        addText(*this, network + " の動画広告", 30, 0xFFFFFF, display.y + 180);
        countdown_ = &addText(*this, "", 40, 0xFFFFFF, display.bottom() - 240);
        auto& close = addNew<Sprite>();
        close.name = "close_btn";
        // Keeps the button as far from the display's right edge as CLOSE_X is from the stage's.
        const Point closeAt{display.right() - (Stage::WIDTH - CLOSE_X), display.y + CLOSE_Y};
        close.graphics.beginFill(0xFFFFFF, 0.9);
        close.graphics.drawCircle(closeAt.x, closeAt.y, CLOSE_RADIUS);
        auto& cross = close.addNew<Shape>();
        cross.graphics.beginFill(0x101830);
        // Both bars are drawn around the shape's own origin, so the turn by 45 degrees makes the
        // plus a cross without shifting it.
        cross.graphics.drawRect(-16, -3, 32, 6);
        cross.graphics.drawRect(-3, -16, 6, 32);
        cross.setPosition(closeAt.x, closeAt.y);
        cross.setRotation(45);
        cross.mouseEnabled = false;
        close.addEventListener(PointerEvent::CLICK, {this, [this] { finish(); }});
        // Needs sun_ and countdown_, so it comes after both are made; it fills in the countdown,
        // which was created empty.
        show();
        runtime().scheduler().callLater(STEP_MS, *this, [this] { step(); });
    }

    bool watched() const { return elapsedMs_ >= DesktopVideoNetworks::VIDEO_MS; }
    /// The player closes the video.
    void finish() {
        if (!ended_) return;
        // The clip outlasts its removal, because clip_ in DesktopVideoNetworks holds it until the
        // callback below.
        removeFromParent();
        // Emptying ended_ first makes a second finish return at the check above, so the end is
        // reported once. The local copy keeps the function alive while it runs.
        const auto ended = std::exchange(ended_, nullptr);
        ended(watched());
    }

private:
    void step() {
        // Time is counted in steps, not read from a clock: 50 steps of 100 ms reach the 5000 of
        // VIDEO_MS.
        elapsedMs_ += STEP_MS;
        show();
        // Once watched, the steps end but the clip stays up until it is closed.
        if (!watched()) runtime().scheduler().callLater(STEP_MS, *this, [this] { step(); });
    }

    void show() {
        const double share = std::min(elapsedMs_ / DesktopVideoNetworks::VIDEO_MS, 1.0);
        // The sun goes from (120, 760) to (520, 400). The sine makes it climb quickly at first and
        // level off: halfway through, y is already about 505.
        sun_->setPosition(120 + 400 * share, 760 - 360 * std::sin(share * M_PI / 2));
        // Rounding up starts the count at 5 and still shows 1 at 4900 ms, so it reaches 0 only
        // when the clip counts as watched.
        const int left = static_cast<int>(std::ceil((DesktopVideoNetworks::VIDEO_MS - elapsedMs_) / 1000));
        countdown_->setText(left > 0 ? "あと " + std::to_string(left) + " 秒" : "視聴完了　× で閉じる");
    }

    std::function<void(bool)> ended_;
    Shape* sun_;
    TextField* countdown_;
    double elapsedMs_ = 0;
};

namespace {

/// Sends notices later, on the scheduler, as a network's arrive between frames.
void notify(EventDispatcher& target, VideoEvent event) {
    // The event is copied into the call because it has to outlast this function. The target is
    // captured by reference and is also given as the call's owner. Notices sent in a row, such as
    // REWARD and CLOSED, count on calls of equal delay running in the order they were made.
    runtime().scheduler().callLater(1, target, [&target, event]() mutable { target.dispatchEvent(event); });
}

VideoEvent notice(const char* type, const std::string& zone = "") {
    VideoEvent event(type);
    event.zone = zone;
    return event;
}

/// A desktop video is ready a moment after it is asked for, and says so as a network's would.
void loadLater(EventDispatcher& owner, bool& ready, const std::string& zone = "") {
    // The call refers to the flag itself, so ready has to be a member of owner or live as long.
    runtime().scheduler().callLater(DesktopVideoNetworks::LOAD_MS, owner, [&owner, &ready, zone] {
        // Set before the event goes out, so a listener can show the video straight from LOADED.
        ready = true;
        owner.dispatchEvent(notice(VideoEvent::LOADED, zone));
    });
}

class DesktopNend final : public NendVideo {
public:
    DesktopNend(DesktopVideoNetworks& networks, std::string zone) : networks_(networks), zone_(std::move(zone)) {}

    void load() override { loadLater(*this, ready_, zone_); }
    bool isReady() const override { return ready_; }
    void show() override {
        if (!ready_) return;
        // The clip can outlast this object, so the callbacks hold it weakly and send nothing once
        // it has gone.
        const Weak<DesktopNend> self(this);
        const bool started = networks_.play(
            "nend",
            [self] {
                if (self) notify(*self.get(), notice(VideoEvent::SHOWN));
            },
            [self](bool watched) {
                if (!self) return;
                if (watched) notify(*self.get(), notice(VideoEvent::COMPLETED));
                notify(*self.get(), notice(VideoEvent::CLOSED));
            });
        // A show refused because another clip plays keeps the loaded video for a later try; one
        // that starts uses it up, and load has to be called again.
        if (started) ready_ = false;
    }

private:
    DesktopVideoNetworks& networks_;
    std::string zone_;
    bool ready_ = false;
};

class DesktopRewarded final : public AdMobRewardedVideo {
public:
    explicit DesktopRewarded(DesktopVideoNetworks& networks) : networks_(networks) {}
    void load(const std::string&, const AdMobRequest&) override { loadLater(*this, loaded_); }
    bool isLoaded() const override { return loaded_; }
    void show() override {
        if (!loaded_) return;
        const Weak<DesktopRewarded> self(this);
        const bool started = networks_.play(
            "AdMob",
            [self] {
                if (!self) return;
                notify(*self.get(), notice(VideoEvent::OPENED));
                notify(*self.get(), notice(VideoEvent::VIDEO_STARTED));
            },
            [self](bool watched) {
                if (!self) return;
                // The reward is sent only if the countdown ran out, and ahead of CLOSED.
                if (watched) notify(*self.get(), notice(VideoEvent::REWARD));
                notify(*self.get(), notice(VideoEvent::CLOSED));
            });
        if (started) loaded_ = false;
    }

private:
    DesktopVideoNetworks& networks_;
    bool loaded_ = false;
};

class DesktopInterstitial final : public AdMobInterstitial {
public:
    explicit DesktopInterstitial(DesktopVideoNetworks& networks) : networks_(networks) {}
    // The clip is painted here whatever the unit, so the id is not kept.
    void setAdUnitId(const std::string&) override {}
    void load(const AdMobRequest&) override { loadLater(*this, loaded_); }
    bool isLoaded() const override { return loaded_; }
    void show() override {
        if (!loaded_) return;
        const Weak<DesktopInterstitial> self(this);
        const bool started = networks_.play(
            "AdMob",
            [self] {
                if (self) notify(*self.get(), notice(VideoEvent::OPENED));
            },
            [self](bool) {
                // Whether the clip was watched is ignored: an interstitial has no reward to
                // report.
                if (self) notify(*self.get(), notice(VideoEvent::CLOSED));
            });
        if (started) loaded_ = false;
    }

private:
    DesktopVideoNetworks& networks_;
    bool loaded_ = false;
};

}  // namespace

class DesktopVideoNetworks::DesktopMaio final : public Maio, public Object {
public:
    explicit DesktopMaio(DesktopVideoNetworks& networks) : networks_(networks) {}

    void start(const std::string&) override {
        if (started_) return;
        started_ = true;
        // Nothing clears ready_ again, so one start serves any number of videos, in any zone. No
        // LOADED is sent; callers ask canShow.
        runtime().scheduler().callLater(LOAD_MS, *this, [this] { ready_ = true; });
    }
    // Unlike the ready flags above, this is also false while a clip of any network plays, which is
    // why show need not look at what play returns.
    bool canShow(const std::string&) const override { return ready_ && !networks_.playing(); }
    void show(const std::string& zone) override {
        if (!canShow(zone)) return;
        // The notices of this play go to the listener that was set for it.
        const Weak<EventDispatcher> listener = listener_;
        networks_.play("maio", nullptr, [listener, zone](bool watched) {
            if (!listener) return;
            VideoEvent finished = notice(VideoEvent::FINISHED, zone);
            // A skipped clip still sends FINISHED, told apart by this flag.
            finished.skipped = !watched;
            // In seconds: 5 for a watched clip, and 0 for a skipped one however long it ran.
            finished.playTime = watched ? VIDEO_MS / 1000 : 0;
            notify(*listener.get(), finished);
            notify(*listener.get(), notice(VideoEvent::CLOSED, zone));
        });
    }
    void setListener(EventDispatcher* listener) override { listener_ = listener; }

private:
    DesktopVideoNetworks& networks_;
    Weak<EventDispatcher> listener_;
    bool started_ = false;
    bool ready_ = false;
};

class DesktopVideoNetworks::DesktopAdMob final : public AdMob {
public:
    explicit DesktopAdMob(DesktopVideoNetworks& networks) : networks_(networks) {}
    void init(const std::string&) override {}
    bool isSupported() const override { return true; }
    void initPlatform(const std::string&) override {}
    bool supportsRewardedVideo() const override { return true; }
    bool supportsInterstitial() const override { return true; }
    std::shared_ptr<AdMobRewardedVideo> createRewardedVideo() override {
        // Each object has its own loaded flag, but all of them share the single clip of networks_.
        return std::make_shared<DesktopRewarded>(networks_);
    }
    std::shared_ptr<AdMobInterstitial> createInterstitial() override {
        return std::make_shared<DesktopInterstitial>(networks_);
    }

private:
    DesktopVideoNetworks& networks_;
};

DesktopVideoNetworks::DesktopVideoNetworks()
    : maio_(std::make_unique<DesktopMaio>(*this)), admob_(std::make_shared<DesktopAdMob>(*this)) {}

DesktopVideoNetworks::~DesktopVideoNetworks() {
    // Leaves out finish(), so the ended callback does not run during destruction. Off the stage,
    // the clip's button can no longer call back into this object.
    if (clip_) clip_->removeFromParent();
}

Maio& DesktopVideoNetworks::maio() {
    return *maio_;
}

AdMob& DesktopVideoNetworks::admob() {
    return *admob_;
}

std::shared_ptr<NendVideo> DesktopVideoNetworks::createNendVideo(const std::string& zone, const std::string&, bool) {
    return std::make_shared<DesktopNend>(*this, zone);
}

bool DesktopVideoNetworks::play(const std::string& network, std::function<void()> started,
                                std::function<void(bool)> ended) {
    // Refuses before anything is built, so neither callback runs for a refused play.
    if (playing()) return false;
    clip_ = std::make_shared<DesktopVideoClip>(network, [this, ended = std::move(ended)](bool watched) {
        // The clip is still inside its own finish() here, so its release is put off. As clip_ is
        // null before ended runs, ended may start another video at once.
        runtime().releaseLater(std::exchange(clip_, nullptr));
        ended(watched);
    });
    runtime().stage().addChild(clip_);
    // May be empty: maio passes null, having no opening notice to send.
    if (started) started();
    return true;
}

DesktopVideoClip* DesktopVideoNetworks::playing() const {
    return clip_.get();
}

}  // namespace rt
