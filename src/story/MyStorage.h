#pragma once

#include <memory>
#include <vector>

#include "platform/display/Geometry.h"
#include "state/ItemInventory.h"
#include "story/PlainPop.h"

/// The bag, the event items and the catalogue shelf, on three tabs. Tapping a bag row parks the scene and examines
/// that item; the popup stays open meanwhile.
class MyStorage : public PlainPop {
public:
    MyStorage();

    void setup(PopManager& opener);

    static constexpr int TAB_BAG = 1;
    static constexpr int TAB_EVENT = 2;
    static constexpr int TAB_CATALOG = 3;
    void showTab(int tab);
    int tab() const { return tab_; }

    /// A press and release on one row within these count as a tap; anything else belongs to the scroller.
    static constexpr double TAP_MS = 150;
    static constexpr double TAP_DISTANCE = 100;
    static constexpr double ROW_HEIGHT = 26;

private:
    void addEvent() override;
    bool idle() override;
    void frameEnd() override;

    void fillBag();
    void fillEvents();
    void fillCatalog();
    void onRowPress(int row);
    void onRowRelease(int row);

    int tab_ = TAB_BAG;
    std::vector<ItemInventory::Item> items_;
    std::vector<std::shared_ptr<rt::MovieClip>> rows_;
    int pressedRow_ = 0;
    double pressMs_ = 0;
    rt::Point pressAt_;

    int tab_flg_ = 0;
    int row_flg_ = 0;  ///< row + 1
    int categoly_flg_ = 0;
};
