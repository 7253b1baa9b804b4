#include "story/DayEndCheck.h"

#include "media/SoundMaster.h"

DayEndCheck::DayEndCheck() : PlainPop("DayEndCheck", "閉店の時間") {
    setMessage("\nもうすぐ一日が終わる。\n\nカバンに品物が残っているが、\n鑑定所で売っておこうか？");
    setButtons("売りに行く", "帰る");
}

void DayEndCheck::_start() {
    PlainPop::_start();
    toAppraiseSceneFlg = 0;
    SoundMaster::playSE(SoundMaster::SE_ALERT);
}

void DayEndCheck::onOk() {
    toAppraiseSceneFlg = 1;
    _stop();
}

void DayEndCheck::onNg() {
    toAppraiseSceneFlg = 0;
    _stop();
}
