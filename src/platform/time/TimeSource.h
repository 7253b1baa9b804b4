#pragma once

#include <chrono>
#include <cstdint>

namespace rt {

/// Sums of frame lengths are not exact: two times this close count as the same.
inline constexpr double TIME_TOLERANCE_MS = 1e-4;

struct LocalTime {
    int year;
    int month;  ///< 1..12
    int day;
    int hour;
    int minute;
    int second;
};

/// Where all time comes from.
class TimeSource {
public:
    virtual ~TimeSource() = default;

    /// Milliseconds since the start of the run; never goes back.
    virtual double nowMs() const = 0;
    /// The wall clock: milliseconds since 1970-01-01 00:00 UTC.
    virtual std::int64_t epochMs() const = 0;
    /// The calendar date of a wall-clock time in the device's time zone.
    virtual LocalTime localTime(std::int64_t epochMs) const = 0;

    std::int64_t epochSeconds() const { return epochMs() / 1000; }
};

class SystemTime final : public TimeSource {
public:
    double nowMs() const override;
    std::int64_t epochMs() const override;
    LocalTime localTime(std::int64_t epochMs) const override;

private:
    std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

/// Time that moves only when told to. Its time zone is UTC.
class ManualTime final : public TimeSource {
public:
    double nowMs() const override { return nowMs_; }
    std::int64_t epochMs() const override { return epochAtStart_ + wholeMs(); }
    LocalTime localTime(std::int64_t epochMs) const override;

    /// Moves both clocks.
    void advance(double ms) { nowMs_ += ms; }
    /// Moves the wall clock alone.
    void setEpochMs(std::int64_t epochMs) { epochAtStart_ = epochMs - wholeMs(); }

private:
    std::int64_t wholeMs() const { return static_cast<std::int64_t>(nowMs_ + TIME_TOLERANCE_MS); }

    double nowMs_ = 0;
    std::int64_t epochAtStart_ = 1'700'000'000'000;
};

}  // namespace rt
