/*
 * Runs the examination of one item: pointer events leave flags and a position, and checkItem turns
 * them into at most one tool step a frame. The steps move their tool, test it against the item and
 * drive the analyser, the weight meter or the item's own pictures. A change of tool goes through
 * setCOMMAND, which puts the others away. frameEnd clears the flags, so it has to come after
 * checkItem in the frame. setup fills the desk with an item and its pictures, letItemGo drops the
 * pictures, and _remove ends the desk for good.
 */
#include "appraisal/ExamDesk.h"

#include "appraisal/Analyzer.h"
#include "appraisal/ShouhinMC.h"
#include "appraisal/WeightMeter.h"
#include "media/BitmapDataMaster.h"
#include "media/RenderMC.h"
#include "media/SoundMaster.h"
#include "platform/Runtime.h"
#include "platform/asset/AssetLibrary.h"
#include "platform/asset/AssetPrefetch.h"
#include "platform/display/Stage.h"
#include "platform/text/TextField.h"
#include "platform/time/TimeSource.h"
#include "shell/Main.h"
#include "shell/MyClickManager.h"
#include "state/DailyData.h"
#include "state/OBJECT_ITEM.h"
#include "state/StatusManager.h"
#include "state/Utility.h"

namespace {

namespace tw = rt::tween;
namespace ease = rt::ease;

// The tools.
constexpr double CLOTH_MOVE_PX = 1;
// While the cloth moves, its sounds are more than 1000 ms apart. The press sets the clock back by
// 500 ms, so the first sound may come sooner: after a press at 10000 the clock reads 9500, and a
// move after 10500 is heard.
constexpr double CLOTH_SOUND_MS = 1000;
constexpr double CLOTH_FIRST_SOUND_MS = 500;
// Both are taken off the pointer: with the pointer at (400, 300) the lens looks at the point (300,
// 200) and the viewer's origin stands at (250, 150).
constexpr rt::Point LUPE_LOOK{100, 100};
constexpr rt::Point LUPE_VIEWER{150, 150};
constexpr double LENS_DESK_Y = -68;
constexpr rt::Point LENS_SHADOW{1.75, 17};
constexpr rt::Point LENS_REAR_SHADOW{32.95, -87.35};
constexpr double LENS_SHADOW_ALPHA = 0.6;
constexpr rt::Point LASER_FROM_PROBE{-107, -100};
// Where setCOMMAND leaves the ruler and the scale while they are hidden; their steps move them to
// the pointer again.
constexpr rt::Point RULER_PARK{285, 449};
constexpr rt::Point WEIGHTER_PARK{369, 467};

// The scale.
constexpr double LIFT = 25;
constexpr double WEIGHT_TWEEN_SEC = 0.8;
constexpr double METER_IN_X = 462;
constexpr double METER_OUT_X = 660;
constexpr double PUT_DELAY_SEC = 0.4;

// The feel box and the feel words.
constexpr double FEEL_WAIT_SEC = 1;
constexpr double FEEL_FADE_IN_SEC = 0.3;
constexpr double FEEL_STAND_SEC = 2;
constexpr double FEEL_FADE_OUT_SEC = 0.1;
constexpr double ONOMATOPE_SOUND_SEC = 0.5;

// The view switch's button and the analyser's laser.
constexpr int CHANGEVIEW_REST_FRAME = 11;
constexpr int LASER_LAST_FRAME = 81;

// The landing that both desks share.
constexpr double BG_ALPHA = 0.9;
constexpr double DESK_START_Y = -240;
constexpr double ITEM_START_Y = -100;
constexpr double SHADOW_ALPHA = 0.6;
constexpr double COMMAND_DROP = 60;
constexpr double TOOLBOX_X = 320;
/// The order in which the buttons drop in: loupe, cloth, ruler, scale, black light, analyser.
constexpr int LANDING_ORDER[] = {1, 4, 2, 3, 5, 6};

// Looks below the object, not at the object itself. A direct child of that name wins over a deeper
// one; after that each child's branch is searched to its end before the next. Null means that no
// such name was found, or that the object holds no children.
rt::DisplayObject* findNamed(rt::DisplayObject& object, std::string_view name) {
    rt::DisplayObjectContainer* container = object.asContainer();
    if (!container) return nullptr;
    if (rt::DisplayObject* child = container->getChildByName(name)) return child;
    for (const auto& child : container->children()) {
        if (rt::DisplayObject* found = findNamed(*child, name)) return found;
    }
    return nullptr;
}

double nowMs() {
    return rt::runtime().time().nowMs();
}

}  // namespace

// A missing part and a part of the wrong type both end in the AssetError, since the cast gives
// null for either. The search stops at the first object of that name, so a name used twice in the
// art must belong to the wanted part first.
template <class T>
T& ExamDesk::partOf(rt::MovieClip& art, std::string_view name) {
    auto* found = dynamic_cast<T*>(findNamed(art, name));
    if (!found) throw rt::AssetError("the desk \"" + art.name + "\" has no part \"" + std::string(name) + "\"");
    return *found;
}

// Queues the front pictures and the rear pictures as two separate jobs. The jobs hold their values
// by copy and need no desk, so they can outlive this call. softRear only decides whether the rear
// getItemImage picture is made ready too; setup asks for that picture either way.
void ExamDesk::getItemReady(rt::AssetPrefetch& prefetch, int imageNo, bool softRear) {
    prefetch.add(BitmapDataMaster::ahead([imageNo](BitmapDataMaster& pictures) -> PictureFrames {
        return {pictures.getItemRealImage(imageNo), pictures.getItemImage(imageNo),
                pictures.getYogoreImageZoomOmote(imageNo), pictures.getYogoreImageOmoteBlur(imageNo)};
    }));
    prefetch.add(BitmapDataMaster::ahead([imageNo, softRear](BitmapDataMaster& pictures) -> PictureFrames {
        PictureFrames rear{pictures.getItemRealImage(imageNo, false)};
        if (softRear) rear.push_back(pictures.getItemImage(imageNo, false));
        rear.push_back(pictures.getYogoreImageZoomUra(imageNo));
        rear.push_back(pictures.getYogoreImageUraBlur(imageNo));
        return rear;
    }));
}

