#pragma once

#include <memory>
#include <string>
#include <vector>

#include "parts/ExtendBasicScene.h"
#include "platform/tween/Tween.h"
#include "shell/SceneClass.h"

class AppraiseResult;
class AppraiseShow;
class Footer;
class Header;
class LinkedTextFieldIcon;
class OBJECT_ITEM;
class Pickup;
class SellAnimation;
class SellCheck;
class SellResult;
class TextWrite;

/// The appraisal office: the bag's items are appraised as genuine or fake with their value, and sold. An
/// appraisal is booked at once and then shown item by item; a sale is booked when it is confirmed and then shown
/// with falling coins. Neither costs time; entering does, unless the player stood at the office's door.
class AppraiseScene : public ExtendBasicScene {
public:
    using Item = std::shared_ptr<OBJECT_ITEM>;

    static constexpr const char* NAME = "AppraiseScene";
    /// The values of status.
    static constexpr int WAIT = 1;
    static constexpr int TAVRINCHU = 2;
    static constexpr int SELL_ANIMATION = 4;
    /// The latched buttons.
    static constexpr int BTN_TAVRIN = 1;  ///< also the show's skip
    static constexpr int BTN_SELL = 2;

    /// Whether entering costs time. The district sets it before it comes here: false when the player stood at the
    /// office's door. The office never clears it.
    static inline bool isTimeAdvance = false;
    /// The office staff's portrait is painted with the office's clips.
    static void getReady(rt::AssetPrefetch& prefetch);

    AppraiseScene();
    ~AppraiseScene() override;

    void _start() override;
    void play_loop() override;
    void _remove() override;
    void _delete() override;

    /// Types a line of the staff's after `delay` seconds.
    void say(const std::string& text, double delay = 0);
    /// Closes the dialogue box at once.
    void shutdownSaying();

    // What the show and the sale animation share with the office.

    void buttonStatusCheck();
    void tutorialCheck();
    /// Puts the bars, the title and the staff back after the show or the sale animation.
    void changeWaitUI();
    Header& header() { return *header_; }
    Footer& footer() { return *footer_; }
    AppraiseShow& show() { return *show_; }
    SellAnimation& sellAnimation() { return *sellAnimation_; }
    AppraiseResult& resultPop();
    SellResult& sellResultPop();

    int status = WAIT;
    bool tavrinButtonActivate = false;
    bool sellButtonActivate = false;
    /// 1 once there is nothing left to teach in this visit.
    int no_tutorial_flg = 0;
    /// Latched in a frame, cleared at its end.
    int _button_flg = 0;
    int _display_touch_flg = 0;
    /// The pick to appraise; the same in show order; the pick sold.
    std::vector<Item> tavrinTargetList;
    std::vector<Item> tavrinchuList;
    std::vector<Item> sell_pickupList;

    std::shared_ptr<Pickup> pickup;
    std::shared_ptr<AppraiseResult> tavrin_result_pop;
    std::shared_ptr<SellCheck> sell_check;
    std::shared_ptr<SellResult> sell_result_pop;

protected:
    void frameEnd() override;
    void addEvent() override;
    void removeEvent() override;

private:
    bool my_loop();
    bool resultLoop();
    void appraise();
    void openSellCheck();
    void sell(bool boosted, double value);
    void openPickup(int mode);
    /// On frames with time to spare, reads and paints what the list of the bag's items will show.
    void getListReady();
    void writeLoop();
    void tutorialStep();
    bool ownButtons();
    void latch(int button) {
        if (_button_flg == 0) _button_flg = button;
    }

    Header* header_;
    Footer* footer_;
    std::unique_ptr<AppraiseShow> show_;
    std::unique_ptr<SellAnimation> sellAnimation_;
    std::unique_ptr<TextWrite> writer;
    std::unique_ptr<LinkedTextFieldIcon> priceText_;
    std::unique_ptr<rt::AssetPrefetch> listAhead_;
    rt::TweenPtr writeTw;
    rt::TweenPtr titleTween_;
    rt::TweenPtr waitTween_;
    bool writing_ = false;
    double titleX_ = 0;
    double titleY_ = 0;
    double headerY_ = 0;
    double clockX_ = 0;
    double staffX_ = 0;
};
