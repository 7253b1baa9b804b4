/*
 * Builds popups on demand, opens them in the scene and ticks them by priority. The call methods go
 * through open, which gets the popup from its slot, hands it its arguments and gives it to the
 * scene. The ready methods go through getReady, which spreads the reading, the building and the
 * popup's own preparation over several frames. Both use popup, so a popup made ahead is the one
 * that a tap opens.
 */
#include "shell/PopManager.h"

#include <algorithm>
#include <array>
#include <iterator>

#include "platform/Runtime.h"
#include "platform/asset/AssetPrefetch.h"
#include "shell/Base_pop.h"
#include "shell/BasicScene.h"
#include "shell/Registry.h"
#include "state/OrderData.h"

namespace {

/// By priority. A popup stands after those that it can open, so the one on top is the one that is ticked.
constexpr std::array<const void*, 20> ORDER{
    &popups::DOUGA_NOTIFY,   &popups::SHARE,        &popups::POSTPONEMENT, &popups::DOUGA,       &popups::CHEAT,
    &popups::CATALOG_VIEWER, &popups::STORAGE,      &popups::ORDER_LIST,   &popups::CONFIG,      &popups::HELP,
    &popups::NOTICE,         &popups::LETTER,       &popups::AREA_UNLOCK,  &popups::FIND_TARGET, &popups::FIND_TRESURE,
    &popups::COMPLETE_ORDER, &popups::NOTIFY_ORDER, &popups::QUICK_RETRY,  &popups::CAUTION,     &popups::ANOTHER_END};

/// Where the popup of the kind is kept in slots_.
std::size_t slotIndex(const void* kind) {
    // Kinds are told apart by address, not by name. A kind missing from ORDER would give 20, one
    // past the last slot, so a new popup needs its place there before it can be opened.
    return static_cast<std::size_t>(std::ranges::find(ORDER, kind) - ORDER.begin());
}

}  // namespace

// All slots exist from the start and the vector never grows, so a popup that opens another during
// its tick leaves the references in pop_loop valid.
PopManager::PopManager(BasicScene& scene) : scene_(scene), slots_(ORDER.size()) {}

PopManager::~PopManager() = default;

bool PopManager::pop_loop() {
    const auto isOpenAfterTick = [](const std::shared_ptr<Base_pop>& slot) {
        // The tick comes before the look at isStart: a popup that closes in its own tick no longer
        // counts, and the next one is ticked in the same frame.
        if (slot) slot->play_loop();
        return slot && slot->isStart;
    };
    // The scene runs on beneath the video notice, whose blocker keeps the taps away.
    if (isOpenAfterTick(slots_.front())) return false;
    // any_of stops at the first open popup, which leaves those behind it unticked. With DOUGA in
    // slot 3 open over STORAGE in slot 6, STORAGE stands still until DOUGA closes.
    return std::any_of(std::next(slots_.begin()), slots_.end(), isOpenAfterTick);
}

void PopManager::_remove() {
    for (std::shared_ptr<Base_pop>& slot : slots_) slot.reset();
}

template <class... Args>
std::pair<Base_pop&, bool> PopManager::popup(const PopupKind<Args...>& kind) {
    std::shared_ptr<Base_pop>& slot = slots_[slotIndex(&kind)];
    const bool build = !slot;
    if (build) {
        slot = Registry::createPop(kind);
        slot->pm = this;
        scene_.addPop(slot);
        // A tap may build the popup while its files are still being read ahead; the rest of that
        // reading is then dropped.
        if (buildAheadKind_ == &kind) {
            buildAhead_.reset();
            buildAheadKind_ = nullptr;
        }
    }
    return {*slot, build};
}

template <class... Args>
bool PopManager::getReady(const PopupKind<Args...>& kind, double budgetMs, bool mayBuild) {
    if (!slots_[slotIndex(&kind)]) {
        // True although nothing was done: the popup is still not ready, and the caller may ask
        // again.
        if (!mayBuild) return true;
        // Its clips are read and their pictures painted first, a little a frame, which leaves the building short.
        if (buildAheadKind_ != &kind) {
            // Only one kind is read ahead at a time. Asking for another replaces the reading in
            // progress, and the first kind starts over when it is asked for again.
            buildAhead_ = std::make_unique<rt::AssetPrefetch>(rt::runtime().assets(), kind.name);
            buildAheadKind_ = &kind;
        }
        if (buildAhead_) {
            // Once the last of them has taken this frame, the building, a step of its own, takes the next.
            if (!buildAhead_->run(budgetMs)) buildAhead_.reset();
            // A null buildAhead_ with buildAheadKind_ still set means read but not yet built. So
            // the frame that finishes the reading ends here, the next call falls through to the
            // building, and the calls after that run getReadyAhead until it returns false.
            return true;
        }
    }
    auto [built, isNew] = popup(kind);
    return isNew || built.getReadyAhead(budgetMs);
}

