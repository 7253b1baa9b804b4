/*
 * Runs the scene in which one item lies on the examination desk beside its category's catalogue
 * book. getReady can prepare pictures and pages ahead; the constructor then takes the item from
 * Main, lays it out and builds the opening motion, which _start plays. Each frame my_loop serves
 * popups, desk, hint, view switch and exit in that order, and stops at the first that spends the
 * frame. Button handlers only set latches, which frameEnd clears. The desk and the book do the
 * actual work.
 */
#include "appraisal/ResearchScene.h"

#include "appraisal/ExamDesk.h"
#include "appraisal/ShouhinMC.h"
#include "media/BitmapDataMaster.h"
#include "media/SoundMaster.h"
#include "platform/asset/AssetPrefetch.h"
#include "platform/text/TextField.h"
#include "shell/Main.h"
#include "shell/MyClickManager.h"
#include "shell/Registry.h"
#include "state/OBJECT_ITEM.h"
#include "state/Pro.h"
#include "state/Utility.h"

namespace {

namespace tw = rt::tween;
namespace ease = rt::ease;

constexpr double NAME_X = 146;
constexpr double BUTTON_FADE_SEC = 0.4;

/// A step of getting the category's book ready, which comes again until the book stands built. While another book
/// shows, whose pages it would take, it cannot get on, and leaves the book to the build.
rt::AssetPrefetch::Work bookStep(rt::AssetPrefetch& prefetch, int category) {
    return BitmapDataMaster::ahead([&prefetch, category](BitmapDataMaster& pictures) -> PictureFrames {
        // Each run queues its successor only while catalogPrepare reports more to do and no book
        // is showing. The empty result is returned because the step yields no picture of its own.
        if (pictures.catalogPrepare(category) && !pictures.catalogShown()) prefetch.add(bookStep(prefetch, category));
        return {};
    });
}

}  // namespace

ResearchScene::ResearchScene()
    : ExtendBasicScene(NAME),
      name_mc(child("name_mc")),
      cheat_btn(child("cheat_btn")),
      cancel_btn(child("cancel_btn")),
      changeview_btn(child("deskBase.changeview_btn")),
      catalogContainer(child<rt::DisplayObjectContainer>("catalogContainer")) {
    name = NAME;
    MY_BGM = SoundMaster::BGM_TAVRIN;
    cheat_btn.child<rt::TextField>("cost_txt").setText("×" + std::to_string(Pro::HINT_COST));
    for (rt::DisplayObject* quiet : std::initializer_list<rt::DisplayObject*>{&name_mc, &catalogContainer}) {
        Utility::toEnabled(*quiet);
    }
    for (rt::MovieClip* button : {&cheat_btn, &cancel_btn}) button->mouseChildren = false;
    // The scene is both the desk's host and the clip in which the desk looks for its parts. The
    // desk must exist before setup, which uses it at once.
    desk_ = std::make_unique<ExamDesk>(*this, *this);
    // The exchange empties Main's slot, so a later entry cannot pick up this item again. getReady
    // reads the same slot and therefore has to run before the construction.
    setup(std::exchange(main->researchData, nullptr));
}

ResearchScene::~ResearchScene() = default;

void ResearchScene::getReady(rt::AssetPrefetch& prefetch) {
    const Main* main = Main::getInstance();
    if (!main || !main->researchData || !main->researchData->objectData()) return;
    const OBJECT_ITEM& item = *main->researchData;
    const int imageNo = item.objectData()->imageNo;
    ExamDesk::getItemReady(prefetch, imageNo, true);
    // The book that the start opens, a step a frame: its pages, its cover, its binding.
    if (!item.tresureData()) return;
    const int category = item.tresureData()->categolyNo;
    // A category outside 1 to CATEGOLY_COUNT gets no book steps, while the item's pictures stay
    // queued.
    if (category < 1 || category > Pro::CATEGOLY_COUNT) return;
    prefetch.add(bookStep(prefetch, category));
}

rt::DisplayObject& ResearchScene::itemTouchTarget() {
    return desk_->images;
}

void ResearchScene::setup(std::shared_ptr<OBJECT_ITEM> item) {
    shouhin = std::move(item);
    if (hasItem()) {
        desk_->setup(*shouhin);
        const ItemData& tresure = *shouhin->tresureData();
        name_mc.child<rt::TextField>("name_txt").setText(tresure.fakeName);
        name_mc.child("icon").gotoAndStop(tresure.categolyNo);
    } else {
        // Entered without an item: an empty desk without tools, and the way back.
        desk_->COMMAND_KAIHOU_STATUS.fill(false);
        desk_->setCOMMAND(ExamDesk::COMMAND_HAND);
        name_mc.child<rt::TextField>("name_txt").setText("");
    }

    desk_->placeForLanding();
    name_mc.setVisible(false);
    name_mc.setAlpha(0);
    // The name plate waits half its width to the left of zero: one 280 wide starts at -140 and
    // slides to 146.
    name_mc.setX(-name_mc.width() / 2);
    for (rt::MovieClip* button : {&cancel_btn, &changeview_btn}) {
        button->setVisible(false);
        button->setAlpha(0);
    }
    // Stays hidden until pageCheck finds a page that offers a hint.
    cheat_btn.setVisible(false);
    // Built only after everything has been put in its starting place, and played later by _start.
    startupTween = buildStartupMotion();
}

