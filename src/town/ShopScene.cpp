/*
 * Runs one visit to a shop, from the keeper's entrance to the purchases and the lessons told along
 * the way. The constructor takes the place from two static numbers, fills the window from the
 * day's lineup and prepares the entrance, which _start() sets going. After that my_loop() offers
 * the frame to one stage after another, and a stage that returns true keeps it from the later
 * ones. A tap on the window opens the desk, the desk reports a sale through its bought_flg, and
 * buyShori() books it in the day's data. frameEnd() then clears the tap and spends spare time on
 * readying the desk.
 */
#include "town/ShopScene.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <utility>

#include "appraisal/Tavrin.h"
#include "media/BitmapContainer.h"
#include "media/BitmapDataMaster.h"
#include "media/SoundMaster.h"
#include "media/TextWrite.h"
#include "parts/Clock.h"
#include "parts/Footer.h"
#include "parts/Header.h"
#include "platform/Runtime.h"
#include "platform/asset/AssetPrefetch.h"
#include "platform/text/TextField.h"
#include "platform/tween/TweenEngine.h"
#include "shell/Main.h"
#include "shell/SceneController.h"
#include "state/MyUtil.h"
#include "state/OBJECT_ITEM.h"
#include "state/ShopData.h"
#include "state/StatusManager.h"
#include "state/TutorialFlags.h"
#include "state/Utility.h"
#include "town/ShowWindow_1.h"
#include "town/TownScene.h"

namespace tw = rt::tween;
namespace ease = rt::ease;

namespace {

constexpr const char* GOT_TWEEN = "got";
constexpr const char* STARTUP_TWEEN = "startup";
// The entrance moves the keeper 200 to the left and 300.5 up, from here to KEEPER_HOME.
constexpr rt::Point KEEPER_START{200, 498};
constexpr rt::Point KEEPER_HOME{0, 197.5};
constexpr double NAME_X = 98;
constexpr double TALK_FADE_SEC = 0.3;
constexpr int BOUGHT_BANNER_FRAME = 2;
constexpr int BOUGHT_BANNER_LAST = 70;
/// How much of a frame with time to spare goes into getting the desk ready.
constexpr double DESK_AHEAD_MS = 3;

/// The tool lessons in the order a visit takes them: the cloth comes first.
constexpr struct {
    // The phase doubles as the bit in the tutorial flags that marks the lesson as told; the tool
    // number indexes the unlock flags and names the story, as in "command4".
    int phase;
    int tool;
} TOOL_LESSONS[] = {{TutorialFlags::HOW_TO_COMMAND4, 4},
                    {TutorialFlags::HOW_TO_COMMAND2, 2},
                    {TutorialFlags::HOW_TO_COMMAND3, 3},
                    {TutorialFlags::HOW_TO_COMMAND5, 5},
                    {TutorialFlags::HOW_TO_COMMAND6, 6}};

/// The tool number 2..6 of a tool lesson's phase, 0 for any other.
int toolOf(int phase) {
    for (const auto& lesson : TOOL_LESSONS) {
        if (lesson.phase == phase) return lesson.tool;
    }
    return 0;
}

bool hasDirt(const Picture& dirt) {
    // A picture of 1 by 1 stands for no dirt; one side above 1 is enough to count as dirt.
    return dirt && (dirt->width() > 1 || dirt->height() > 1);
}

}  // namespace

void ShopScene::getReady(rt::AssetPrefetch& prefetch) {
    const Main* main = Main::getInstance();
    if (!main || !main->manager) return;
    // Clamped as in the constructor, so that the pictures made ready belong to the shop that will
    // be shown.
    const int area = std::clamp(TownScene::LOAD_AREA, 1, Pro::AREA_COUNT);
    const int shop = std::clamp(SHOP_INDEX_NO, 1, Pro::SHOP_COUNT);
    const DailyData& daily = *main->manager->daily;
    for (int slot = 1; slot <= Pro::SLOT_COUNT; ++slot) {
        const std::optional<int> imageNo =
            ShowWindow::imageOnSale(daily.storeLineupStatus[area][shop][slot], daily.storeLineups[area][shop][slot]);
        if (!imageNo) continue;
        // The image number is captured by value, because the job can run after this loop has
        // ended.
        prefetch.add(BitmapDataMaster::ahead(
            [imageNo = *imageNo](BitmapDataMaster& pictures) { return pictures.getItemAsShown(imageNo); }));
    }
}

