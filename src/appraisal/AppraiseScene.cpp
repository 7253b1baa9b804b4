/*
 * Runs the appraisal office frame by frame: it opens the pick list, books what the player confirms
 * and then lets the show or the sale animation play over the finished booking. my_loop asks the
 * open pop-ups first, then the running animation, then the bars and the office's own buttons, and
 * ends the frame at the first that claims it. Button handlers just latch a number for the loop to
 * read, and frameEnd clears it. status decides which part has control; the buttons are derived
 * from status, the bag and the lesson, so buttonStatusCheck has to follow a change of these.
 */
#include "appraisal/AppraiseScene.h"

#include <utility>

#include "appraisal/AppraiseResult.h"
#include "appraisal/AppraiseShow.h"
#include "appraisal/Pickup.h"
#include "appraisal/SellAnimation.h"
#include "appraisal/SellCheck.h"
#include "appraisal/SellResult.h"
#include "media/BitmapContainer.h"
#include "media/BitmapDataMaster.h"
#include "media/LinkedTextFieldIcon.h"
#include "media/SoundMaster.h"
#include "media/TextWrite.h"
#include "parts/Clock.h"
#include "parts/Footer.h"
#include "parts/Header.h"
#include "parts/MiniItemContainer.h"
#include "platform/Runtime.h"
#include "platform/asset/AssetPrefetch.h"
#include "platform/text/TextField.h"
#include "platform/tween/TweenEngine.h"
#include "shell/Main.h"
#include "shell/MyClickManager.h"
#include "state/OBJECT_ITEM.h"
#include "state/StatusManager.h"
#include "state/TutorialFlags.h"
#include "state/Utility.h"
#include "town/TownScene.h"

namespace tween = rt::tween;

namespace {

constexpr const char* GREETING_EMPTY = "なにもお持ちではないようですね";
constexpr const char* GREETING = "ようこそ。いつでもどこでも便利な鑑定所へ\n専門の鑑定士がお客様の品を鑑定致します";
constexpr const char* ASSIST_TAVRIN = "購入した品物を鑑定しよう";
constexpr const char* ASSIST_SELL = "鑑定した品物を売却しよう";
/// The title plate waits off the left edge until the office opens.
constexpr double TITLE_OFF_X = -260;
constexpr double BOX_FADE = 0.3;
constexpr double BOX_STAYS = 3;
/// How much of a frame with time to spare goes into getting the list of the bag ready.
constexpr double LIST_AHEAD_MS = 3;
/// The appraiser's category of the office staff.
constexpr int STAFF = 0;

}  // namespace

void AppraiseScene::getReady(rt::AssetPrefetch& prefetch) {
    prefetch.add(BitmapDataMaster::ahead(
        [](BitmapDataMaster& pictures) -> PictureFrames { return {pictures.getTavrinshiImage(STAFF)}; }));
}