// Every part is looked up once here, and one missing part of the desk stops the construction.
// Members are built in the order the class declares them, whatever this list says, so
// lupe_viewer_, nuno_, blackLight_, machine_ and probe_ must be declared before the parts taken
// from them. The instance of Main has to exist already.
ExamDesk::ExamDesk(DeskHost& host, rt::MovieClip& art)
    : images(partOf<ShouhinMC>(art, "images")),
      analyzer(partOf<Analyzer>(art, "analyzer")),
      weight_meter(partOf<WeightMeter>(art, "weight_meter")),
      host_(host),
      main_(*Main::getInstance()),
      art_(art),
      shadowContainer_(partOf<BitmapContainer>(art, "shadowContainer")),
      r_shadowContainer_(partOf<BitmapContainer>(art, "r_shadowContainer")),
      lupe_viewer_(partOf(art, "lupe_viewer")),
      lenz_(lupe_viewer_.child<rt::DisplayObject>("lenz")),
      lupe_world_(lupe_viewer_.child<rt::DisplayObject>("lupe_world")),
      lensContainer_(lupe_viewer_.child<BitmapContainer>("lupe_world.container")),
      yogoreCapture_(lupe_viewer_.child<BitmapContainer>("lupe_world.yogoreCapture")),
      lensDesk_(lupe_viewer_.child<rt::DisplayObject>("lupe_world.desk")),
      lensShadow_(lupe_viewer_.child<BitmapContainer>("lupe_world.shadowContainer")),
      lensRearShadow_(lupe_viewer_.child<BitmapContainer>("lupe_world.r_shadowContainer")),
      big_ruler_(partOf(art, "big_ruler")),
      big_weighter_(partOf(art, "big_weighter")),
      nuno_(partOf(art, "nuno")),
      nuno_area_(nuno_.child<rt::DisplayObject>("nuno_area")),
      blackLight_(partOf(art, "blackLight")),
      hikari_(blackLight_.child<rt::DisplayObject>("hikari")),
      machine_(partOf(art, "machine")),
      probe_(machine_.child("analyzer")),
      monitor_(probe_.child("monitor")),
      hitTestArea_(probe_.child<rt::DisplayObject>("hitTestArea")),
      laser_(machine_.child("laser")),
      changeview_btn_(partOf(art, "changeview_btn")),
      onomatopeContainer_(partOf<rt::DisplayObjectContainer>(art, "onomatopeContainer")),
      tapEffectContainer_(partOf<rt::DisplayObjectContainer>(art, "tapEffectContainer")),
      textDialog_(partOf(art, "textDialog")) {
    takeCommandButtons();
    setUpViewSwitch();
    setUpTools();
    setUpPictures();
    setUpReactions();
}

// The index is the tool's number, counted from 1. addEvent gives the same number to the button as
// its key, and it comes back in command_btn_flg, where 0 means that nothing was pressed.
void ExamDesk::takeCommandButtons() {
    for (int i = 1; i <= TOOL_COUNT; ++i) commandButtons_[i] = &part<rt::DisplayObject>("command" + std::to_string(i));

    for (rt::DisplayObject* quiet : std::initializer_list<rt::DisplayObject*>{
             &analyzer, &weight_meter, &shadowContainer_, &r_shadowContainer_, &lupe_viewer_, &big_ruler_,
             &big_weighter_, &nuno_, &blackLight_, &machine_, &onomatopeContainer_, &tapEffectContainer_, &textDialog_,
             &part<rt::DisplayObject>("desk"), &part<rt::DisplayObject>("commandbox")}) {
        Utility::toEnabled(*quiet);
    }
}

void ExamDesk::setUpViewSwitch() {
    // The view switch rests on its last frame, front up; its "off" faces look dimmed for good.
    changeview_btn_.mouseChildren = false;
    // This ends the animation that playChangeViewAnimation starts: during the play the "to" pair
    // is seen, and on this frame the "now" pair takes over with the faces it was given beforehand.
    changeview_btn_.addFrameScript(CHANGEVIEW_REST_FRAME, [this] {
        changeview_btn_.stop();
        for (const char* name : {"to_on_mc", "to_off_mc"}) changeview_btn_.child(name).setVisible(false);
        for (const char* name : {"now_on_mc", "now_off_mc"}) changeview_btn_.child(name).setVisible(true);
    });
    for (const char* name : {"to_off_mc", "now_off_mc"}) {
        for (const char* faceName : {"omote", "ura"}) changeview_btn_.child(name).child(faceName).gotoAndStop("off");
    }
    // The "off" pair gets the face opposite to the "on" pair, here and in playChangeViewAnimation.
    setFaces(changeview_btn_.child("now_on_mc"), true);
    setFaces(changeview_btn_.child("now_off_mc"), false);
    changeview_btn_.gotoAndStop(CHANGEVIEW_REST_FRAME);
}