ShopScene::ShopScene()
    : ExtendBasicScene(NAME),
      header_(&child<Header>("header")),
      footer_(&child<Footer>("footer")),
      window_(&child<ShowWindow_1>("_window")),
      shop_mc(child("shop_mc")),
      charContainer(child<BitmapContainer>("shop_mc.charContainer")),
      shop_name_mc(child("shop_name_mc")),
      staff_talkbox(child("staff_talkbox")),
      saleMC(child("saleMC")),
      bought_mc(child("bought_mc")),
      tavrinPopContainer(child<rt::Sprite>("tavrinPopContainer")) {
    name = NAME;
    main->nowScene = sceneClass<ShopScene>;
    for (rt::DisplayObject* quiet :
         std::initializer_list<rt::DisplayObject*>{&saleMC, &bought_mc, &shop_mc, &shop_name_mc, &staff_talkbox}) {
        Utility::toEnabled(*quiet);
    }
    tavrinPopContainer.mouseEnabled = false;

    _my_clock_mc = &child<Clock>("clock_mc");
    header_->scene = this;
    footer_->scene = this;
    header_->clip()->child("retry_btn").setVisible(false);
    registIFEventListener(*header_);
    registIFEventListener(*footer_);

    TownScene::LAST_SHOP_POSITION = SHOP_INDEX_NO;
    // A shop is always in some district: one entered without either stands in the first.
    area_ = std::clamp(TownScene::LOAD_AREA, 1, Pro::AREA_COUNT);
    shop_ = std::clamp(SHOP_INDEX_NO, 1, Pro::SHOP_COUNT);
    shopData = main->pro->shopData[area_][shop_];
    DailyData& daily = *manager->daily;
    // Three frames for each district: district 2, shop 3 gives 3 * 1 + 3 = 6. The window's
    // scenery, its glass and the shop's background share this number.
    const int frame = 3 * (area_ - 1) + shop_;

    bought_mc.setVisible(false);
    bought_mc.stop();
    // Ends the banner that buyShori() starts at frame 2; without the stop it would play on past
    // its last frame.
    bought_mc.addFrameScript(BOUGHT_BANNER_LAST, [this] {
        bought_mc.stop();
        bought_mc.setVisible(false);
    });
    main->ad_footer.api()._reload_sec_over();

    window_->setStatus(daily.storeLineups[area_][shop_], daily.storeLineupStatus[area_][shop_]);
    window_->haikei.gotoAndStop(frame);
    window_->glass.gotoAndStop(frame);

    writer = std::make_unique<TextWrite>(staff_talkbox.child<rt::TextField>("naiyou_txt"));
    writer->clearText();
    staff_talkbox.child<rt::TextField>("name_txt").setText("");
    staff_talkbox.setAlpha(0);
    staff_talkbox.setVisible(false);
    shop_name_mc.child<rt::TextField>("name_txt").setText(shopData ? shopData->shopName : "");

    charContainer.autoAlignX = BitmapContainer::AlignX::Center;
    charContainer.autoAlignY = BitmapContainer::AlignY::Bottom;
    charContainer.setBitmapData(main->bitmapDataMaster->getShopCharImage(area_, shop_));
    shop_mc.child("haikei").gotoAndStop(frame);
    shop_mc.child<rt::DisplayObject>("shadow").setAlpha(0);
    charContainer.setPosition(KEEPER_START.x, KEEPER_START.y);
    // The name starts left of its place and clear: at a width of 200 it begins at -100 and slides
    // to NAME_X.
    shop_name_mc.setX(-shop_name_mc.width() / 2);
    shop_name_mc.setAlpha(0);
    shop_name_mc.setVisible(false);
    // Built here but played in _start(); my_loop() also reads it, so it has to exist before the
    // first frame.
    startupTween = buildStartupTween();

    // The desk's clips and pictures, the tap's wave, and the pictures the desk shows of each item, as it asks for
    // them when an item is laid on it.
    deskAhead_ = std::make_unique<rt::AssetPrefetch>(rt::runtime().assets(), Tavrin::NAME);
    // The desk's buy button opens the confirmation, which its tap would otherwise read.
    deskAhead_->addClip("BuyCheck");
    deskAhead_->add(BitmapDataMaster::ahead([](BitmapDataMaster& pictures) { return pictures.getCache("TAP_WAVE"); }));
    for (int slot = 1; slot <= Pro::SLOT_COUNT; ++slot) {
        const auto& item = (*window_->indexList())[slot];
        if (!item || !item->objectData()) continue;
        // One prefetch per slot, so that a sale can drop the pictures of the sold item and leave
        // the others.
        itemsAhead_[slot] = std::make_unique<rt::AssetPrefetch>(rt::runtime().assets());
        Tavrin::getItemReady(*itemsAhead_[slot], item->objectData()->imageNo);
    }

    MY_BGM = SoundMaster::BGM_SLAM_ZAKKAYA;
    footer_->backScene = sceneClass<TownScene>;

    const double factor = daily.SALE_KEISU[area_];
    // A factor of 1 or more means no sale and no sign. Below that the label goes by upper bounds:
    // 0.5 shows "50per", 0.6 and 0.7 show "30per", 0.8 shows "20per".
    saleMC.setVisible(factor < 1);
    if (factor < 1) {
        const char* label = factor <= 0.5 ? "50per" : factor <= 0.7 ? "30per" : "20per";
        saleMC.child("perMC").gotoAndStop(label);
    }
}

