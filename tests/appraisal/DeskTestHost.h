#pragma once

#include <memory>

#include "appraisal/DeskHost.h"
#include "appraisal/ExamDesk.h"
#include "platform/display/MovieClip.h"

class OBJECT_ITEM;

/// Lays an item on the examination desk without a shop or a scene: the desk art, the tools, and the frame that both
/// hosts keep around them. The item view is the touch target, as on the owned-item desk.
class DeskTestHost : public rt::MovieClip, public DeskHost {
public:
    DeskTestHost();

    /// Sets the item up and takes input at once, or after the landing both desks share.
    void lay(const OBJECT_ITEM& item, bool land = false);
    void remove();

    rt::DisplayObject& itemTouchTarget() override;
    bool isHostRemoved() const override { return removed_; }

    std::unique_ptr<ExamDesk> desk;
    /// Latched by the view switch's tap.
    int change_view_btn = 0;
    bool landing = false;

private:
    void frame();

    rt::TweenPtr landingTween_;
    bool removed_ = false;
};
