/*
 * Runs one item's stay on the desk, from the opening motion through examining, browsing and the
 * lesson to the purchase or the way back. Listeners do little more than latch a tap in a flag;
 * my_loop hands the flags to the handlers in a fixed order, the first that answers true ends the
 * frame's work, and frameEnd clears them. The strip of categories and the book share the same
 * place, and MENU_MODE says whose handler runs. Calls go setup, _start, a my_loop and a frameEnd
 * per frame, _stop, and at the end _remove.
 */
#include "appraisal/Tavrin.h"

#include <cmath>
#include <cstdlib>
#include <utility>

#include "appraisal/BuyCheck.h"
#include "appraisal/ShouhinMC.h"
#include "media/BitmapDataMaster.h"
#include "media/Bookflip.h"
#include "media/SoundMaster.h"
#include "parts/ExtendBasicScene.h"
#include "platform/text/TextField.h"
#include "shell/Main.h"
#include "shell/MyClickManager.h"
#include "shell/PopManager.h"
#include "state/MyUtil.h"
#include "state/OBJECT_ITEM.h"
#include "state/StatusManager.h"
#include "state/TutorialFlags.h"
#include "state/Utility.h"

namespace {

namespace tw = rt::tween;
namespace ease = rt::ease;

constexpr double PRICE_CARD_Y = 377;
constexpr double NAME_X = 146;
// The fade follows the landing, so its full length counts in the opening: a change here has to go
// into STARTUP_SECONDS as well.
constexpr double BUTTON_FADE_SEC = 0.4;
/// The bag-full notice plays once: at this frame it goes back to its first and hides.
constexpr int FULL_LAST_FRAME = 50;
/// The lesson's pauses, in counted frames.
constexpr int LESSON_WAIT_FRAMES = 31;
// The lesson moves on when the count exceeds this, so on the 16th frame in a row with a tool in
// hand.
constexpr int LUPE_HOLD_FRAMES = 15;
/// The finger points at the item from higher up, clear of the feel box.
constexpr double ITEM_FINGER_OFFSET = -120;

// Size of a category button by its distance from the centre: 1 at 0, 0.75 at 1 and -1, 0.6 beyond.
// Buttons at 0.6 are hidden, so that size is just where a button starts growing as it comes into
// sight.
double stripScale(int offset) {
    return offset == 0 ? 1 : std::abs(offset) == 1 ? 0.75 : 0.6;
}

}  // namespace

Tavrin::Tavrin()
    : Base_pop(NAME),
      price_card(child("price_card")),
      name_mc(child("name_mc")),
      wallet_mc(child("wallet_mc")),
      full_mc(child("full_mc")),
      buy_btn(child("buy_btn")),
      cancel_btn(child("cancel_btn")),
      changeview_btn(child("deskBase.changeview_btn")),
      catalog_btn(child("catalog_btn")),
      prev_btn(child("prev_btn")),
      next_btn(child("next_btn")),
      cheat_btn(child("cheat_btn")),
      catalogListMenu(child("catalogListMenu")),
      kirakira(child("kirakira")),
      item_touch_area(child("item_touch_area")),
      catalogContainer(child<rt::DisplayObjectContainer>("catalogContainer")) {
    name = NAME;
    MY_BGM = SoundMaster::BGM_TAVRIN;
    // Taller displays keep the wallet at the top edge.
    wallet_mc.setY(wallet_mc.y() - main->pro->displayDifferHeight / 2.0);
    cheat_btn.child<rt::TextField>("cost_txt").setText("×" + std::to_string(Pro::HINT_COST));
    for (rt::DisplayObject* quiet : std::initializer_list<rt::DisplayObject*>{&price_card, &name_mc, &wallet_mc,
                                                                              &full_mc, &kirakira, &catalogContainer}) {
        Utility::toEnabled(*quiet);
    }
    for (rt::MovieClip* button : {&buy_btn, &cancel_btn, &catalog_btn, &prev_btn, &next_btn, &cheat_btn,
                                  &catalogListMenu.child("prev_btn"), &catalogListMenu.child("next_btn")}) {
        button->mouseChildren = false;
    }
    item_touch_area.mouseChildren = false;
    kirakira.setVisible(false);
    kirakira.stop();
    full_mc.setVisible(false);
    full_mc.gotoAndStop(1);
    // buyButtonHandler takes a clip resting on frame 1 as the sign that no notice is running. The
    // script has to stop it there, or a later tap on buy with a full bag would show nothing.
    full_mc.addFrameScript(FULL_LAST_FRAME, [this] {
        full_mc.gotoAndStop(1);
        full_mc.setVisible(false);
    });
    // The desk gets this object twice, as the clip it works in and as its host. It is made after
    // the children are bound, so that itemTouchTarget can already answer.
    desk_ = std::make_unique<ExamDesk>(*this, *this);
    buildCarousel();
}

