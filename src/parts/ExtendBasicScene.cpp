/*
 * Runs what the game scenes share within a frame. Game events arm checks or queue finds, and the
 * idle check opens one due notice at a time. A chapter story or an ending is first put on standby
 * behind a connector popup, and pop_loop then takes it through connector, reveal and start. A time
 * shift animates the clock and moves the game's time only on its last frame. Time left over at the
 * end of a frame goes into preparing pictures and popups.
 */
#include "parts/ExtendBasicScene.h"

#include <stdexcept>
#include <utility>

#include "media/BitmapDataMaster.h"
#include "parts/Clock.h"
#include "parts/Footer.h"
#include "platform/Runtime.h"
#include "platform/asset/AssetPrefetch.h"
#include "shell/Base_pop.h"
#include "shell/IFStoryConnector.h"
#include "shell/IFStoryPlayer.h"
#include "shell/IFTutorial.h"
#include "shell/Loading.h"
#include "shell/Main.h"
#include "shell/PopManager.h"
#include "shell/Registry.h"
#include "shell/SceneController.h"
#include "state/DailyData.h"
#include "state/ItemInventory.h"
#include "state/OBJECT_ITEM.h"
#include "state/ObjectData.h"
#include "state/StatusManager.h"

namespace {

/// How much of such a frame goes into painting the bag's pictures ahead.
constexpr double BAG_AHEAD_MS = 3;
/// Building a popup ahead is a step of a few milliseconds that cannot be cut: only a frame whose own work has taken
/// less than this, a nearly idle one, takes it.
constexpr double IDLE_FRAME_MS = 1;
/// How much of a nearly idle frame goes into the footer's popups under a lesson.
constexpr double UNDER_POPUP_AHEAD_MS = 1.5;

/// The popup in `slot`, built from its registered class and added to the scene on first use.
template <class... Args>
Base_pop& ensure(BasicScene& scene, std::shared_ptr<Base_pop>& slot, const PopupKind<Args...>& kind) {
    // Later calls return the same popup, so it is added to the scene only once; callers set it up
    // anew for each use.
    if (!slot) {
        slot = Registry::createPop(kind);
        scene.addPop(slot);
    }
    return *slot;
}

// Gives the popup through the interface the scene needs. A registered class that doesn't implement
// it throws std::logic_error here, before a null pointer could be used.
template <class Interface>
Interface& as(Base_pop& popup) {
    auto* own = dynamic_cast<Interface*>(&popup);
    if (!own) throw std::logic_error("★ERROR:" + popup.name + "はシーンの求めるポップの形をしていません");
    return *own;
}

}  // namespace

void ExtendBasicScene::gameStateTick() {
    manager->play_loop();
}

bool ExtendBasicScene::hasSpareTime(double frameMs) const {
    // While the curtain opens, the drawing of the scene coming out from under it takes the frames.
    if (main->sceneController && main->sceneController->loading->parent()) return false;
    // Measured from the stamp that gameFrame takes at its start. With the default of 4 ms, a frame
    // that has used 3.2 ms passes and one at 4 ms does not.
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - frameStart_).count() < frameMs;
}

// Works through stages in order of need: bag pictures, the dialogs of a running story, the video
// notice, then the footer's popups. A stage that still has work ends the call, so the later ones
// wait for another frame.
void ExtendBasicScene::getBagReady() {
    if (!manager || !manager->daily || !hasSpareTime()) return;
    std::vector<int> images;
    for (const auto& item : manager->daily->inventory->items()) {
        if (item && item->objectData()) images.push_back(item->objectData()->imageNo);
    }
    // Order counts too: a bag going from pictures 3, 5 to 5, 3 is queued again. bagImages_
    // outlives the finished queue, which keeps an unchanged bag from being painted every frame.
    if (images != bagImages_) {
        bagImages_ = std::move(images);
        bagAhead_ = std::make_unique<rt::AssetPrefetch>(rt::runtime().assets(), "StorageListMC");
        for (const int imageNo : bagImages_) {
            // The picture cache alone keeps them, within its budget, as it would once the storage had shown them.
            bagAhead_->add(BitmapDataMaster::ahead([imageNo](BitmapDataMaster& pictures) -> PictureFrames {
                pictures.getItemAsShown(imageNo);
                return {};
            }));
        }
    }
    if (bagAhead_) {
        // A false result drops the queue, and the next frame with time to spare moves on to the
        // stages below.
        if (!bagAhead_->run(BAG_AHEAD_MS)) bagAhead_.reset();
        return;
    }
    // A story holds the screen: its nearly idle frames build the dialogs that its movie opens, whose first frames
    // would otherwise lay out all their texts at once.
    if (storyPlayer && storyPlayer->isStart) {
        if (hasSpareTime(IDLE_FRAME_MS)) as<IFStoryPlayer>(*storyPlayer).getDialogsReady(UNDER_POPUP_AHEAD_MS);
        return;
    }
    // A popup whose watch button opens the video notice: its nearly idle frames build the notice meanwhile.
    if (pm && hasSpareTime(IDLE_FRAME_MS) && pm->getVideoNoticeReady(UNDER_POPUP_AHEAD_MS)) return;
    getFooterPopupsReady();
}

