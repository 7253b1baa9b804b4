/*
 * Steps through still frames on one bitmap, where _start sets the runs and play_loop advances
 * them.
 */
#include "media/RenderMC.h"

#include "shell/Main.h"

RenderMC::RenderMC() : myBmp_(std::make_shared<rt::Bitmap>(nullptr, Main::BITMAP_SMOOTHING)) {
    addChild(myBmp_);
}

void RenderMC::setImages(PictureFrames frames) {
    myBds_ = std::move(frames);
    if (hasFrames()) show(1);
}

void RenderMC::_start(int runs) {
    if (!hasFrames()) return;
    runsLeft_ = std::max(runs, 1);
    show(1);
}

void RenderMC::play_loop() {
    if (!hasFrames() || !isStart()) return;
    // With 4 slots the frames are 1 to 3; two runs show 1, 2, 3, 1, 2, 3, and the next call ends
    // playback.
    if (index_ + 1 < myBds_.size()) {
        show(index_ + 1);
    } else if (--runsLeft_ > 0) {
        show(1);
    }
}

void RenderMC::_remove() {
    SpriteEX::_remove();
    myBmp_->setBitmapData(nullptr);
    myBds_.clear();
}

void RenderMC::show(std::size_t index) {
    index_ = index;
    myBmp_->setBitmapData(myBds_[index]);
}
