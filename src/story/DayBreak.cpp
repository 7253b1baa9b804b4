#include "story/DayBreak.h"

#include <algorithm>

#include "media/SoundMaster.h"
#include "state/StatusManager.h"

namespace {

constexpr int MAX_SHOWN = 99;

}  // namespace

DayBreak::DayBreak() : PlainPop("DayBreak", "") {
    child("dialog.ok_btn").setVisible(false);
}

void DayBreak::setup(const ChapterMission& /*mission*/) {
    const DailyData& daily = *manager->daily;
    const int day = std::min(daily.chapterDayCount() + 1, MAX_SHOWN);
    const int limit = std::min(daily.time_limit(), MAX_SHOWN);
    setTitle("第" + std::to_string(daily.chapter()) + "章");
    setMessage("\n" + std::to_string(day) + "日目\n\n期限　" + std::to_string(limit) + "日\n\n今日も一日がんばろう");
}

void DayBreak::_start() {
    PlainPop::_start();
    frames_ = 0;
    SoundMaster::playSE(SoundMaster::SE_E5);
}

bool DayBreak::idle() {
    if (++frames_ >= SHOW_FRAMES) _stop();
    return true;
}
