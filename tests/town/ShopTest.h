#pragma once

#include <gmock/gmock.h>

#include <functional>
#include <string>
#include <vector>

#include "appraisal/BuyCheck.h"
#include "appraisal/Tavrin.h"
#include "media/SoundMaster.h"
#include "platform/display/Stage.h"
#include "platform/sound/SoundChannel.h"
#include "platform/sound/SoundMixer.h"
#include "platform/store/Database.h"
#include "platform/text/TextField.h"
#include "shell/Registry.h"
#include "shell/ShellTest.h"
#include "state/MyArchives.h"
#include "state/MyUtil.h"
#include "state/OBJECT_ITEM.h"
#include "state/Pro.h"
#include "story/Tutorial.h"
#include "support/SoundLog.h"
#include "town/ShopScene.h"
#include "town/ShowWindow_1.h"
#include "town/TownScene.h"

/// The tutorial layer, which notes where its finger goes and which scenarios play. A scenario closes at once, or
/// stays open until the test closes it.
class SpyTutorial : public Tutorial {
public:
    static inline std::vector<std::string> log;
    static inline bool holdScenarios = false;

    void setAssist(const std::string& message, rt::DisplayObject& target, bool frameChase, double rotation) override {
        log.push_back("assist " + (message.empty() ? target.name : message));
        Tutorial::setAssist(message, target, frameChase, rotation);
    }
    void playScenerio(const std::string& scenarioId) override {
        log.push_back(scenarioId);
        if (!holdScenarios) _stop();
    }
};

/// The game on a stocked day of the shipped content, at the door of a shop.
struct ShopTest : ShellTest {
    ShopTest() {
        Registry::registPop<SpyTutorial>(popups::TUTORIAL);
        SpyTutorial::log.clear();
        SpyTutorial::holdScenarios = false;
        runtime->stage().addEventListener(rt::Event::ENTER_FRAME, [this] { listen(); });
    }
    ~ShopTest() override { Registry::registPop<Tutorial>(popups::TUTORIAL); }

    /// Stocks a new day with these lessons learnt and these tools unlocked.
    void stock(int tutorialBits, std::vector<int> tools = {1}) {
        manager().flags->setTutorialFlg(tutorialBits);
        daily().startDaily(DailyData::START_NEXT);
        auto& unlocked = daily().command_kaihou_flags;
        unlocked.fill(false);
        for (const int tool : tools) unlocked[tool] = true;
        // The notices of the tools' arrival were read elsewhere.
        while (const int index = manager().archives->checkFindNewSPItem())
            manager().archives->setNotifiedNewSPItemPop(index);
    }
    void enter(int area = 1, int shopNo = 1, bool timeAdvance = false) {
        TownScene::LOAD_AREA = area;
        ShopScene::SHOP_INDEX_NO = shopNo;
        ShopScene::isTimeAdvance = timeAdvance;
        go(sceneClass<ShopScene>);
        quiet();
    }
    ShopScene& shop() { return dynamic_cast<ShopScene&>(*scenes().targetScene()); }
    Tavrin& desk() { return *shop().tavrinPop(); }
    ShowWindow::Items& items() { return daily().storeLineups[shop().area()][ShopScene::SHOP_INDEX_NO]; }
    ShowWindow::Statuses& statuses() { return daily().storeLineupStatus[shop().area()][ShopScene::SHOP_INDEX_NO]; }
    /// The first slot on sale, 0 for none.
    int slotOnSale(int after = 0) {
        for (int slot = after + 1; slot <= Pro::SLOT_COUNT; ++slot) {
            if (statuses()[slot] > 0 && items()[slot]) return slot;
        }
        return 0;
    }

    void tap(std::string_view path) {
        driver->tap(path);
        driver->step();
    }
    /// Until the keeper has said the arrival line.
    void waitIntro() { driver->step(150); }
    /// Taps the slot and waits out the desk's opening.
    void openSlot(int slot) {
        tap("ShopScene._window.art.item_" + std::to_string(slot));
        driver->step(62);
    }
    /// Opens the confirmation from the desk and lets it finish its opening.
    void openBuyCheck() {
        tap("Tavrin.buy_btn");
        driver->step(12);
    }
    void confirm() { tap("BuyCheck.dialog._in.buy_btn"); }

    /// Runs frames until the condition holds, and answers how many passed; -1 when it never does.
    int stepUntil(const std::function<bool()>& holds, int most = 2000) {
        for (int frames = 0; frames < most; ++frames, driver->step()) {
            if (holds()) return frames;
        }
        return -1;
    }

    /// A value of the daily store as the save file holds it.
    std::string saved(const std::string& key) {
        const auto rows = rt::Database(settings.dataDir / "tavrinDB.db", rt::Database::Access::ReadOnly)
                              .execute("SELECT value FROM etc_data_daily_tavrin WHERE key = :key", {{":key", key}});
        return rows.empty() || !rows[0][0] ? "" : *rows[0][0];
    }
    std::string savedFlag(const std::string& key) {
        const auto rows = rt::Database(settings.dataDir / "tavrinDB.db", rt::Database::Access::ReadOnly)
                              .execute("SELECT value FROM etc_data_flags_tavrin WHERE key = :key", {{":key", key}});
        return rows.empty() || !rows[0][0] ? "" : *rows[0][0];
    }

    void quiet() {
        HeadlessGame::quiet();
        sounds_.clear();
    }
    /// Notes the sounds that have started since it last looked.
    void listen() { sounds_.listen(*runtime); }
    /// The sounds that have started since the last call, oldest first.
    std::vector<std::string> sounded() {
        listen();
        return sounds_.take();
    }
    bool heard(const std::string& name) {
        const auto sounds = sounded();
        return std::ranges::count(sounds, name) > 0;
    }
    std::string textOf(std::string_view path) { return dynamic_cast<rt::TextField&>(*driver->find(path)).text(); }

    SoundLog sounds_;
};