void ExtendBasicScene::getFooterPopupsReady() {
    if (busy || !pm || isRemoved) return;
    // Not under a story, whose movie draws every frame; under a lesson, which may point at the footer, only frames
    // that are nearly idle give a little.
    const auto shows = [](const std::shared_ptr<Base_pop>& popup) { return popup && popup->isStart; };
    if (shows(storyPlayer) || shows(connector_) || shows(ending_)) return;
    const bool underPopup = shows(tutorial);
    // Read once, so the test below and the calls to pm work from the same answer.
    const bool idle = hasSpareTime(IDLE_FRAME_MS);
    if (underPopup && !idle) return;
    // The lesson's end dialog opens the help once it has been read: the help is built and laid out meanwhile.
    if (underPopup && as<IFTutorial>(*tutorial).isEndDialogShowing()) {
        pm->getHelpReady(UNDER_POPUP_AHEAD_MS);
        return;
    }
    if (!footerAhead_ || !footerAhead_->bar()) return;
    const double budget = underPopup ? UNDER_POPUP_AHEAD_MS : BAG_AHEAD_MS;
    // Storage comes first, then the order list, then getDougaReady. A call that returns true takes
    // this frame's turn, and a button that isn't active skips its popup.
    if (footerAhead_->ACTIVATE_BUTTON_STORAGE && pm->getStorageReady(budget, idle)) return;
    if (footerAhead_->ACTIVATE_BUTTON_ORDERLIST && pm->getOrderListReady(budget, idle)) return;
    pm->getDougaReady(budget, idle);
}

bool ExtendBasicScene::isAdvertShowing() const {
    const IFAdManager& ads = main->adManager.api();
    return ads._is_disp_interAdMC() || ads._is_disp_jishaWall() || ads._is_disp_jishaZengamen();
}

// The order is the priority. The tutorial is ticked but doesn't hold the screen by itself; a
// running story, ending or connector returns true before pm gets its tick.
bool ExtendBasicScene::pop_loop() {
    if (tutorial) tutorial->play_loop();
    if (storyPlayerLoop()) return true;
    if (ending_) {
        ending_->play_loop();
        if (ending_->isStart) return true;
    }
    return connectorLoop() || pm->pop_loop();
}

bool ExtendBasicScene::storyPlayerLoop() {
    if (!storyPlayer) return false;
    storyPlayer->play_loop();
    // Read after the tick, so a story that stopped during it gives the frame back at once.
    if (!storyPlayer->isStart) return false;
    const auto& story = as<IFStoryPlayer>(*storyPlayer);
    if (story.storyComplete()) {
        story.storyType() == IFStoryPlayer::TYPE_OP ? main->sceneController->toScene(Registry::scene("MapScene"))
                                                    : main->toNextChapter();
    }
    return true;
}

// Takes a waiting story through its stages: start the connector, reveal the story once the
// connector is ready, and start the story when the connector has ended. It returns true
// throughout, which keeps other popups and notices away.
bool ExtendBasicScene::connectorLoop() {
    if (!connector_) return false;
    connector_->play_loop();
    if (connector_->isStart) {
        if (auto& connector = as<IFStoryConnector>(*connector_); connector.isReady()) {
            connector.playClose();
            // standBy hid the story; it is shown now, so that it lies behind the connector as that
            // closes.
            if (standingBy_) standingBy_->setVisible(true);
        }
        return true;
    }
    // The exchange clears isEnd, so the end is handled once. Left set, it would be taken again on
    // the next frame.
    if (std::exchange(connector_->isEnd, false)) {
        // standingBy_ is emptied before _start runs; otherwise the last line of this method would
        // start the connector again.
        if (standingBy_) std::exchange(standingBy_, nullptr)->_start();
        return true;
    }
    if (standingBy_) connector_->_start();
    return standingBy_ != nullptr;
}

// The short-circuit lets at most one notice open per call. Checks further right aren't run, so
// they keep their armed state for a later frame.
bool ExtendBasicScene::idle_auto_pop_check() {
    return autoGetSPItemCheck() || autoFindTargetOpenCheck() || autoAreaOpenCheck() || autoFindTresurePopCheck() ||
           autoStoryCheck() || autoCheckNotifyAnotherEndingPop();
}

