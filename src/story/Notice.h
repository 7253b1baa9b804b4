#pragma once

#include "shell/standin/StandInPop.h"
#include "state/StatusManager.h"

/// Announces a special item. A stand-in so far.
class Notice : public StandInPop {
public:
    Notice() : StandInPop("Notice", "重要アイテム") {}

    void setup(const SPItemData& item) { index_ = item.index; }

private:
    void onOk() override {
        manager->archives->setNotifiedNewSPItemPop(index_);
        manager->_save("重要アイテム獲得ポップを表示しました");
        _stop();
    }

    int index_ = 0;
};