ShopScene::~ShopScene() = default;

rt::TweenPtr ShopScene::buildStartupTween() {
    auto& shadow = shop_mc.child<rt::DisplayObject>("shadow");
    return tw::named(
        STARTUP_TWEEN,
        tw::serial({
            tw::parallel({
                tw::serial({tw::wait(0.8),
                            tw::to(charContainer, {.x = KEEPER_HOME.x, .y = KEEPER_HOME.y}, 0.7, ease::quadOut)}),
                tw::serial({tw::wait(0.9), tw::to(shadow, {.alpha = 1}, 0.4)}),
                tw::serial({tw::wait(1.9), tw::to(shop_name_mc, {.x = NAME_X, .alpha = 1, .visible = true}, 0.4)}),
            }),
            tw::wait(0.5),
            tw::call(*this, [this] { say(shopData ? shopData->serifu_raiten : ""); }),
        }));
}

void ShopScene::_start() {
    ExtendBasicScene::_start();
    main->sceneController->push_display();
    if (main->adManager.api().zengamenCnt == 0) main->adManager.api()._start_jishaZengamen();
    startupTween->play();
    footer_->playStartupTween();
    if (isTimeAdvance) advanceTime(ENTRY_MINUTES, ENTRY_FRAMES);
    // Picks the lesson for this visit now, but my_loop() holds it back until the entrance has
    // played and the greeting is written out.
    tutorialCheck();
}

void ShopScene::addEvent() {
    ExtendBasicScene::addEvent();
    window_->addEvent();
    if (_my_clock_mc) _my_clock_mc->addEvents();
}

void ShopScene::removeEvent() {
    ExtendBasicScene::removeEvent();
    if (_my_clock_mc) _my_clock_mc->removeEvents();
}

// The frame

void ShopScene::play_loop() {
    // Noted before the frame's logic runs, so that getDeskReady() can tell at the frame's end
    // whether the desk opened or closed in between.
    deskWasOpen_ = tavrin_pop && tavrin_pop->isStart;
    gameFrame([this] { return my_loop(); });
}

void ShopScene::frameEnd() {
    ExtendBasicScene::frameEnd();
    if (tavrin_pop) tavrin_pop->frameEnd();
    header_->frameEnd();
    footer_->frameEnd();
    if (_my_clock_mc) _my_clock_mc->frameEnd();
    // A tap that my_loop() did not get to this frame is dropped here, or it would open the desk
    // later, once the scene is free again.
    window_->touch_flg = 0;
    getDeskReady();
}

