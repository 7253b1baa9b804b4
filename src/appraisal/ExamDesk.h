#pragma once

#include <map>
#include <memory>
#include <vector>

#include "appraisal/DeskHost.h"
#include "media/BitmapContainer.h"
#include "media/Pictures.h"
#include "media/TextWrite.h"
#include "platform/display/MovieClip.h"
#include "platform/event/PointerEvent.h"
#include "platform/tween/Tween.h"

namespace rt {
class AssetPrefetch;
}
class Analyzer;
class Main;
class OBJECT_ITEM;
class RenderMC;
class ShouhinMC;
class WeightMeter;

/// The six examination tools and the bare hand, run on the desk art of a host: the tool step of a frame, the pointer,
/// the view switch, the feel words and the tap ripples. The host owns the art, its landing, the item, the book and
/// the way out, and keeps this order in its frame:
///
///     frameSteps();                       // readouts, ripples, the feel text
///     if (landing) { ...; return; }       // no tool works until the desk has landed
///     if (checkItem()) return;            // the tool spent the frame
///     ...its other controls, then: if (change_view_btn) switchView();
///     ...and at the very end of every frame: frameEnd();
///
/// The art is found by instance name anywhere below the host's clip: the parts of "ExamDeskBase" and "ExamDeskTools".
class ExamDesk : public rt::Object {
public:
    static constexpr int COMMAND_HAND = 0;
    static constexpr int COMMAND_LUPE = 1;
    static constexpr int COMMAND_RULER = 2;
    static constexpr int COMMAND_WEIGHTSCALES = 3;
    static constexpr int COMMAND_WIPER = 4;
    static constexpr int COMMAND_LIGHT = 5;
    static constexpr int COMMAND_ANALYZER = 6;
    static constexpr int TOOL_COUNT = 6;
    static constexpr int FRONT = 0;
    static constexpr int REAR = 1;
    static constexpr double ITEM_DEF_Y = 371.8;
    static constexpr double SHADOW_DEF_Y = 368.5;
    static constexpr double R_SHADOW_DEF_Y = 331.75;
    /// The item view lands here, and the tool buttons in a row at this height.
    static constexpr double DESK_Y = 290;
    static constexpr double COMMAND_Y = 466;

    /// Paints ahead, a side a step, the pictures the desk asks for when the item is laid on it: each side's sharp
    /// picture, as its soft one is blurred from it, then the dirt it wipes and blurs. The soft rear is left out where
    /// `softRear` is false, as it is blurred from the sharp one in a millisecond.
    static void getItemReady(rt::AssetPrefetch& prefetch, int imageNo, bool softRear);

    /// Prepares the art below `art`. Throws rt::AssetError naming a part that is missing.
    ExamDesk(DeskHost& host, rt::MovieClip& art);
    ~ExamDesk() override;

    /// Lays a new item on the desk, front up, with the hand.
    void setup(const OBJECT_ITEM& item);
    /// Lets go of the item's pictures and of the desk's own copies of its dirt and glow while the desk stands
    /// closed; the next setup gives them back.
    void letItemGo();
    /// The tool buttons' presses, the item's tap, and the release and move of the pointer anywhere on the host.
    void addEvent();
    /// The pointer's listeners; the host's removal of its touch registrations takes the rest.
    void removeEvent();

    /// The readouts, the ripples and the feel text's typing.
    void frameSteps();
    /// The tool step. True when the frame's desk input is spent.
    bool checkItem();
    /// The view switch was tapped: "click", the other side, and the button turns.
    void switchView();
    void frameEnd();

    int COMMAND() const { return _COMMAND; }
    void setCOMMAND(int command);
    /// Drops the tool. A real release with the hand leaves a ripple where the finger was lifted.
    void onRelease(const rt::PointerEvent* event = nullptr);

    void playOnomatope(int no);
    /// Null for a number without art, which is reported once.
    rt::MovieClip* getOnomatopeMC(int no);
    void playTapEffect(rt::Point point);
    void tap_effect_loop();
    void loadViewMode();
    void playChangeViewAnimation(int next);

    /// The feel box is waiting, fading in or typing.
    bool isReactionBusy() const;
    /// The start of the landing that both desks share, and its motion (2.15 s; "put" at 1.1 s). The host adds its
    /// own parts and the fade-in of its buttons after it.
    void placeForLanding();
    std::vector<rt::TweenPtr> landingMotion();

