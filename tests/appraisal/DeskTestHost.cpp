/*
 * Puts an ExamDesk into a small clip of desk art and tools and drives it once a frame. lay()
 * readies an item and its listeners, frame() runs the desk's steps and a requested view switch,
 * and remove() takes it all down.
 */
#include "DeskTestHost.h"

#include "appraisal/ShouhinMC.h"
#include "platform/Runtime.h"
#include "platform/asset/AssetLibrary.h"
#include "shell/Main.h"
#include "shell/MyClickManager.h"

namespace {

std::shared_ptr<const rt::ClipManifest> hostClip() {
    rt::AssetLibrary& assets = rt::runtime().assets();
    assets.defineClip("DeskTestHost", R"({ "children": [
        { "name": "deskBase", "clip": "ExamDeskBase" },
        { "name": "deskTools", "clip": "ExamDeskTools" } ] })");
    return assets.manifest("DeskTestHost");
}

}  // namespace

DeskTestHost::DeskTestHost() : MovieClip(hostClip()) {
    desk = std::make_unique<ExamDesk>(*this, *this);
    addEventListener(rt::Event::ENTER_FRAME, {this, &DeskTestHost::frame});
}

rt::DisplayObject& DeskTestHost::itemTouchTarget() {
    return desk->images;
}

void DeskTestHost::lay(const OBJECT_ITEM& item, bool land) {
    desk->setup(item);
    MyClickManager& clicks = *Main::getInstance()->myClickManager;
    // lay() can run again on the same host, so the old listeners go before new ones are added.
    clicks.removeEventListenerAll(*this);
    desk->removeEvent();
    desk->addEvent();
    clicks.addEventListener(child("deskBase.changeview_btn"), {this, [this] { change_view_btn = 1; }});
    if (!land) return;
    desk->placeForLanding();
    landing = true;
    std::vector<rt::TweenPtr> steps = desk->landingMotion();
    landingTween_ =
        rt::tween::serial({rt::tween::parallel(std::move(steps)), rt::tween::call(*this, [this] { landing = false; })});
    landingTween_->play();
}

void DeskTestHost::frame() {
    desk->frameSteps();
    // checkItem() is not called while landing, and a true result holds the switch back; a tap not
    // used in this frame is dropped below.
    if (!landing && !desk->checkItem() && change_view_btn) desk->switchView();
    desk->frameEnd();
    change_view_btn = 0;
}

void DeskTestHost::remove() {
    // Set first, so isHostRemoved() already answers true while the desk is taken down.
    removed_ = true;
    if (landingTween_) landingTween_->stop();
    Main::getInstance()->myClickManager->removeEventListenerAll(*this);
    desk->_remove();
    removeFromParent();
}
