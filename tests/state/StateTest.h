#pragma once

#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "state/StatusManager.h"
#include "story/Tutorial.h"
#include "support/HeadlessGame.h"
#include "support/MasterFixture.h"

/// The game on fixture master files. Fill `masters`, then start().
class StateTest : public testing::Test, public HeadlessGame {
protected:
    /// Launches up to the title; a second call is a restart that saves nothing.
    void start(const std::string& lineEnd = "\n") {
        if (masterFolder_.empty()) masterFolder_ = useOwnMasterFiles();
        masters.writeTo(masterFolder_, lineEnd);
        launchToTitle();
    }
    /// The first day of a player who has finished the tutorial.
    void startRun() {
        start();
        flags().setTutorialFlg(Tutorial::ALL_COMPLETE);
        daily().startDaily(DailyData::START_CHAPTER);
    }

    void nextDay() {
        daily().dayEndShori();
        manager()._save("day");
        daily().startDaily(DailyData::START_NEXT);
    }
    void clearChaptersUntil(int chapter) {
        while (daily().chapter() < chapter) {
            daily().dayEndShori();
            daily().nextChapterShori();
            manager()._save("chapter");
            daily().startDaily(DailyData::START_NEXT);
        }
    }

    ItemInventory::Item addToBag(int object, bool appraised = false) {
        auto item = std::make_shared<OBJECT_ITEM>(50, pro().objectDataTemplates[object], appraised);
        bag().addData(item);
        return item;
    }
    DailyData::Order accept(int order) {
        daily().addClientOrder(std::make_shared<OrderData>(pro().ORDER_DB->getData(order)));
        return daily().clientOrders.back();
    }

    /// From now on notes these events in `events`, as "type", or "type:id" for one with an id.
    void listenFor(std::initializer_list<const char*> types) {
        for (const char* type : types) {
            manager().addEventListener(type, [this](GameEvent& event) {
                events.push_back(event.id == 0 ? event.type() : event.type() + ":" + std::to_string(event.id));
            });
        }
    }

    Pro& pro() { return *app().pro; }
    StatusManager& manager() { return *app().manager; }
    DailyData& daily() { return *manager().daily; }
    ItemInventory& bag() { return *daily().inventory; }
    MyFlags& flags() { return *manager().flags; }
    MyArchives& archives() { return *manager().archives; }

    MasterFixture masters;
    std::vector<std::string> events;

private:
    std::filesystem::path masterFolder_;
};
