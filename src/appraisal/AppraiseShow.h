#pragma once

#include <array>
#include <memory>
#include <string>

#include "platform/Object.h"
#include "platform/display/Geometry.h"
#include "platform/tween/Tween.h"

class AppraiseScene;
class LinkedTextFieldIcon;
class MiniItemContainer;
class OBJECT_ITEM;

namespace rt {
class MovieClip;
class TextField;
}  // namespace rt

/// The office's reveal of a booked appraisal, item by item: the item slides in under the name it claims, the
/// appraiser of its category steps up with two remarks, the value rolls and settles digit by digit, the stamp comes
/// down, and the explanation stays until a tap or 180 frames. A phase machine, stepped once a frame by the office,
/// that waits for its tweens; the ones that a skip cuts short carry ids.
class AppraiseShow : public rt::Object {
public:
    static constexpr int PHASE_SLIDE_IN = 1;
    static constexpr int PHASE_TWEETING = 2;
    static constexpr int PHASE_OPEN_THE_PRICE = 3;
    static constexpr int PHASE_SETSUMEI = 4;
    static constexpr int PHASE_SLIDE_OUT = 5;
    /// The frames that the explanation stays without a tap.
    static constexpr int SETSUMEI_FRAMES = 180;
    /// A digit settles every this many frames.
    static constexpr int KETA_FRAMES = 24;
    static constexpr int KETA_MAX = 13;
    static constexpr std::uint32_t ROLL_COLOR = 0xC1C2B6;
    static constexpr std::uint32_t SETTLED_COLOR = 0x8BE154;
    /// The remarks of the verdicts, the same for every category.
    static const std::array<std::string, 5> hitokoto_success;
    static const std::array<std::string, 5> hitokoto_failure;

    explicit AppraiseShow(AppraiseScene& scene);
    ~AppraiseShow() override;

    /// The lead-in, right after the office booked the appraisal.
    void toTavrinchu();
    /// One step, each frame while the office shows an appraisal.
    void tavrinchu_loop();
    /// Every digit and separator in the rolling colour and hidden.
    void total_mc_init();
    /// Stops the show's tweens for good.
    void dispose();

    int tavrin_phase = 0;
    int tavrinchu_index = 0;
    int tavrin_item_animation_start_flg = 0;
    bool _skip = false;
    std::string total_s;
    int open_the_price_step = 0;
    int open_keta = 0;
    int openCnt = 0;  ///< the frames within the present 24-frame period
    int f_cnt = 0;
    int activeTavrinshiCotnainerNo = 0;
    int activeTavrinshiCategolyNo = 0;

    /// The item picture of the show.
    MiniItemContainer& images() { return *images_; }

private:
    const std::shared_ptr<OBJECT_ITEM>& item() const;
    void onTavrinStart();
    void skip();
    void beginItem();
    void slideIn();
    void tavrinshiSlideIn();
    void viewKaiwa();
    void dropTotal();
    bool open_the_price_loop();
    void rollDigits();
    void total_mc_final();
    void callHanteiStamp();
    void openSetsumei();
    void endItem();
    void slideOut();
    void endShow();

    rt::MovieClip& stand(int number);
    rt::TextField& keta(int place);
    rt::TextField& dot(int separator);
    void play(rt::TweenPtr& slot, rt::TweenPtr tween);

    AppraiseScene& scene_;
    MiniItemContainer* images_;
    std::unique_ptr<LinkedTextFieldIcon> priceText_;
    rt::Point itemPlace_;
    double totalY_;
    double markX_;
    double standX_;
    rt::TweenPtr leadIn_;
    rt::TweenPtr itemTween_;
    rt::TweenPtr standTween_;
    rt::TweenPtr totalTween_;
    rt::TweenPtr markTween_;
    rt::TweenPtr bubbleTween_;
    rt::TweenPtr effectTween_;
    rt::TweenPtr rayLoop_;
    rt::TweenPtr standsOut_;
};