void ShopScene::getDeskReady() {
    // Not on a frame that has opened the desk, or has built something.
    const bool deskOpen = tavrin_pop && tavrin_pop->isStart;
    if (deskOpen != deskWasOpen_ || !hasSpareTime()) return;
    if (deskOpen) {
        tavrin_pop->getReadyAhead();
    } else if (deskAhead_) {
        // What they have painted stays with them, so that the pictures' caches do not let them go before the desk
        // asks: the desk's own first, then the items' in the window's order, within one budget.
        const auto start = std::chrono::steady_clock::now();
        // What remains of the shared budget: if the desk's own work ends after 1.2 ms, the items
        // have about 1.8 ms between them.
        const auto left = [&] {
            return DESK_AHEAD_MS -
                   std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        };
        // A true from run() ends the work for this frame, so the items wait until the desk's own
        // pictures are through.
        if (deskAhead_->run(DESK_AHEAD_MS)) return;
        for (const auto& ahead : itemsAhead_) {
            if (left() <= 0) return;
            if (ahead && ahead->run(left())) return;
        }
    }
}

// The order of the stages is the priority of input: popups come before the header, the lesson
// before the desk, the desk before the window, and the footer last. A true result means that the
// frame is taken.
bool ShopScene::my_loop() {
    if (isAdvertShowing()) return false;
    if (pop_loop()) return true;
    footer_->play_loop();
    if (idle_auto_pop_check()) return true;
    if (header_->onButtonHandler()) return true;
    // Has to run before the lesson's wait below, which returns while the writer is busy: placed
    // after it, the line would never be finished and the wait would not end.
    writeLoop();
    if (TUTORIAL_PHASE != 0) {
        if (startupTween->isPlaying() || writer->isStart()) return true;
    }
    if (tutorial_loop()) return true;

    if (tavrin_pop) {
        tavrin_pop->play_loop();
        // An open desk takes the whole frame, so neither the window nor the footer's buttons react
        // beneath it.
        if (tavrin_pop->isStart) return true;
        // Reached once the desk has closed. The desk does not name the slot, so the number noted
        // at its opening is used.
        if (tavrin_pop->bought_flg == 1) buyShori(LAST_SELECT_TAVRIN);
        // The catalogue book that the desk made ready shows nowhere once it has closed: a megabyte or more, which
        // the desk makes ready again on its next opening's idle frames.
        if (tavrin_pop->isEnd) {
            main->bitmapDataMaster->catalogDispose();
            tavrin_pop->desk().letItemGo();
        }
        // Cleared so that the clean-up above runs once for each closing.
        tavrin_pop->isEnd = false;
    }

    // The exchange uses the tap up. Slots count from 1, which leaves 0 to mean no tap; a tap on an
    // emptied slot falls through to the footer.
    if (const int slot = std::exchange(window_->touch_flg, 0); slot != 0 && (*window_->indexList())[slot]) {
        // The first lesson points at slot 1, and a tap on another slot is swallowed until that
        // lesson is over.
        if (TUTORIAL_PHASE == TutorialFlags::HOW_TO_COMMAND1 && slot != 1) return false;
        if (TUTORIAL_PHASE != 0) stopTutorial();
        SoundMaster::playSE(SoundMaster::SE_CLICK);
        callTavrinPop(slot);
        tavrin_pop->TUTORIAL_PHASE = TUTORIAL_PHASE;
        return true;
    }
    return footer_->onButtonHandler();
}

void ShopScene::writeLoop() {
    if (!writer->isStart()) return;
    if (writer->writeLoop() != TextWrite::Progress::Done) return;
    writer->writeStop();
    // The talk sound starts in say() and is ended here, when the last of the text is out.
    main->soundMaster->stopSE(SoundMaster::SE_CHAR_TALK);
}

void ShopScene::say(const std::string& text) {
    if (!writer) return;
    // The earlier line's tween ends in a call that starts the writer; left running, it would start
    // the new text before its own fade is over.
    if (talkTween) talkTween->stop();
    // The line said in the frame that ends a busy one starts without the talk sound.
    if (!busy) SoundMaster::playSE(SoundMaster::SE_CHAR_TALK);
    writer->clearText();
    writer->addText(text);
    staff_talkbox.child<rt::TextField>("name_txt").setText((shopData ? shopData->charName : "") + "：");
    // The text is handed over above but written out only after the 0.3 second fade, so that no
    // letters appear in a box still fading in.
    talkTween = tw::serial({tw::to(staff_talkbox, {.alpha = 1, .visible = true}, TALK_FADE_SEC),
                            tw::call(*this, [this] { writer->writeStart(); })});
    talkTween->play();
}