void ExamDesk::setUpTools() {
    // The laser shows for 80 frames of a play, then rests hidden on its first.
    laser_.addFrameScript(1, [this] { laser_.child<rt::DisplayObject>("_dummy").setVisible(false); });
    // Going back to frame 1 is what lets analyzerStep fire the laser again: it starts a new play
    // only when the clip stands there and is not playing. Once begun, a play runs on to this frame
    // even if the probe leaves the item, unless the analyser is taken up anew.
    laser_.addFrameScript(LASER_LAST_FRAME, [this] {
        laser_.gotoAndStop(1);
        laser_.setVisible(false);
    });
    laser_.child<rt::DisplayObject>("_dummy").setVisible(false);
    laser_.gotoAndStop(1);
    // The ruler and the scale take touches on their hidden outline.
    for (rt::MovieClip* tool : {&big_ruler_, &big_weighter_}) {
        const auto outline = [tool] {
            auto& sp = tool->child<rt::DisplayObject>("sp");
            sp.setVisible(false);
            tool->hitArea = &sp;
        };
        // Set for each arrival at frame 1 and also run directly, so the outline is in place
        // without waiting for that frame. The lambda copies the pointer, so it does not depend on
        // the loop variable.
        tool->addFrameScript(1, outline);
        outline();
    }
}

void ExamDesk::setUpPictures() {
    // Taken once and handed to each new ripple; playTapEffect also reads the size of the ripple
    // from it.
    tap_effect_cache_ = main_.bitmapDataMaster->getCache("TAP_WAVE");
    for (rt::DisplayObject* hidden :
         std::initializer_list<rt::DisplayObject*>{&big_ruler_, &big_weighter_, &machine_}) {
        hidden->setVisible(false);
    }
    // The bottom middle is the common anchor, so a tall and a low item stand on the same point,
    // and the fixed shadow offsets of lupeStep fit pictures of differing size.
    for (BitmapContainer* holder :
         {&lensContainer_, &lensShadow_, &lensRearShadow_, &yogoreCapture_, &shadowContainer_, &r_shadowContainer_}) {
        holder->autoAlignX = BitmapContainer::AlignX::Center;
        holder->autoAlignY = BitmapContainer::AlignY::Bottom;
    }
    // The shadows are the item's own picture, darkened.
    for (BitmapContainer* shadow : {&lensShadow_, &lensRearShadow_, &shadowContainer_, &r_shadowContainer_}) {
        shadow->setColorTransform({0, 0, 0, 22, 14, 9});
    }
    // The lens shadows keep this strength from here on, while the desk's front shadow is faded in
    // by landingMotion.
    lensShadow_.setAlpha(LENS_SHADOW_ALPHA);
    lensRearShadow_.setAlpha(LENS_SHADOW_ALPHA);
    shadowContainer_.setVisible(false);
    r_shadowContainer_.setVisible(false);
}

// writer_ is used without a null check by frameSteps, isReactionBusy and cancelDelayed, so it must
// exist before the first frame. The dialog starts both hidden and transparent because touchStep
// shows it at once but fades it in only after a wait.
void ExamDesk::setUpReactions() {
    writer_ = std::make_unique<TextWrite>(textDialog_.child<rt::TextField>("reaction_txt"));
    textDialog_.setAlpha(0);
    textDialog_.setVisible(false);
    analyzer._init(images);
}

// Adds no clean-up of its own: listeners, tweens and the looping sound are ended by _remove, so
// the owner has to call that first.
ExamDesk::~ExamDesk() = default;

// The item is borrowed, not copied: touchStep, rulerStep and playOnomatope read it later, so it
// must live until the next setup or _remove.
void ExamDesk::setup(const OBJECT_ITEM& item) {
    shouhin_ = &item;
    const ObjectData& object = *item.objectData();
    const int imageNo = object.imageNo;
    BitmapDataMaster& pictures = *main_.bitmapDataMaster;

    // Read before setCOMMAND, which decides from these flags which buttons to show when the tool
    // changes.
    COMMAND_KAIHOU_STATUS = main_.manager->daily->command_kaihou_flags;
    setCOMMAND(COMMAND_HAND);
    images.imageDispose();
    images.setup(pictures.getItemImage(imageNo), pictures.getItemImage(imageNo, false),
                 pictures.getBlackLightImage(imageNo), pictures.createYogoreImageBlurClone(imageNo),
                 pictures.createYogoreImageZoomClone(imageNo));
    VIEW = FRONT;
    // loadViewMode puts one of these two into the lens according to VIEW, so VIEW and both
    // pictures have to be set before it is called.
    lensFront_ = pictures.getItemRealImage(imageNo);
    lensRear_ = pictures.getItemRealImage(imageNo, false);
    shadowContainer_.setBitmapData(pictures.getItemImage(imageNo));
    lensShadow_.setBitmapData(pictures.getItemImage(imageNo));
    r_shadowContainer_.setBitmapData(pictures.getItemImage(imageNo, false));
    lensRearShadow_.setBitmapData(pictures.getItemImage(imageNo, false));
    loadViewMode();
    onRelease();
    weight_meter.setX(METER_OUT_X);
    weight_meter.setVisible(false);
    blackLight_.setVisible(false);
    nuno_.setVisible(false);
    nuno_area_.setVisible(false);
    weight_meter.setup(object.weight);
    analyzer.setSeibun(object.getSeibunList());
}

// Drops the handles that this desk keeps on the pictures, those in the holders and the two kept
// for turning the item. shouhin_ stays set, so the item's data can still be read.
void ExamDesk::letItemGo() {
    images.imageDispose();
    for (BitmapContainer* holder : {&shadowContainer_, &r_shadowContainer_, &lensShadow_, &lensRearShadow_}) {
        holder->setBitmapData(nullptr);
    }
    withLensUnmasked([this] {
        lensContainer_.setBitmapData(nullptr);
        yogoreCapture_.setBitmapData(nullptr);
    });
    lensFront_ = lensRear_ = nullptr;
}

