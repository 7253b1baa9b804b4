#pragma once

#include "shell/Base_pop.h"

/// The flyer of the day's sale on the map: it flies in, waits with its OK button, and flies out when that is
/// tapped. It shows the district's own discount, worked out from the district's price factor.
class SaleFlyer : public Base_pop {
public:
    SaleFlyer();

    /// The district, 1 to 5, and its price factor (0.8 for a fifth off).
    void setup(int areaNo, double per);
    void _start() override;
    void play_loop() override;

    /// The frame label of a discount: "20per" for a factor of 0.8; from 10 to 50 in steps of ten.
    static std::string perLabel(double per);

    static constexpr int WAIT_FRAME = 17;
    int area = 0;

protected:
    bool my_loop() override;
    void addEvent() override;

private:
    rt::MovieClip& dialog;
    int button_flg = 0;
};
