#pragma once

#include <memory>
#include <string_view>

#include "platform/event/EventDispatcher.h"
#include "state/DailyData.h"
#include "state/GameEvent.h"
#include "state/MyArchives.h"
#include "state/MyFlags.h"
#include "state/MySystem.h"

/// The root of the game state, and the dispatcher of every GameEvent.
class StatusManager : public rt::EventDispatcher {
public:
    static constexpr int AD_STATUS_COOLING = 0;
    static constexpr int AD_STATUS_AVAILABLE = 1;

    /// Loads the saved state. The master data must be parsed.
    explicit StatusManager(GameRoot& main);

    /// At most 999. A change dispatches UPDATE_GEMS.
    int gem() const { return flags->gem(); }
    void setGem(double value);
    /// At most 999. Every write dispatches UPDATE_COUPON.
    int coupon() const { return daily->coupon(); }
    void setCoupon(double value) { daily->setCoupon(value); }

    /// The tick of every frame. False while suspended.
    bool play_loop();
    /// A save point: writes all that has changed, in one transaction. The reason is never shown or stored.
    void _save(std::string_view reason);
    void _chudan();
    void _active();

    /// Pays for a rewarded video that was watched to its end, and dispatches COMPLETE_VIDEO either way.
    void onCompletedVideoReward(bool ok);
    /// The seconds until the next rewarded video; −1 before the first check.
    int getCmCoolingSEC() const { return cmCoolingSec_; }
    /// When the last rewarded video ended, in wall-clock milliseconds raised to a whole second; 0 for never.
    double getCMLastViewTime() const { return ticker_->data.getNumber("video_lastView"); }
    void setCMLastViewTime(double ms);

    bool interAdHouchiOn() const { return mysystem->interAdHouchiOn(); }

    std::unique_ptr<MySystem> mysystem;
    std::unique_ptr<MyFlags> flags;
    std::unique_ptr<MyArchives> archives;
    std::unique_ptr<DailyData> daily;

    int chudanFlg = 0;  ///< 1 while suspended
    int wasUpdate = 0;  ///< 1 from the tick's first look at the clock
    int cm_statusFlg = AD_STATUS_COOLING;

private:
    std::array<FileObject*, 3> fileObjects() const { return {flags.get(), archives.get(), daily.get()}; }
    void resetIdleTime();
    void checkCMCoolSec();

    MySqlLite* ticker_;
    int ticks_ = 0;
    int cmCoolingSec_ = -1;
};
