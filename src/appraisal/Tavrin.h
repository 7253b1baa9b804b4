#pragma once

#include <array>
#include <functional>
#include <memory>

#include "appraisal/ArrowHold.h"
#include "appraisal/CatalogBook.h"
#include "appraisal/DeskHost.h"
#include "appraisal/ExamDesk.h"
#include "shell/Base_pop.h"

class BuyCheck;
class ExtendBasicScene;
class OBJECT_ITEM;

/// The shop's examination desk: an item of the window on the desk with its price card and name plate, the money in
/// hand, the tools that are unlocked, the catalogue of any category beside it, and buy or put back. It books
/// nothing: a confirmed purchase closes it with bought_flg set, and the shop books it in the same frame.
///
/// The shop builds one per visit in a layer of its own, sets `scene`, and for every item calls setup, _start and
/// then sets TUTORIAL_PHASE. It ticks play_loop after its own popups, calls frameEnd at the end of every frame (also
/// when it did not tick the desk, so that a tap made under another popup is dropped) and _remove when it is deleted.
///
/// The first purchase is a lesson: catalogue, loupe, a touch of the item, buy. Its steps run here while
/// TUTORIAL_PHASE is HOW_TO_COMMAND1, and the purchase confirmation carries the last one.
class Tavrin : public Base_pop, public DeskHost {
public:
    static constexpr const char* NAME = "Tavrin";
    /// Paints ahead the pictures the desk shows of a window's item, all but its soft rear, which is blurred from the
    /// sharp one in a millisecond and would be another 640 kB an item to keep.
    static void getItemReady(rt::AssetPrefetch& prefetch, int imageNo) {
        ExamDesk::getItemReady(prefetch, imageNo, false);
    }
    static constexpr int FRONT = ExamDesk::FRONT;
    static constexpr int REAR = ExamDesk::REAR;
    static constexpr int MENU_CATEGOLY = 1;
    static constexpr int MENU_CATALOG = 2;
    /// arrow_flg of the hint button.
    static constexpr int ARROW_CHEAT = 50;
    static constexpr int CATEGOLY_COUNT = 10;
    /// The latched buy and cancel.
    static constexpr int BTN_BUY = 1;
    static constexpr int BTN_CANCEL = -1;

    static constexpr double BOOK_Y = 550;
    static constexpr double TAB_HIDDEN_X = -50;
    static constexpr double TAB_SHOWN_X = 18;
    static constexpr double STRIP_SPACING = 230;
    /// The opening of every shown item ends after this long, and no input counts until then.
    static constexpr double STARTUP_SECONDS = 2.55;
    /// Every opening brings the carousel back after this delay.
    static constexpr double MENU_RETURN_DELAY = 0.8;

    Tavrin();
    ~Tavrin() override;

    /// Lays the item on the desk and readies the opening. Before each _start.
    void setup(std::shared_ptr<OBJECT_ITEM> item);
    void _start() override;
    void _stop() override;
    void play_loop() override;
    void frameEnd() override;
    void _remove() override;

    /// The money at the moment of opening; it is not refreshed while the desk is open.
    void loadWallet();

    // The desk's host.
    rt::DisplayObject& itemTouchTarget() override;
    bool takesMovesWithHand() const override { return false; }
    void onHandTap() override;
    bool isHostRemoved() const override { return isRemoved(); }

    /// 1 once the confirmation of this opening ended in a purchase; the shop sets it back to 0.
    int bought_flg = 0;
    /// The shop: its popups show the memos, the hints and the confirmation, and its tutorial points the way.
    ExtendBasicScene* scene = nullptr;
    /// The first purchase's lesson, in the order the player is taken through it; it never goes back.
    enum class LessonStep {
        CatalogIntro = 0,     ///< once the carousel has come back, a pause, then the catalogue's scenario
        CatalogScenario = 1,  ///< the scenario is read; then the finger goes on the item's own category
        OwnCategory = 2,      ///< the finger on the item's category, until it is tapped
        FirstPage = 3,        ///< the finger on next, until a page is shown and a pause has passed
        LupeIntro = 4,        ///< the loupe's scenario
        LupeScenario = 5,     ///< the scenario is read; then the finger goes on the loupe
        HoldLupe = 6,         ///< the finger on the loupe, until it is held long enough
        BackToHand = 7,       ///< once the hand is back, the touch's scenario
        TouchScenario = 8,    ///< the scenario is read; then the finger goes above the item
        TouchItem = 9,        ///< the finger above the item, until the hand taps it
        FeelText = 10,        ///< the item's feel is told; then the buy's scenario
        BuyScenario = 11,     ///< the scenario is read; then the finger goes on buy
        Buy = 12,             ///< the finger on buy, the only step at which buy is taken
    };
    /// HOW_TO_COMMAND1 during the first purchase, set by the shop after _start; else 0.
    int TUTORIAL_PHASE = 0;
    LessonStep TUTORIAL_STEP = LessonStep::CatalogIntro;