    /// Finishes the put-down at once, and stops the feel word's sound and the feel box, which would otherwise sound or
    /// show late, and the analyser's loop. Call it before the host skips its tweens.
    void cancelDelayed();
    /// Cancels what is delayed, then takes the views down.
    void _remove();

    ShouhinMC& images;
    Analyzer& analyzer;
    WeightMeter& weight_meter;
    int VIEW = FRONT;
    std::array<bool, TOOL_COUNT + 1> COMMAND_KAIHOU_STATUS{};

    // The frame's latches and the pointer, as the handlers leave them.
    int item_touch_flg = 0;  ///< 1 the item was tapped, 2 the pointer moved
    int command_btn_flg = 0;
    rt::Point touch_p;
    rt::Point se_dist_p;
    double dist_t = 0;
    int weight_tw_status = 0;
    rt::Point search_p;
    int load_onomatope_no = -999;

private:
    // The constructor's steps, in their order.
    /// The tool buttons, and the parts that take no touches of their own.
    void takeCommandButtons();
    /// The front and back switch, at rest front up.
    void setUpViewSwitch();
    /// The analyser's laser, and the outlines by which the ruler and the scale take touches.
    void setUpTools();
    /// The tap ripple, the tools that start hidden, and the holders of the item's pictures and shadows.
    void setUpPictures();
    /// The typewriter of the desk's reactions, and the analyser on the item's pictures.
    void setUpReactions();

    /// A part by instance name at any depth below the art. Throws rt::AssetError when there is none of the kind.
    template <class T = rt::MovieClip>
    static T& partOf(rt::MovieClip& art, std::string_view name);
    template <class T = rt::MovieClip>
    T& part(std::string_view name) const {
        return partOf<T>(art_, name);
    }

    void _touchItemContainer(rt::PointerEvent& event);
    void _command_btnDown(rt::PointerEvent& event);
    void onReleaseEvent(rt::PointerEvent& event) { onRelease(&event); }
    void onMouseMove(rt::PointerEvent& event);

    bool touchStep();
    void rulerStep(bool pressed);
    void scaleStep(bool pressed);
    void lupeStep(bool pressed);
    void lightStep(bool pressed);
    void clothStep(bool pressed);
    void analyzerStep(bool pressed);
    void liftItem();
    void putItemDown();
    bool isOverItem(const rt::DisplayObject& tool) const;
    void withLensUnmasked(const std::function<void()>& change);
    void setFaces(rt::MovieClip& faces, bool omote);
    void stopTween(rt::TweenPtr& tween);

    DeskHost& host_;
    Main& main_;
    rt::MovieClip& art_;
    const OBJECT_ITEM* shouhin_ = nullptr;
    int _COMMAND = -999;

    BitmapContainer& shadowContainer_;
    BitmapContainer& r_shadowContainer_;
    rt::MovieClip& lupe_viewer_;
    rt::DisplayObject& lenz_;
    rt::DisplayObject& lupe_world_;
    BitmapContainer& lensContainer_;
    BitmapContainer& yogoreCapture_;
    rt::DisplayObject& lensDesk_;
    BitmapContainer& lensShadow_;
    BitmapContainer& lensRearShadow_;
    rt::MovieClip& big_ruler_;
    rt::MovieClip& big_weighter_;
    rt::MovieClip& nuno_;
    rt::DisplayObject& nuno_area_;
    rt::MovieClip& blackLight_;
    rt::DisplayObject& hikari_;
    rt::MovieClip& machine_;
    rt::MovieClip& probe_;
    rt::MovieClip& monitor_;
    rt::DisplayObject& hitTestArea_;
    rt::MovieClip& laser_;
    rt::MovieClip& changeview_btn_;
    rt::DisplayObjectContainer& onomatopeContainer_;
    rt::DisplayObjectContainer& tapEffectContainer_;
    rt::MovieClip& textDialog_;
    std::array<rt::DisplayObject*, TOOL_COUNT + 1> commandButtons_{};

    Picture lensFront_;
    Picture lensRear_;
    std::unique_ptr<TextWrite> writer_;
    rt::TweenPtr textDialogTw_;
    rt::TweenPtr weightTween_;
    rt::TweenPtr onomatopeSound_;
    std::shared_ptr<rt::MovieClip> onomatopeMC_;
    std::map<int, std::shared_ptr<rt::MovieClip>> onomatope_mcs_;
    PictureFrames tap_effect_cache_;
    std::vector<std::shared_ptr<RenderMC>> tap_effects_;
    std::vector<std::shared_ptr<RenderMC>> tap_effects_pool_;
    bool removed_ = false;
};
