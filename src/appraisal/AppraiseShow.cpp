/*
 * Plays the appraisal item by item over a list that the scene has already booked. toTavrinchu
 * clears the stage and leads to a start flag; from then on tavrinchu_loop steps tavrin_phase
 * through slide-in, remarks, value and explanation, then back to 0 for the next item or on to
 * endShow after the last. Steps wait for the tweens kept in the slots, so a slot that is still
 * playing can hold the phase. tavrinchu_index selects the current item and moves on in endItem.
 * endShow hands the list to the result and resets the state for another show.
 */
#include "appraisal/AppraiseShow.h"

#include <algorithm>

#include "appraisal/AppraiseResult.h"
#include "appraisal/AppraiseScene.h"
#include "media/BitmapContainer.h"
#include "media/BitmapDataMaster.h"
#include "media/LinkedTextFieldIcon.h"
#include "media/SoundMaster.h"
#include "parts/Clock.h"
#include "parts/Footer.h"
#include "parts/Header.h"
#include "parts/MiniItemContainer.h"
#include "platform/Runtime.h"
#include "platform/text/TextField.h"
#include "platform/tween/TweenEngine.h"
#include "shell/Main.h"
#include "shell/PopManager.h"
#include "state/MyUtil.h"
#include "state/OBJECT_ITEM.h"
#include "state/StatusManager.h"
#include "state/TutorialFlags.h"
#include "state/Utility.h"

namespace tween = rt::tween;

namespace {

constexpr const char* TOTAL_MC = "total_mc";
constexpr const char* SLIDE_IN = "slideIn";
constexpr const char* EXCHANGE = "exchange";
constexpr const char* RAY_LOOP = "ray_loop";

/// The show's item is shown larger than a list's.
constexpr double ITEM_SIZE = 250;
/// The appraisers of these categories face the other way.
constexpr int MIRRORED[] = {1, 5, 6, 8, 10};
/// Where a tossed fake lands, off the right edge.
constexpr rt::Point TOSS_END{740, 600};
constexpr double SLIDE_OUT_X = 741;
constexpr double STAND_OFF_X = -260;
constexpr double TOTAL_DROP = 120;
/// The settled mark stands this far left of the highest digit.
constexpr double MARK_GAP = 18;

rt::TweenEngine& engine() {
    return rt::runtime().tweens();
}

}  // namespace

const std::array<std::string, 5> AppraiseShow::hitokoto_success = {"これは･･･", "そうですね", "いい仕事", "ほぉ･･･",
                                                                   "なかなか"};
const std::array<std::string, 5> AppraiseShow::hitokoto_failure = {"これは･･･", "うーん･･･", "あー･･･", "ふむ･･･",
                                                                   "むむっ!?"};

AppraiseShow::AppraiseShow(AppraiseScene& scene) : scene_(scene), images_(&scene.addNew<MiniItemContainer>()) {
    images_->name = "images";
    // The item lies on the counter, in front of the appraisers and behind the panels.
    scene.setChildIndex(*images_, scene.getChildIndex(scene.child("kirakira")));
    itemPlace_ = {330, 790};
    images_->setPosition(itemPlace_.x, itemPlace_.y);
    images_->setVisible(false);
    Utility::toEnabled(*images_);

    rt::MovieClip& props = scene.child("hyoukachu_prop_mc");
    priceText_ = std::make_unique<LinkedTextFieldIcon>(props.child<rt::DisplayObject>("moneyICON1"),
                                                       props.child<rt::TextField>("tf1"));
    // The places as laid out are read here, before a tween moves the parts; later steps go by
    // these values and not by where a part happens to be. standX_ serves both stands.
    totalY_ = scene.child("total_mc").y();
    markX_ = scene.child("total_mc.kakutei_mark").x();
    standX_ = stand(1).x();

    rt::MovieClip& stamp = scene.child("stamp_mc");
    stamp.stop();
    // Frame 37 holds the finished stamp until slideOut plays on from "off"; frame 42 ends that
    // part and hides the clip.
    stamp.addFrameScript(37, [&stamp] { stamp.stop(); });
    stamp.addFrameScript(42, [&stamp] {
        stamp.stop();
        stamp.setVisible(false);
    });
    rt::MovieClip& lamp = scene.child("total_mc.light");
    lamp.addFrameScript(lamp.totalFrames(), [&lamp] { lamp.gotoAndPlay("on"); });
    for (int number : {1, 2}) {
        auto& holder = stand(number).child<BitmapContainer>("container");
        holder.autoAlignX = BitmapContainer::AlignX::Center;
        holder.autoAlignY = BitmapContainer::AlignY::Bottom;
        stand(number).setVisible(false);
    }
    total_mc_init();
}

