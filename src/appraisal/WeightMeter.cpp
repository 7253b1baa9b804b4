/*
 * Shows a weight as per, a share from 0 to 1, times kirogram. setup stores the weight, start
 * begins the climb, and play_loop carries it on a step a call while start_flg is set.
 */
#include "appraisal/WeightMeter.h"

#include "platform/display/MovieClip.h"
#include "state/Utility.h"

namespace {

constexpr int DECIMALS = 2;

}  // namespace

WeightMeter::WeightMeter() {
    name = "weight_meter";
    auto& art = addNew<rt::MovieClip>("WeightMeterArt");
    kg_txt_ = &art.child<rt::TextField>("kg_txt");
    Utility::toEnabled(*this);
    reset();
}

void WeightMeter::setup(double weight) {
    kirogram = weight;
    reset();
}

void WeightMeter::reset() {
    per = 0;
    refresh();
}

void WeightMeter::start() {
    per = START_PER;
    refresh();
    start_flg = 1;
}

void WeightMeter::stop() {
    start_flg = 0;
    reset();
}

void WeightMeter::play_loop() {
    if (!start_flg) return;
    // Kept on whole tenths: a sum of tenths that falls a hair short would floor a reading a hundredth too low.
    per = std::round((per + STEP_PER) * 10) / 10;
    // Seven calls lead from 0.3 to 1. The full weight then stays on show, whereas stop returns the
    // reading to zero.
    if (per >= 1) {
        per = 1;
        start_flg = 0;
    }
    refresh();
}

void WeightMeter::_remove() {
    SpriteEX::_remove();
    // Later calls to refresh and reading find null and leave the removed field alone.
    kg_txt_ = nullptr;
}

std::string WeightMeter::reading() const {
    return kg_txt_ ? kg_txt_->text() : "";
}

void WeightMeter::refresh() {
    if (kg_txt_) kg_txt_->setText(Utility::numberFormatter(per * kirogram, DECIMALS, true));
}
