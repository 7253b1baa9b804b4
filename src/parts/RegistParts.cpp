#include "parts/RegistParts.h"

#include "parts/Clock.h"
#include "parts/Footer.h"
#include "parts/Header.h"
#include "parts/MiniItemContainer.h"
#include "platform/Runtime.h"
#include "platform/asset/AssetLibrary.h"
#include "state/DailyData.h"

namespace {

/// Every day's alerts sound again.
void resetClockAlerts() {
    Clock::ALERT_FIN_FLGS = 0;
}

/// A new chapter's mission is not done yet.
void hideMissionDoneMark() {
    Header::chapter_tassei_check_mark_visible = false;
}

}  // namespace

void registParts() {
    DailyData::registReset(DailyData::resets().dayStart, &resetClockAlerts);
    DailyData::registReset(DailyData::resets().nextChapter, &hideMissionDoneMark);
    // The parts that the scenes' and popups' layouts place by class.
    rt::AssetLibrary& assets = rt::runtime().assets();
    assets.registerClass<Clock>("Clock");
    assets.registerClass<Header>("Header");
    assets.registerClass<Footer>("Footer");
    assets.registerClass<MiniItemContainer>("MiniItemContainer");
}