// The desk

void ShopScene::callTavrinPop(int slot) {
    // The desk is built at the first tap and kept for the rest of the visit; later taps only set
    // it up with another item.
    if (!tavrin_pop) {
        tavrin_pop = std::make_shared<Tavrin>();
        tavrinPopContainer.addChild(tavrin_pop);
        tavrin_pop->scene = this;
    }
    LAST_SELECT_TAVRIN = slot;
    tavrin_pop->setup((*window_->indexList())[slot]);
    tavrin_pop->_start();
}

// Books a sale that the desk has reported. The steps depend on their order: the flight reads the
// slot before it is emptied, and the bag, the money, the slot's state and the lesson's bit are all
// set before the save.
void ShopScene::buyShori(int slot) {
    DailyData& daily = *manager->daily;
    auto& items = daily.storeLineups[area_][shop_];
    auto& statuses = daily.storeLineupStatus[area_][shop_];
    // A copy, not a reference: the slot is set to null further down, and the coupon is still asked
    // of the item after that.
    const ItemInventory::Item item = items[slot];
    // Cleared ahead of the check for an empty slot, so that the report is used up either way and
    // one sale is not booked twice.
    tavrin_pop->bought_flg = 0;
    if (!item) return;

    header_->playOkaneEffect();
    bought_mc.setVisible(true);
    bought_mc.gotoAndPlay(BOUGHT_BANNER_FRAME);
    playGotAnimation(slot);
    window_->itemContainers[slot]->setVisible(false);
    // The desk will not show this item again here; the bag's pictures of it are the storage's to keep ahead.
    itemsAhead_[slot].reset();
    if (item->objectData()) main->bitmapDataMaster->forgetDeskPictures(item->objectData()->imageNo);
    daily.inventory->addData(item);
    // Read once, so that money and total cost move by the same amount: at a price of 300, money of
    // 1000 becomes 700 and the total cost rises by 300.
    const double price = item->price();
    daily.setMoney(daily.money() - price);
    daily.setTotalCost(daily.totalCost() + price);
    statuses[slot] = DailyData::SLOT_SOLD;
    items[slot] = nullptr;
    // One coupon is used up per item that was bought with one, not per visit.
    if (item->isUsedCoupon()) manager->setCoupon(manager->coupon() - 1);
    if (TUTORIAL_PHASE == TutorialFlags::HOW_TO_COMMAND1) {
        // Without this bit, tutorialCheck() would pick the first lesson again as soon as it ended.
        manager->flags->setTutorialFlg(manager->flags->tutorialFlg() | TutorialFlags::HOW_TO_COMMAND1);
    }
    daily.orderJokenCheck();
    manager->_save(SAVE_BOUGHT);
    // Index 0 is passed over, since slots count from 1. The sold slot already carries its new
    // status here, so the keeper's line goes by what is left.
    const bool onSale = std::any_of(statuses.begin() + 1, statuses.end(), [](int status) { return status > 0; });
    if (shopData) say(onSale ? shopData->serifu_bought : shopData->serifu_allSoldOut);
    header_->load();
    // Moves the first lesson on from waiting for a purchase to the story told after it.
    bought_flg = 1;
}

bool ShopScene::isFlying() const {
    return gotTween && gotTween->isPlaying();
}