AppraiseShow::~AppraiseShow() = default;

rt::MovieClip& AppraiseShow::stand(int number) {
    return scene_.child(number == 2 ? "tavrinshiContainer2" : "tavrinshiContainer");
}

// Places count from the right, 1 being the units: for 12345 place 1 shows 5 and place 5 shows 1.
rt::TextField& AppraiseShow::keta(int place) {
    return scene_.child<rt::TextField>("total_mc.keta_txt" + std::to_string(place));
}

rt::TextField& AppraiseShow::dot(int separator) {
    return scene_.child<rt::TextField>("total_mc.dot_txt" + std::to_string(separator));
}

// The index has to be inside the list, or at() throws. The reference points into tavrinchuList and
// lasts as long as that is not changed.
const std::shared_ptr<OBJECT_ITEM>& AppraiseShow::item() const {
    return scene_.tavrinchuList.at(static_cast<std::size_t>(tavrinchu_index));
}

void AppraiseShow::play(rt::TweenPtr& slot, rt::TweenPtr tween) {
    slot = std::move(tween);
    slot->play();
}

// The lead-in

void AppraiseShow::toTavrinchu() {
    // The longest branch takes 0.4 + 1.3 = 1.7 seconds and the wait one more, so the first item
    // begins after about 2.7. The bars leave by offsets from where they are, which is why
    // changeWaitUI needs recorded places to return them to.
    scene_.status = AppraiseScene::TAVRINCHU;
    scene_.footer().playStageOutTween();
    rt::MovieClip& telop = scene_.child("tavrinchu_telop");
    telop.gotoAndPlay(1);

    rt::DisplayObject& header = scene_.header();
    rt::DisplayObject& title = scene_.child("scene_name_mc");
    rt::DisplayObject& clock = scene_.child<rt::DisplayObject>("clock_mc");
    rt::DisplayObject& staff = scene_.child("main_staff");
    play(leadIn_, tween::serial({
                      tween::parallel({
                          tween::to(telop, {.alpha = 1, .visible = true}, 0.3),
                          tween::serial({tween::wait(0.4), tween::to(staff, {.x = 520}, 1.3, rt::ease::sineOut)}),
                          tween::to(header, {.y = header.y() - 200, .visible = false}, 0.6),
                          tween::to(title, {.y = title.y() - 200, .visible = false}, 0.6),
                          tween::to(clock, {.x = clock.x() + 200, .visible = false}, 0.6),
                      }),
                      tween::wait(1),
                      tween::call(scene_, [this] { onTavrinStart(); }),
                  }));
}

// tavrinchu_loop does nothing until this flag is set, though status is TAVRINCHU from the start of
// the lead-in.
void AppraiseShow::onTavrinStart() {
    tavrin_item_animation_start_flg = 1;
    scene_.child("skip_btn").setVisible(true);
    Main::getInstance()->soundMaster->playBGM(SoundMaster::BGM_TAVRIN);
}

// The step

