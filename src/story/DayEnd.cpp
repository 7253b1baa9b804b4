#include "story/DayEnd.h"

#include "media/SoundMaster.h"
#include "shell/Main.h"
#include "shell/MyUtil.h"
#include "shell/PopManager.h"
#include "state/StatusManager.h"

void DayEnd::setup(PopManager& opener) {
    pm = &opener;
    const DailyData& daily = *manager->daily;
    std::string text = "\n仕入れ　" + MyUtil::numberFormat(daily.totalCost()) + "\n売上げ　" +
                       MyUtil::numberFormat(daily.totalSales()) + "\n\n所持金　" + MyUtil::numberFormat(daily.money());
    if (daily.nokoriDays() <= 1) text += "\n\n<明日が約束の期限です！>";
    setMessage(text);
}

void DayEnd::_start() {
    PlainPop::_start();
    SoundMaster::playSE(SoundMaster::JINGLE_DAYEND);
    if (manager->daily->nokoriDays() <= 1 && pm) {
        SoundMaster::playSE(SoundMaster::SE_ALERT);
        pm->callPostpone();
    }
}

void DayEnd::onOk() {
    _stop();
    main->toNextDay();
}