void ExamDesk::addEvent() {
    MyClickManager& clicks = *main_.myClickManager;
    rt::DisplayObject& target = host_.itemTouchTarget();
    clicks.addEventListener(target, {this, &ExamDesk::_touchItemContainer});
    clicks.setDownMeido(target, 0);
    for (int i = 1; i <= TOOL_COUNT; ++i) {
        rt::DisplayObject& button = *commandButtons_[i];
        // With the inner parts out of play, the press is reported on the button itself, the object
        // that is given the key below.
        if (rt::DisplayObjectContainer* inside = button.asContainer()) inside->mouseChildren = false;
        clicks.addEventListenerDown(button, {this, &ExamDesk::_command_btnDown});
        clicks.setKey(button, i);
    }
    art_.addEventListener(rt::PointerEvent::UP, {this, &ExamDesk::onReleaseEvent});
    art_.addEventListener(rt::PointerEvent::MOVE, {this, &ExamDesk::onMouseMove});
}

// Takes off the two listeners on art_ and nothing more; the tap on the item and the button presses
// are registered with myClickManager, which is not touched here.
void ExamDesk::removeEvent() {
    art_.removeEventListener(rt::PointerEvent::UP, {this, &ExamDesk::onReleaseEvent});
    art_.removeEventListener(rt::PointerEvent::MOVE, {this, &ExamDesk::onMouseMove});
}

// Only notes the tap; touchStep acts on it later in the frame. Flag 1 is a tap, 2 a move and 0
// nothing, and the first of them in a frame holds until frameEnd. The loupe takes no taps, because
// a tap would run touchStep in place of its own step.
void ExamDesk::_touchItemContainer(rt::PointerEvent& event) {
    if (_COMMAND == COMMAND_LUPE || item_touch_flg != 0) return;
    item_touch_flg = 1;
    touch_p = {event.stageX(), event.stageY()};
}

// The tool itself changes only when checkItem runs. se_dist_p starts at the pressed point, so the
// press alone does not count as a movement of the cloth.
void ExamDesk::_command_btnDown(rt::PointerEvent& event) {
    command_btn_flg = main_.myClickManager->getKey(event);
    touch_p = se_dist_p = {event.stageX(), event.stageY()};
    dist_t = nowMs() - CLOTH_FIRST_SOUND_MS;
}

void ExamDesk::onMouseMove(rt::PointerEvent& event) {
    // Sampled once a frame: the first move of the frame stands for all of them.
    if (item_touch_flg != 0) return;
    if (_COMMAND == COMMAND_HAND && !host_.takesMovesWithHand()) return;
    // The 2 merely marks the frame's position as taken; checkItem looks for 1 alone.
    item_touch_flg = 2;
    touch_p = {event.stageX(), event.stageY()};
}

// Runs whatever tool is held. When the writer reports its end, it is stopped and the fade-out
// tween is started in the same call, so isReactionBusy sees no gap between the two.
void ExamDesk::frameSteps() {
    analyzer.play_loop();
    weight_meter.play_loop();
    tap_effect_loop();
    if (!writer_->isStart()) return;
    if (writer_->writeLoop() != TextWrite::Progress::Done) return;
    writer_->writeStop();
    stopTween(textDialogTw_);
    textDialogTw_ = tw::serial({tw::wait(FEEL_STAND_SEC), tw::to(textDialog_, {.alpha = 0}, FEEL_FADE_OUT_SEC),
                                tw::set(textDialog_, {.visible = false})});
    textDialogTw_->play();
}

// A press starts a tool, and from the next frame _COMMAND keeps it running with pressed false, as
// frameEnd has cleared the button flag. A tap takes the frame in place of the tool step. The tools
// are asked in a fixed order, so if one is held while another is pressed, the one that stands
// first here runs. False means that there was nothing to do: the hand is held and no tap came.
bool ExamDesk::checkItem() {
    if (item_touch_flg == 1) return touchStep();
    const auto runs = [this](int tool) { return command_btn_flg == tool || _COMMAND == tool; };
    if (runs(COMMAND_RULER)) {
        rulerStep(command_btn_flg == COMMAND_RULER);
    } else if (runs(COMMAND_WEIGHTSCALES)) {
        scaleStep(command_btn_flg == COMMAND_WEIGHTSCALES);
    } else if (runs(COMMAND_LUPE)) {
        lupeStep(command_btn_flg == COMMAND_LUPE);
    } else if (runs(COMMAND_LIGHT)) {
        lightStep(command_btn_flg == COMMAND_LIGHT);
    } else if (runs(COMMAND_WIPER)) {
        clothStep(command_btn_flg == COMMAND_WIPER);
    } else if (runs(COMMAND_ANALYZER)) {
        analyzerStep(command_btn_flg == COMMAND_ANALYZER);
    } else {
        return false;
    }
    return true;
}

// feel stays empty unless the hand is held and an item is set, so a tap with another tool counts
// as handled but shows nothing.
bool ExamDesk::touchStep() {
    std::string feel;
    if (_COMMAND == COMMAND_HAND && shouhin_) {
        playOnomatope(shouhin_->objectData()->onomatope_no);
        feel = shouhin_->objectData()->reaction;
        host_.onHandTap();
    }
    // A second tap replays the feel word, but never restarts the text.
    if (isReactionBusy() || feel.empty()) return true;
    stopTween(textDialogTw_);
    textDialog_.setVisible(true);
    writer_->clearText();
    writer_->addText(feel);
    textDialogTw_ = tw::serial({tw::wait(FEEL_WAIT_SEC), tw::to(textDialog_, {.alpha = 1}, FEEL_FADE_IN_SEC),
                                tw::call(*this, [this] { writer_->writeStart(); })});
    textDialogTw_->play();
    return true;
}

// Covers the whole reaction: the first tween's last step starts the writer, and the writer's end
// starts the second tween. Without the writer's half, a tap during the writing would clear the
// text.
bool ExamDesk::isReactionBusy() const {
    return (textDialogTw_ && textDialogTw_->isPlaying()) || writer_->isStart();
}