Tavrin::~Tavrin() = default;

rt::DisplayObject& Tavrin::itemTouchTarget() {
    return item_touch_area;
}

// Opening

void Tavrin::setup(std::shared_ptr<OBJECT_ITEM> item) {
    shouhin_ = std::move(item);
    if (!shouhin_ || !shouhin_->objectData() || !shouhin_->tresureData()) {
        // Nothing to lay on the desk: it stays shut.
        shouhin_ = nullptr;
        // With both the item and the tween gone, _start returns at once, so an opening left over
        // from the last item cannot run for an empty desk.
        if (startupTween) startupTween->stop();
        startupTween = nullptr;
        return;
    }
    // The new item may belong to another category, so getReadyAhead has to begin again.
    bookReady_ = false;
    // Read before the desk takes the new item, so that the switch below goes by the side the last
    // item was left on.
    const bool wasRear = desk_->VIEW == REAR;
    desk_->setup(*shouhin_);
    // The switch shows the front again, out of sight while the desk lands.
    if (wasRear) desk_->playChangeViewAnimation(FRONT);

    const ItemData& tresure = *shouhin_->tresureData();
    name_mc.child<rt::TextField>("name_txt").setText(tresure.fakeName);
    name_mc.child("icon").gotoAndStop(tresure.categolyNo);
    price_card.child<rt::TextField>("cost_txt").setText(MyUtil::numberFormat(shouhin_->price()));

    // categolyNo has to lie between 1 and CATEGOLY_COUNT: slot 0 of the array holds no button.
    rt::MovieClip& own = *categoly_buttons[tresure.categolyNo];
    // There is one kirakira clip for the whole strip. Hung under the button of the item's own
    // category, at its origin, it slides and shrinks with that button and needs no motion of its
    // own.
    own.addChild(rt::shared(kirakira));
    kirakira.setPosition(0, 0);
    kirakira.setVisible(true);
    kirakira.play();

    // Where the opening starts.
    desk_->placeForLanding();
    // Fully above the stage, whatever the card's height: a card 200 high starts at -300 and drops
    // to PRICE_CARD_Y.
    price_card.setY(-100 - price_card.height());
    price_card.setAlpha(0);
    price_card.setVisible(false);
    name_mc.setVisible(false);
    name_mc.setAlpha(0);
    name_mc.setX(-name_mc.width() / 2);
    if (book_.isOpen()) book_.book()->setX(CatalogBook::HIDDEN_X);
    catalog_btn.setX(TAB_HIDDEN_X);
    catalogListMenu.setVisible(false);
    catalogListMenu.setAlpha(0);
    cheat_btn.setVisible(false);
    for (rt::MovieClip* button : {&cancel_btn, &buy_btn, &changeview_btn}) {
        button->setVisible(false);
        button->setAlpha(0);
    }
    // The opening raises just the alpha of the two arrows. Whether they are visible is left to
    // pageCheck, so they stay out of sight until a book is open.
    prev_btn.setAlpha(0);
    next_btn.setAlpha(0);
    prev_btn.setVisible(false);
    next_btn.setVisible(false);
    pageCheck();
    if (startupTween) startupTween->stop();
    // Built here but left standing; _start plays it. It is built anew for each item because the
    // motions start from the places set above.
    startupTween = buildStartupTween();
}

// The landing motions run side by side and the button fades wait for the longest. The price card
// alone is done after 1.6 s (0.6 of waiting and 1 of fading), so the buttons are full after 2 s at
// the earliest, later if the desk's own motions take longer. The closing call comes last, as it is
// what lets input through.
rt::TweenPtr Tavrin::buildStartupTween() {
    std::vector<rt::TweenPtr> landing = desk_->landingMotion();
    landing.push_back(
        tw::serial({tw::wait(0.3), tw::to(price_card, {.y = PRICE_CARD_Y, .visible = true}, 1, ease::bounceOut)}));
    landing.push_back(tw::serial({tw::wait(0.6), tw::to(price_card, {.alpha = 1}, 1)}));
    landing.push_back(tw::serial({tw::wait(0.6), tw::to(name_mc, {.x = NAME_X, .alpha = 1, .visible = true}, 0.6)}));
    return tw::serial({
        tw::parallel(std::move(landing)),
        tw::parallel({
            tw::to(cancel_btn, {.alpha = 1, .visible = true}, BUTTON_FADE_SEC),
            tw::to(buy_btn, {.alpha = 1, .visible = true}, BUTTON_FADE_SEC),
            tw::to(changeview_btn, {.alpha = 1, .visible = true}, BUTTON_FADE_SEC),
            tw::to(prev_btn, {.alpha = 1}, BUTTON_FADE_SEC),
            tw::to(next_btn, {.alpha = 1}, BUTTON_FADE_SEC),
        }),
        tw::call(*this, [this] { startupTweenning = false; }),
    });
}

