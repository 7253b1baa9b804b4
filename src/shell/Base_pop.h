#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/display/MovieClip.h"
#include "platform/tween/Tween.h"
#include "shell/GamePart.h"

namespace rt {
class Shape;
}

class IFAd;
class BasicScene;
class DummySprite;
class PopManager;

// How a popup is written
//
// - Build the children in the constructor; `setup(...)` takes what the opener hands over before each opening.
// - addEvent registers the touch handlers (after calling the base); they only latch flags.
// - my_loop acts on the latches once the base's my_loop has answered false: `if (Base_pop::my_loop()) return true;`.
//   Its answer is the popup's `busy`.
// - frameEnd clears the latches.
// - The owner calls play_loop once a frame, and play_loop runs my_loop. An override of play_loop calls the base
//   first and must not call my_loop again: a second call in the same tick answers busy and the popup's own part does
//   not run twice.

/// The base of every popup. It is built once, then set up, opened and closed as often as needed.
class Base_pop : public rt::MovieClip, protected GamePart {
public:
    using Callback = std::function<void()>;

    /// Does nothing while the popup is open.
    virtual void _start();
    /// Does nothing while it is closed.
    virtual void _stop();
    /// The owner calls it once a frame, also while the popup is closed: the animation watch, my_loop, the advert.
    virtual void play_loop();
    virtual void frameEnd() {}
    /// The pointer has left the stage.
    virtual void _leave() {}
    virtual void _chudan();
    virtual void _active() {}
    virtual void _remove();
    bool isRemoved() const { return removed_; }
    /// While closed, on a frame with time to spare, makes ahead a part of what the next opening and its first
    /// drawing would make, so that the opening's own frames have less to do; the opening behaves the same without it.
    /// False once nothing is left to make.
    virtual bool getReadyAhead(double /*budgetMs*/) { return false; }

    bool isStart = false;
    /// Open, done opening and taking input.
    bool takesInput() const { return isStart && !busy; }
    /// Set when the popup closes. The owner clears it when it has acted on that.
    bool isEnd = false;
    BasicScene* myScene = nullptr;
    /// For popups that open others.
    PopManager* pm = nullptr;

protected:
    enum TweenStatus { NONE_TWEEN, OPEN_TWEEN, OPEN_END_TWEEN, CLOSE_TWEEN, CLOSE_END_TWEEN };
    static constexpr int UPDATE_SPAN = 23;

    explicit Base_pop(std::string_view manifestName);

    /// True while the popup takes no input: closed, opening, closing or fading to black, and on a second call in the
    /// same tick.
    virtual bool my_loop();
    /// Runs on idle frames.
    virtual void update() { updateFrameCounter_ = 0; }
    virtual void addEvent() {}
    virtual void removeEvent();

    /// The usual animations: the dialog rises and fades in, or fades out, with the background if there is one.
    static rt::TweenPtr createOpenTween(rt::DisplayObject& dialog, rt::DisplayObject* background, double targetY = 588,
                                        double backgroundAlpha = 0.6);
    static rt::TweenPtr createCloseTween(rt::DisplayObject& dialog, rt::DisplayObject* background,
                                         double targetY = 588);
    /// Null leaves that side as it was.
    void registTween(rt::TweenPtr open, rt::TweenPtr close = nullptr);
    /// Makes a clip, played from a frame until it stops, the opening animation.
    void registOpenMotionTween(rt::MovieClip& clip, int frame);
    void registOpenMotionTween(rt::MovieClip& clip, std::string_view label);
    void playStartTween(Callback onOpened = nullptr);
    /// Ends in _stop; at once when no closing animation is registered.
    void playCloseTween(Callback onClosed = nullptr);
    void playBlackOut(double seconds = 0.5, double startAlpha = 0, double endAlpha = 1, Callback onDone = nullptr);

    /// Keeps every touch within the area from what lies behind the popup.
    void setDummySprite(const rt::Rectangle& area = {-120, -150, 880, 1420});
    /// The advert shows over the placeholder while the popup waits for input. Throws std::logic_error for a null.
    void registAd(IFAd* ad, rt::DisplayObject* placeholder);

    bool busy = false;
    TweenStatus MYTWEEN_STATUS = NONE_TWEEN;
    /// Whether opening and closing move the popup on and off the stage.
    bool autoChangePosition = true;

    /// The popup's own music, which starts BGM_DELAY seconds after the opening.
    std::string MY_BGM;
    double BGM_DELAY = 0;
    /// The music that played at the opening, and whether the closing brings it back.
    std::string BEFORE_BGM;
    bool isReplayBeforeBgm = true;

    /// Whether adverts may show during this opening.
    bool isAdStartOK = false;
    /// Hides the footer banner while the popup is idle.
    bool autoBannerStop = false;

private:
    bool isOpening() const;
    void watchAnimation();
    void startMusic();
    void _autoAdStarter();
    void _startAD();
    void _stopAD();

    rt::TweenPtr sTween_;
    rt::TweenPtr eTween_;
    rt::Weak<rt::MovieClip> openClip_;
    int openFrame_ = 0;
    Callback onOpened_;
    Callback onClosed_;

    std::shared_ptr<rt::Shape> black_;
    rt::TweenPtr blackOut_;
    std::shared_ptr<DummySprite> dumySp_;

    rt::TweenPtr musicDelay_;
    bool musicDue_ = false;

    IFAd* ad_ = nullptr;
    rt::DisplayObject* adPlaceholder_ = nullptr;
    bool isAdStart_ = false;
    bool stoppedBanner_ = false;

    int updateFrameCounter_ = 0;
    bool looped_ = false;  ///< my_loop ran in this tick
    bool removed_ = false;
};
