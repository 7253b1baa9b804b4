#pragma once

#include <memory>

#include "shell/Base_pop.h"

class LinkedTextFieldIcon;
class OrderProperty;

/// Announces a new order: what a townsperson wants and the reward. A close tapped while the dialog moves waits for
/// the movement to end.
class NotifyOrder : public Base_pop {
public:
    /// Where the dialog rests, and where it leaves to.
    static constexpr double DIALOG_Y = 670;
    static constexpr double CLOSE_TO_Y = 630;

    NotifyOrder();
    ~NotifyOrder() override;

    void setup(const OrderProperty& order);
    void _start() override;
    void _remove() override;

private:
    bool my_loop() override;
    void addEvent() override;

    rt::MovieClip& dialog_;
    std::unique_ptr<LinkedTextFieldIcon> money_;
    int close_flg = 0;
};