void ExamDesk::rulerStep(bool pressed) {
    if (pressed) SoundMaster::playSE(SoundMaster::SE_LUPE);
    if (_COMMAND != COMMAND_RULER) {
        setCOMMAND(COMMAND_RULER);
        big_ruler_.setVisible(true);
    }
    // Placed before the test, which would otherwise judge the ruler by its parking place in the
    // first frame.
    big_ruler_.setPosition(touch_p.x, touch_p.y);
    // One of the two calls is made in each frame the ruler is held, so scaleStart and analyzeStop
    // both have to bear being repeated.
    if (isOverItem(big_ruler_) && shouhin_) {
        analyzer.scaleStart(*shouhin_->objectData());
    } else {
        analyzer.analyzeStop();
    }
}

void ExamDesk::scaleStep(bool pressed) {
    if (pressed) SoundMaster::playSE(SoundMaster::SE_LUPE);
    if (_COMMAND != COMMAND_WEIGHTSCALES) {
        setCOMMAND(COMMAND_WEIGHTSCALES);
        big_weighter_.setVisible(true);
        weight_tw_status = 0;
    }
    big_weighter_.setPosition(touch_p.x, touch_p.y);
    const bool over = isOverItem(big_weighter_);
    // weight_tw_status is 0 with the item down and 1 with it lifted, so each motion starts once,
    // on the way in or out. Coming over the item gives 0 to 1 and a lift, staying there does
    // nothing, and leaving gives a drop and 0 again.
    if (over && weight_tw_status == 0) {
        liftItem();
    } else if (!over && weight_tw_status == 1) {
        putItemDown();
        weight_tw_status = 0;
    }
}

// The targets are fixed heights, not steps from the present one, so a lift that cuts into a drop
// still ends exactly 25 above the resting place. The meter starts only after the 0.8 s of motion;
// if the scale leaves earlier, the stopped tween does not reach that call and its sound is not
// played.
void ExamDesk::liftItem() {
    stopTween(weightTween_);
    weight_tw_status = 1;
    weight_meter.reset();
    weight_meter.setVisible(true);
    weightTween_ = tw::serial({
        tw::parallel({
            tw::to(weight_meter, {.x = METER_IN_X, .visible = true}, WEIGHT_TWEEN_SEC, ease::circOut),
            tw::to(images, {.y = ITEM_DEF_Y - LIFT}, WEIGHT_TWEEN_SEC, ease::backOut),
            tw::to(shadowContainer_, {.y = SHADOW_DEF_Y - LIFT}, WEIGHT_TWEEN_SEC, ease::backOut),
            tw::to(r_shadowContainer_, {.y = R_SHADOW_DEF_Y - LIFT}, WEIGHT_TWEEN_SEC, ease::backOut),
        }),
        tw::call(*this,
                 [this] {
                     weight_meter.start();
                     SoundMaster::playSE(SoundMaster::SE_WEIGHTMETER);
                 }),
    });
    weightTween_->play();
}

// Leaves weight_tw_status to the callers, which set it to 0; cancelDelayed knows a falling item by
// that 0 and a playing tween. Both shadows move although one is hidden, so the other is in its
// place when the item is turned.
void ExamDesk::putItemDown() {
    stopTween(weightTween_);
    weight_meter.stop();
    weightTween_ = tw::parallel({
        tw::serial({tw::to(weight_meter, {.x = METER_OUT_X}, WEIGHT_TWEEN_SEC, ease::circOut),
                    tw::set(weight_meter, {.visible = false})}),
        tw::to(images, {.y = ITEM_DEF_Y}, WEIGHT_TWEEN_SEC, ease::bounceOut),
        tw::to(shadowContainer_, {.y = SHADOW_DEF_Y}, WEIGHT_TWEEN_SEC, ease::bounceOut),
        tw::to(r_shadowContainer_, {.y = R_SHADOW_DEF_Y}, WEIGHT_TWEEN_SEC, ease::bounceOut),
        tw::serial({tw::wait(PUT_DELAY_SEC), tw::call(*this, [] { SoundMaster::playSE(SoundMaster::SE_PUT); })}),
    });
    weightTween_->play();
}

void ExamDesk::lupeStep(bool pressed) {
    if (pressed) SoundMaster::playSE(SoundMaster::SE_LUPE);
    // Has to stand before setCOMMAND, which would make the test false. Fetching the picture once
    // per use is enough, as the cloth cannot be at work while the loupe is held.
    if (_COMMAND != COMMAND_LUPE) {
        withLensUnmasked([this] { yogoreCapture_.setBitmapData(images.getYogoreImage()); });
    }
    setCOMMAND(COMMAND_LUPE);
    search_p = images.globalToLocal(touch_p - LUPE_LOOK);
    const double itemHeight = images.itemContainer->height();
    // The ratio turns a point of the item on the desk into the same point of the lens picture.
    // With a lens picture 400 high and an item 160 high, m is 2.5: the point (20, -60) becomes
    // (50, -150), and the picture is moved to (-50, 150) to bring it under the lens. An item
    // without height gets 1, which avoids a division by zero.
    const double m = itemHeight > 0 ? lensContainer_.height() / itemHeight : 1;
    const double rx = search_p.x * m;
    const double ry = search_p.y * m;
    lensContainer_.setPosition(-rx, -ry);
    yogoreCapture_.setPosition(-rx, -ry);
    // The desk and the shadows take the same shift plus a fixed offset, so they stay put beside
    // the item as the lens travels.
    lensDesk_.setPosition(-rx, -ry + LENS_DESK_Y);
    lensShadow_.setPosition(-rx + LENS_SHADOW.x, -ry + LENS_SHADOW.y);
    lensRearShadow_.setPosition(-rx + LENS_REAR_SHADOW.x, -ry + LENS_REAR_SHADOW.y);
    lupe_viewer_.setPosition(touch_p.x - LUPE_VIEWER.x, touch_p.y - LUPE_VIEWER.y);
    lupe_viewer_.setVisible(true);
}

