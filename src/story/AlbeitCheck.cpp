#include "story/AlbeitCheck.h"

#include <cmath>

#include "shell/MyUtil.h"
#include "state/AlbeitData.h"
#include "state/Pro.h"
#include "state/StatusManager.h"

namespace {

constexpr double STEP_HOURS = 0.5;
constexpr int DAY_END_MINUTE = Pro::DAYEND_HOUR * 60;

}  // namespace

void AlbeitCheck::setup(const AlbeitData& job) {
    const DailyData& daily = *manager->daily;
    const int now = daily.hour() * 60 + daily.minute();
    workHours = job.workTime;
    while (workHours > 0 && now + workHours * 60 > DAY_END_MINUTE) workHours -= STEP_HOURS;
    pay = job.workTime > 0 ? std::floor(job.reward * workHours / job.workTime / 10) * 10 : 0;

    setTitle(job.name);
    if (isTooLate()) {
        setMessage("\n" + job.text + "\n\n･･･と思ったが、今日はもう遅いな。\nまた明日来てくれ。");
        setButtons("とじる");
        return;
    }
    setMessage("\n" + job.text + "\n\n" + MyUtil::numberFormat(workHours) + "時間の仕事で\n報酬は " +
               MyUtil::numberFormat(pay) + "\n\n働きますか？");
    setButtons("働く", "やめる");
}

void AlbeitCheck::_start() {
    PlainPop::_start();
    manager->daily->TIME_PAUSE = true;
}

void AlbeitCheck::_stop() {
    if (isStart) manager->daily->TIME_PAUSE = false;
    PlainPop::_stop();
}

void AlbeitCheck::onOk() {
    _stop();
    if (isTooLate()) return;
    DailyData& daily = *manager->daily;
    daily.setMoney(daily.money() + pay);
    daily.advanceTime(static_cast<int>(std::lround(workHours * 60)));
    manager->_save("アルバイトしました");
}