// The show and the sale animation are built in the initialiser list, before this body and before
// the members declared after them. Their constructors can look up the scene's children but not use
// writer or the recorded positions.
AppraiseScene::AppraiseScene()
    : ExtendBasicScene(NAME),
      header_(&child<Header>("header")),
      footer_(&child<Footer>("footer")),
      show_(std::make_unique<AppraiseShow>(*this)),
      sellAnimation_(std::make_unique<SellAnimation>(*this)) {
    name = NAME;
    main->nowScene = sceneClass<AppraiseScene>;
    TownScene::LAST_SHOP_POSITION = 4;

    for (const char* part : {"tavrinchu_telop", "kaiwa", "scene_name_mc", "total_mc", "stamp_mc", "tavrinshi_fukidashi",
                             "hyoukachu_prop_mc", "ray", "hikari_bg", "kirakira"}) {
        Utility::toEnabled(child<rt::DisplayObject>(part));
    }

    _my_clock_mc = &child<Clock>("clock_mc");
    header_->scene = this;
    footer_->scene = this;
    header_->clip()->child("retry_btn").setVisible(false);
    registIFEventListener(*header_);
    registIFEventListener(*footer_);
    registOverPopContainer(child<rt::Sprite>("overPopContainer"));

    MY_BGM = SoundMaster::BGM_MAP;
    isAutoBanner = true;
    footer_->backScene = sceneClass<TownScene>;
    if (TownScene::LOAD_AREA == 0) TownScene::LOAD_AREA = 1;
    main->ad_footer.api()._reload_sec_over();

    // Spreads the title and the skip button over a taller display: with a difference of 100 the
    // title goes up 50 and the button down 50. This has to come before titleY_ is read, or
    // changeWaitUI would bring the title back to the unshifted place.
    const double shiftY = main->pro->displayDifferHeight / 2.0;
    rt::DisplayObject& title = child("scene_name_mc");
    title.setY(title.y() - shiftY);
    rt::DisplayObject& skip = child("skip_btn");
    skip.setY(skip.y() + shiftY);

    child("npcTalkDialog").setAlpha(0);
    skip.setVisible(false);
    for (const char* part : {"stamp_mc", "kaiwa", "tavrinshi_fukidashi", "hikari_bg", "kirakira"}) {
        child(part).setVisible(false);
        child(part).stop();
    }
    child("hyoukachu_prop_mc").setAlpha(0);
    child("ray").setAlpha(0);
    child("sell_btn._in").stop();
    child("sell_btn._in").setVisible(false);

    titleX_ = title.x();
    titleY_ = title.y();
    headerY_ = header_->y();
    clockX_ = child<rt::DisplayObject>("clock_mc").x();
    title.setX(TITLE_OFF_X);
    titleTween_ = tween::to(title, {.x = titleX_, .alpha = 1, .visible = true}, 0.5);

    auto& staff = child<BitmapContainer>("main_staff.container");
    staff.autoAlignX = BitmapContainer::AlignX::Center;
    staff.autoAlignY = BitmapContainer::AlignY::Bottom;
    staff.setBitmapData(main->bitmapDataMaster->getTavrinshiImage(STAFF));
    staffX_ = child("main_staff").x();

    writer = std::make_unique<TextWrite>(child<rt::TextField>("npcTalkDialog.in_txt"));
    // With both lessons learnt the flag is set at once, so tutorialCheck returns early and the
    // buttons work without a lesson.
    const int bits = manager->flags->tutorialFlg();
    if ((bits & TutorialFlags::HOW_TO_TAVRIN) && (bits & TutorialFlags::HOW_TO_SELL)) no_tutorial_flg = 1;

    // The list's clips, and each item's picture as its row shows it.
    listAhead_ = std::make_unique<rt::AssetPrefetch>(rt::runtime().assets(), "Pickup");
    for (const char* row : {"TavrinListMC", "SellListMC"}) listAhead_->addClip(row);
    // Empty slots and items without data have no picture to prepare. The image number is captured
    // by value, so the work can still run after the item has left the bag.
    for (const auto& item : manager->daily->inventory->items()) {
        if (!item || !item->objectData()) continue;
        listAhead_->add(BitmapDataMaster::ahead([imageNo = item->objectData()->imageNo](BitmapDataMaster& pictures) {
            return pictures.getItemAsShown(imageNo);
        }));
    }
}

AppraiseScene::~AppraiseScene() = default;

AppraiseResult& AppraiseScene::resultPop() {
    return ensurePop(tavrin_result_pop);
}

SellResult& AppraiseScene::sellResultPop() {
    return ensurePop(sell_result_pop);
}

// tutorialCheck returns early when nothing is left to teach and then skips buttonStatusCheck, so
// that is called here as well. It has to come before say, which picks the greeting by the two
// flags it sets.
void AppraiseScene::_start() {
    ExtendBasicScene::_start();
    tutorialCheck();
    titleTween_->play();
    footer_->playStartupTween();
    buttonStatusCheck();
    say(tavrinButtonActivate || sellButtonActivate ? GREETING : GREETING_EMPTY, 1);
    if (isTimeAdvance) advanceTime(30, 24);
}

