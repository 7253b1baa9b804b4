#pragma once

#include "shell/standin/StandInPop.h"
#include "state/StatusManager.h"

/// Tells of the other ending. A stand-in so far.
class NoticeAnother : public StandInPop {
public:
    NoticeAnother() : StandInPop("NoticeAnother", "もうひとつの結末") {}

private:
    void onOk() override {
        manager->archives->setNoticeAnotherEndPopFlg(1);
        manager->_save("another条件を通知しました");
        _stop();
    }
};
