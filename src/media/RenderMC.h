#pragma once

#include "media/Pictures.h"
#include "platform/display/Bitmap.h"
#include "shell/SpriteEX.h"

/// Plays the still frames of BitmapDataMaster::getCache, one for each play_loop.
class RenderMC : public SpriteEX {
public:
    RenderMC();

    /// Shows the first frame. Without frames the player does nothing.
    void setImages(PictureFrames frames);
    /// Plays from the first frame. The last one stays when the runs are over.
    void _start(int runs = 1);
    bool isStart() const { return runsLeft_ > 0; }
    void play_loop();
    void _remove() override;

    const rt::Bitmap& myBmp() const { return *myBmp_; }

private:
    bool hasFrames() const { return myBds_.size() > 1; }
    void show(std::size_t index);

    std::shared_ptr<rt::Bitmap> myBmp_;
    PictureFrames myBds_;
    std::size_t index_ = 1;
    int runsLeft_ = 0;
};