void Tavrin::_start() {
    if (isStart || !shouhin_ || !startupTween) return;
    Base_pop::_start();
    // The box may still show the words about the last item, so it is hidden before the new one
    // lands.
    auto& feelBox = child("deskTools.textDialog");
    feelBox.setAlpha(0);
    feelBox.setVisible(false);
    // Set before the tween plays, since the tween's last call is what clears it.
    startupTweenning = true;
    startupTween->play();
    loadWallet();
    // The strip is back after 0.8 s of delay and 0.5 s of fading, 1.3 s in all, well before the
    // opening ends and taps begin to count.
    callCatalogMenuList(MENU_RETURN_DELAY);
    waitCnt = 0;
    if (TUTORIAL_PHASE != 0) tutorial_button_check();
}

void Tavrin::loadWallet() {
    wallet_mc.child<rt::TextField>("money_txt").setText(MyUtil::numberFormat(manager->daily->money()));
}

void Tavrin::addEvent() {
    Base_pop::addEvent();
    MyClickManager& clicks = *main->myClickManager;
    clicks.addEventListener(changeview_btn, {this, [this] { change_view_btn = 1; }});
    clicks.addEventListener(cancel_btn, {this, [this] { buy_btn_flg = BTN_CANCEL; }});
    clicks.addEventListener(buy_btn, {this, [this] { buy_btn_flg = BTN_BUY; }});
    // The flag is read by menu: in the strip it is the category tapped, 1 to 10, and in the book 1
    // means back to the strip. The two uses don't meet, because both handlers wait for menuTween,
    // which hides the other menu's buttons.
    clicks.addEventListener(catalog_btn, {this, [this] { select_catalog_flg = 1; }});
    clicks.addEventListener(cheat_btn, {this, [this] { arrow_flg = ARROW_CHEAT; }});
    // The arrows of the book and those of the strip have a hold apiece but share arrow_flg, which
    // the handler of the current menu reads.
    const auto arrows = {std::tuple{&prev_btn, &bookHold_, ArrowHold::PREV},
                         {&next_btn, &bookHold_, ArrowHold::NEXT},
                         {&catalogListMenu.child("prev_btn"), &stripHold_, ArrowHold::PREV},
                         {&catalogListMenu.child("next_btn"), &stripHold_, ArrowHold::NEXT}};
    for (const auto& [arrow, hold, direction] : arrows) {
        // The listeners keep these copies. The list ends with this function, while the holds
        // pointed at are members and live on.
        ArrowHold* held = hold;
        const int step = direction;
        clicks.addEventListenerDownUp(*arrow, {this, [this, held, step] { pressArrow(*held, step); }},
                                      {this, [this, held] { releaseArrow(*held); }});
        // Sliding off an arrow ends the hold as lifting does; otherwise it would go on repeating
        // with no finger on it.
        clicks.addEventListenerOut(*arrow, {this, [this, held] { releaseArrow(*held); }});
    }
    for (int i = 1; i <= CATEGOLY_COUNT; ++i) {
        clicks.addEventListener(*categoly_buttons[i], {this, [this, i] {
                                                           // Of several category taps in one frame the first
                                                           // counts.
                                                           if (select_catalog_flg == 0) select_catalog_flg = i;
                                                       }});
        clicks.setKey(*categoly_buttons[i], i);
    }
    desk_->addEvent();
    clicks.setDownMeido(item_touch_area, 0);
}

void Tavrin::pressArrow(ArrowHold& hold, int direction) {
    hold.press(direction);
}

void Tavrin::releaseArrow(ArrowHold& hold) {
    // A release that yields 0 leaves the flag alone, so it does not wipe out another arrow latched
    // in the same frame.
    if (const int tap = hold.release()) arrow_flg = tap;
}

void Tavrin::removeEvent() {
    Base_pop::removeEvent();
    desk_->removeEvent();
    // An arrow still held when the desk closes must not go on repeating at the next opening.
    stripHold_.cancel();
    bookHold_.cancel();
    removeCatalog();
}

// The frame

