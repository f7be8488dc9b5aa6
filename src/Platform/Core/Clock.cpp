/*
 * Answers with a fake time when one is set and asks the system otherwise. The local and UTC fakes
 * are independent: setting one leaves the other on real time.
 */
#include "Platform/Core/Clock.h"

#include <chrono>
#include <ctime>

namespace Platform::Clock {

namespace {

struct Fake {
    std::optional<DateTime> local;
    std::optional<int64_t> utcMillis;
};

Fake& F() {
    static Fake fake;
    return fake;
}

}  // namespace

DateTime LocalNow() {
    if (F().local) return *F().local;
    const std::time_t now = std::time(nullptr);
    std::tm parts{};
    if (localtime_r(&now, &parts) == nullptr) return {};
    // tm counts years from 1900 and months from 0, so 124 and 0 become 2024 and 1.
    return {parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday, parts.tm_hour, parts.tm_min, parts.tm_sec};
}

int64_t UtcMillis() {
    if (F().utcMillis) return *F().utcMillis;
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

void SetFake(std::optional<DateTime> iLocal) { F().local = iLocal; }
void SetFakeUtcMillis(std::optional<int64_t> iMillis) { F().utcMillis = iMillis; }
void ClearFake() { F() = Fake{}; }

}  // namespace Platform::Clock
