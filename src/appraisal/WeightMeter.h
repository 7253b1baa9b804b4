#pragma once

#include "platform/text/TextField.h"
#include "shell/SpriteEX.h"

/// The scale's readout in kilograms: from 30 % of the weight it climbs by a tenth a frame to the whole weight.
class WeightMeter : public SpriteEX {
public:
    static constexpr double START_PER = 0.3;
    static constexpr double STEP_PER = 0.1;

    WeightMeter();

    void setup(double weight);
    void reset();
    void start();
    void stop();
    void play_loop();
    void _remove() override;

    /// The reading as shown.
    std::string reading() const;

    double kirogram = 0;
    double per = 0;
    int start_flg = 0;

private:
    void refresh();

    rt::TextField* kg_txt_;
};
