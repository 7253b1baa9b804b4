#pragma once

#include "state/StatusManager.h"
#include "story/PlainPop.h"
#include "story/Tutorial.h"

/// The caution before the first visit to a new district.
class Caution : public PlainPop {
public:
    Caution() : PlainPop("Caution", "新しいエリアへ") {
        setMessage(
            "新しいエリアに行けるようになった。\n\n奥のエリアほど高価な品が並ぶが、\n偽物もそれだけ巧妙になる。\nよく調"
            "べてから買うこと！");
    }

    void setup() {}

private:
    void onOk() override {
        manager->flags->setTutorialFlg(manager->flags->tutorialFlg() | Tutorial::VIEW_CAUTION_FOR_NEW_AREA);
        manager->_save("新エリア注意ポップを表示しました");
        _stop();
    }
};