void AppraiseShow::tavrinchu_loop() {
    if (!tavrin_item_animation_start_flg) return;
    if (scene_._button_flg == AppraiseScene::BTN_TAVRIN && !_skip &&
        (tavrin_phase == PHASE_SLIDE_IN || tavrin_phase == PHASE_TWEETING || tavrin_phase == PHASE_OPEN_THE_PRICE)) {
        skip();
    }
    // Apart from a skip, the phases hold while the appraisers change places or the item is moving.
    // This one check makes phase 0 wait for the old item to leave and PHASE_SLIDE_IN for the new
    // one to arrive.
    if (engine().isPlaying(EXCHANGE) || (itemTween_ && itemTween_->isPlaying())) return;

    switch (tavrin_phase) {
        case 0:
            beginItem();
            return;
        case PHASE_SLIDE_IN:
            viewKaiwa();
            tavrin_phase = PHASE_TWEETING;
            return;
        case PHASE_TWEETING: {
            const rt::MovieClip& kaiwa = scene_.child("kaiwa");
            if (kaiwa.currentFrame() < kaiwa.totalFrames()) return;
            tavrin_phase = PHASE_OPEN_THE_PRICE;
            dropTotal();
            Main::getInstance()->soundMaster->playSE(SoundMaster::SE_NUMBER_ROLL);
            return;
        }
        case PHASE_OPEN_THE_PRICE:
            if (open_the_price_loop()) return;
            tavrin_phase = PHASE_SETSUMEI;
            callHanteiStamp();
            openSetsumei();
            return;
        case PHASE_SETSUMEI:
            // Touches count once the bubble is fully open; until then this return ignores them.
            if (bubbleTween_ && bubbleTween_->isPlaying()) return;
            if (++f_cnt > SETSUMEI_FRAMES || scene_._display_touch_flg) endItem();
            return;
        default:
            return;
    }
}

// Goes straight to the value. dropTotal comes first so that its tween exists when the named tweens
// are skipped. The counters go to 99, past the places to open: with the step at 1 the next call
// counts to 100, finds that above the five digits of 12345 and settles the value at once. This
// relies on KETA_FRAMES being no more than 100.
void AppraiseShow::skip() {
    tavrin_phase = PHASE_OPEN_THE_PRICE;
    dropTotal();
    for (const char* id : {TOTAL_MC, SLIDE_IN, EXCHANGE}) engine().skip(id);
    _skip = true;
    open_keta = openCnt = 99;
}

void AppraiseShow::beginItem() {
    _skip = false;
    scene_.child("skip_btn").setVisible(true);
    tavrin_phase = PHASE_SLIDE_IN;
    slideIn();
    tavrinshiSlideIn();
    total_mc_init();
    total_s = MyUtil::numberFormat(item()->appraiseValue());
    // Plain digits are wanted, one for each field: "12,345" becomes "12345".
    std::erase(total_s, ',');
}

void AppraiseShow::slideIn() {
    const OBJECT_ITEM& shown = *item();
    images_->setImage(*shown.objectData());
    images_->setScale(ITEM_SIZE);
    // The size must be set first, as the start at minus half the width depends on it. y is set
    // again because a tossed fake ends at another height.
    images_->setPosition(-images_->width() / 2, itemPlace_.y);
    images_->setAlpha(1);
    images_->setVisible(true);

    rt::MovieClip& props = scene_.child("hyoukachu_prop_mc");
    // Each item enters under its fake name. The true name waits on the hidden strip until the
    // verdict.
    props.child<rt::TextField>("name_txt")
        .setHtmlText(Utility::getColorHtmlText(shown.tresureData()->fakeName, Pro::FAKE_COLOR));
    rt::MovieClip& strip = props.child("true_mc");
    strip.child<rt::TextField>("_in.name_txt").setText(shown.objectData()->trueName);
    strip.setVisible(false);
    priceText_->setText(MyUtil::numberFormat(shown.price()));

    rt::MovieClip& bubble = scene_.child("tavrinshi_fukidashi");
    bubble.child<rt::TextField>("hyouka_txt").setText(shown.objectData()->hyouka_str);
    bubble.setScale(0.1);
    bubble.setVisible(false);

    play(itemTween_, tween::named(SLIDE_IN, tween::parallel({
                                                tween::to(props, {.alpha = 1, .visible = true}, 0.8),
                                                tween::to(*images_, {.x = itemPlace_.x}, 1, rt::ease::expoOut),
                                            })));
}

