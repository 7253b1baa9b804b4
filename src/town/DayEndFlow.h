#pragma once

#include <functional>
#include <memory>
#include <string>

class BasicScene;
class DailyData;
class DayEnd;
class DayEndCheck;

/// The day's end as the map and the street both play it, once their own popups and the player's line are out of the
/// way: while the bag holds goods and the sell-first question was not answered today, it is asked (yes leads to the
/// office); otherwise the player says the closing line. Then the ledger opens, and it moves on to the next day itself.
class DayEndFlow {
public:
    /// One frame of the day's end; the scene stays busy throughout.
    void step(BasicScene& scene, DailyData& daily, const std::function<void(const std::string&)>& say);

    std::shared_ptr<DayEndCheck> endcheck_pop;
    std::shared_ptr<DayEnd> dayResult_pop;
    int end_step = 0;

private:
    static constexpr int STEP_LEDGER = 21;
    static constexpr int STEP_DONE = 22;
};
