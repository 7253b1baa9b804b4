#pragma once

#include "shell/standin/StandInPop.h"
#include "state/StatusManager.h"

/// Announces a treasure that is new to the catalogue. A stand-in so far.
class FindTresure : public StandInPop {
public:
    FindTresure() : StandInPop("FindTresure", "オタカラ発見") {}

    void setup(const ItemData& tresure) {
        index_ = tresure.index;
        setMessage(tresure.trueName);
    }

private:
    void onOk() override {
        manager->archives->setNotifiedNewTresurePop(index_);
        manager->_save("オタカラ発見を通知しました！");
        _stop();
    }

    int index_ = 0;
};