// Two stands take turns: 0 or 2 gives 1, and 1 gives 2. With categories 3, 3, 5 the first
// appraiser enters on stand 1, stays for the second item and leaves while stand 2 comes in.
// endItem calls this early for the next item, so the call in beginItem then finds the category
// already there and returns.
void AppraiseShow::tavrinshiSlideIn() {
    const int categoly = item()->tresureData()->categolyNo;
    if (categoly == activeTavrinshiCategolyNo) return;
    const int incoming = activeTavrinshiCotnainerNo == 1 ? 2 : 1;
    rt::MovieClip& next = stand(incoming);
    auto& holder = next.child<BitmapContainer>("container");
    holder.setBitmapData(Main::getInstance()->bitmapDataMaster->getTavrinshiImage(categoly));
    // The size is taken from scaleY, which mirroring doesn't touch. Going by scaleX would carry
    // the flip of the stand's last appraiser over to the next.
    const double scale = std::abs(holder.scaleY());
    holder.setScaleX(std::ranges::count(MIRRORED, categoly) > 0 ? -scale : scale);

    std::vector<rt::TweenPtr> moves = {
        tween::serial({tween::set(next, {.x = STAND_OFF_X}),
                       tween::to(next, {.x = standX_, .visible = true}, 0.6, rt::ease::sineOut)})};
    if (activeTavrinshiCotnainerNo != 0) {
        rt::MovieClip& old = stand(activeTavrinshiCotnainerNo);
        moves.push_back(tween::to(old, {.x = STAND_OFF_X, .visible = false}, 0.6, rt::ease::sineIn));
    }
    activeTavrinshiCotnainerNo = incoming;
    activeTavrinshiCategolyNo = categoly;
    play(standTween_, tween::named(EXCHANGE, tween::parallel(std::move(moves))));
}

void AppraiseShow::viewKaiwa() {
    rt::MovieClip& kaiwa = scene_.child("kaiwa");
    kaiwa.setVisible(true);
    kaiwa.gotoAndPlay(2);
    // The tone of the remarks already follows the verdict. Each bubble draws for itself, so both
    // can say the same.
    const auto& remarks = item()->objectData()->isTresure ? hitokoto_success : hitokoto_failure;
    for (const char* bubble : {"serifu1", "serifu2"}) {
        kaiwa.child<rt::TextField>(std::string(bubble) + ".hitokoto_txt")
            .setText(remarks[static_cast<std::size_t>(MyUtil::xGetRandom(0, static_cast<int>(remarks.size()) - 1))]);
    }
}

void AppraiseShow::dropTotal() {
    rt::MovieClip& total = scene_.child("total_mc");
    // Starts from totalY_ and not from the present y, since changeWaitUI moves the panel up by
    // 300.
    total.setY(totalY_ - TOTAL_DROP);
    play(totalTween_,
         tween::named(TOTAL_MC, tween::to(total, {.y = totalY_, .visible = true}, 0.8, rt::ease::backOut)));
}

// The value