void AppraiseScene::play_loop() {
    gameFrame([this] { return my_loop(); });
}

void AppraiseScene::frameEnd() {
    ExtendBasicScene::frameEnd();
    header_->frameEnd();
    footer_->frameEnd();
    if (_my_clock_mc) _my_clock_mc->frameEnd();
    _display_touch_flg = 0;
    _button_flg = 0;
    getListReady();
}

void AppraiseScene::getListReady() {
    // What it has painted stays with it until the office is left, so that the pictures' caches keep it.
    if (listAhead_ && hasSpareTime()) listAhead_->run(LIST_AHEAD_MS);
}

void AppraiseScene::addEvent() {
    ExtendBasicScene::addEvent();
    MyClickManager& clicks = *main->myClickManager;
    // The appraise button and the skip button latch the same number. They are told apart by
    // status: ownButtons acts on it in WAIT, the show in TAVRINCHU.
    clicks.addEventListener(child("tavrin_btn"), {this, [this] { latch(BTN_TAVRIN); }});
    clicks.addEventListener(child("skip_btn"), {this, [this] { latch(BTN_TAVRIN); }});
    clicks.addEventListener(child("sell_btn"), {this, [this] { latch(BTN_SELL); }});
    clicks.addEventListener(*this, {this, [this] { _display_touch_flg = 1; }});
    clicks.setDownMeido(*this, 0);
    if (_my_clock_mc) _my_clock_mc->addEvents();
}

void AppraiseScene::removeEvent() {
    ExtendBasicScene::removeEvent();
    if (_my_clock_mc) _my_clock_mc->removeEvents();
    child("sell_btn._in").stop();
}

// The loop

bool AppraiseScene::my_loop() {
    if (isAdvertShowing()) return false;
    if (pop_loop()) return true;
    footer_->play_loop();
    if (resultLoop()) return true;

    // The sale confirmation lies over the pick list, so it is asked first and holds the list still
    // while it is open. If it ends without a sale, control falls through to the list below, which
    // was not stopped.
    if (sell_check) {
        sell_check->play_loop();
        if (sell_check->isStart) return true;
        if (std::exchange(sell_check->isEnd, false) && sell_check->sell_done_flg == 1) {
            if (pickup) pickup->_stop();
            sell_check->sell_done_flg = 0;
            sell(sell_check->useLenzFlg(), sell_check->sell_value());
            return true;
        }
    }
    if (pickup) {
        pickup->play_loop();
        if (pickup->isStart) {
            if (std::exchange(pickup->sell_check_flg, 0)) {
                openSellCheck();
                return true;
            }
        } else if (std::exchange(pickup->isEnd, false) && std::exchange(pickup->tavrin_done_flg, 0)) {
            // The pick is copied to the scene before appraise reads it. Booking comes before the
            // show, so what the player is about to see has already been saved.
            tavrinTargetList = pickup->tavrinPickupList;
            appraise();
            show_->toTavrinchu();
        }
    }

    writeLoop();
    if (status == TAVRINCHU) {
        show_->tavrinchu_loop();
        return true;
    }
    if (status == SELL_ANIMATION) {
        sellAnimation_->sell_animation_loop();
        return true;
    }
    tutorialStep();
    if (status == WAIT) {
        if (idle_auto_pop_check()) return true;
        if (footer_->onButtonHandler()) return true;
    }
    if (header_->onButtonHandler()) return true;
    return ownButtons();
}