void Tavrin::play_loop() {
    Base_pop::play_loop();
}

// Answers true when something took the frame. The order is the priority: the confirmation goes
// before the lesson, the lesson before a memo, and buy and cancel before the item and the menus. A
// tap whose turn doesn't come is not kept for the next frame.
bool Tavrin::my_loop() {
    if (Base_pop::my_loop()) return true;
    book_.reloadIfChanged();
    // The confirmation holds the desk: its feel word waits until the confirmation is closed.
    if (buyCheckLoop()) return true;
    desk_->frameSteps();
    // Whatever was tapped during the opening is dropped at the end of the frame.
    if (startupTweenning) return false;
    // True from the lesson holds back the handlers below, which is how taps are blocked while a
    // scenario is read. False lets them run, and they then check the lesson's step themselves.
    if (TUTORIAL_PHASE != 0 && tutorial_loop()) return true;
    if (memoCheck()) return true;
    if (buyButtonHandler()) return true;
    if (desk_->checkItem()) return true;
    if (MENU_MODE == MENU_CATEGOLY ? categolyButtonHandler() : catalogButtonHandler()) return true;
    if (change_view_btn) {
        desk_->switchView();
        return true;
    }
    return false;
}

// Ticks the confirmation and answers busy while it is open. On the frame it ends, a refusal lets
// the rest of the frame go on, and a purchase closes the desk.
bool Tavrin::buyCheckLoop() {
    if (!buycheck_pop) return false;
    buycheck_pop->play_loop();
    if (buycheck_pop->isStart) return true;
    // The end is taken and cleared in one go, so a confirmation that was refused is not dealt with
    // again on the following frames.
    if (!std::exchange(buycheck_pop->isEnd, false)) return false;
    bought_flg = buycheck_pop->bought_flg;
    if (bought_flg != 1) return false;
    close();
    return true;
}

void Tavrin::frameEnd() {
    buy_btn_flg = 0;
    change_view_btn = 0;
    arrow_flg = 0;
    select_catalog_flg = 0;
    desk_->frameEnd();
}

// Buying and putting back

bool Tavrin::buyButtonHandler() {
    if (buy_btn_flg == BTN_CANCEL) {
        // The lesson cannot be left by putting the item back.
        if (TUTORIAL_PHASE != 0) return false;
        SoundMaster::playSE(SoundMaster::SE_CANCEL);
        close();
        return true;
    }
    if (buy_btn_flg != BTN_BUY) return false;
    if (TUTORIAL_PHASE != 0 && TUTORIAL_STEP != LessonStep::Buy) return false;
    if (manager->daily->inventory->length() < ItemInventory::MAX_CAPACITY) {
        // One confirmation is made at the first need and used again for later items; setup gives
        // it the current item each time.
        if (!buycheck_pop) {
            buycheck_pop = std::make_shared<BuyCheck>();
            buycheck_pop->scene = scene;
            if (scene) scene->addPop(buycheck_pop);
        }
        buycheck_pop->setup(shouhin_);
        if (scene) {
            scene->callPop(*buycheck_pop);
        } else {
            buycheck_pop->_start();
        }
        return true;
    }
    // The bag is full: the notice says so once, and a tap while it plays does nothing.
    if (full_mc.currentFrame() == 1 && !full_mc.isPlaying()) {
        SoundMaster::playSE(SoundMaster::SE_CANCEL);
        full_mc.setVisible(true);
        full_mc.gotoAndPlay(1);
    }
    return false;
}

void Tavrin::close() {
    _stop();
}

void Tavrin::_stop() {
    // A close runs once: a second call, as the closing's callback makes, changes nothing.
    if (!isStart) return;
    // Taken while the book is still open, since removeEvent closes it. callCatalog uses the page
    // at a later opening.
    if (book_.isOpen()) last_catalog_page = book_.currentPage();
    Base_pop::_stop();
    // Only the desk's own motion comes to its end; the shop's arrival line and an earlier flight run on.
    desk_->cancelDelayed();
    // The loop runs over copies of the pointers, which keep a tween alive while it finishes. It
    // comes after Base_pop::_stop, so the call at the end of offsetTween finds isStart off and
    // opens no book.
    for (const rt::TweenPtr& tween : {startupTween, offsetTween, menuTween, bookSlide_}) {
        if (tween && tween->isPlaying()) tween->skip();
    }
    if (TUTORIAL_PHASE != 0) {
        TUTORIAL_PHASE = 0;
        // The step goes back with the phase, so that a lesson set later begins at its first step.
        TUTORIAL_STEP = LessonStep::CatalogIntro;
        tutorial_button_check();
        if (scene) scene->stopTutorial();
    }
}

