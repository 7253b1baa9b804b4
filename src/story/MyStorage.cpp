#include "story/MyStorage.h"

#include "appraisal/ResearchScene.h"
#include "media/SoundMaster.h"
#include "platform/Runtime.h"
#include "platform/event/PointerEvent.h"
#include "platform/text/TextField.h"
#include "platform/time/TimeSource.h"
#include "shell/Main.h"
#include "shell/MyClickManager.h"
#include "shell/PopManager.h"
#include "shell/SceneController.h"
#include "shell/Utility.h"
#include "state/ItemData.h"
#include "state/OBJECT_ITEM.h"
#include "state/ObjectData.h"
#include "state/Pro.h"
#include "state/SPItemData.h"
#include "state/StatusManager.h"

namespace {

constexpr int SP_ITEM_COUNT = 10;
constexpr double TAB_WIDTH = 160;
constexpr double LIST_TOP = 56;
constexpr double CATALOG_ROW = 60;

double distance(rt::Point a, rt::Point b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

}  // namespace

MyStorage::MyStorage() : PlainPop("MyStorage", "倉庫") {
    setButtons("とじる");
    const char* labels[] = {"カバン", "イベント", "図鑑"};
    for (int tab = TAB_BAG; tab <= TAB_CATALOG; ++tab) {
        auto& button = child("dialog").addNew<rt::MovieClip>("PlainListRow");
        button.name = "tab_" + std::to_string(tab);
        button.setPosition(-240 + (tab - 1) * TAB_WIDTH, -246);
        button.child<rt::DisplayObject>("bg").setScaleX(TAB_WIDTH / 480 - 0.01);
        button.child("btn").setVisible(false);
        auto& label = button.child<rt::TextField>("title_txt");
        label.setText(labels[tab - 1]);
        label.setWidth(TAB_WIDTH - 16);
    }
}

void MyStorage::setup(PopManager& opener) {
    pm = &opener;
    showTab(TAB_BAG);
}

void MyStorage::showTab(int tab) {
    tab_ = tab;
    for (int each = TAB_BAG; each <= TAB_CATALOG; ++each)
        child("dialog.tab_" + std::to_string(each)).setAlpha(each == tab ? 1 : 0.55);
    list().removeChildren();
    rows_.clear();
    items_.clear();
    setMessage("");
    if (tab == TAB_BAG) fillBag();
    if (tab == TAB_EVENT) fillEvents();
    if (tab == TAB_CATALOG) fillCatalog();
    if (isStart) {
        // The rows are new, so their taps are too.
        removeEvent();
        addEvent();
    }
}

void MyStorage::fillBag() {
    const ItemInventory& bag = *manager->daily->inventory;
    for (int index = 0; index < bag.length(); ++index) {
        const ItemInventory::Item item = bag.getData(index);
        auto& row = list().addNew<rt::MovieClip>("PlainSmallRow");
        row.name = "bag_" + std::to_string(index + 1);
        row.setY(LIST_TOP + index * ROW_HEIGHT);
        const std::string name = item->isTavrinzumi()
                                     ? Utility::getColorHtmlText(item->objectData()->trueName, Pro::TRUE_COLOR)
                                     : Utility::getColorHtmlText(item->tresureData()->fakeName, Pro::FAKE_COLOR);
        row.child<rt::TextField>("title_txt").setHtmlText(name);
        row.child<rt::TextField>("btn.label")
            .setText(item->isTavrinzumi() ? (item->objectData()->isTresure ? "本物" : "偽物") : "未鑑定");
        items_.push_back(item);
        rows_.push_back(rt::shared(row));
    }
    if (items_.empty()) setMessage("\n\n\nカバンは空です。");
}

void MyStorage::fillEvents() {
    const DailyData& daily = *manager->daily;
    const Pro& pro = *main->pro;
    std::string text = "\n";
    for (int index = 1; index <= SP_ITEM_COUNT; ++index) {
        const SPItemData* item = pro.SP_ITEM_DB[index];
        if (!item) continue;
        const bool unlocked = (item->unlockCommandNo > 0 && daily.command_kaihou_flags[item->unlockCommandNo]) ||
                              (item->unlockAreaNo > 0 && daily.area_kaihou_flgs[item->unlockAreaNo]);
        if (unlocked) text += item->name + "\n";
    }
    for (int chapter = 1; chapter < daily.chapter(); ++chapter) {
        const ChapterMission* mission = pro.getChapterMissionData(chapter);
        if (!mission) continue;
        for (const ItemData* target : mission->targets) text += target->trueName + "\n";
    }
    text += "\nクーポン　×" + std::to_string(manager->coupon());
    setMessage(text);
}

void MyStorage::fillCatalog() {
    for (int categoly = 1; categoly <= Pro::CATEGOLY_COUNT; ++categoly) {
        auto& row = list().addNew<rt::MovieClip>("PlainListRow");
        row.name = "categoly_" + std::to_string(categoly);
        row.setPosition((categoly - 1) % 2 * 244, LIST_TOP + (categoly - 1) / 2 * CATALOG_ROW);
        row.child<rt::DisplayObject>("bg").setScaleX(0.49);
        row.child("btn").setVisible(false);
        row.child<rt::TextField>("title_txt").setText(Pro::CATEGOLY_NAME_ARR[categoly]);
        row.child<rt::TextField>("title_txt").setWidth(220);
        rows_.push_back(rt::shared(row));
    }
}

void MyStorage::addEvent() {
    PlainPop::addEvent();
    MyClickManager& clicks = *main->myClickManager;
    for (int tab = TAB_BAG; tab <= TAB_CATALOG; ++tab)
        clicks.addEventListener(child("dialog.tab_" + std::to_string(tab)), {this, [this, tab] { tab_flg_ = tab; }});
    for (std::size_t index = 0; index < rows_.size(); ++index) {
        const int row = static_cast<int>(index) + 1;
        rt::MovieClip& clip = *rows_[index];
        if (tab_ == TAB_CATALOG) {
            clicks.addEventListener(clip, {this, [this, row] { categoly_flg_ = row; }});
            continue;
        }
        clicks.addEventListenerDown(clip, {this, [this, row](rt::PointerEvent& event) {
                                               pressedRow_ = row;
                                               pressMs_ = rt::runtime().time().nowMs();
                                               pressAt_ = {event.stageX(), event.stageY()};
                                           }});
        clicks.addEventListenerUP(
            clip, {this, [this, row](rt::PointerEvent& event) {
                       const bool quick = rt::runtime().time().nowMs() - pressMs_ <= TAP_MS + 1;
                       const bool near = distance(pressAt_, {event.stageX(), event.stageY()}) <= TAP_DISTANCE;
                       if (pressedRow_ == row && quick && near) row_flg_ = row;
                       pressedRow_ = 0;
                   }});
    }
}

bool MyStorage::idle() {
    if (tab_flg_) {
        SoundMaster::playSE(SoundMaster::SE_CLICK);
        showTab(tab_flg_);
        return true;
    }
    if (categoly_flg_) {
        SoundMaster::playSE(SoundMaster::SE_CLICK);
        pm->callCatalogViewer(categoly_flg_);
        return true;
    }
    if (row_flg_ && tab_ == TAB_BAG && row_flg_ <= static_cast<int>(items_.size())) {
        SoundMaster::playSE(SoundMaster::SE_CLICK);
        main->researchData = items_[row_flg_ - 1];
        main->sceneController->addScene(sceneClass<ResearchScene>);
        return true;
    }
    return false;
}

void MyStorage::frameEnd() {
    PlainPop::frameEnd();
    tab_flg_ = row_flg_ = categoly_flg_ = 0;
}