bool AppraiseShow::open_the_price_loop() {
    // One frame of the value; false once it is settled and the mark has arrived. For 12345
    // open_keta goes up by one every KETA_FRAMES frames and settles the units first; when it
    // reaches 6, above the 5 digits, the value is final and the step becomes 2.
    SoundMaster& sound = *Main::getInstance()->soundMaster;
    const int digits = static_cast<int>(total_s.size());
    if (open_the_price_step == 0) {
        open_the_price_step = 1;
        open_keta = _skip ? 99 : 0;
        if (_skip) openCnt = 99;
        sound.playSE(SoundMaster::SE_NUMBER_ROLL);
        for (int place = 1; place <= KETA_MAX; ++place) keta(place).setVisible(true);
        for (int separator = 1; separator <= 4; ++separator) dot(separator).setVisible(true);
    } else if (open_the_price_step == 1 && ++openCnt > KETA_FRAMES - 1) {
        openCnt = 0;
        if (++open_keta > digits) {
            sound.playSE(SoundMaster::SE_BUY);
            total_mc_final();
            open_the_price_step = 2;
        } else {
            sound.playSE(SoundMaster::SE_COUNTUP);
        }
    }
    // There is no more rolling after total_mc_final: it would write random digits into the blanked
    // places above the number.
    if (open_the_price_step < 2) rollDigits();
    if (open_the_price_step == 2 && !(markTween_ && markTween_->isPlaying())) {
        open_the_price_step = openCnt = open_keta = 0;
        return false;
    }
    return true;
}

// With total_s at 12345 and open_keta at 2, places 1 and 2 show 5 and 4 and the others get a new
// random digit. Places above the number roll too, so its length isn't given away until the end.
void AppraiseShow::rollDigits() {
    const int digits = static_cast<int>(total_s.size());
    for (int place = 1; place <= KETA_MAX; ++place) {
        const bool settled = place <= open_keta && place <= digits;
        const char digit = settled ? total_s[static_cast<std::size_t>(digits - place)]
                                   : static_cast<char>('0' + MyUtil::xGetRandom(0, 9));
        keta(place).setText(std::string(1, digit));
    }
}

void AppraiseShow::total_mc_init() {
    for (int place = 1; place <= KETA_MAX; ++place) {
        keta(place).setTextColor(ROLL_COLOR);
        keta(place).setVisible(false);
    }
    for (int separator = 1; separator <= 4; ++separator) {
        dot(separator).setTextColor(ROLL_COLOR);
        dot(separator).setVisible(false);
    }
    rt::DisplayObject& unit = scene_.child("total_mc.tanni_mc");
    rt::DisplayObject& mark = scene_.child("total_mc.kakutei_mark");
    // A mark still on its way would move on after being put back, so its tween is stopped first.
    // On the call from the constructor there is none yet.
    if (markTween_) markTween_->stop();
    unit.setX(markX_);
    unit.setVisible(true);
    mark.setX(markX_);
    mark.setVisible(false);
}

void AppraiseShow::total_mc_final() {
    const int digits = static_cast<int>(total_s.size());
    for (int place = 1; place <= KETA_MAX; ++place) {
        keta(place).setText(place <= digits ? std::string(1, total_s[static_cast<std::size_t>(digits - place)]) : "");
        keta(place).setTextColor(SETTLED_COLOR);
    }
    for (int separator = 1; separator <= 4; ++separator) {
        // Separator n needs a digit on its left: with 5 digits, 5 > 3 shows the first and 5 > 6
        // fails, which hides the second.
        dot(separator).setVisible(digits > 3 * separator);
        dot(separator).setTextColor(SETTLED_COLOR);
    }
    rt::DisplayObject& mark = scene_.child("total_mc.kakutei_mark");
    mark.setVisible(true);
    scene_.child("total_mc.tanni_mc").setVisible(false);
    // The clamp keeps the field number valid for an empty total and for one longer than the
    // fields. With 5 digits the mark stops 18 left of place 5.
    const double target = keta(std::clamp(digits, 1, KETA_MAX)).x() - MARK_GAP;
    play(markTween_, tween::to(mark, {.x = target}, 0.6));
}

// The verdict and the explanation

