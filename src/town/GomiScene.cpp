/*
 * Sells one bag of items a day and plays the digging animation before showing what was in it.
 * refresh() works out whether a purchase is possible, a tap sets button_flg, and my_loop() hands
 * it to buy(). buy() books the whole purchase at once and only then starts the animation, so the
 * pictures and the result popup merely show what is already saved. The popup waits behind
 * _result_standby until both clips stand still. frameEnd() clears the tap flag after each frame.
 */
#include "town/GomiScene.h"

#include <array>

#include "media/PLAYERTextLayer.h"
#include "media/SoundDG.h"
#include "media/SoundMaster.h"
#include "parts/Clock.h"
#include "parts/Footer.h"
#include "parts/Header.h"
#include "parts/MiniItemContainer.h"
#include "parts/SceneBars.h"
#include "platform/text/TextField.h"
#include "shell/Main.h"
#include "shell/MyClickManager.h"
#include "state/GameEvent.h"
#include "state/ItemInventory.h"
#include "state/OBJECT_ITEM.h"
#include "state/Pro.h"
#include "state/StatusManager.h"
#include "state/Utility.h"
#include "town/FukubukuroResult.h"
#include "town/MapScene.h"

namespace {

constexpr double TEXT_Y = 490;
constexpr double DIALOG_Y = 695;
/// Which item each of the six pictures shows.
constexpr std::array<std::pair<const char*, int>, 6> PICTURES{
    {{"item1", 0}, {"item2_1", 1}, {"item2_2", 1}, {"item3_1", 2}, {"item3_2", 2}, {"item4", 3}}};

}  // namespace

GomiScene::GomiScene() : ExtendBasicScene(NAME) {
    main->nowScene = sceneClass<GomiScene>;
    MY_BGM = SoundMaster::BGM_GOMI;
    animation = &child("animation");
    Utility::toEnabled(*animation);
    gomi = &animation->child("gomi");
    gomi2 = &animation->child("gomi2");
    for (const auto& [holder, item] : PICTURES) {
        auto& picture = gomi->child(holder).addNew<MiniItemContainer>();
        picture.name = "_in";
        pictures_.push_back(&picture);
    }
    addFrameScripts();
    rt::MovieClip& plate = child("scene_name_mc");
    plate.setY(plate.y() - main->pro->displayDifferHeight / 2.0);
    isAutoBanner = true;
    main->ad_footer.api()._reload_sec_over();
    main->fromScene = sceneClass<GomiScene>;
    // The draw is held as a function, so it is made when buy() calls it and not when the scene is
    // built.
    fukubukuroList = [daily = manager->daily.get()] { return daily->getFukubukuroList(); };

    const SceneBars bars = SceneBars::add(*this, child("bars"));
    _my_clock_mc = bars.clock;
    header = bars.header;
    footer = bars.footer;
    header->clip()->child("retry_btn").setVisible(false);
    footer->backScene = sceneClass<MapScene>;
    registOverPopContainer(child("popContainer"));

    textLayer = &child<PLAYERTextLayer>("textLayer");
    textLayer->_stop();
    textLayer->talkDialog().setY(TEXT_Y);
    buy_dialog = &child("buy_dialog");
    buy_dialog->setVisible(false);
    auto& cost = buy_dialog->child<rt::TextField>("buy_btn.cost_txt");
    std::string text = cost.text();
    // The clip's text must contain "YY"; without it find() returns npos and replace() throws.
    text.replace(text.find("YY"), 2, std::to_string(Pro::FUKUBUKURO_COST));
    cost.setText(text);
    const bool bought = manager->daily->gomi_bought_flg() == 1;
    gomi->setVisible(!bought);
    if (bought) gomi2->setVisible(false);
}