void ShopScene::playGotAnimation(int slot) {
    // Read from the day's lineup, so buyShori() has to call this before it empties the slot; with
    // an empty slot nothing flies.
    const ItemInventory::Item item = manager->daily->storeLineups[area_][shop_][slot];
    if (!item || !item->objectData()) return;
    // One sprite serves all flights of the visit, made at the first purchase.
    if (!got_mc_) {
        got_mc_ = std::make_shared<rt::Sprite>();
        got_mc_->name = "got_mc";
        got_mc_->mouseEnabled = got_mc_->mouseChildren = false;
        gotPicture_ = &got_mc_->addNew<BitmapContainer>();
        gotDirt_ = &got_mc_->addNew<BitmapContainer>();
        for (BitmapContainer* holder : {gotPicture_, gotDirt_}) {
            holder->autoAlignX = BitmapContainer::AlignX::Center;
            holder->autoAlignY = BitmapContainer::AlignY::Bottom;
        }
        // Placed directly above the window, so that the item flies in front of it.
        addChildAt(got_mc_, getChildIndex(*window_) + 1);
    }
    BitmapDataMaster& pictures = *main->bitmapDataMaster;
    const int imageNo = item->objectData()->imageNo;
    gotPicture_->setBitmapData(pictures.getItemImage(imageNo));
    const Picture dirt = pictures.getYogoreImageOmoteBlur(imageNo);
    // A null is set on purpose for an item without dirt, since the holder may still carry the dirt
    // of an earlier purchase.
    gotDirt_->setBitmapData(hasDirt(dirt) ? dirt : nullptr);

    // Both ends go through global coordinates into the scene's own, because the slot and the
    // storage button sit in different parents.
    const rt::Point start =
        globalToLocal(MyUtil::getGlobalPoint(window_->itemContainers[slot]->child<rt::DisplayObject>("container")));
    rt::DisplayObject& storage = footer_->bar()->child<rt::DisplayObject>("storage_btn");
    const rt::Point end = globalToLocal(MyUtil::getGlobalPoint(storage));
    got_mc_->setPosition(start.x, start.y);
    got_mc_->setScaleX(GOT_SCALE);
    got_mc_->setScaleY(GOT_SCALE);
    got_mc_->setVisible(true);
    rt::Point control{(start.x + end.x) / 2, (start.y + end.y) / 2};
    // Right above the button the curve would fold on itself: it rises higher there.
    control.y -= std::abs(control.x - end.x) < 100 ? got_mc_->height() + 400 : 400;

    // A quick second purchase cuts the first flight short, so that its closing call cannot clear
    // the pictures just set for the new one.
    if (gotTween) gotTween->stop();
    // After a second's wait the flight takes one more. The item begins to shrink at 0.6 of it, and
    // the button dips at 0.9, just before the arrival, and is back at 1.7. The closing call
    // follows about 2.7 seconds after the purchase.
    gotTween = tw::named(
        GOT_TWEEN,
        tw::serial({
            tw::wait(1),
            tw::parallel({
                tw::bezier(*got_mc_, {.x = end.x, .y = end.y}, {.x = control.x, .y = control.y}, 1),
                tw::serial({tw::wait(0.6),
                            tw::to(*got_mc_, {.scaleX = 0.05, .scaleY = 0.05, .visible = false}, 0.4, ease::cubicOut)}),
                tw::serial({tw::wait(0.9), tw::to(storage, {.scaleX = 0.74, .scaleY = 0.74}, 0.2),
                            tw::to(storage, {.scaleX = 1, .scaleY = 1}, 0.6, ease::backOut)}),
                tw::serial({tw::wait(0.9), tw::call(*this, [this] { footer_->playSmork(); })}),
            }),
            tw::call(*this,
                     [this] {
                         // Hidden till the next purchase, which gives it that item's pictures.
                         gotPicture_->setBitmapData(nullptr);
                         gotDirt_->setBitmapData(nullptr);
                         // The window is updated only once the flight is over; until then the sold
                         // item's container is merely hidden.
                         window_->update();
                     }),
        }));
    gotTween->play();
}

// The lessons

void ShopScene::tutorialCheck() {
    // Does nothing while a lesson is running or once none was left to tell.
    if (tutorial_through_flg != 0 || TUTORIAL_PHASE != 0) return;
    const int bits = manager->flags->tutorialFlg();
    const auto& unlocked = manager->daily->command_kaihou_flags;
    if (!(bits & TutorialFlags::HOW_TO_COMMAND1)) {
        TUTORIAL_PHASE = TutorialFlags::HOW_TO_COMMAND1;
        // The way back stays shut until the first purchase has been made and its story told; the
        // next run of this method opens it again.
        footer_->ACTIVATE_BUTTON_BACK = false;
        return;
    }
    for (const auto& lesson : TOOL_LESSONS) {
        // Skips lessons already told and tools not yet unlocked. With the cloth's lesson told and
        // tools 4 and 2 unlocked, the lesson of tool 2 is taken.
        if ((bits & lesson.phase) || !unlocked[lesson.tool]) continue;
        TUTORIAL_PHASE = lesson.phase;
        footer_->ACTIVATE_BUTTON_BACK = true;
        return;
    }
    TUTORIAL_STEP = 0;
    footer_->ACTIVATE_BUTTON_BACK = true;
    tutorial_through_flg = 1;
}

