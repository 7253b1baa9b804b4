#pragma once

#include "state/StatusManager.h"
#include "story/PlainPop.h"

/// Tells of the other ending.
class NoticeAnother : public PlainPop {
public:
    NoticeAnother() : PlainPop("NoticeAnother", "もうひとつの結末") {
        setMessage("すべてのオタカラを見つけると、\nもうひとつの結末が待っている･･･");
    }

private:
    void onOk() override {
        manager->archives->setNoticeAnotherEndPopFlg(1);
        manager->_save("another条件を通知しました");
        _stop();
    }
};