void ExamDesk::lightStep(bool pressed) {
    if (pressed) SoundMaster::playSE(SoundMaster::SE_BLACKLIGHT);
    setCOMMAND(COMMAND_LIGHT);
    // Started on the press only, with the side that is up; later frames just move the light.
    if (pressed) images.lightStart(VIEW == FRONT);
    blackLight_.setPosition(touch_p.x, touch_p.y);
    blackLight_.setVisible(true);
    // The mask is placed in the item's own coordinates, so the light's origin goes to stage
    // coordinates and back. The lamp must have been moved first, or the lit spot would trail it by
    // a frame.
    const rt::Point spot = images.globalToLocal(hikari_.localToGlobal({0, 0}));
    images.hikari_mask->setPosition(spot.x, spot.y);
}

void ExamDesk::clothStep(bool pressed) {
    if (pressed) SoundMaster::playSE(SoundMaster::SE_LUPE);
    // Measured from the last point that counted, not from the last frame, so slow movement adds
    // up: three moves of 0.4 px in one line count on the third, at 1.2 px.
    const bool moving = (touch_p - se_dist_p).length() > CLOTH_MOVE_PX;
    if (moving) {
        se_dist_p = touch_p;
        if (nowMs() - dist_t > CLOTH_SOUND_MS) {
            SoundMaster::playSE(SoundMaster::SE_WIPER);
            dist_t = nowMs();
        }
    }
    setCOMMAND(COMMAND_WIPER);
    nuno_.setPosition(touch_p.x, touch_p.y);
    nuno_.setVisible(true);
    // Comes after the cloth is placed, since the spot to erase is read from a part of it. A
    // resting cloth erases nothing.
    if (moving) images.erase(nuno_area_.localToGlobal({0, 0}));
}

// The frame of machine_ is the progress of the analysis: one forward for each frame over the item,
// one back for each frame off it. From frame 1, 30 frames over the item and 10 beside it leave it
// on frame 21, if the clip is that long. Taking the tool up again starts from 1.
void ExamDesk::analyzerStep(bool pressed) {
    if (pressed) SoundMaster::playSE(SoundMaster::SE_LUPE);
    if (_COMMAND != COMMAND_ANALYZER) {
        setCOMMAND(COMMAND_ANALYZER);
        machine_.setVisible(true);
        machine_.gotoAndStop(1);
        monitor_.gotoAndStop(1);
        laser_.gotoAndStop(1);
        laser_.setVisible(false);
    }
    probe_.setPosition(touch_p.x, touch_p.y);
    laser_.setPosition(touch_p.x + LASER_FROM_PROBE.x, touch_p.y + LASER_FROM_PROBE.y);
    // A finished analysis stands until the tool is put down.
    if (machine_.currentFrame() == machine_.totalFrames()) return;

    SoundMaster& sound = *main_.soundMaster;
    if (hitTestArea_.hitTestObject(images)) {
        sound.playLoopSE(SoundMaster::LOOPSE_ANALYZE);
        machine_.nextFrame();
        if (laser_.currentFrame() == 1 && !laser_.isPlaying()) {
            laser_.play();
            laser_.setVisible(true);
        }
    } else {
        sound.stopLoopSE(SoundMaster::LOOPSE_ANALYZE);
        machine_.prevFrame();
    }
    // Reached once per analysis, because from the next frame on the check above returns early. For
    // the same reason the looping sound has to be stopped here.
    if (machine_.currentFrame() == machine_.totalFrames()) {
        sound.stopLoopSE(SoundMaster::LOOPSE_ANALYZE);
        analyzer.seibunStart();
        monitor_.gotoAndStop(2);
    }
}

bool ExamDesk::isOverItem(const rt::DisplayObject& tool) const {
    return tool.hitTestObject(images);
}

// Puts away whatever does not belong to the new tool; showing the new one is left to its step. The
// early return lets the steps call this every frame at no cost.
void ExamDesk::setCOMMAND(int command) {
    if (command == _COMMAND) return;
    _COMMAND = command;
    if (removed_ || host_.isHostRemoved()) return;
    // A button is seen only if its flag is set and its tool is not the one in use.
    for (int i = 1; i <= TOOL_COUNT; ++i) commandButtons_[i]->setVisible(COMMAND_KAIHOU_STATUS[i] && i != command);
    if (command != COMMAND_LUPE) lupe_viewer_.setVisible(false);
    if (command != COMMAND_LIGHT) {
        blackLight_.setVisible(false);
        images.blackLightStop();
    }
    if (command != COMMAND_WIPER) nuno_.setVisible(false);
    // This also ends what the ruler shows, as rulerStep drives the same analyzer: going from the
    // ruler back to the hand passes through here.
    if (command != COMMAND_ANALYZER) {
        machine_.setVisible(false);
        machine_.stop();
        main_.soundMaster->stopLoopSE(SoundMaster::LOOPSE_ANALYZE);
        analyzer.analyzeStop();
    }
    if (command != COMMAND_RULER) {
        big_ruler_.setVisible(false);
        big_ruler_.setPosition(RULER_PARK.x, RULER_PARK.y);
    }
    if (command != COMMAND_WEIGHTSCALES) {
        big_weighter_.setVisible(false);
        big_weighter_.setPosition(WEIGHTER_PARK.x, WEIGHTER_PARK.y);
    }
}

// The scale is looked at before setCOMMAND changes _COMMAND, so a lifted item is let down. The
// ripple needs a hand that was already held: letting go of a tool gives none, nor does a call
// without an event, such as the one in setup.
void ExamDesk::onRelease(const rt::PointerEvent* event) {
    if (_COMMAND == COMMAND_WEIGHTSCALES && weight_tw_status == 1) {
        weight_tw_status = 0;
        putItemDown();
    }
    if (_COMMAND == COMMAND_HAND && event) playTapEffect({event->stageX(), event->stageY()});
    setCOMMAND(COMMAND_HAND);
}