bool ExtendBasicScene::autoGetSPItemCheck() {
    const int index = spItemArmed_ ? manager->archives->checkFindNewSPItem() : 0;
    // An index of 0 means nothing was found and disarms the check. After a find it stays armed, so
    // several new items are announced one after another.
    spItemArmed_ = index > 0;
    if (spItemArmed_) pm->callNotice(*main->pro->SP_ITEM_DB[index]);
    return spItemArmed_;
}

bool ExtendBasicScene::autoFindTargetOpenCheck() {
    if (foundTargets_.empty()) return false;
    // The newest find is announced first. An id without catalogue data is dropped from the list
    // and returns false, which lets the next check have its turn.
    const ItemData* target = main->pro->catalogDataBase[foundTargets_.back()];
    foundTargets_.pop_back();
    if (target) pm->callFindTarget(*target);
    return target != nullptr;
}

bool ExtendBasicScene::autoAreaOpenCheck() {
    DailyData& daily = *manager->daily;
    for (int area = 2; areaArmed_ && area <= Pro::AREA_COUNT; ++area) {
        const auto bit = static_cast<int>(Pro::BIT_MASK[area]);
        if (!daily.area_kaihou_flgs[area] || (daily.area_open_notify_flg() & bit)) continue;
        // The bit is set before the popup opens, so the same area isn't announced twice. Further
        // open areas follow in later calls, since areaArmed_ stays true until a pass finds none.
        daily.setAreaOpenNotifyFlg(daily.area_open_notify_flg() | bit);
        pm->callAreaUnlockPop(area);
        return true;
    }
    // None of the scene's game listeners sets this again, so after one empty pass the check rests
    // for the life of this scene object.
    areaArmed_ = false;
    return false;
}

bool ExtendBasicScene::autoFindTresurePopCheck() {
    const int index = tresureArmed_ ? manager->archives->checkFindNewTresure() : 0;
    tresureArmed_ = index > 0;
    if (tresureArmed_) pm->callFindPop(*main->pro->catalogDataBase[index]);
    return tresureArmed_;
}

bool ExtendBasicScene::autoStoryCheck() {
    // storyCheck starts or readies the story as well as testing for it, so it must run only while
    // armed. FIND_CHAPTER_ITEM arms it again.
    storyArmed_ = storyArmed_ && storyCheck();
    return storyArmed_;
}

bool ExtendBasicScene::autoCheckNotifyAnotherEndingPop() {
    anotherEndArmed_ = anotherEndArmed_ && manager->archives->checkNoticeAnotherEnd();
    if (anotherEndArmed_) pm->callAnotherEnd();
    return anotherEndArmed_;
}

int ExtendBasicScene::storyDue(const DailyData& daily, const Pro& pro) {
    // The opening goes before any chapter story, whatever the targets say.
    if (daily.op_flg() == 0) return IFStoryPlayer::TYPE_OP;
    const std::size_t targets = pro.getChapterMissionData(daily.chapter())->targets.size();
    // One target needs bit 0, more than one needs bits 0 and 1. With two targets and a flag of
    // 0b01, the masked value 0b01 differs from 0b11 and no story is due. A chapter without targets
    // never has one due.
    const int wanted = targets == 1 ? 0b01 : 0b11;
    if (targets == 0 || (daily.chapterMissionTasseiFlg() & wanted) != wanted) return 0;
    return IFStoryPlayer::TYPE_STORY;
}

bool ExtendBasicScene::storyCheck() {
    const DailyData& daily = *manager->daily;
    const int due = storyDue(daily, *main->pro);
    if (due == IFStoryPlayer::TYPE_OP) {
        Registry::setupPop(popups::STORY_PLAYER, ensure(*this, storyPlayer, popups::STORY_PLAYER), 0,
                           IFStoryPlayer::TYPE_OP);
        // The opening is called directly, while a chapter story goes through standBy and its
        // connector.
        callPop(*storyPlayer);
        return true;
    }
    if (due != IFStoryPlayer::TYPE_STORY) return false;
    Registry::setupPop(popups::STORY_PLAYER, ensure(*this, storyPlayer, popups::STORY_PLAYER), daily.chapter(),
                       IFStoryPlayer::TYPE_STORY);
    standBy(*storyPlayer, "たしかに受け取りました");
    return true;
}

bool ExtendBasicScene::isStoryStandby() const {
    // standingBy_ may also hold an ending, so the pointer is compared with the story player.
    return standingBy_ && standingBy_ == storyPlayer.get();
}

void ExtendBasicScene::playEnding(int endingNo) {
    Registry::setupPop(popups::ENDING, ensure(*this, ending_, popups::ENDING), endingNo);
    standBy(*ending_, "お待ちしておりました");
}