    /// On a frame with time to spare, a step of getting ready the book of the item's own category, which the
    /// catalogue's lesson and most players open first.
    void getReadyAhead();

    // What the shop and the tests look at.
    ExamDesk& desk() { return *desk_; }
    const CatalogBook& catalog() const { return book_; }
    const std::shared_ptr<OBJECT_ITEM>& shouhin() const { return shouhin_; }
    BuyCheck* buyCheck() const { return buycheck_pop.get(); }
    bool isStartingUp() const { return startupTweenning; }
    /// The strip moves, or the carousel and the book change places.
    bool isMenuMoving() const;
    int menuMode() const { return MENU_MODE; }
    int focusOffset(int categoly) const { return focus_offset[categoly]; }
    rt::MovieClip& categolyButton(int categoly) const { return *categoly_buttons[categoly]; }
    int lastCatalogPage() const { return last_catalog_page; }
    int lastLoadCatalogCategoly() const { return last_load_catalog_categoly; }

protected:
    bool my_loop() override;
    void addEvent() override;
    void removeEvent() override;

private:
    // The frame's parts, in the order my_loop runs them. Each answers busy.
    bool buyCheckLoop();
    bool tutorial_loop();
    bool memoCheck();
    bool buyButtonHandler();
    bool categolyButtonHandler();
    bool catalogButtonHandler();

    rt::TweenPtr buildStartupTween();
    void close();

    // The carousel and the book.
    void buildCarousel();
    void playOffsetTween(int d, std::function<void()> onEnd = nullptr);
    void callCatalog(int categoly);
    void callCatalogMenuList(double delay);
    void removeCatalog();
    void pageCheck();
    void pressArrow(ArrowHold& hold, int direction);
    void releaseArrow(ArrowHold& hold);

    // The lesson.
    void tutorial_button_check();
    void pointAt(rt::DisplayObject& target, bool chase = false, double offsetY = 0);
    bool isTutorialOpen() const;
    void playScenario(const char* id);

    std::unique_ptr<ExamDesk> desk_;
    std::shared_ptr<OBJECT_ITEM> shouhin_;
    bool bookReady_ = false;
    std::shared_ptr<BuyCheck> buycheck_pop;
    CatalogBook book_;

    rt::MovieClip& price_card;
    rt::MovieClip& name_mc;
    rt::MovieClip& wallet_mc;
    rt::MovieClip& full_mc;
    rt::MovieClip& buy_btn;
    rt::MovieClip& cancel_btn;
    rt::MovieClip& changeview_btn;
    rt::MovieClip& catalog_btn;
    rt::MovieClip& prev_btn;
    rt::MovieClip& next_btn;
    rt::MovieClip& cheat_btn;
    rt::MovieClip& catalogListMenu;
    rt::MovieClip& kirakira;
    rt::MovieClip& item_touch_area;
    rt::DisplayObjectContainer& catalogContainer;
    std::array<rt::MovieClip*, CATEGOLY_COUNT + 1> categoly_buttons{};
    std::array<int, CATEGOLY_COUNT + 1> focus_offset{};

    rt::TweenPtr startupTween;
    bool startupTweenning = false;
    rt::TweenPtr offsetTween;
    rt::TweenPtr menuTween;
    rt::TweenPtr bookSlide_;

    int MENU_MODE = MENU_CATEGOLY;
    int last_load_catalog_categoly = 0;
    int last_catalog_page = 0;
    bool flipping = false;
    int _categoly = 0;
    int no_memo_view_flg = 0;
    int waitCnt = 0;

    ArrowHold stripHold_{ArrowHold::STRIP_REPEAT_FRAMES};
    ArrowHold bookHold_{ArrowHold::BOOK_REPEAT_FRAMES};

    // Latches, cleared by frameEnd.
    int buy_btn_flg = 0;
    int change_view_btn = 0;
    int arrow_flg = 0;
    int select_catalog_flg = 0;
};