void AppraiseShow::callHanteiStamp() {
    SoundMaster& sound = *Main::getInstance()->soundMaster;
    sound.playSE(SoundMaster::SE_STAMP);
    rt::MovieClip& stamp = scene_.child("stamp_mc");
    stamp.setVisible(true);
    // The stamp appears at once but stands still on frame 2; the last step below plays it on after
    // 0.5 seconds.
    stamp.gotoAndStop(2);
    const OBJECT_ITEM& shown = *item();
    const bool genuine = shown.objectData()->isTresure;
    for (const char* look : {"body.mc1", "body.mc2"}) stamp.child(look).gotoAndStop(genuine ? 1 : 2);

    rt::MovieClip& props = scene_.child("hyoukachu_prop_mc");
    rt::MovieClip& strip = props.child("true_mc");
    std::vector<rt::TweenPtr> steps;
    if (genuine) {
        sound.playSE(SoundMaster::SE_TRESURE);
        rt::DisplayObject& ray = scene_.child<rt::DisplayObject>("ray");
        rt::MovieClip& sparkles = scene_.child("kirakira");
        rt::DisplayObject& glow = scene_.child<rt::DisplayObject>("hikari_bg");
        ray.setRotation(0);
        ray.setAlpha(0);
        ray.setVisible(true);
        sparkles.gotoAndPlay(1);
        // The turning has no end, so it has a slot and a name of its own; inside effectTween_ it
        // would keep that from finishing. slideOut stops it by name.
        play(rayLoop_, tween::named(RAY_LOOP, tween::loop(tween::serial({tween::set(ray, {.rotation = 0}),
                                                                         tween::to(ray, {.rotation = 360}, 10)}))));
        steps.push_back(tween::to(ray, {.alpha = 1}, 0.6));
        steps.push_back(tween::to(sparkles, {.alpha = 1, .visible = true}, 0.4));
        steps.push_back(tween::to(glow, {.alpha = 1, .visible = true}, 0.4));
        scene_.child("total_mc.light").gotoAndPlay("on");
        // A genuine item has its fake name replaced; a fake keeps it and gets the strip with the
        // true name.
        strip.setVisible(false);
        props.child<rt::TextField>("name_txt")
            .setHtmlText(Utility::getColorHtmlText(shown.objectData()->trueName, Pro::TRUE_COLOR));
    } else {
        strip.setVisible(true);
        strip.gotoAndStop(1);
    }
    steps.push_back(tween::gotoAndPlay(strip, 1));
    steps.push_back(tween::serial({tween::wait(0.5), tween::gotoAndPlay(stamp, 2)}));
    play(effectTween_, tween::parallel(std::move(steps)));
}

void AppraiseShow::openSetsumei() {
    rt::MovieClip& bubble = scene_.child("tavrinshi_fukidashi");
    play(bubbleTween_, tween::serial({tween::set(bubble, {.scaleX = 0.1, .scaleY = 0.1}),
                                      tween::to(bubble, {.scaleX = 1, .scaleY = 1, .visible = true}, 0.6)}));
    scene_.child("skip_btn").setVisible(false);
    f_cnt = 0;
}

// slideOut reads item(), so it must run before the index moves on. The next appraiser is called in
// while the old item leaves, and phase 0 then waits for both.
void AppraiseShow::endItem() {
    slideOut();
    rt::MovieClip& bubble = scene_.child("tavrinshi_fukidashi");
    play(bubbleTween_, tween::to(bubble, {.scaleX = 0.1, .scaleY = 0.1, .visible = false}, 0.6));
    ++tavrinchu_index;
    if (tavrinchu_index >= static_cast<int>(scene_.tavrinchuList.size())) {
        endShow();
        return;
    }
    tavrin_phase = PHASE_SLIDE_OUT;
    tavrinshiSlideIn();
    tavrin_phase = 0;
}