// The tool memos

bool Tavrin::memoCheck() {
    // Shows one memo a call, in the order of the tools. With two tools newly unlocked, the first
    // call marks and shows the lower one and returns; a later call finds its bit set and goes on
    // to the second.
    if (no_memo_view_flg != 0 || TUTORIAL_PHASE != 0) return false;
    MyFlags& flags = *manager->flags;
    const int bits = flags.view_memo_flg();
    const auto& unlocked = manager->daily->command_kaihou_flags;
    for (int tool = ExamDesk::COMMAND_RULER; tool <= ExamDesk::COMMAND_ANALYZER; ++tool) {
        const auto bit = static_cast<int>(Pro::BIT_MASK[tool]);
        if (!unlocked[tool] || (bits & bit)) continue;
        flags.setViewMemoFlg(bits | bit);
        // A memo that was shown goes into the next save point, whatever else changes by then.
        flags.isStatusHenka = flags.isDeactiveSaved = true;
        if (scene && scene->pm) scene->pm->callHelp(tool);
        return true;
    }
    // Reached when no unlocked tool has an unread memo. Nothing here sets it back, so the search
    // ends for as long as this desk lives.
    no_memo_view_flg = 1;
    return false;
}

// The carousel

void Tavrin::buildCarousel() {
    for (int i = 1; i <= CATEGOLY_COUNT; ++i) {
        auto& button = catalogListMenu.child("buttons").addNew<rt::MovieClip>("CatalogButton");
        button.name = "categoly" + std::to_string(i);
        button.mouseChildren = false;
        button.child("_in").gotoAndStop(i);
        button.child<rt::TextField>("name_txt").setText(Pro::CATEGOLY_NAME_ARR[i]);
        categoly_buttons[i] = &button;
        // Places on a ring of ten, counted from the centre: category 1 gets 0, 5 gets 4, 6 gets -5
        // and 10 gets -1, so the last category stands just left of the first.
        focus_offset[i] = i - 1 > 4 ? i - 1 - CATEGOLY_COUNT : i - 1;
    }
    playOffsetTween(0);
}

// Turns the ring by d places and then calls onEnd. Offsets and d stay within -5 and 5, so one turn
// of ten is enough to bring a sum back into range. Places 5 and -5 are the same far point:
// category 6 starts at -5 and the first call, with d 0, makes it 5.
void Tavrin::playOffsetTween(int d, std::function<void()> onEnd) {
    std::vector<rt::TweenPtr> moves;
    for (int i = 1; i <= CATEGOLY_COUNT; ++i) {
        int offset = focus_offset[i] + d;
        bool wrapped = false;
        if (offset >= 5) {
            offset -= CATEGOLY_COUNT;
            wrapped = true;
        } else if (offset <= -5) {
            offset += CATEGOLY_COUNT;
            wrapped = true;
        }
        // Stored at once, ahead of the motion. The handlers therefore wait for isMenuMoving to be
        // false before they read offsets again.
        focus_offset[i] = offset;
        const rt::Placement target{.x = STRIP_SPACING * offset,
                                   .scaleX = stripScale(offset),
                                   .scaleY = stripScale(offset),
                                   .visible = -2 < offset && offset < 2};
        rt::MovieClip& button = *categoly_buttons[i];
        // A button that wraps jumps to its new place; a tween would drag it across the whole
        // strip. With d 1, the one at 4 comes to 5, wraps to -5 and lands at x -1150, hidden.
        if (wrapped || d == 0) {
            target.applyTo(button);
        } else {
            // 0.2 s for each place, so a longer turn runs at the same speed as a short one.
            moves.push_back(tw::to(button, target, 0.2 * std::abs(d)));
        }
    }
    // With d 0 the buttons were placed directly: there is nothing to play, and onEnd is not
    // called.
    if (moves.empty()) return;
    // Stopping halfway does no harm to the layout, as the new motions aim at places worked out
    // from the offsets and not from where the buttons are now.
    if (offsetTween) offsetTween->stop();
    offsetTween = onEnd ? tw::serial({tw::parallel(std::move(moves)), tw::call(*this, std::move(onEnd))})
                        : tw::parallel(std::move(moves));
    offsetTween->play();
}

bool Tavrin::isMenuMoving() const {
    return (offsetTween && offsetTween->isPlaying()) || (menuTween && menuTween->isPlaying());
}

