#pragma once

#include <memory>
#include <string>

#include "shell/ShellTest.h"
#include "state/OBJECT_ITEM.h"
#include "state/OrderData.h"
#include "state/OrderMaster.h"
#include "state/Pro.h"

/// The story popups on the first day, in the probe scene; helpers to fill the bag and the order book.
struct StoryGame : ShellTest {
    void tap(const std::string& path) {
        driver->tap(path);
        driver->step();
    }
    /// Starts the program again on the same saves, and comes back to the first day in the probe scene A.
    void relaunch() {
        launchToTitle();
        runtime->assets().defineClip("Empty", "{}");
        for (const SceneClass type : {A, B, C}) scenes().registScence(type);
        daily().startDaily(DailyData::START_CHAPTER);
        daily().setOpFlg(1);
        go(A);
    }
    /// Lets every opening and fade end.
    void settle(int frames = 40) { driver->step(frames); }

    std::shared_ptr<OBJECT_ITEM> bagItem(int objectIndex, bool appraised = false) {
        auto item =
            std::make_shared<OBJECT_ITEM>(100 * objectIndex, app().pro->objectDataTemplates[objectIndex], appraised);
        daily().inventory->addData(item);
        return item;
    }
    void fillBag(int count) {
        for (int index = 1; index <= count; ++index) bagItem(index * 7, index % 3 == 0);
    }
    std::shared_ptr<OrderData> order(int index, int tassei = 0) {
        auto data = std::make_shared<OrderData>(app().pro->ORDER_DB->getData(index));
        data->joken_tassei_flg = tassei;
        return data;
    }
    /// `current` open orders, the first of them met, and `cleared` completed ones, newest first.
    void fillOrders(int current, int cleared) {
        daily().clientOrders.clear();
        daily().orderClearList.clear();
        for (int index = 1; index <= current; ++index) daily().clientOrders.push_back(order(index, index == 1));
        for (int index = 1; index <= cleared; ++index) daily().orderClearList.push_back(order(16 + index));
    }
};