bool AppraiseScene::resultLoop() {
    if (tavrin_result_pop) {
        tavrin_result_pop->play_loop();
        if (tavrin_result_pop->isStart) return true;
        if (std::exchange(tavrin_result_pop->isEnd, false)) {
            header_->load();
            buttonStatusCheck();
            main->soundMaster->playBGM(SoundMaster::BGM_MAP);
            // The show's item() reads this list, so it may be emptied only with the show over;
            // endShow has set status back to WAIT by now.
            tavrinchuList.clear();
            show_->images().setVisible(false);
            child("sell_btn._in").setVisible(true);
            child("sell_btn._in").gotoAndPlay(1);
        }
    }
    if (sell_result_pop) {
        sell_result_pop->play_loop();
        if (sell_result_pop->isStart) return true;
        if (std::exchange(sell_result_pop->isEnd, false)) {
            buttonStatusCheck();
            main->soundMaster->playBGM(SoundMaster::BGM_MAP);
            child("sell_btn._in").gotoAndStop(1);
            child("sell_btn._in").setVisible(false);
            return true;
        }
    }
    return false;
}

// True when a press opened the pick list. While a lesson is on, just its own button is accepted:
// with HOW_TO_TAVRIN as the phase a latched BTN_SELL ends here without a sound. Without a lesson,
// presses count once no_tutorial_flg is set.
bool AppraiseScene::ownButtons() {
    if (status != WAIT || _button_flg == 0) return false;
    if (!no_tutorial_flg && !TUTORIAL_PHASE) return false;
    const bool tavrin = _button_flg == BTN_TAVRIN;
    const int lesson = tavrin ? TutorialFlags::HOW_TO_TAVRIN : TutorialFlags::HOW_TO_SELL;
    if (TUTORIAL_PHASE && TUTORIAL_PHASE != lesson) return false;
    if (!(tavrin ? tavrinButtonActivate : sellButtonActivate)) {
        main->soundMaster->playSE(SoundMaster::SE_ENABLE);
        return false;
    }
    shutdownSaying();
    main->soundMaster->playSE(SoundMaster::SE_CLICK);
    openPickup(tavrin ? Pickup::TAVRIN : Pickup::SELL);
    return true;
}

void AppraiseScene::openPickup(int mode) {
    ensurePop(pickup).scene = this;
    pickup->setup(mode);
    callPop(*pickup);
}

// The buttons and the lessons

void AppraiseScene::buttonStatusCheck() {
    // Works out both buttons from the bag, status and the lesson. A bag of three items with one
    // unappraised lights both; under HOW_TO_TAVRIN the sell button goes dark. With a status other
    // than WAIT both are hidden, though their flags are still worked out.
    const ItemInventory& bag = *manager->daily->inventory;
    tavrinButtonActivate = bag.unknownItems() > 0;
    sellButtonActivate = false;
    rt::DisplayObject& tavrin = child("tavrin_btn");
    rt::DisplayObject& sell = child("sell_btn");
    tavrin.setVisible(status == WAIT);
    sell.setVisible(status == WAIT);
    // This can hide the skip button but not bring it up, as its present visibility is part of the
    // condition. The show itself turns it on for each item.
    child("skip_btn")
        .setVisible(status == TAVRINCHU && show_->tavrin_item_animation_start_flg && child("skip_btn").visible());

    const Pro& pro = *main->pro;
    if (bag.length() == 0) {
        pro.toButtonDark(tavrin);
        pro.toButtonDark(sell);
        tavrinButtonActivate = false;
        return;
    }
    sellButtonActivate = true;
    pro.toButtonNormal(sell);
    if (TUTORIAL_PHASE == TutorialFlags::HOW_TO_TAVRIN) {
        pro.toButtonDark(sell);
        sellButtonActivate = false;
    }
    if (TUTORIAL_PHASE == TutorialFlags::HOW_TO_SELL) tavrinButtonActivate = false;
    tavrinButtonActivate ? pro.toButtonNormal(tavrin) : pro.toButtonDark(tavrin);
}

