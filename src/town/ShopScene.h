#pragma once

#include <array>
#include <memory>
#include <string>

#include "parts/ExtendBasicScene.h"
#include "platform/tween/Tween.h"
#include "shell/SceneClass.h"
#include "state/Pro.h"

class BitmapContainer;
class Footer;
class Header;
class ShopData;
class ShowWindow_1;
class Tavrin;
class TextWrite;

/// A shop's interior: the keeper with a talk box, the name plate, the window of today's stock, the district's sale
/// tag and the bars. A tap on an item on sale lays it on the examination desk; a purchase confirmed there is booked
/// here in the same frame (bag, money, the day's costs, coupon, slot, orders, save) while the item's picture flies
/// into the storage button. The first purchase is a lesson, and a visit teaches at most one newly unlocked tool.
///
/// The district sets SHOP_INDEX_NO and isTimeAdvance before it comes here. Entering costs 30 minutes unless the
/// player stood at this shop's door.
class ShopScene : public ExtendBasicScene {
public:
    static constexpr const char* NAME = "ShopScene";
    static constexpr int ENTRY_MINUTES = 30;
    static constexpr int ENTRY_FRAMES = 24;
    /// The lessons begin after this many counted frames.
    static constexpr int LESSON_WAIT_FRAMES = 21;
    /// The marks of scenerio_read_flg.
    static constexpr int READ_CONTACT = 1;
    static constexpr int READ_BOUGHT = 2;
    static constexpr double GOT_SCALE = 0.39;
    static constexpr const char* ASSIST_TAP_ITEM = "品物をタップしてください";
    static constexpr const char* SAVE_BOUGHT = "購入しました";

    /// The shop within the district TownScene::LOAD_AREA, 1..3; 0 for none. Never saved.
    static inline int SHOP_INDEX_NO = 0;
    /// The pictures of the items in the window are painted while the curtain closes.
    static void getReady(rt::AssetPrefetch& prefetch);
    /// Whether entering costs time: not when the player steps back in from the shop's own door.
    static inline bool isTimeAdvance = false;

    ShopScene();
    ~ShopScene() override;

    void _start() override;
    void play_loop() override;
    void _delete() override;

    /// The keeper speaks a line.
    void say(const std::string& text);
    /// Flies the picture of the slot's item into the storage button; nothing for a slot without an item.
    void playGotAnimation(int slot);

    // What the tests look at.
    Tavrin* tavrinPop() const { return tavrin_pop.get(); }
    ShowWindow_1& window() { return *window_; }
    Header& header() { return *header_; }
    Footer& footer() { return *footer_; }
    const ShopData& shop() const { return *shopData; }
    int area() const { return area_; }
    bool isFlying() const;
    /// What the last frame answered.
    bool isBusy() const { return busy; }
    rt::DisplayObject* flyHolder() const { return got_mc_.get(); }

    /// The slot of the item last handed to the desk.
    int LAST_SELECT_TAVRIN = 0;
    /// 1 once a purchase was booked in this visit.
    int bought_flg = 0;
    int tutorial_through_flg = 0;
    /// The scenarios started in this visit: READ_CONTACT, READ_BOUGHT, and 4 << (n - 2) for "command" n.
    int scenerio_read_flg = 0;
    int waitCnt = 0;

protected:
    void frameEnd() override;
    void addEvent() override;
    void removeEvent() override;

private:
    bool my_loop();
    void writeLoop();
    bool tutorial_loop();
    void tutorialCheck();
    void callTavrinPop(int slot);
    void buyShori(int slot);
    rt::TweenPtr buildStartupTween();
    /// Reads and paints, on frames with time to spare, what laying a window item on the desk will ask for, and once
    /// it is open what it may show next.
    void getDeskReady();

    const ShopData* shopData = nullptr;
    int area_ = 1;
    int shop_ = 1;
    Header* header_;
    Footer* footer_;
    ShowWindow_1* window_;
    rt::MovieClip& shop_mc;
    BitmapContainer& charContainer;
    rt::MovieClip& shop_name_mc;
    rt::MovieClip& staff_talkbox;
    rt::MovieClip& saleMC;
    rt::MovieClip& bought_mc;
    rt::Sprite& tavrinPopContainer;

    std::shared_ptr<Tavrin> tavrin_pop;
    std::unique_ptr<TextWrite> writer;
    std::shared_ptr<rt::Sprite> got_mc_;
    BitmapContainer* gotPicture_ = nullptr;
    BitmapContainer* gotDirt_ = nullptr;
    rt::TweenPtr startupTween;
    rt::TweenPtr talkTween;
    rt::TweenPtr gotTween;
    std::unique_ptr<rt::AssetPrefetch> deskAhead_;
    /// The pictures the desk shows of each slot's item, apart, so that a sold item's go with it.
    std::array<std::unique_ptr<rt::AssetPrefetch>, Pro::SLOT_COUNT + 1> itemsAhead_;
    bool deskWasOpen_ = false;  ///< at the frame's start
};
