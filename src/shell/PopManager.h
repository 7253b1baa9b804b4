#pragma once

#include <memory>
#include <string>
#include <vector>

#include "shell/PopupKind.h"

namespace rt {
class AssetPrefetch;
}

class Base_pop;
class BasicScene;
class CatalogShousaiLayout;
class ChapterMission;
class ItemData;
class OrderData;
class OrderProperty;
class SPItemData;

/// The popups that any scene can open. Each is built from the class that its folder registered (shell/Registry.h) on
/// its first call, gets this manager as its `pm`, and is reused from then on.
class PopManager {
public:
    explicit PopManager(BasicScene& scene);
    ~PopManager();

    /// Ticks the built popups by priority, up to the first that is open. True when that one holds the screen.
    bool pop_loop();
    /// Forgets the popups; the scene removes them.
    void _remove();

    void playDouga();
    void callSharePop(const std::string& text);
    void callPostpone();
    void callDougaPop();
    void callCheatPop(const ItemData& item, CatalogShousaiLayout& page);
    void callCatalogViewer(int categoly);
    void callStorage();
    void callOrderList();
    /// On a frame with time to spare, while no popup holds the screen: a step of building the storage or the order
    /// book (only where `mayBuild`), or of making ahead what its next opening will make, so that a tap opens it with
    /// less to do. False once it is ready.
    bool getStorageReady(double budgetMs, bool mayBuild = true);
    bool getOrderListReady(double budgetMs, bool mayBuild = true);
    /// The same for the gem popup, which the footer opens too.
    bool getDougaReady(double budgetMs, bool mayBuild = true);
    /// The same for the video notice, while a popup whose watch button opens it takes input (the gem popup, the
    /// postponement); false at once while none does.
    bool getVideoNoticeReady(double budgetMs);
    void callConfig();
    /// The same for the help, while something that will open it shows.
    bool getHelpReady(double budgetMs);
    void callHelp(int mode);
    void callNotice(const SPItemData& item);
    void callLetterPop(const ChapterMission& mission);
    void callAreaUnlockPop(int area);
    void callFindTarget(const ItemData& item);
    void callFindPop(const ItemData& tresure);
    void callOrderTasseiPop(const OrderData& order);
    void callNotifyOrderPop(const OrderProperty& order);
    void callQuickRetryMenu();
    void callCautionNewAreaPop();
    void callAnotherEnd();

private:
    /// The popup of the kind, and whether this call built it.
    template <class... Args>
    std::pair<Base_pop&, bool> popup(const PopupKind<Args...>& kind);
    template <class... Args>
    bool getReady(const PopupKind<Args...>& kind, double budgetMs, bool mayBuild);
    template <class... Args, class... Given>
    void open(const PopupKind<Args...>& kind, Given&&... args);

    BasicScene& scene_;
    /// By the priority of their kinds.
    std::vector<std::shared_ptr<Base_pop>> slots_;
    /// The clips and pictures of the popup that getReady builds next, read ahead of its building; null once read.
    std::unique_ptr<rt::AssetPrefetch> buildAhead_;
    const void* buildAheadKind_ = nullptr;
};
