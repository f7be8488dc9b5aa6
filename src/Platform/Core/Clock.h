#pragma once

// Wall-clock time, fakeable for tests.

#include <cstdint>
#include <optional>

namespace Platform::Clock {

struct DateTime {
    int year = 1970;
    int month = 1;   // 1..12
    int day = 1;     // 1..31
    int hour = 0;
    int minute = 0;
    int second = 0;
    bool operator==(const DateTime&) const = default;
};

// Local date and time (the fake one when set).
DateTime LocalNow();
// Milliseconds since the Unix epoch, UTC (the fake value when set).
int64_t UtcMillis();

void SetFake(std::optional<DateTime> iLocal);
void SetFakeUtcMillis(std::optional<int64_t> iMillis);
void ClearFake();

}  // namespace Platform::Clock
