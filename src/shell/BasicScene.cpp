/*
 * Gives scenes a common course for their music, footer banner, frame listener and popups. The
 * frame listener runs from _start until _taiki, _chudan or _remove switches it off, and _fukki or
 * _active switches it on again. Ending takes two steps: _remove cuts input and sound and saves,
 * then _delete stops the tweens and takes down the popups.
 */
#include "shell/BasicScene.h"

#include "platform/Runtime.h"
#include "platform/display/Bitmap.h"
#include "platform/display/Stage.h"
#include "platform/tween/TweenEngine.h"
#include "shell/Base_pop.h"
#include "shell/Main.h"
#include "shell/MyClickManager.h"
#include "shell/PopManager.h"
#include "shell/SceneController.h"
#include "state/StatusManager.h"

namespace {

constexpr int AHEAD_OF_ALL = 999999;
constexpr double STRIP_Y = -100;
constexpr double STRIP_WIDTH = 120;

}  // namespace

BasicScene::BasicScene(std::string_view manifestName)
    : MovieClip(manifestName), pm(std::make_unique<PopManager>(*this)) {
    // Whatever played before falls silent as soon as the scene is built, although its own music
    // waits for _start.
    main->soundMaster.api().stopBGM();
    addSideStrips();
}

BasicScene::~BasicScene() = default;

/// They cover what a wider screen shows beside the stage.
void BasicScene::addSideStrips() {
    const auto picture = main->bitmapDataMaster.api().getBitmapData("OBI_IMG");
    auto& left = addNew<rt::Bitmap>(picture, Main::BITMAP_SMOOTHING);
    left.setPosition(0, STRIP_Y);
    // Mirrored about its own left edge, the picture extends leftwards from 0 and so lies outside
    // the stage.
    left.setScaleX(-1);
    auto& right = addNew<rt::Bitmap>(picture, Main::BITMAP_SMOOTHING);
    // For a picture 120 wide this comes to exactly stageWidth, so the strip begins at the stage's
    // right edge.
    right.setPosition(Main::stageWidth - STRIP_WIDTH + right.width(), STRIP_Y);
}

void BasicScene::addPop(std::shared_ptr<Base_pop> popup) {
    // A popup listed twice would get each call from tellPopups twice.
    if (std::ranges::find(popups_, popup) != popups_.end()) return;
    popup->myScene = this;
    popups_.push_back(popup);
    getOverPopContainer().addChild(std::move(popup));
}

void BasicScene::callPop(Base_pop& popup) {
    bringToFront(popup);
    popup._start();
}

// Adding an object again to the parent it already has moves it above its siblings. Without a
// parent nothing happens.
void BasicScene::bringToFront(rt::DisplayObject& object) {
    if (object.parent()) object.parent()->addChild(object);
}

void BasicScene::registOverPopContainer(rt::Sprite& container) {
    overPopContainer_ = &container;
    container.mouseEnabled = false;
}

// Parts are not owned. Each must live until _delete clears the list, as addEvent and removeEvent
// call it.
void BasicScene::registIFEventListener(IFEvent& part) {
    if (std::ranges::find(parts_, &part) == parts_.end()) parts_.push_back(&part);
}

void BasicScene::_start() {
    addEvent();
    playMusic();
    manager->_active();
    if (isAutoBanner) main->ad_footer.api()._start();
    // Noted now for _delete, which keeps the pictures if another scene was parked at this point.
    overParkedScene_ = main->sceneController->getTaikiClass() != nullptr;
}

void BasicScene::play_loop() {
    // With a span of 3, three frames only count and the fourth runs update, after which the count
    // starts again from 0.
    if (isRemoved || ++updateCounter_ <= UPDATE_SPAN) return;
    updateCounter_ = 0;
    update();
}

void BasicScene::frameEnd() {
    tellPopups(&Base_pop::frameEnd);
}

void BasicScene::addEvent() {
    runFrames(true);
    rt::runtime().stage().addEventListener(rt::Event::POINTER_LEAVE, {this, &BasicScene::_leave}, false, AHEAD_OF_ALL);
    for (IFEvent* part : parts_) part->addEvent();
}

void BasicScene::removeEvent() {
    runFrames(false);
    rt::runtime().stage().removeEventListener(rt::Event::POINTER_LEAVE, {this, &BasicScene::_leave});
    main->myClickManager->removeEventListenerAll(*this);
    for (IFEvent* part : parts_) part->removeEvent();
}

void BasicScene::_leave() {
    tellPopups(&Base_pop::_leave);
}

// Leaves the pointer listener and the parts' listeners in place, unlike _remove, so _fukki has
// only the frame listener to restore.
void BasicScene::_taiki() {
    runFrames(false);
    main->ad_footer.api()._stop();
    main->soundMaster.api().stopBGM();
    manager->_save(name + "._taiki() lastTimeを上書き");
}

void BasicScene::_fukki() {
    main->ad_footer.api()._start();
    playMusic();
    runFrames(true);
}

void BasicScene::_chudan() {
    manager->_chudan();
    runFrames(false);
    tellPopups(&Base_pop::_chudan);
}

void BasicScene::_active() {
    manager->_active();
    runFrames(true);
    tellPopups(&Base_pop::_active);
}

void BasicScene::_remove() {
    // Set first, so that a frame event still being delivered finds play_loop idle.
    isRemoved = 1;
    removeEvent();
    main->adManager.api()._adStopAll();
    main->soundMaster.api().stopBGM();
    main->soundMaster.api().stopSEAll();
    manager->_save(name + "._remove() lastTimeを上書き");
}

void BasicScene::_delete() {
    if (!main) return;
    rt::runtime().tweens().stopAll();
    // A parked scene still shows its pictures.
    if (!overParkedScene_) main->bitmapDataMaster.api().disposeNotUseImages();
    parts_.clear();
    // Each popup leaves the list only after its _remove has returned, so the list keeps it alive
    // during the call.
    for (; !popups_.empty(); popups_.pop_back()) popups_.back()->_remove();
    tearDown(*this);
}

void BasicScene::runFrames(bool run) {
    // Adding and removing name the same object and method, by which the listener is found again.
    const rt::Listener frame{this, &BasicScene::play_loop};
    run ? addEventListener(rt::Event::ENTER_FRAME, frame) : removeEventListener(rt::Event::ENTER_FRAME, frame);
}

void BasicScene::playMusic() {
    if (!MY_BGM.empty()) main->soundMaster.api().playBGM(MY_BGM);
}

void BasicScene::tellPopups(void (Base_pop::*operation)()) {
    // By index, because a popup may register another.
    for (std::size_t i = 0; i < popups_.size(); ++i) (*popups_[i].*operation)();
}
