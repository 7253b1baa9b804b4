/*
 * Converts the cells of one row on demand; each conversion goes through text() or real(), so a
 * column outside the row yields an empty string or not-a-number instead of an access out of
 * bounds.
 */
#include "state/MasterRow.h"

#include <limits>

#include "state/Numbers.h"

const std::string& MasterRow::text(int column) const {
    // Static, because callers get a reference that must outlive the call.
    static const std::string missing;
    return has(column) ? cells_[column] : missing;
}

std::string MasterRow::name(int column) const {
    return text(column).substr(0, text(column).find('/'));
}

std::string MasterRow::afterName(int column) const {
    const auto slash = text(column).find('/');
    return slash == std::string::npos ? "" : text(column).substr(slash + 1);
}

int MasterRow::integer(int column) const {
    return numbers::whole(real(column));
}

double MasterRow::real(int column) const {
    return has(column) ? numbers::parse(cells_[column]) : std::numeric_limits<double>::quiet_NaN();
}

bool MasterRow::flag(int column) const {
    return text(column) == "True" || text(column) == "TRUE";
}

int MasterRow::percentage(int column) const {
    // In a double, 0.29 * 100 is 28.999999999999996, hence the 28.
    return numbers::whole(real(column) * 100);
}
