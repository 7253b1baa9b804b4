#include "shell/PopManager.h"

#include <tuple>

#include "ads/DougaNotifyPop.h"
#include "ads/DougaPop.h"
#include "ads/Share.h"
#include "appraisal/CatalogViewer.h"
#include "appraisal/Cheat.h"
#include "appraisal/FindTresure.h"
#include "shell/BasicScene.h"
#include "state/OrderData.h"
#include "story/AreaUnlock.h"
#include "story/Caution.h"
#include "story/CompleteOrder.h"
#include "story/Config.h"
#include "story/Help.h"
#include "story/LetterPop.h"
#include "story/MyStorage.h"
#include "story/Notice.h"
#include "story/NoticeAnother.h"
#include "story/NoticeFindTarget.h"
#include "story/NotifyOrder.h"
#include "story/OrderList.h"
#include "story/Postponement.h"
#include "story/QuickRetryMenu.h"

namespace {

template <class... Popup>
using Slots = std::tuple<std::shared_ptr<Popup>...>;

}  // namespace

struct PopManager::Popups {
    /// By priority. A popup stands after those that it can open, so the one on top is the one that is ticked.
    Slots<DougaNotifyPop, Share, Postponement, DougaPop, Cheat, CatalogViewer, MyStorage, OrderList, Config, Help,
          Notice, LetterPop, AreaUnlock, NoticeFindTarget, FindTresure, CompleteOrder, NotifyOrder, QuickRetryMenu,
          Caution, NoticeAnother>
        slots;
};

PopManager::PopManager(BasicScene& scene) : scene_(scene), popups_(std::make_unique<Popups>()) {}

PopManager::~PopManager() = default;

bool PopManager::pop_loop() {
    const auto isOpenAfterTick = [](const auto& slot) {
        if (slot) slot->play_loop();
        return slot && slot->isStart;
    };
    return std::apply(
        [&](const auto& videoNotice, const auto&... others) {
            // The scene runs on beneath the video notice, whose blocker keeps the taps away.
            return !isOpenAfterTick(videoNotice) && (isOpenAfterTick(others) || ...);
        },
        popups_->slots);
}

void PopManager::_remove() {
    *popups_ = {};
}

template <class Popup>
Popup& PopManager::popup() {
    return scene_.ensurePop(std::get<std::shared_ptr<Popup>>(popups_->slots));
}

template <class Popup, class... Args>
void PopManager::open(Args&&... args) {
    popup<Popup>().setup(std::forward<Args>(args)...);
    scene_.callPop(popup<Popup>());
}

void PopManager::playDouga() {
    scene_.callPop(popup<DougaNotifyPop>());
}

void PopManager::callSharePop(const std::string& text) {
    open<Share>(text);
}

void PopManager::callPostpone() {
    open<Postponement>(*this);
}

void PopManager::callDougaPop() {
    open<DougaPop>(*this);
}

void PopManager::callCheatPop(const ItemData& item, CatalogShousaiLayout& page) {
    popup<Cheat>().bg.gotoAndStop(2);
    open<Cheat>(*this, item, page);
}

void PopManager::callCatalogViewer(int categoly) {
    open<CatalogViewer>(*this, categoly);
}

void PopManager::callStorage() {
    open<MyStorage>(*this);
}

void PopManager::callOrderList() {
    open<OrderList>();
}

void PopManager::callConfig() {
    scene_.callPop(popup<Config>());
}

void PopManager::callHelp(int mode) {
    open<Help>(mode);
}

void PopManager::callNotice(const SPItemData& item) {
    open<Notice>(item);
}

void PopManager::callLetterPop(const ChapterMission& mission) {
    open<LetterPop>(mission);
}

void PopManager::callAreaUnlockPop(int area) {
    open<AreaUnlock>(*this, area);
}

void PopManager::callFindTarget(const ItemData& item) {
    open<NoticeFindTarget>(item);
}

void PopManager::callFindPop(const ItemData& tresure) {
    popup<FindTresure>().pm = this;
    open<FindTresure>(tresure);
}

void PopManager::callOrderTasseiPop(const OrderData& order) {
    open<CompleteOrder>(*order.property);
}

void PopManager::callNotifyOrderPop(const OrderProperty& order) {
    open<NotifyOrder>(order);
}

void PopManager::callQuickRetryMenu() {
    open<QuickRetryMenu>();
}

void PopManager::callCautionNewAreaPop() {
    open<Caution>();
}

void PopManager::callAnotherEnd() {
    scene_.callPop(popup<NoticeAnother>());
}
