#include "story/OrderList.h"

#include "media/SoundMaster.h"
#include "platform/text/TextField.h"
#include "shell/Main.h"
#include "shell/MyClickManager.h"
#include "shell/SceneController.h"
#include "state/NPCData.h"
#include "state/OrderProperty.h"
#include "state/Pro.h"
#include "state/StatusManager.h"
#include "town/TownScene.h"

namespace {

/// More would not fit the panel; the oldest completed ones give way.
constexpr int MAX_ROWS = 7;

}  // namespace

void OrderList::setup() {
    rt::MovieClip& container = list();
    container.removeChildren();
    rows_.clear();
    const DailyData& daily = *manager->daily;
    current_ = daily.clientOrders;

    const auto addRow = [&](const OrderData& order, bool cleared) {
        auto& row = container.addNew<rt::MovieClip>("PlainListRow");
        row.setY(static_cast<double>(rows_.size()) * ROW_HEIGHT);
        row.child<rt::TextField>("title_txt").setHtmlText(order.property->title);
        row.child<rt::TextField>("btn.label").setText(cleared ? "達成済み" : "受け取る");
        if (cleared) row.child("btn").setAlpha(0.5);
        rows_.push_back(rt::shared(row));
    };
    for (const auto& order : current_) {
        if (rows_.size() < MAX_ROWS) addRow(*order, false);
    }
    for (const auto& order : daily.orderClearList) {
        if (rows_.size() < MAX_ROWS) addRow(*order, true);
    }
    if (rows_.empty())
        setMessage("\n\n受けているオーダーはありません。\n\n街の人に話しかけてみよう。");
    else
        setMessage("");
}

void OrderList::addEvent() {
    PlainPop::addEvent();
    MyClickManager& clicks = *main->myClickManager;
    for (std::size_t row = 0; row < current_.size() && row < rows_.size(); ++row) {
        rt::DisplayObject& button = rows_[row]->child("btn");
        clicks.addEventListener(button, {this, [this, key = static_cast<int>(row) + 1] { row_flg_ = key; }});
        clicks.setKey(button, static_cast<int>(row) + 1);
        current_[row]->joken_tassei_flg ? main->pro->toButtonNormal(button) : main->pro->toButtonDark(button);
    }
}

bool OrderList::idle() {
    if (row_flg_ == 0) return false;
    const OrderData& order = *current_.at(row_flg_ - 1);
    if (!order.joken_tassei_flg) {
        SoundMaster::playSE(SoundMaster::SE_CANCEL);
        return true;
    }
    SoundMaster::playSE(SoundMaster::SE_CLICK);
    jumpToOwnerTownScene(order);
    return true;
}

void OrderList::jumpToOwnerTownScene(const OrderData& order) {
    const NPCData* owner = main->pro->NPC_DB[order.property->owner];
    _stop();
    TownScene::LOAD_AREA = owner ? owner->myAreaNo : 1;
    main->sceneController->toScene(sceneClass<TownScene>);
}
