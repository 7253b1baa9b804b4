/*
 * Reads a steady clock for elapsed time and the system clock for the date; both time sources share
 * one calendar conversion and differ in the function they hand it.
 */
#include "platform/time/TimeSource.h"

#include <ctime>

namespace rt {
namespace {

// Drops the milliseconds, and shifts the years, which tm counts from 1900, and the months, which
// it counts from 0.
LocalTime split(std::int64_t epochMs, std::tm* (*convert)(const std::time_t*, std::tm*)) {
    const std::time_t seconds = epochMs / 1000;
    std::tm parts{};
    convert(&seconds, &parts);
    return {parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday, parts.tm_hour, parts.tm_min, parts.tm_sec};
}

}  // namespace

double SystemTime::nowMs() const {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start_).count();
}

std::int64_t SystemTime::epochMs() const {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

LocalTime SystemTime::localTime(std::int64_t epochMs) const {
    return split(epochMs, localtime_r);
}

LocalTime ManualTime::localTime(std::int64_t epochMs) const {
    return split(epochMs, gmtime_r);
}

}  // namespace rt