void GomiScene::addFrameScripts() {
    rt::MovieClip& clip = *animation;
    // The resting state: both clips stop and the heap pictures are hidden until a purchase plays
    // on from frame 2.
    clip.addFrameScript(1, [this] {
        animation->stop();
        gomi->stop();
        gomi->setVisible(false);
        gomi2->setVisible(false);
    });
    clip.addFrameScript(16, [] { SoundDG::playSE("GO2Sound"); });
    clip.addFrameScript(63, [this] { gomi2->setVisible(true); });
    clip.addFrameScript(74, [] { SoundDG::playSE("E26Sound"); });
    // gomi starts here, five frames before animation stops at 99, so there is no gap in which both
    // stand still and my_loop() would open the result too early.
    clip.addFrameScript(94, [this] {
        gomi2->setVisible(false);
        gomi->setVisible(true);
        gomi->gotoAndPlay(1);
    });
    clip.addFrameScript(99, [this] { animation->stop(); });
    gomi->addFrameScript(1, [this] { gomi->stop(); });
    gomi->addFrameScript(2, [] { SoundDG::playSE("GO1Sound"); });
    for (int frame : {22, 27, 31, 38}) gomi->addFrameScript(frame, [] { SoundDG::playSE("E16Sound"); });
    // The end of gomi's run; from here on my_loop() finds it stopped and can open the result
    // popup.
    gomi->addFrameScript(62, [this] { gomi->stop(); });
}

void GomiScene::_start() {
    ExtendBasicScene::_start();
    footer->playStartupTween();
    status = 0;
    refresh();
    // The offer appears only while today's bag is unsold; otherwise buy_dialog stays hidden as the
    // constructor left it.
    if (manager->daily->gomi_bought_flg() == 0) {
        say("ぐひひ、オタカラみつかったでー");
        using namespace rt::tween;
        buy_dialog->setVisible(true);
        buy_dialog->setAlpha(0);
        buy_dialog->setY(DIALOG_Y);
        // The dialog is made visible at alpha 0 first, so that it can fade in after one second.
        serial({wait(1), to(*buy_dialog, {.alpha = 1}, 0.5)})->play();
    } else {
        say("またオタカラさがしとくべー");
    }
}

void GomiScene::refresh() {
    const DailyData& daily = *manager->daily;
    // All three must hold: not bought today, room for four more items, and enough gems. An
    // inventory exactly four below its capacity still passes.
    beAbleToBuy = daily.gomi_bought_flg() == 0 &&
                  daily.inventory->length() <= ItemInventory::MAX_CAPACITY - FUKUBUKURO_ITEMS &&
                  manager->gem() >= Pro::FUKUBUKURO_COST;
    rt::DisplayObject& button = buy_dialog->child("buy_btn");
    beAbleToBuy ? main->pro->toButtonNormal(button) : main->pro->toButtonDark(button);
    // Both hints start hidden; buy() brings up the fitting one when a tap is refused.
    for (const char* mark : {"full_mc", "suggest_video_mc"}) {
        rt::MovieClip& clip = footer->bar()->child(mark);
        clip.stop();
        clip.setVisible(false);
    }
}

void GomiScene::play_loop() {
    gameFrame([this] { return my_loop(); }, {.timeShift = false});
}

bool GomiScene::my_loop() {
    if (isAdvertShowing()) return false;
    if (pop_loop()) return true;
    footer->play_loop();
    if (result) {
        result->play_loop();
        if (result->isStart) return true;
        // Runs once when the result popup has closed: the keeper speaks, the clips vanish and the
        // scene's music is started afresh.
        if (std::exchange(result->isEnd, false)) {
            say("また探しとくから買ってくんろ～");
            gomi->setVisible(false);
            gomi2->setVisible(false);
            main->soundMaster->stopBGM();
            main->soundMaster->playBGM(SoundMaster::BGM_GOMI);
        }
    }
    textLayer->play_loop();
    if (textLayer->isCallNext()) textLayer->_stop();
    // A change in gems only raises the flag; the price check is redone here, inside the loop.
    if (reload_flg) {
        reload_flg = 0;
        refresh();
    }
    // While either clip plays, everything below waits: the result popup, the clock and the
    // buttons.
    if (animation->isPlaying() || gomi->isPlaying()) return true;
    if (_result_standby) {
        // Cleared before the call so that the popup opens once.
        _result_standby = false;
        callPop(*result);
        return true;
    }
    if (idle_auto_pop_check()) return true;
    _my_clock_mc->play_loop();
    if (button_flg == 1 && buy()) return true;
    return footer->onButtonHandler() || header->onButtonHandler();
}