// Only prepares: the story lies hidden under the connector, and the next connectorLoop that gets
// its turn starts the connector. The connector is brought forward last so that it covers the
// story.
void ExtendBasicScene::standBy(Base_pop& story, const std::string& connectorLine) {
    bringToFront(story);
    story.setVisible(false);
    Registry::setupPop(popups::STORY_CONNECTOR, ensure(*this, connector_, popups::STORY_CONNECTOR), connectorLine);
    bringToFront(*connector_);
    // Does not own the popup; the shared pointer in storyPlayer or ending_ keeps it alive.
    standingBy_ = &story;
}

IFTutorial& ExtendBasicScene::openTutorial() {
    // Has to be read before ensure fills the slot, or the end dialog would never be given its
    // scene.
    const bool built = tutorial != nullptr;
    auto& layer = as<IFTutorial>(ensure(*this, tutorial, popups::TUTORIAL));
    if (!built) layer.setEndDialogScene(*this);
    callPop(*tutorial);
    return layer;
}

void ExtendBasicScene::setAssist(const std::string& message, rt::DisplayObject& target, bool frameChase, double offsetY,
                                 double rotation) {
    IFTutorial& layer = openTutorial();
    layer.setAssist(message, target, frameChase, rotation);
    rt::DisplayObject& finger = layer.assistFinger();
    // The offset is relative to where setAssist has just put the finger: y 300 with an offset of
    // -20 gives 280.
    finger.setY(finger.y() + offsetY);
}

void ExtendBasicScene::playTutorialScenerio(const std::string& scenarioId) {
    openTutorial().playScenerio(scenarioId);
}

void ExtendBasicScene::playTutorialEndDialog() {
    openTutorial().callEndDialog();
}

void ExtendBasicScene::stopTutorial() {
    if (tutorial) tutorial->_stop();
}

void ExtendBasicScene::advanceTime(int minutes, int frames) {
    // The game's time doesn't move yet. frames must be above 0, because isTimeShifting would
    // otherwise be false and the minutes would never be added.
    shift_ = {minutes, frames};
}

void ExtendBasicScene::time_shift_loop() {
    if (!isTimeShifting()) return;
    // A scene that was left gets no further frame, so its shift ends now.
    if (++shift_.count < shift_.frames && !isRemoved) {
        // The multiplication comes before the integer division: 10 minutes over 3 frames show 3,
        // then 6, and the third call applies the full 10. Dividing first would show 0 until the
        // end.
        if (_my_clock_mc) _my_clock_mc->shift(shift_.minutes * shift_.count / shift_.frames);
        return;
    }
    // Ends the clock's shift before the time advances, so that its next shift takes the new time
    // as its base.
    if (_my_clock_mc) _my_clock_mc->shiftEnd();
    // shift_ is emptied before advanceTime runs, so whatever that call sets off already finds
    // isTimeShifting false.
    manager->daily->advanceTime(std::exchange(shift_, {}).minutes);
    // Shows the new time right away and lets the clock queue a banner, which shift does not do.
    if (_my_clock_mc) _my_clock_mc->update();
}

// Adding and removing both read this one list, so a listener entered here is also taken off again.
std::vector<std::pair<const char*, rt::Listener>> ExtendBasicScene::gameListeners() {
    return {{GameEvent::GET_SP_ITEM, {this, &ExtendBasicScene::onGotSpItem}},
            {GameEvent::FIND_CHAPTER_ITEM, {this, &ExtendBasicScene::onFindChapterItem}},
            {GameEvent::NOTICE_CHAPTER_ITEM, {this, &ExtendBasicScene::onNoticeChapterItem}},
            {GameEvent::FIND_NEW_TRESURE, {this, &ExtendBasicScene::onFindNewTresure}}};
}

void ExtendBasicScene::onNoticeChapterItem(GameEvent& event) {
    // Kept as a list and not as a flag, so that several finds before the next idle check each get
    // their notice.
    foundTargets_.push_back(event.id);
}

void ExtendBasicScene::addEvent() {
    BasicScene::addEvent();
    for (const auto& [type, listener] : gameListeners()) manager->addEventListener(type, listener);
}

void ExtendBasicScene::removeEvent() {
    BasicScene::removeEvent();
    for (const auto& [type, listener] : gameListeners()) manager->removeEventListener(type, listener);
}

ExtendBasicScene::~ExtendBasicScene() = default;

void ExtendBasicScene::_delete() {
    if (!main) return;
    // The scene holds the clock and the footer by plain pointer. Both are cleared during teardown,
    // and the code that uses them tests for null.
    _my_clock_mc = nullptr;
    pm->_remove();
    main->bitmapDataMaster->catalogDispose();
    bagAhead_.reset();
    footerAhead_ = nullptr;
    BasicScene::_delete();
}