bool Tavrin::categolyButtonHandler() {
    if (isMenuMoving()) return false;
    if (select_catalog_flg != 0) {
        const int k = select_catalog_flg;
        const int own = shouhin_->tresureData()->categolyNo;
        if (TUTORIAL_PHASE != 0 && TUTORIAL_STEP == LessonStep::OwnCategory) {
            // In this step the other categories are refused without a sound, and the finger stays
            // where it is.
            if (k != own) return false;
            TUTORIAL_STEP = LessonStep::FirstPage;
            // The pause of the FirstPage step counts from 0.
            waitCnt = 0;
            pointAt(next_btn);
            tutorial_button_check();
        }
        SoundMaster::playSE(SoundMaster::SE_CLICK);
        if (const int o = focus_offset[k]; o != 0) {
            // The book opens once the button has come to the centre, unless the desk was put away meanwhile.
            playOffsetTween(-o, [this, k] {
                if (isStart) callCatalog(k);
            });
        } else {
            callCatalog(k);
            desk_->onRelease();
        }
        return true;
    }
    if (const int repeat = stripHold_.tick()) arrow_flg = repeat;
    if (arrow_flg == ArrowHold::PREV || arrow_flg == ArrowHold::NEXT) {
        SoundMaster::playSE(SoundMaster::SE_CLICK);
        // The direction itself serves as the number of places to turn.
        playOffsetTween(arrow_flg);
        return true;
    }
    return false;
}

// The book

void Tavrin::getReadyAhead() {
    // Not while the desk lands, whose frames draw much.
    if (!isStart || startupTweenning || bookReady_ || book_.isOpen() || !shouhin_ || !shouhin_->tresureData()) return;
    const int categoly = shouhin_->tresureData()->categolyNo;
    // Ready also when the category has no button and so no book to prepare; otherwise once
    // catalogPrepare answers false. Until then later calls carry on.
    bookReady_ = categoly < 1 || categoly > CATEGOLY_COUNT || !main->bitmapDataMaster->catalogPrepare(categoly);
}

void Tavrin::callCatalog(int categoly) {
    // Has to come before the mode is set, because removeCatalog puts the mode back to the strip.
    removeCatalog();
    MENU_MODE = MENU_CATALOG;
    int page = 0;
    // The page is stored by _stop, so it carries over between openings. Category 3 left at page 5
    // opens there next time; if category 4 is opened in between, the page is set to 0 and category
    // 3 starts at the front again.
    if (categoly == last_load_catalog_categoly && last_catalog_page > 0) {
        page = last_catalog_page;
    } else {
        last_catalog_page = 0;
    }
    // Set before the book opens, so that a page check made while opening already finds it. It
    // lifts the flipping lock once the book reports that no page is turning.
    book_.onPageCheck = [this] {
        if (!book_.isFlip()) flipping = false;
        pageCheck();
    };
    book_.open(catalogContainer, categoly, BOOK_Y, page);
    catalog_btn.setX(TAB_HIDDEN_X);
    if (bookSlide_) bookSlide_->stop();
    if (menuTween) menuTween->stop();
    menuTween = tw::parallel({
        tw::to(catalog_btn, {.x = TAB_SHOWN_X, .visible = true}, 0.5),
        tw::to(catalogListMenu, {.alpha = 0, .visible = false}, 0.3),
        tw::to(*book_.book(), {.x = CatalogBook::SHOWN_X, .visible = true}, CatalogBook::SLIDE_SECONDS, ease::backOut),
    });
    menuTween->play();
    last_load_catalog_categoly = categoly;
    pageCheck();
}

// Brings the strip back after the delay. The book slides out but stays open: closing is left to
// removeCatalog, so _stop can still read its page.
void Tavrin::callCatalogMenuList(double delay) {
    // The mode changes before the motions run, so that a page check from a flip still under way
    // does not bring back the arrows hidden below.
    MENU_MODE = MENU_CATEGOLY;
    if (bookSlide_) bookSlide_->stop();
    if (book_.isOpen()) {
        bookSlide_ = tw::to(*book_.book(), {.x = CatalogBook::HIDDEN_X}, 0.5);
        bookSlide_->play();
    }
    flipping = false;
    prev_btn.setVisible(false);
    next_btn.setVisible(false);
    cheat_btn.setVisible(false);
    if (menuTween) menuTween->stop();
    menuTween = tw::serial({
        tw::wait(delay),
        tw::parallel({tw::to(catalog_btn, {.x = TAB_HIDDEN_X, .visible = false}, 0.5),
                      tw::to(catalogListMenu, {.alpha = 1, .visible = true}, 0.5)}),
    });
    menuTween->play();
}

