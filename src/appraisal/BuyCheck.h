#pragma once

#include <memory>

#include "shell/Base_pop.h"

class ExtendBasicScene;
class LinkedTextFieldIcon;
class MiniItemContainer;
class OBJECT_ITEM;
class TextReplace;

/// Asks whether to buy the item on the desk, for its price or, with a coupon, for 20 % less. It books nothing: when
/// it closes with bought_flg 1 the item carries the coupon mark if one was used, and the shop books the purchase.
///
/// The host builds it once, adds it to its scene's popups and sets `scene`; for each purchase it calls setup and the
/// scene's callPop, ticks play_loop every frame, and reads bought_flg once isEnd is set.
class BuyCheck : public Base_pop {
public:
    static constexpr const char* PRICE_COLOR = "#B4B4AB";
    static constexpr const char* COUPON_PRICE_COLOR = "#56D256";
    /// The latched buttons.
    static constexpr int BTN_BUY = 1;
    static constexpr int BTN_CANCEL = 2;
    static constexpr int BTN_COUPON = 3;
    /// The opening plays from this frame of the dialog and stops by itself.
    static constexpr int OPEN_FRAME = 2;

    BuyCheck();
    ~BuyCheck() override;

    void setup(std::shared_ptr<OBJECT_ITEM> item);
    void _start() override;
    void play_loop() override;
    void _remove() override;

    /// 1 when the last opening ended in a purchase, 0 when it was cancelled.
    int bought_flg = 0;
    /// The scene that shows the popup: its tutorial points at the buy button and its popups show the coupon help.
    ExtendBasicScene* scene = nullptr;

    const std::shared_ptr<OBJECT_ITEM>& data() const { return _data; }
    /// What the purchase costs as it stands.
    double cost() const { return _cost; }
    bool isCouponApplied() const { return _use_coupon_flg == 1; }
    int tutorialPhase() const { return TUTORIAL_PHASE; }
    /// Null after _remove.
    rt::MovieClip* dialog() const { return in_; }

protected:
    bool my_loop() override;
    void addEvent() override;

private:
    void reload();
    /// True when it opened the coupon help, which ends the frame's work.
    bool tutorialCheck();
    bool moneyShort() const;

    rt::MovieClip* dialog_;
    rt::MovieClip* in_;
    MiniItemContainer* images_;
    std::unique_ptr<LinkedTextFieldIcon> priceText_;
    std::unique_ptr<TextReplace> stockRp_;
    std::shared_ptr<OBJECT_ITEM> _data;
    double _cost = 0;
    int _use_coupon_flg = 0;
    int step = 0;
    int buttonFlg = 0;
    int TUTORIAL_PHASE = 0;
    int no_tutorial_flg = 0;
};