// Picks the lesson for the bag as it is, appraising before selling. Two unappraised items start
// HOW_TO_TAVRIN; once that is learnt and one of them is appraised, 1 < 2 starts HOW_TO_SELL. A
// running lesson is left alone, so a caller that wants the next one must clear TUTORIAL_PHASE
// first.
void AppraiseScene::tutorialCheck() {
    if (no_tutorial_flg || TUTORIAL_PHASE) return;
    const ItemInventory& bag = *manager->daily->inventory;
    const int bits = manager->flags->tutorialFlg();
    if (!(bits & TutorialFlags::HOW_TO_TAVRIN) && bag.unknownItems() > 0) {
        TUTORIAL_PHASE = TutorialFlags::HOW_TO_TAVRIN;
    } else if (!(bits & TutorialFlags::HOW_TO_SELL) && bag.length() > 0 && bag.unknownItems() < bag.length()) {
        TUTORIAL_PHASE = TutorialFlags::HOW_TO_SELL;
    }
    if (TUTORIAL_PHASE) {
        TUTORIAL_STEP = 0;
        footer_->ACTIVATE_BUTTON_BACK = false;
    } else {
        footer_->ACTIVATE_BUTTON_BACK = true;
        no_tutorial_flg = 1;
    }
    buttonStatusCheck();
}

void AppraiseScene::tutorialStep() {
    if (status != WAIT || !TUTORIAL_PHASE) return;
    // A hint waits for the dialogue box. writing_ covers the delay between say and the first
    // letter, when the writer has not started yet, and writeTw the stay and fade after the last
    // one.
    if (writer->isStart() || writing_ || (writeTw && writeTw->isPlaying())) return;
    const bool listOpen = pickup && pickup->isStart;
    if (TUTORIAL_PHASE == TutorialFlags::HOW_TO_TAVRIN && TUTORIAL_STEP != 1 && !listOpen) {
        setAssist(ASSIST_TAVRIN, child("tavrin_btn"));
        TUTORIAL_STEP = 1;
    } else if (TUTORIAL_PHASE == TutorialFlags::HOW_TO_SELL && TUTORIAL_STEP < 2 && TUTORIAL_STEP != 1 && !listOpen) {
        setAssist(ASSIST_SELL, child("sell_btn"));
        TUTORIAL_STEP = 1;
    } else if (TUTORIAL_PHASE == TutorialFlags::HOW_TO_SELL && TUTORIAL_STEP == 2) {
        TUTORIAL_STEP = TUTORIAL_PHASE = 0;
        footer_->ACTIVATE_BUTTON_BACK = true;
        tutorialCheck();
        playTutorialEndDialog();
    }
}

// The bookings

void AppraiseScene::appraise() {
    // Books the whole pick at once: marks, finds, chapter targets, the lesson, then the save. The
    // show later reads tavrinchuList for display, so cutting it short loses nothing that was
    // booked.
    tavrinchuList.clear();
    show_->tavrinchu_index = 0;
    DailyData& daily = *manager->daily;
    MyArchives& archives = *manager->archives;
    const std::vector<const ItemData*>& targets = main->pro->getChapterMissionData(daily.chapter())->targets;

    std::vector<int> notices;
    // The pick is walked backwards: a pick of A, B, C is booked and shown as C, B, A.
    for (auto item = tavrinTargetList.rbegin(); item != tavrinTargetList.rend(); ++item) {
        tavrinchuList.push_back(*item);
        (*item)->setTavrinzumi(true);
        if (!(*item)->objectData()->isTresure) continue;
        const int index = (*item)->tresureData()->index;
        if (archives.getFoundTresureFlg(index) == 0) archives.setFoundTresureFlg(index, 1);
        for (std::size_t k = 0; k < targets.size(); ++k) {
            const auto bit = static_cast<int>(Pro::BIT_MASK[k + 1]);
            // A target is met once. When its bit is set, a second item with the same index stays
            // in the bag like an ordinary one.
            if ((daily.chapterMissionTasseiFlg() & bit) || !targets[k] || targets[k]->index != index) continue;
            daily.setChapterMissionTasseiFlg(daily.chapterMissionTasseiFlg() | bit);
            // The item leaves the bag, but tavrinchuList shares its ownership, so the show and the
            // result can still use it.
            daily.inventory->removeDataByObject(*item);
            notices.push_back(index);
        }
    }
    manager->flags->setTutorialFlg(manager->flags->tutorialFlg() | TutorialFlags::HOW_TO_TAVRIN);
    // The save comes before the events, so whoever hears them finds a booking that is already
    // stored.
    manager->_save("鑑定しました");
    daily.orderJokenCheck();
    manager->dispatchEvent(GameEvent(GameEvent::UPDATE_APPRAISED));
    if (!notices.empty()) {
        manager->dispatchEvent(GameEvent(GameEvent::FIND_CHAPTER_ITEM));
        for (const int index : notices) manager->dispatchEvent(GameEvent(GameEvent::NOTICE_CHAPTER_ITEM, index));
    }
    // status comes first because buttonStatusCheck hides the two buttons by it.
    status = TAVRINCHU;
    buttonStatusCheck();
    if (TUTORIAL_PHASE) stopTutorial();
}