bool GomiScene::buy() {
    // status becomes 1 with the purchase, so a later tap in the same visit buys nothing.
    if (status != 0) return false;
    DailyData& daily = *manager->daily;
    if (!beAbleToBuy) {
        SoundMaster::playSE(SoundMaster::SE_CANCEL);
        rt::MovieClip& full = footer->bar()->child("full_mc");
        rt::MovieClip& video = footer->bar()->child("suggest_video_mc");
        // The same room test as in refresh(), turned round. Lack of room wins over lack of gems:
        // with both missing, the "full" hint is shown and the video hint is hidden.
        const bool noRoom = daily.inventory->length() + FUKUBUKURO_ITEMS > ItemInventory::MAX_CAPACITY;
        if (noRoom || manager->gem() < Pro::FUKUBUKURO_COST) {
            rt::MovieClip& shown = noRoom ? full : video;
            rt::MovieClip& hidden = noRoom ? video : full;
            shown.setVisible(true);
            shown.gotoAndPlay(1);
            hidden.stop();
            hidden.setVisible(false);
        }
        return false;
    }
    const std::vector<ItemInventory::Item> items = fukubukuroList();
    // A bag of other than four items would break the pictures and the bag's room; nothing is bought then.
    if (items.size() != FUKUBUKURO_ITEMS) {
        SoundMaster::playSE(SoundMaster::SE_CANCEL);
        return false;
    }
    SoundMaster::playSE(SoundMaster::SE_CLICK);
    // The popup is filled now but opened later, once the animation is over.
    ensurePop(result).setup(items);
    _result_standby = true;
    buy_dialog->setVisible(false);
    for (const auto& item : items) daily.inventory->addData(item);
    manager->setGem(manager->gem() - Pro::FUKUBUKURO_COST);
    daily.setGomiBoughtFlg(1);
    status = 1;
    // Saved after the items, the gems and the bought flag have all changed, so the save holds the
    // complete purchase.
    manager->_save("福袋購入しました");
    textLayer->_stop();
    // Starting at frame 2 passes over frame 1, whose script would stop the clip again.
    animation->gotoAndPlay(2);
    for (std::size_t index = 0; index < PICTURES.size(); ++index) {
        // The size check above keeps these lookups in range, since PICTURES uses item indices 0 to
        // 3.
        pictures_[index]->setImage(*items[PICTURES[index].second]->objectData());
    }
    return true;
}

void GomiScene::say(const std::string& text) {
    textLayer->playText(text);
}

void GomiScene::frameEnd() {
    ExtendBasicScene::frameEnd();
    header->frameEnd();
    footer->frameEnd();
    _my_clock_mc->frameEnd();
    textLayer->frameEnd();
    // A tap that my_loop() could not serve in this frame is dropped, not kept for later.
    button_flg = 0;
}

void GomiScene::addEvent() {
    ExtendBasicScene::addEvent();
    _my_clock_mc->addEvents();
    main->myClickManager->addEventListener(buy_dialog->child("buy_btn"), {this, [this] { button_flg = 1; }});
    manager->addEventListener(GameEvent::UPDATE_GEMS, {this, &GomiScene::onGem});
}

void GomiScene::removeEvent() {
    ExtendBasicScene::removeEvent();
    // The null checks allow a call after _delete() has let go of the clock.
    if (_my_clock_mc) _my_clock_mc->removeEvents();
    if (manager) manager->removeEventListener(GameEvent::UPDATE_GEMS, {this, &GomiScene::onGem});
}

void GomiScene::_delete() {
    // Without main there is nothing left to take down, so a repeated call ends here.
    if (!main) return;
    SceneBars::remove(_my_clock_mc, header, footer);
    if (textLayer) textLayer->_remove();
    textLayer = nullptr;
    // The holders are removed before the list is emptied, while the pointers to them are still at
    // hand.
    for (MiniItemContainer* picture : pictures_) picture->_remove();
    pictures_.clear();
    if (animation) animation->stop();
    result = nullptr;
    ExtendBasicScene::_delete();
}