// Moves the current lesson on by one step a frame. A true result holds the frame back from the
// desk and the window; false lets the player act while the lesson waits for it.
bool ShopScene::tutorial_loop() {
    if (TUTORIAL_PHASE == 0) return false;
    const bool layerOpen = tutorial && tutorial->isStart;
    if (TUTORIAL_PHASE == TutorialFlags::HOW_TO_COMMAND1) {
        if (bought_flg == 0) {
            if (TUTORIAL_STEP == 0) {
                if (++waitCnt >= LESSON_WAIT_FRAMES) {
                    TUTORIAL_STEP = 1;
                    playTutorialScenerio("contact");
                    scenerio_read_flg |= READ_CONTACT;
                    // Reset so that the story after the purchase gets a wait of its own.
                    waitCnt = 0;
                }
                return true;
            }
            if (TUTORIAL_STEP == 1) {
                // The hint appears after the story has been closed, and it marks the one slot that
                // my_loop() accepts in this lesson.
                if (layerOpen) return true;
                setAssist(ASSIST_TAP_ITEM, *window_->itemContainers[1]);
                TUTORIAL_STEP = 2;
            }
            return false;
        }
        if (!(scenerio_read_flg & READ_BOUGHT)) {
            // The count goes on from where the purchase left it.
            if (++waitCnt >= LESSON_WAIT_FRAMES) {
                playTutorialScenerio("bought");
                scenerio_read_flg |= READ_BOUGHT;
            }
            return true;
        }
        TUTORIAL_STEP = 0;
        // Has to be 0 before the call below, which returns at once while a phase is set. The call
        // may go straight on to a tool's lesson.
        TUTORIAL_PHASE = 0;
        tutorialCheck();
        return true;
    }

    const int tool = toolOf(TUTORIAL_PHASE);
    if (tool == 0) {
        // A phase that belongs to no lesson is dropped, so that it cannot hold up the frames that
        // follow.
        TUTORIAL_PHASE = 0;
        return false;
    }
    if (layerOpen) return true;
    // One bit for each tool: 4 for tool 2, 16 for tool 4, 64 for tool 6.
    const int mark = 4 << (tool - 2);
    if (!(scenerio_read_flg & mark)) {
        if (++waitCnt >= LESSON_WAIT_FRAMES) {
            playTutorialScenerio("command" + std::to_string(tool));
            scenerio_read_flg |= mark;
        }
        return true;
    }
    // The lesson has been told; its bit goes into the next save point.
    manager->flags->setTutorialFlg(manager->flags->tutorialFlg() | TUTORIAL_PHASE);
    TUTORIAL_STEP = 0;
    TUTORIAL_PHASE = 0;
    return false;
}

// Leaving

void ShopScene::_delete() {
    if (!main) return;
    rt::runtime().tweens().dispose(GOT_TWEEN);
    // The flight goes first, since its calls use the footer, the window and the two picture
    // holders that are taken down below.
    if (gotTween) gotTween->stop();
    if (_my_clock_mc) _my_clock_mc->_remove();
    footer_->_remove();
    header_->_remove();
    window_->_remove();
    if (tavrin_pop) tavrin_pop->_remove();
    charContainer.destroy();
    if (startupTween) startupTween->stop();
    if (talkTween) talkTween->stop();
    // The holders belong to the flying sprite, so they are destroyed and their pointers cleared
    // before the sprite itself is released.
    for (BitmapContainer** holder : {&gotPicture_, &gotDirt_}) {
        if (*holder) (*holder)->destroy();
        *holder = nullptr;
    }
    tavrin_pop.reset();
    got_mc_.reset();
    deskAhead_.reset();
    for (auto& ahead : itemsAhead_) ahead.reset();
    ExtendBasicScene::_delete();
}