// The list is copied so that sell can work on it after the pick list was stopped. For two items
// worth 400 and 600 the confirmation gets a count of 2 and a total of 1000.
void AppraiseScene::openSellCheck() {
    sell_pickupList = pickup->sellPickupList;
    double total = 0;
    for (const Item& item : sell_pickupList) total += item->sellValue();
    ensurePop(sell_check).scene = this;
    bringToFront(*sell_check);
    sell_check->setup(*pm, static_cast<int>(sell_pickupList.size()), total);
    sell_check->_start();
}

// Books the confirmed sale, saves it and then starts the animation. value comes from the
// confirmation, and boosted tells that gems are paid for a raised price. Items bought for 300 and
// 500 and sold for 1000 give the result a value of 1000, a margin of 200 and a count of 2.
void AppraiseScene::sell(bool boosted, double value) {
    sellResultPop();
    ItemInventory& bag = *manager->daily->inventory;
    // Only what is still in the bag is sold. The pick list is built from the bag and nothing takes from the bag
    // while it is open, so this never drops an item; were one gone, it would be neither paid nor counted.
    std::vector<Item> sold;
    double paid = 0, worth = 0;
    for (const Item& item : sell_pickupList) {
        if (bag.indexOf(item) < 0) continue;
        // sold holds its own references, so the items outlive their removal from the bag and can
        // be animated.
        sold.push_back(item);
        paid += item->price();
        worth += item->sellValue();
        bag.removeDataByObject(item);
    }
    if (sold.size() != sell_pickupList.size()) value = boosted ? SellCheck::lenzUp(worth) : worth;

    DailyData& daily = *manager->daily;
    manager->flags->setTutorialFlg(manager->flags->tutorialFlg() | TutorialFlags::HOW_TO_SELL);
    daily.setMoney(daily.money() + value);
    daily.setTotalSales(daily.totalSales() + value);
    if (boosted) manager->setGem(manager->gem() - Pro::RAISE_SELL_COST);
    manager->_save("アイテムを売却しました");

    sell_result_pop->setup(value, value - paid, static_cast<int>(sold.size()), *pm);
    sellAnimation_->start(sold, value);
    status = SELL_ANIMATION;
    buttonStatusCheck();
    if (TUTORIAL_PHASE) stopTutorial();
}

// The waiting layout and the dialogue box

