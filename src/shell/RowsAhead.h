#pragma once

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

#include "platform/Runtime.h"

/// What a row made ahead may take at least, as a call makes one whatever its budget: far more than one needs.
inline constexpr double ONE_ROW_AHEAD_MS = 100;

/// Makes the first `count` rows of a closed list as its next opening will show them, with their texts and drawings,
/// within `budgetMs`; anew for a row whose `showsAt(index)` differs from what it was made for. `ahead` keeps, for each
/// row, what it was made for and whether its drawing was made too; `addRow()` puts one more row at the end of `rows`,
/// `setAt(index)` gives a row its data. The rows stay where the last opening left them, in a popup that does not
/// show; the opening puts them in place. A call makes one row at least, whatever its budget, so that it moves on.
/// Returns whether rows are left to make.
template <class Row, class Shows, class AddRow, class ShowsAt, class SetAt>
bool makeRowsAhead(double budgetMs, const rt::DisplayObject& popup, std::vector<std::shared_ptr<Row>>& rows,
                   std::vector<std::pair<Shows, bool>>& ahead, std::size_t count, AddRow addRow, ShowsAt showsAt,
                   SetAt setAt) {
    using Clock = std::chrono::steady_clock;
    const Clock::time_point start = Clock::now();
    const auto msLeft = [&] {
        return budgetMs - std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    };
    ahead.resize(rows.size());
    bool madeOne = false;
    for (std::size_t index = 0; index < count; ++index) {
        if (index == rows.size()) {
            addRow();
            ahead.emplace_back();
        }
        auto& [made, drawn] = ahead[index];
        if (const Shows shows = showsAt(index); made != shows) {
            if (madeOne && msLeft() <= 0) return true;
            setAt(index);
            made = shows;
            drawn = false;
        }
        if (drawn) continue;
        if (madeOne && msLeft() <= 0) return true;
        // Made within the popup, which is neither faded nor scaled, as its list is not once it has faded in.
        drawn = rt::runtime().prepareDrawing(*rows[index], popup,
                                             madeOne ? msLeft() : std::max(msLeft(), ONE_ROW_AHEAD_MS));
        if (!drawn) return true;
        madeOne = true;
    }
    return false;
}