void Tavrin::removeCatalog() {
    // The slide moves the book's own clip, so it is stopped before the book closes.
    if (bookSlide_) bookSlide_->stop();
    book_.close();
    MENU_MODE = MENU_CATEGOLY;
}

void Tavrin::pageCheck() {
    // Calls come at times when no book is on show, as in setup, and then leave the buttons as they
    // are.
    if (MENU_MODE != MENU_CATALOG || !book_.isOpen()) return;
    prev_btn.setVisible(true);
    next_btn.setVisible(true);
    cheat_btn.setVisible(book_.isHintOffered());
}

bool Tavrin::catalogButtonHandler() {
    if (menuTween && menuTween->isPlaying()) return false;
    if (const int repeat = bookHold_.tick()) arrow_flg = repeat;
    // The lesson needs the book to stay, so the tab is not taken while it runs.
    if (select_catalog_flg == 1 && TUTORIAL_PHASE == 0) {
        SoundMaster::playSE(SoundMaster::SE_CLICK);
        callCatalogMenuList(0);
        desk_->onRelease();
        return true;
    }
    if (arrow_flg == 0) return false;
    if (arrow_flg == ArrowHold::PREV || arrow_flg == ArrowHold::NEXT) {
        if (TUTORIAL_PHASE != 0) {
            if (arrow_flg == ArrowHold::PREV && TUTORIAL_STEP != LessonStep::CatalogIntro) return false;
            // The lesson allows one turn, from page 0 to the next; a second tap is refused because
            // the current page is no longer 0.
            if (arrow_flg == ArrowHold::NEXT && (TUTORIAL_STEP != LessonStep::FirstPage || book_.currentPage() != 0))
                return false;
        }
        if (book_.isFlip() || flipping) return false;
        // Locked before the step, since the page check that unlocks it may come while the step is
        // made. A step that turns nothing has to unlock here itself.
        flipping = true;
        if (!book_.step(arrow_flg)) {
            flipping = false;
            return false;
        }
        return true;
    }
    if (arrow_flg == ARROW_CHEAT) {
        if (TUTORIAL_PHASE != 0 || !scene || !scene->pm) return false;
        // Read before the press, which may change what the book shows.
        const ItemData* shown = book_.shownItem();
        const CatalogBook::HintPress press = book_.pressHint(*scene->pm);
        if (press == CatalogBook::HintPress::Refused) return false;
        if (press == CatalogBook::HintPress::Opened && shown) _categoly = shown->categolyNo;
        return true;
    }
    return false;
}

// The first purchase's lesson

bool Tavrin::isTutorialOpen() const {
    // Without a shop scene no scenario counts as open, so the steps that wait for one to be read
    // go straight on.
    return scene && scene->tutorial && scene->tutorial->isStart;
}

void Tavrin::pointAt(rt::DisplayObject& target, bool chase, double offsetY) {
    if (scene) scene->setAssist("", target, chase, offsetY);
}

void Tavrin::playScenario(const char* id) {
    if (scene) scene->playTutorialScenerio(id);
}