// The name plate moves from 0.6 s to 1.2 s, inside the desk's landing of 2.15 s. The two buttons
// then fade in for 0.4 s, so the controls open after about 2.55 s, when the last call clears
// startupTweenning.
rt::TweenPtr ResearchScene::buildStartupMotion() {
    std::vector<rt::TweenPtr> landing = desk_->landingMotion();
    landing.push_back(tw::serial({tw::wait(0.6), tw::to(name_mc, {.x = NAME_X, .alpha = 1, .visible = true}, 0.6)}));
    return tw::serial({
        tw::parallel(std::move(landing)),
        tw::parallel({tw::to(cancel_btn, {.alpha = 1, .visible = true}, BUTTON_FADE_SEC),
                      tw::to(changeview_btn, {.alpha = 1, .visible = true}, BUTTON_FADE_SEC)}),
        tw::call(*this, [this] { startupTweenning = false; }),
    });
}

void ResearchScene::_start() {
    ExtendBasicScene::_start();
    auto& feelBox = child("deskTools.textDialog");
    feelBox.setAlpha(0);
    feelBox.setVisible(false);
    startupTweenning = true;
    startupTween->play();
    openBook();
}

// Both data records are required, because the desk, the name plate and the book read them without
// further tests.
bool ResearchScene::hasItem() const {
    return shouhin && shouhin->objectData() && shouhin->tresureData();
}

void ResearchScene::openBook() {
    if (!hasItem()) return;
    const ItemData& tresure = *shouhin->tresureData();
    book_.onPageCheck = [this] { pageCheck(); };
    book_.open(catalogContainer, tresure.categolyNo, BOOK_Y, CatalogBook::pageOf(tresure.categolyNo, tresure.index));
    book_.slideIn();
    // Sets the hint button for the page the book opens at; later checks come through onPageCheck.
    pageCheck();
}

void ResearchScene::pageCheck() {
    cheat_btn.setVisible(book_.isOpen() && book_.isHintOffered());
}

void ResearchScene::play_loop() {
    gameFrame([this] { return my_loop(); }, {.gameState = false, .timeShift = false});
}

bool ResearchScene::my_loop() {
    if (isAdvertShowing()) return false;
    if (pop_loop()) return true;
    desk_->frameSteps();
    // Readouts and book pages keep up during the landing as well; only the controls below wait for
    // it.
    book_.reloadIfChanged();
    if (startupTweenning) return false;
    if (desk_->checkItem()) return true;
    // A hint tapped while the book slides in is not kept, as frameEnd clears the latch.
    if (cheat_key == KEY_CHEAT && !book_.isSlidingIn()) {
        book_.pressHint(*pm);
        return true;
    }
    if (change_view_btn) {
        desk_->switchView();
        return true;
    }
    if (cancel_flg) {
        main->toTaikiFukki(Registry::scene("MapScene"));
        return true;
    }
    return false;
}

void ResearchScene::frameEnd() {
    ExtendBasicScene::frameEnd();
    desk_->frameEnd();
    // Latches live for one frame, so a tap made during the landing or under a popup does not act
    // later.
    change_view_btn = cancel_flg = cheat_key = 0;
}

void ResearchScene::addEvent() {
    ExtendBasicScene::addEvent();
    desk_->addEvent();
    MyClickManager& clicks = *main->myClickManager;
    clicks.addEventListener(changeview_btn, {this, [this] { change_view_btn = 1; }});
    clicks.addEventListener(cancel_btn, {this, [this] { cancel_flg = 1; }});
    clicks.addEventListener(cheat_btn, {this, [this] { cheat_key = KEY_CHEAT; }});
}

void ResearchScene::removeEvent() {
    ExtendBasicScene::removeEvent();
    desk_->removeEvent();
    book_.close();
}

void ResearchScene::_leave() {
    ExtendBasicScene::_leave();
    // Without an event this is no real release: the tool is dropped and no ripple appears.
    desk_->onRelease();
}

void ResearchScene::_remove() {
    // Only this scene's own motion comes to its end: the parked scene's tweens run on where it left them.
    desk_->cancelDelayed();
    // Skipping carries the motion to its end instead of leaving its parts halfway.
    if (startupTween && startupTween->isPlaying()) startupTween->skip();
    ExtendBasicScene::_remove();
    desk_->_remove();
    book_.close();
    shouhin = nullptr;
}