void AppraiseShow::slideOut() {
    const bool genuine = item()->objectData()->isTresure;
    if (genuine) {
        play(itemTween_, tween::to(*images_, {.x = SLIDE_OUT_X, .visible = false}, 1));
    } else {
        const rt::Point from{images_->x(), images_->y()};
        // Bends the toss into an arc. From (330, 790) to (740, 600) the control point is x = 330 +
        // 287 = 617 and y = 790 - 133 - 250 = 407, above both ends, so the item rises before it
        // drops.
        const rt::Point control{from.x + (TOSS_END.x - from.x) * 0.7, from.y + (TOSS_END.y - from.y) * 0.7 - 250};
        play(itemTween_,
             tween::bezier(*images_, {.x = TOSS_END.x, .y = TOSS_END.y}, {.x = control.x, .y = control.y}, 1));
    }
    rt::MovieClip& sparkles = scene_.child("kirakira");
    rt::MovieClip& glow = scene_.child("hikari_bg");
    rt::DisplayObject& ray = scene_.child<rt::DisplayObject>("ray");
    play(effectTween_, tween::parallel({
                           tween::serial({tween::to(sparkles, {.alpha = 0}, 0.4), tween::gotoAndStop(sparkles, 1)}),
                           tween::serial({tween::to(glow, {.alpha = 0}, 0.4), tween::gotoAndStop(glow, 1)}),
                           tween::serial({tween::to(ray, {.alpha = 0}, 0.4),
                                          tween::call(scene_, [this] { engine().stop(RAY_LOOP); })}),
                       }));
    scene_.child("total_mc.light").gotoAndStop("off");
    scene_.child("stamp_mc").gotoAndPlay("off");
}

void AppraiseShow::endShow() {
    AppraiseResult& result = scene_.resultPop();
    result.setup(scene_.tavrinchuList, *scene_.pm);
    scene_.callPop(result);
    scene_.changeWaitUI();
    scene_.status = AppraiseScene::WAIT;

    std::vector<rt::TweenPtr> outs;
    for (int number : {1, 2}) {
        outs.push_back(tween::to(stand(number), {.x = STAND_OFF_X, .visible = false}, 0.6, rt::ease::sineIn));
    }
    play(standsOut_, tween::parallel(std::move(outs)));
    // 0 means that no appraiser is standing, so the next show brings one in on stand 1 even if the
    // category is the same as the last.
    activeTavrinshiCotnainerNo = activeTavrinshiCategolyNo = 0;
    tavrin_phase = f_cnt = open_keta = openCnt = open_the_price_step = 0;
    tavrin_item_animation_start_flg = 0;
    tavrinchu_index = 0;

    if (scene_.TUTORIAL_PHASE == TutorialFlags::HOW_TO_TAVRIN) {
        StatusManager& manager = *Main::getInstance()->manager;
        manager.flags->setTutorialFlg(manager.flags->tutorialFlg() | TutorialFlags::HOW_TO_TAVRIN);
        // The lesson has to be cleared first, as tutorialCheck returns while one is set. After
        // that it can go straight on to selling.
        scene_.TUTORIAL_PHASE = scene_.TUTORIAL_STEP = 0;
        scene_.footer().ACTIVATE_BUTTON_BACK = true;
        scene_.tutorialCheck();
    }
}

// Pending calls hold a pointer to this show, so its tweens must not outlive it. The named ones are
// dropped through the engine and the slots are stopped one by one; a slot that was not used yet is
// empty.
void AppraiseShow::dispose() {
    for (const char* id : {TOTAL_MC, SLIDE_IN, EXCHANGE, RAY_LOOP}) engine().dispose(id);
    for (rt::TweenPtr* tween : {&leadIn_, &itemTween_, &standTween_, &totalTween_, &markTween_, &bubbleTween_,
                                &effectTween_, &rayLoop_, &standsOut_}) {
        if (*tween) (*tween)->stop();
        tween->reset();
    }
    if (priceText_) priceText_->destroy();
}