// touch_p is kept, so a held tool whose pointer rests goes on working at the last position.
void ExamDesk::frameEnd() {
    item_touch_flg = 0;
    command_btn_flg = 0;
}

// The clip is exchanged only when the number changes. The number is remembered even if no clip was
// found.
void ExamDesk::playOnomatope(int no) {
    if (no != load_onomatope_no) {
        load_onomatope_no = no;
        if (onomatopeMC_) {
            onomatopeMC_->removeFromParent();
            onomatopeMC_->stop();
            onomatopeMC_->setVisible(false);
        }
        rt::MovieClip* clip = getOnomatopeMC(no);
        onomatopeMC_ = clip ? rt::shared(*clip) : nullptr;
        if (onomatopeMC_) onomatopeContainer_.addChild(onomatopeMC_);
    }
    // A word still playing is left to finish, and the tap then starts no second sound either.
    if (onomatopeMC_ && onomatopeMC_->isPlaying()) return;
    // Stands before the check for a clip, so a word without art is still heard. The sound's id is
    // copied into the call, which comes half a second later, when shouhin_ may point to another
    // item.
    if (shouhin_ && !shouhin_->objectData()->onomatope_se.empty()) {
        stopTween(onomatopeSound_);
        onomatopeSound_ =
            tw::serial({tw::wait(ONOMATOPE_SOUND_SEC),
                        tw::call(*this, [id = shouhin_->objectData()->onomatope_se] { SoundMaster::playSE(id); })});
        onomatopeSound_->play();
    }
    if (!onomatopeMC_) return;
    onomatopeMC_->setVisible(true);
    onomatopeMC_->gotoAndPlay(2);
}

// The map owns the clips and the caller gets a plain pointer. A stored null counts as found, which
// is why missing art is reported only once for each number until _remove.
rt::MovieClip* ExamDesk::getOnomatopeMC(int no) {
    if (const auto made = onomatope_mcs_.find(no); made != onomatope_mcs_.end()) return made->second.get();
    const std::string name = "Onomatope_" + std::to_string(no);
    std::shared_ptr<rt::MovieClip> clip;
    if (rt::runtime().assets().hasClip(name)) {
        clip = std::make_shared<rt::MovieClip>(name);
        Utility::toEnabled(*clip);
    } else {
        // A feel word of the content without art: the tap goes on in silence of the eye, and says so once.
        rt::runtime().guarded([&] {
            throw rt::AssetError("no clip \"" + name + "\" shows the feel word of object " +
                                 std::to_string(shouhin_ ? shouhin_->objectData()->index : 0));
        });
    }
    onomatope_mcs_[no] = clip;
    return clip.get();
}

// Takes a finished ripple from the pool if there is one and makes a new one only when all are in
// use, so quick taps can overlap.
void ExamDesk::playTapEffect(rt::Point point) {
    std::shared_ptr<RenderMC> ripple;
    if (!tap_effects_pool_.empty()) {
        ripple = tap_effects_pool_.back();
        tap_effects_pool_.pop_back();
    } else {
        ripple = std::make_shared<RenderMC>();
        ripple->setImages(tap_effect_cache_);
        Utility::toEnabled(*ripple);
    }
    // Picture 1 gives the size to centre by: one of 120 by 80 for a tap at (300, 200) is placed at
    // (240, 160). Without it the ripple's corner goes on the tap.
    const Picture& first = tap_effect_cache_.size() > 1 ? tap_effect_cache_[1] : nullptr;
    const double halfW = first ? first->width() / 2.0 : 0;
    const double halfH = first ? first->height() / 2.0 : 0;
    ripple->setPosition(point.x - halfW, point.y - halfH);
    tapEffectContainer_.addChild(ripple);
    ripple->setVisible(true);
    ripple->_start(1);
    tap_effects_.push_back(ripple);
}

void ExamDesk::tap_effect_loop() {
    // Walks from the end, so that erasing an entry does not shift those still to be visited. The
    // handle is copied, which keeps the ripple alive between the erase and its return to the pool.
    for (std::size_t i = tap_effects_.size(); i-- > 0;) {
        const std::shared_ptr<RenderMC> ripple = tap_effects_[i];
        ripple->play_loop();
        if (ripple->isStart()) continue;
        ripple->setVisible(false);
        ripple->removeFromParent();
        tap_effects_.erase(tap_effects_.begin() + static_cast<std::ptrdiff_t>(i));
        tap_effects_pool_.push_back(ripple);
    }
}

// Brings everything that depends on the side into line with VIEW, which the caller must have set
// first.
void ExamDesk::loadViewMode() {
    const bool front = VIEW == FRONT;
    shadowContainer_.setVisible(front);
    r_shadowContainer_.setVisible(!front);
    withLensUnmasked([&] { lensContainer_.setBitmapData(front ? lensFront_ : lensRear_); });
    lensShadow_.setVisible(front);
    lensRearShadow_.setVisible(!front);
    images.setViewMuki(front);
}

// Both pairs get their new faces before the play starts, because the script on the rest frame only
// swaps which pair is seen.
void ExamDesk::playChangeViewAnimation(int next) {
    for (const char* name : {"to_on_mc", "to_off_mc"}) changeview_btn_.child(name).setVisible(true);
    for (const char* name : {"now_on_mc", "now_off_mc"}) changeview_btn_.child(name).setVisible(false);
    const bool front = next == FRONT;
    setFaces(changeview_btn_.child("to_on_mc"), front);
    setFaces(changeview_btn_.child("now_on_mc"), front);
    setFaces(changeview_btn_.child("to_off_mc"), !front);
    setFaces(changeview_btn_.child("now_off_mc"), !front);
    changeview_btn_.gotoAndPlay(1);
}

