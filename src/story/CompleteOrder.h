#pragma once

#include <memory>

#include "shell/Base_pop.h"

class LinkedTextFieldIcon;
class OrderProperty;

/// Celebrates an order handed over: the card with the reward, the stamp, and a rectangle advert beneath when
/// adverts may show (else the card stands lower, in the advert's room). Its close button shows once the stamp is
/// down; the popup closes at once.
class CompleteOrder : public Base_pop {
public:
    /// Frames of the order-achieved clip.
    static constexpr int CARD_FRAME = 42;
    static constexpr int STAMP_FRAME = 56;
    static constexpr int LAST_FRAME = 68;
    /// From this frame on the popup is idle and its advert may show.
    static constexpr int IDLE_FRAME = 41;
    /// Where the card and the stamp stand with the advert; without it they stand lower by WITHOUT_AD_SHIFT.
    static constexpr double CARD_Y = 324;
    static constexpr double STAMP_Y = 300;
    static constexpr double WITHOUT_AD_SHIFT = 200;

    CompleteOrder();
    ~CompleteOrder() override;

    void setup(const OrderProperty& order);
    void _start() override;
    void _remove() override;

private:
    bool my_loop() override;
    void addEvent() override;

    rt::MovieClip& dialog_;
    rt::MovieClip& shousai_;
    rt::MovieClip& stamp_;
    std::unique_ptr<LinkedTextFieldIcon> money_;
    int close_flg = 0;
};
