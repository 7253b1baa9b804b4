#pragma once

#include <memory>
#include <string>

class BasicScene;
class CatalogShousaiLayout;
class ChapterMission;
class ItemData;
class OrderData;
class OrderProperty;
class SPItemData;

/// The popups that any scene can open. Each is built on its first call and reused from then on.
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
    void callConfig();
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
    struct Popups;

    template <class Popup>
    Popup& popup();
    template <class Popup, class... Args>
    void open(Args&&... args);

    BasicScene& scene_;
    std::unique_ptr<Popups> popups_;
};
