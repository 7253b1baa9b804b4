/*
 * Runs a two-stage show: the popup's own opening first, then the found-item clip, whose frame
 * scripts reveal its parts one after another. setup fills in the name, picture and category mark,
 * _start puts the show back to its beginning, and my_loop starts the clip, sounds the chime and
 * handles the close. The step field separates the stages, and close_flg carries a tap from the
 * click listener to the loop.
 */
#include "story/NoticeFindTarget.h"

#include <utility>

#include "media/BitmapContainer.h"
#include "media/BitmapDataMaster.h"
#include "media/LinkedTextFieldIcon.h"
#include "media/SoundMaster.h"
#include "shell/Main.h"
#include "shell/MyClickManager.h"
#include "state/ItemData.h"
#include "state/Utility.h"

namespace {

constexpr int OWN_LAST = 24;

}  // namespace

NoticeFindTarget::NoticeFindTarget()
    : Base_pop("NoticeFindTarget"), dialog_(child("dialog")), container_(dialog_.child<BitmapContainer>("container")) {
    name = "NoticeFindTarget";
    setDummySprite();
    // This stop belongs to the popup's own timeline. BAG_OPENS is also 24, but it counts frames of
    // the nested clip, so the two can change independently.
    addFrameScript(OWN_LAST, [this] { stop(); });
    registOpenMotionTween(*this, "open");
    dialog_.child("kami").mouseEnabled = false;
    dialog_.child("kami").mouseChildren = false;
    container_.autoAlignX = BitmapContainer::AlignX::Center;
    container_.autoAlignY = BitmapContainer::AlignY::Bottom;
    rt::MovieClip& label = dialog_.child("name_mc");
    nameLabel_ =
        std::make_unique<LinkedTextFieldIcon>(label.child<rt::DisplayObject>("categoly"),
                                              label.child<rt::TextField>("name_txt"), rt::TextField::AutoSize::Center);

    dialog_.addFrameScript(1, [this] { toFirstFrame(); });
    dialog_.addFrameScript(BAG_OPENS, [this] { dialog_.child("kaban").gotoAndPlay("hiraku"); });
    dialog_.addFrameScript(PAPER_RISES, [this] {
        dialog_.child("kami").setVisible(true);
        dialog_.child("kami").gotoAndPlay(2);
        dialog_.child("hikari").setVisible(true);
        dialog_.child("hikari").play();
    });
    dialog_.addFrameScript(CLOSE_SHOWS, [this] { dialog_.child("close_btn").setVisible(true); });
    dialog_.addFrameScript(LAST, [this] { dialog_.stop(); });
    toFirstFrame();
}

NoticeFindTarget::~NoticeFindTarget() = default;

void NoticeFindTarget::toFirstFrame() {
    dialog_.gotoAndStop(1);
    dialog_.child("close_btn").setVisible(false);
    dialog_.child("kaban").gotoAndStop(1);
    dialog_.child("kami").setVisible(false);
    dialog_.child("kami").stop();
}

void NoticeFindTarget::setup(const ItemData& item) {
    data_ = &item;
    // Removal has destroyed the label and the picture container, so a late call stores the item
    // and leaves them alone.
    if (isRemoved()) return;
    nameLabel_->setText(item.trueName);
    container_.setBitmapData(main->bitmapDataMaster->getItemImage(item.imageNo));
    dialog_.child("name_mc.categoly").gotoAndStop(item.categolyNo);
}

void NoticeFindTarget::_start() {
    if (isStart) return;
    Base_pop::_start();
    step = 0;
    close_flg = 0;
    playStartTween();
    // The frame's own script runs only when the clip enters it, not when it stands there already.
    toFirstFrame();
    SoundMaster::playSE(SoundMaster::SE_E31);
}

void NoticeFindTarget::addEvent() {
    Base_pop::addEvent();
    main->myClickManager->addEventListener(dialog_.child("close_btn.btn"), {this, [this] { close_flg = 1; }});
}

bool NoticeFindTarget::my_loop() {
    if (Base_pop::my_loop()) return true;
    if (step == 0) {
        // Only the first pass after the opening gets here; leaving step at 0 would restart the
        // clip on every pass.
        dialog_.gotoAndPlay(2);
        step = 1;
    } else if (dialog_.currentFrame() == CHIME && dialog_.isPlaying()) {
        SoundMaster::playSE(SoundMaster::SE_E30);
    }
    // Taking the flag clears it in the same move, so one tap closes once.
    if (!std::exchange(close_flg, 0)) return false;
    SoundMaster::playSE(SoundMaster::SE_CLICK);
    _stop();
    return true;
}

void NoticeFindTarget::_stop() {
    if (!isStart) return;
    // The nested clips run on their own timelines, so they are halted before the base closes the
    // popup.
    Utility::stopAllClips(dialog_);
    Base_pop::_stop();
}

void NoticeFindTarget::_remove() {
    if (isRemoved()) return;
    dialog_.child("kami").stop();
    dialog_.child("hikari").stop();
    Base_pop::_remove();
    container_.destroy();
    if (nameLabel_) nameLabel_->destroy();
    data_ = nullptr;
}
