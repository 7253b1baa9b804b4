#pragma once

#include "state/StatusManager.h"
#include "story/PlainPop.h"

/// Announces a special item.
class Notice : public PlainPop {
public:
    Notice() : PlainPop("Notice", "重要アイテム") {}

    void setup(const SPItemData& item) {
        index_ = item.index;
        setMessage(item.name + "\n\n" + item.flavor);
    }

private:
    void onOk() override {
        manager->archives->setNotifiedNewSPItemPop(index_);
        manager->_save("重要アイテム獲得ポップを表示しました");
        _stop();
    }

    int index_ = 0;
};