// Moves the lesson on by what the player has done. Steps that fall through start a scenario and
// test it in the same frame, so no tap slips in between. The counter is shared by several steps,
// which is why it is set to 0 before a step that counts begins.
bool Tavrin::tutorial_loop() {
    // A phase this desk has no lesson for is dropped, and the buttons get their normal look back.
    if (TUTORIAL_PHASE != TutorialFlags::HOW_TO_COMMAND1) {
        TUTORIAL_PHASE = 0;
        tutorial_button_check();
        return false;
    }
    switch (TUTORIAL_STEP) {
        case LessonStep::CatalogIntro:
            if (menuTween && menuTween->isPlaying()) return true;
            // Frames of the opening don't count, as my_loop returns before the lesson then. The
            // scenario starts on the 31st frame counted.
            if (++waitCnt >= LESSON_WAIT_FRAMES) {
                playScenario("catalog");
                TUTORIAL_STEP = LessonStep::CatalogScenario;
            }
            return true;
        case LessonStep::CatalogScenario:
            if (isTutorialOpen()) return true;
            pointAt(*categoly_buttons[shouhin_->tresureData()->categolyNo], true);
            TUTORIAL_STEP = LessonStep::OwnCategory;
            tutorial_button_check();
            waitCnt = 0;
            return false;
        case LessonStep::OwnCategory:
            // The category handler moves on.
            return false;
        case LessonStep::FirstPage:
            if (book_.currentPage() <= 0) return false;
            if (++waitCnt < LESSON_WAIT_FRAMES) return false;
            TUTORIAL_STEP = LessonStep::LupeIntro;
            [[fallthrough]];
        case LessonStep::LupeIntro:
            playScenario("lupe");
            TUTORIAL_STEP = LessonStep::LupeScenario;
            [[fallthrough]];
        case LessonStep::LupeScenario:
            if (isTutorialOpen()) return true;
            pointAt(child("deskBase.command1"));
            TUTORIAL_STEP = LessonStep::HoldLupe;
            tutorial_button_check();
            waitCnt = 0;
            return false;
        case LessonStep::HoldLupe:
            // waitCnt is the number of frames in a row with a tool other than the hand. The finger
            // goes away on the first of them, and letting go starts the count over.
            if (desk_->COMMAND() != ExamDesk::COMMAND_HAND) {
                if (waitCnt == 0 && scene) scene->stopTutorial();
                if (++waitCnt > LUPE_HOLD_FRAMES) {
                    if (scene) scene->stopTutorial();
                    TUTORIAL_STEP = LessonStep::BackToHand;
                }
            } else if (waitCnt > 0) {
                // Let go too soon: the finger goes back to the loupe.
                pointAt(child("deskBase.command1"));
                waitCnt = 0;
            }
            return false;
        case LessonStep::BackToHand:
            if (desk_->COMMAND() != ExamDesk::COMMAND_HAND) return false;
            playScenario("touch");
            tutorial_button_check();
            TUTORIAL_STEP = LessonStep::TouchScenario;
            [[fallthrough]];
        case LessonStep::TouchScenario:
            if (isTutorialOpen()) return true;
            pointAt(desk_->images, false, ITEM_FINGER_OFFSET);
            TUTORIAL_STEP = LessonStep::TouchItem;
            tutorial_button_check();
            return false;
        case LessonStep::TouchItem:
            // The hand's tap on the item moves on (onHandTap).
            return false;
        case LessonStep::FeelText:
            // The frame stays held until the words about the item are finished, so that the buy
            // scenario does not cut them off.
            if (desk_->isReactionBusy()) return true;
            playScenario("buy");
            TUTORIAL_STEP = LessonStep::BuyScenario;
            [[fallthrough]];
        case LessonStep::BuyScenario:
            if (isTutorialOpen()) return true;
            pointAt(buy_btn);
            TUTORIAL_STEP = LessonStep::Buy;
            tutorial_button_check();
            return false;
        case LessonStep::Buy:
            // The buy button moves on, and the purchase confirmation carries the last step.
            return false;
    }
    return false;
}

void Tavrin::onHandTap() {
    // A tap at another step changes nothing. The next tutorial_loop takes it from FeelText.
    if (TUTORIAL_PHASE == TutorialFlags::HOW_TO_COMMAND1 && TUTORIAL_STEP == LessonStep::TouchItem) {
        TUTORIAL_STEP = LessonStep::FeelText;
        if (scene) scene->stopTutorial();
    }
}

// Sets the look of the buttons from the phase and the step alone, so it is called again after a
// change that affects them. It does not block taps; the handlers refuse those themselves.
void Tavrin::tutorial_button_check() {
    const Pro& pro = *main->pro;
    if (TUTORIAL_PHASE == TutorialFlags::HOW_TO_COMMAND1) {
        for (rt::MovieClip* dimmed : {&cancel_btn, &catalog_btn, &cheat_btn, &prev_btn}) pro.toButtonDark(*dimmed);
        TUTORIAL_STEP == LessonStep::Buy ? pro.toButtonNormal(buy_btn) : pro.toButtonDark(buy_btn);
        TUTORIAL_STEP == LessonStep::FirstPage ? pro.toButtonNormal(next_btn) : pro.toButtonDark(next_btn);
        return;
    }
    for (rt::MovieClip* button : {&cancel_btn, &catalog_btn, &cheat_btn, &prev_btn, &buy_btn, &next_btn}) {
        pro.toButtonNormal(*button);
    }
}

// Teardown

void Tavrin::_remove() {
    if (isRemoved()) return;
    desk_->cancelDelayed();
    // Pointers to the members, unlike the copies in _stop, so that the reset empties the members.
    // The tweens are stopped and not skipped, and they go first, before the clips and the book
    // they move.
    for (rt::TweenPtr* tween : {&startupTween, &offsetTween, &menuTween, &bookSlide_}) {
        if (*tween) (*tween)->stop();
        tween->reset();
    }
    Base_pop::_remove();
    desk_->_remove();
    kirakira.stop();
    book_.close();
    if (buycheck_pop) buycheck_pop->_remove();
    buycheck_pop.reset();
    shouhin_.reset();
    scene = nullptr;
}