void ExamDesk::switchView() {
    SoundMaster::playSE(SoundMaster::SE_CLICK);
    VIEW = VIEW == FRONT ? REAR : FRONT;
    loadViewMode();
    playChangeViewAnimation(VIEW);
}

// Exactly one of the two faces is left visible.
void ExamDesk::setFaces(rt::MovieClip& faces, bool omote) {
    faces.child("omote").setVisible(omote);
    faces.child("ura").setVisible(!omote);
}

// The pictures of lensContainer_ and yogoreCapture_ are set through here, while lupe_world_ has no
// mask. The handle in lens keeps the mask object alive while it is taken off.
void ExamDesk::withLensUnmasked(const std::function<void()>& change) {
    const auto lens = rt::shared(lenz_);
    lupe_world_.setMask(nullptr);
    change();
    lupe_world_.setMask(lens);
}

// Accepts a tween that was not made yet, and leaves the pointer as it is, so a stopped tween can
// still be asked whether it plays.
void ExamDesk::stopTween(rt::TweenPtr& tween) {
    if (tween) tween->stop();
}

// Sets the start values for landingMotion, whose tweens name only their ends, so this has to come
// before they play.
void ExamDesk::placeForLanding() {
    part<rt::DisplayObject>("bg").setAlpha(0);
    auto& desk = part<rt::DisplayObject>("desk");
    desk.setY(DESK_START_Y);
    desk.setAlpha(0);
    images.setY(ITEM_START_Y);
    shadowContainer_.setY(ITEM_START_Y);
    shadowContainer_.setAlpha(0);
    auto& toolbox = part<rt::DisplayObject>("commandbox");
    // Half the width to the left of 0: a box 200 wide whose origin is in its middle stands at
    // -100, with its right edge on 0.
    toolbox.setX(-toolbox.width() / 2);
    for (int i = 1; i <= TOOL_COUNT; ++i) {
        commandButtons_[i]->setY(COMMAND_Y - COMMAND_DROP);
        commandButtons_[i]->setAlpha(0);
    }
}

// Only builds the tweens. Each carries its own wait from a common start, so they are meant to be
// played together. The item falls from 0.6 s to 1.6 s, its sound comes at 1.1 s, and the shadow
// shares the item's wait, length and easing so that both bounce as one.
std::vector<rt::TweenPtr> ExamDesk::landingMotion() {
    std::vector<rt::TweenPtr> steps{
        tw::to(part<rt::DisplayObject>("bg"), {.alpha = BG_ALPHA, .visible = true}, 0.7, ease::cubicOut),
        tw::to(part<rt::DisplayObject>("desk"), {.y = DESK_Y, .alpha = 1}, 0.6, ease::quadOut),
        tw::serial({tw::wait(0.6), tw::to(images, {.y = ITEM_DEF_Y}, 1, ease::bounceOut)}),
        tw::serial({tw::wait(1.1), tw::call(*this, [] { SoundMaster::playSE(SoundMaster::SE_PUT); })}),
        tw::serial({tw::wait(0.6), tw::to(shadowContainer_, {.y = SHADOW_DEF_Y}, 1, ease::bounceOut)}),
        tw::serial({tw::wait(0.9), tw::to(shadowContainer_, {.alpha = SHADOW_ALPHA}, 0.6)}),
        tw::serial(
            {tw::wait(0.3), tw::to(part<rt::DisplayObject>("commandbox"), {.x = TOOLBOX_X}, 0.4, ease::quadOut)}),
    };
    double start = 1.1;
    // The buttons start 0.05 s apart, the first at 1.1 s and the sixth at 1.35 s, which ends at
    // 2.15 s. A button missing from the order would stay transparent after placeForLanding.
    for (const int i : LANDING_ORDER) {
        steps.push_back(tw::serial(
            {tw::wait(start), tw::to(*commandButtons_[i], {.y = COMMAND_Y, .alpha = 1}, 0.8, ease::backOut)}));
        start += 0.05;
    }
    return steps;
}

void ExamDesk::cancelDelayed() {
    // An item on its way down lands at once, with its sound, so that it and its shadows stand where they belong.
    if (weight_tw_status == 0 && weightTween_ && weightTween_->isPlaying()) weightTween_->skip();
    // Their last steps call back into this desk, so none may be left running. With the tweens gone
    // and the writer stopped, isReactionBusy is false and the next tap can start a text.
    for (rt::TweenPtr* tween : {&weightTween_, &textDialogTw_, &onomatopeSound_}) {
        stopTween(*tween);
        *tween = nullptr;
    }
    main_.soundMaster->stopLoopSE(SoundMaster::LOOPSE_ANALYZE);
    writer_->writeStop();
    writer_->clearText();
}

// A second call does nothing. cancelDelayed comes before the pictures and holders are taken down,
// because landing a falling item still moves them. Ripples on show and ripples in the pool are
// both removed.
void ExamDesk::_remove() {
    if (removed_) return;
    removed_ = true;
    cancelDelayed();
    removeEvent();
    analyzer._remove();
    images._remove();
    weight_meter._remove();
    for (BitmapContainer* holder :
         {&shadowContainer_, &r_shadowContainer_, &lensContainer_, &yogoreCapture_, &lensShadow_, &lensRearShadow_}) {
        holder->destroy();
    }
    lensFront_ = lensRear_ = nullptr;
    if (onomatopeMC_) onomatopeMC_->removeFromParent();
    onomatopeMC_ = nullptr;
    onomatope_mcs_.clear();
    for (auto* ripples : {&tap_effects_, &tap_effects_pool_}) {
        for (const auto& ripple : *ripples) ripple->_remove();
        ripples->clear();
    }
    shouhin_ = nullptr;
}
