#pragma once

#include <vector>

#include "platform/display/MovieClip.h"
#include "platform/text/TextField.h"
#include "platform/tween/Tween.h"
#include "shell/SpriteEX.h"
#include "state/ObjectData.h"

class ShouhinMC;

/// The readout panel of two tools: the ruler's centimetres over a grid that draws itself, and the analyser's
/// ingredients with their shares.
class Analyzer : public SpriteEX {
public:
    static constexpr int NONE = 0;
    static constexpr int SCALE = 1;
    static constexpr int SEIBUN = 2;
    static constexpr int SEIBUN_ROWS = 3;
    /// The horizontal and the vertical lines of the grid.
    static constexpr int SEN_COUNT = 16;
    static constexpr int TATE_COUNT = 12;

    Analyzer();

    void _init(ShouhinMC& images) { images_ = &images; }
    /// The ingredients from slot 1, as ObjectData::getSeibunList gives them; rows after the last stay empty, and
    /// those after the third are not shown.
    void setSeibun(const std::vector<ObjectData::Seibun>& list);
    /// The ruler lies on the item. Once in a mode, a second start changes nothing.
    void scaleStart(const ObjectData& data);
    /// An analysis has finished.
    void seibunStart();
    void analyzeStop();
    void play_loop() {}
    void _remove() override;

    int mode() const { return mode_; }
    rt::MovieClip& scanner() const { return *scanner_; }
    rt::MovieClip& seibun() const { return *seibun_; }

    int WIDTH_cm = 0;
    int HEIGHT_cm = 0;
    rt::TweenPtr tween;

private:
    void addScannerScripts();

    std::shared_ptr<rt::MovieClip> scanner_;
    std::shared_ptr<rt::MovieClip> seibun_;
    rt::TextField* w_txt_;
    rt::TextField* h_txt_;
    ShouhinMC* images_ = nullptr;
    int mode_ = NONE;
};