template <class... Args, class... Given>
void PopManager::open(const PopupKind<Args...>& kind, Given&&... args) {
    Base_pop& built = popup(kind).first;
    // Setup runs at every opening and before the scene gets the popup, so a reused popup receives
    // the arguments of this call and not those of the last one.
    Registry::setupPop(kind, built, std::forward<Given>(args)...);
    scene_.callPop(built);
}

void PopManager::playDouga() {
    open(popups::DOUGA_NOTIFY);
}

void PopManager::callSharePop(const std::string& text) {
    open(popups::SHARE, text);
}

void PopManager::callPostpone() {
    open(popups::POSTPONEMENT, *this);
}

void PopManager::callDougaPop() {
    open(popups::DOUGA, *this);
}

void PopManager::callCheatPop(const ItemData& item, CatalogShousaiLayout& page) {
    // Done once, when the popup is new. It has to come before open, which would build the popup
    // itself and leave `built` false here.
    if (auto [cheat, built] = popup(popups::CHEAT); built) cheat.child("bg").gotoAndStop(2);
    open(popups::CHEAT, *this, item, page);
}

void PopManager::callCatalogViewer(int categoly) {
    open(popups::CATALOG_VIEWER, *this, categoly);
}

void PopManager::callStorage() {
    open(popups::STORAGE, *this);
}

bool PopManager::getStorageReady(double budgetMs, bool mayBuild) {
    return getReady(popups::STORAGE, budgetMs, mayBuild);
}

bool PopManager::getOrderListReady(double budgetMs, bool mayBuild) {
    return getReady(popups::ORDER_LIST, budgetMs, mayBuild);
}

bool PopManager::getDougaReady(double budgetMs, bool mayBuild) {
    return getReady(popups::DOUGA, budgetMs, mayBuild);
}

bool PopManager::getVideoNoticeReady(double budgetMs) {
    // Not in their opening frames, whose drawing takes the time.
    const auto shows = [this](const void* kind) {
        // An empty slot counts as not showing, so asking does not build the popup.
        const std::shared_ptr<Base_pop>& slot = slots_[slotIndex(kind)];
        return slot && slot->takesInput();
    };
    if (!shows(&popups::DOUGA) && !shows(&popups::POSTPONEMENT)) return false;
    return getReady(popups::DOUGA_NOTIFY, budgetMs, true);
}

void PopManager::callOrderList() {
    open(popups::ORDER_LIST);
}

void PopManager::callConfig() {
    open(popups::CONFIG);
}

bool PopManager::getHelpReady(double budgetMs) {
    return getReady(popups::HELP, budgetMs, true);
}

void PopManager::callHelp(int mode) {
    open(popups::HELP, mode);
}

void PopManager::callNotice(const SPItemData& item) {
    open(popups::NOTICE, item);
}

void PopManager::callLetterPop(const ChapterMission& mission) {
    open(popups::LETTER, mission);
}

void PopManager::callAreaUnlockPop(int area) {
    open(popups::AREA_UNLOCK, *this, area);
}

void PopManager::callFindTarget(const ItemData& item) {
    open(popups::FIND_TARGET, item);
}

void PopManager::callFindPop(const ItemData& tresure) {
    open(popups::FIND_TRESURE, tresure);
}

void PopManager::callOrderTasseiPop(const OrderData& order) {
    // The popup gets the order's property, not the order, so `property` must be set when this is
    // called.
    open(popups::COMPLETE_ORDER, *order.property);
}

void PopManager::callNotifyOrderPop(const OrderProperty& order) {
    open(popups::NOTIFY_ORDER, order);
}

void PopManager::callQuickRetryMenu() {
    open(popups::QUICK_RETRY);
}

void PopManager::callCautionNewAreaPop() {
    open(popups::CAUTION);
}

void PopManager::callAnotherEnd() {
    open(popups::ANOTHER_END);
}
