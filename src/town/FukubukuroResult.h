#pragma once

#include <array>
#include <memory>
#include <vector>

#include "shell/Base_pop.h"

class MiniItemContainer;
class OBJECT_ITEM;

/// What the lucky bag held: four rows, each with the item's picture and the name of the treasure it claims to be.
class FukubukuroResult : public Base_pop {
public:
    FukubukuroResult();

    /// Fills a row for each item, four at most; rows without an item stay empty.
    void setup(const std::vector<std::shared_ptr<OBJECT_ITEM>>& items);
    void _start() override;
    void frameEnd() override { closeFlg = false; }
    void _remove() override;

    static constexpr int ROWS = 4;
    static constexpr double PICTURE_SIZE = 97;

private:
    void addEvent() override;
    bool my_loop() override;

    std::array<MiniItemContainer*, ROWS + 1> pictures_{};
    bool closeFlg = false;
};
