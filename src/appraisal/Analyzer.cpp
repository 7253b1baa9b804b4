/*
 * Switches one panel between the ruler's grid and the list of ingredients, with mode_ telling
 * which is on. scaleStart and seibunStart each hide the other's clip, and analyzeStop hides both.
 * The grid draws itself through frame scripts set once in the constructor, so a start only has to
 * send the scanner clip to the wiping frame. The texts of the ingredients are set apart from their
 * showing, by setSeibun.
 */
#include "appraisal/Analyzer.h"

#include "media/SoundMaster.h"
#include "platform/Runtime.h"
#include "platform/asset/AssetLibrary.h"
#include "shell/Main.h"
#include "state/Utility.h"

namespace {

constexpr double SEIBUN_FADE_SEC = 0.3;
/// Frame 2 wipes the grid, every second frame from 4 draws a pair of lines, and the last four draw the rest.
constexpr int GRID_CLEAR_FRAME = 2;
constexpr int GRID_FIRST_PAIR_FRAME = 4;
constexpr int GRID_LAST_FRAME = 34;

std::shared_ptr<rt::MovieClip> makeClip(const char* manifest, const char* name) {
    auto clip = std::make_shared<rt::MovieClip>(manifest);
    clip->name = name;
    return clip;
}

void showAndPlay(rt::MovieClip& line) {
    line.setVisible(true);
    line.gotoAndPlay(2);
}

}  // namespace

// The text pointers are looked up inside scanner_, so scanner_ must stay declared ahead of them in
// the class.
Analyzer::Analyzer()
    : scanner_(makeClip("AnalyzerScanner", "scanner")),
      seibun_(makeClip("AnalyzerSeibun", "seibun")),
      w_txt_(&scanner_->child<rt::TextField>("scalebox.w_txt")),
      h_txt_(&scanner_->child<rt::TextField>("scalebox.h_txt")) {
    name = "analyzer";
    addChild(scanner_);
    addChild(seibun_);
    Utility::toEnabled(*this);
    addScannerScripts();
    analyzeStop();
}

// The scripts hold the grid by reference, not by shared pointer: they belong to that very clip,
// and a shared pointer to it would keep it alive for ever.
void Analyzer::addScannerScripts() {
    rt::MovieClip& grid = *scanner_;
    const auto line = [&grid](const char* kind, int k) -> rt::MovieClip& {
        return grid.child(std::string(kind) + std::to_string(k));
    };
    grid.addFrameScript(GRID_CLEAR_FRAME, [&grid, line] {
        for (int k = 1; k <= SEN_COUNT; ++k) line("sen", k).setVisible(false);
        for (int k = 1; k <= TATE_COUNT; ++k) line("tate", k).setVisible(false);
    });
    for (int k = 1; k <= TATE_COUNT; ++k) {
        // Pair 1 comes at frame 4, pair 2 at frame 6 and pair 12 at 4 + 2 * 11 = 26.
        grid.addFrameScript(GRID_FIRST_PAIR_FRAME + 2 * (k - 1), [line, k] {
            showAndPlay(line("sen", k));
            showAndPlay(line("tate", k));
        });
    }
    for (int k = TATE_COUNT + 1; k <= SEN_COUNT; ++k) {
        const int frame = GRID_FIRST_PAIR_FRAME + 2 * (k - 1);
        grid.addFrameScript(frame, [&grid, line, k, frame] {
            showAndPlay(line("sen", k));
            if (frame == GRID_LAST_FRAME) grid.stop();
        });
    }
}

void Analyzer::setSeibun(const std::vector<ObjectData::Seibun>& list) {
    // Slot 0 of the list is empty: row r shows entry r while there is one.
    for (int row = 1; row <= SEIBUN_ROWS; ++row) {
        auto& seibun = seibun_->child<rt::TextField>("seibun_txt" + std::to_string(row));
        auto& per = seibun_->child<rt::TextField>("per_txt" + std::to_string(row));
        // A list of size 3 fills rows 1 and 2 and blanks row 3, which clears what an earlier item
        // left there; an empty list blanks all the rows.
        const bool listed = row < static_cast<int>(list.size());
        seibun.setText(listed ? list[row].seibun + ":" : "");
        per.setText(listed ? std::to_string(list[row].per) + "％" : "");
    }
}

void Analyzer::scaleStart(const ObjectData& data) {
    if (mode_ == SCALE) return;
    SoundMaster::playSE(SoundMaster::SE_RULER);
    analyzeStop();
    // The mode is set after analyzeStop, which puts it back to NONE.
    mode_ = SCALE;
    // Fractions are cut off, not rounded: 12.9 is kept and shown as 12.
    WIDTH_cm = static_cast<int>(data.width);
    HEIGHT_cm = static_cast<int>(data.height);
    scanner_->setVisible(true);
    scanner_->gotoAndPlay(GRID_CLEAR_FRAME);
    w_txt_->setText("幅:" + std::to_string(WIDTH_cm) + "cm");
    h_txt_->setText("高さ:" + std::to_string(HEIGHT_cm) + "cm");
}

void Analyzer::seibunStart() {
    if (mode_ == SEIBUN) return;
    mode_ = SEIBUN;
    // The fade needs to begin from nothing, since an earlier one may have left the clip opaque.
    seibun_->setAlpha(0);
    SoundMaster::playSE(SoundMaster::SE_RULER);
    if (tween) tween->stop();
    tween = rt::tween::to(*seibun_, {.alpha = 1, .visible = true}, SEIBUN_FADE_SEC);
    tween->play();
    scanner_->stop();
    scanner_->setVisible(false);
}

void Analyzer::analyzeStop() {
    mode_ = NONE;
    // The fade has visible = true among its targets, so it is stopped before the clip is hidden.
    if (tween) tween->stop();
    seibun_->setVisible(false);
    scanner_->stop();
    scanner_->setVisible(false);
}

void Analyzer::_remove() {
    if (tween) tween->stop();
    tween = nullptr;
    images_ = nullptr;
    SpriteEX::_remove();
}