void AppraiseScene::changeWaitUI() {
    // The bars, the title, the clock and the staff go to the places recorded in the constructor,
    // not back by the offsets they left with, so they end in the same layout wherever they are
    // now.
    rt::MovieClip& total = child("total_mc");
    total.setVisible(false);
    footer_->playStageInTween();
    rt::DisplayObject& title = child("scene_name_mc");
    rt::DisplayObject& clock = child<rt::DisplayObject>("clock_mc");
    rt::MovieClip& telop = child("tavrinchu_telop");
    rt::DisplayObject& staff = child("main_staff");
    rt::DisplayObject& stand = child("tavrinshiContainer");
    // An older return still running would pull at the same parts, so it is stopped before the slot
    // is reused.
    if (waitTween_) waitTween_->stop();
    waitTween_ = tween::parallel({
        tween::to(total, {.y = total.y() - 300, .visible = false}, 0.8),
        tween::to(child("hyoukachu_prop_mc"), {.alpha = 0}, 0.8),
        tween::to(*header_, {.y = headerY_, .visible = true}, 0.6),
        tween::to(title, {.y = titleY_, .visible = true}, 0.6),
        tween::to(clock, {.x = clockX_, .visible = true}, 0.6),
        tween::serial({
            tween::to(telop, {.alpha = 0, .visible = false}, 0.3),
            tween::call(*this, [&telop] { telop.stop(); }),
            tween::wait(0.4),
            tween::parallel({tween::to(staff, {.x = staffX_}, 1.3, rt::ease::sineIn),
                             tween::to(stand, {.x = -260, .visible = false}, 1.3, rt::ease::sineIn)}),
        }),
    });
    waitTween_->play();
}

// Replaces the current line: its tween is stopped, so a pending start of the old line can't fire
// on the new text. With a delay of 1 the box fades in from 1 to 1.3 seconds and the typing starts
// then.
void AppraiseScene::say(const std::string& text, double delay) {
    if (writeTw) writeTw->stop();
    writer->clearText();
    writer->addText(text);
    writing_ = true;
    rt::DisplayObject& box = child("npcTalkDialog");
    writeTw = tween::serial({tween::wait(delay), tween::to(box, {.alpha = 1}, BOX_FADE), tween::call(*this, [this] {
                                 main->soundMaster->playSE(SoundMaster::SE_CHAR_TALK);
                                 writer->writeStart();
                             })});
    writeTw->play();
}

// One step of typing per frame. When the last letter is out, the voice stops and a new tween keeps
// the box for BOX_STAYS before it fades.
void AppraiseScene::writeLoop() {
    if (!writer->isStart()) return;
    if (writer->writeLoop() != TextWrite::Progress::Done) return;
    writer->writeStop();
    writing_ = false;
    main->soundMaster->stopSE(SoundMaster::SE_CHAR_TALK);
    if (writeTw) writeTw->stop();
    writeTw = tween::serial({tween::wait(BOX_STAYS), tween::to(child("npcTalkDialog"), {.alpha = 0}, BOX_FADE)});
    writeTw->play();
}

void AppraiseScene::shutdownSaying() {
    if (writeTw) writeTw->stop();
    main->soundMaster->stopSE(SoundMaster::SE_CHAR_TALK);
    child("npcTalkDialog").setAlpha(0);
    writer->clearText();
    writing_ = false;
}

// Leaving

void AppraiseScene::_remove() {
    ExtendBasicScene::_remove();
    if (writeTw) writeTw->stop();
    if (main) main->soundMaster->stopSE(SoundMaster::SE_CHAR_TALK);
}

// The show's tweens are stopped before its picture is removed, and the base class goes last
// because the steps before it still look up children by name. With main null nothing is done.
void AppraiseScene::_delete() {
    if (!main) return;
    listAhead_.reset();
    show_->dispose();
    if (_my_clock_mc) _my_clock_mc->_remove();
    footer_->_remove();
    header_->_remove();
    show_->images()._remove();
    child("kirakira").stop();
    sellAnimation_->dispose();
    for (rt::TweenPtr* tween : {&writeTw, &titleTween_, &waitTween_}) {
        if (*tween) (*tween)->stop();
        tween->reset();
    }
    pickup.reset();
    tavrin_result_pop.reset();
    sell_check.reset();
    sell_result_pop.reset();
    ExtendBasicScene::_delete();
}
