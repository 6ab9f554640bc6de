/*
 * Gives local and UTC time as calendar fields, read from the system clock or from a fake held in
 * two file-wide optionals. Seconds and FromSeconds convert between those fields and a count of
 * seconds by way of a day number. DaysFromCivil and CivilFromDays undo each other, so the day
 * offsets in the two must stay in step.
 */
#include "platform/engine/WallClock.h"

#include <chrono>
#include <cmath>
#include <ctime>

namespace Engine {

namespace {

std::optional<LocalDateTime> g_fake;
std::optional<LocalDateTime> g_fakeUtc;  // set only when it differs from g_fake

// Days since 0001-01-01 of a Gregorian date (Howard Hinnant's civil-from-days in reverse).
std::int64_t DaysFromCivil(int y, int m, int d) {
    // Counts the year from March, so a leap day falls at its very end: 1970-01-01 is worked out as
    // day 306 of year 1969 and gives 719162.
    y -= m <= 2;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const std::int64_t yoe = y - era * 400;
    const std::int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468 + 719162;  // shift the 1970 epoch to 0001-01-01
}

void CivilFromDays(std::int64_t z, int& y, int& m, int& d) {
    z += 719468 - 719162;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const std::int64_t doe = z - era * 146097;
    // The corrections take out the leap days before dividing; the last one keeps the final day of
    // a 400-year era in year 399: (146096 - 100 + 4 - 1) / 365 is 399, not 400.
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const std::int64_t mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    y = static_cast<int>(yoe + era * 400 + (m <= 2));
}

}  // namespace

double LocalDateTime::Seconds() const {
    return static_cast<double>(DaysFromCivil(year, month, day)) * 86400.0 + hour * 3600.0 + minute * 60.0 + second +
           millisecond / 1000.0;
}

LocalDateTime LocalDateTime::FromSeconds(double seconds) {
    auto whole = static_cast<std::int64_t>(std::floor(seconds));
    int ms = static_cast<int>(std::lround((seconds - static_cast<double>(whole)) * 1000.0));
    // A fraction such as 0.9996 rounds to 1000 ms, which is carried into the seconds before the
    // day is split off.
    if (ms >= 1000) { ++whole; ms -= 1000; }
    // Rounds down for negative times too: -1 s gives day -1 and a rest of 86399, which is
    // 23:59:59.
    std::int64_t days = whole >= 0 ? whole / 86400 : (whole - 86399) / 86400;
    std::int64_t rest = whole - days * 86400;
    LocalDateTime t;
    CivilFromDays(days, t.year, t.month, t.day);
    t.hour = static_cast<int>(rest / 3600);
    t.minute = static_cast<int>(rest / 60 % 60);
    t.second = static_cast<int>(rest % 60);
    t.millisecond = ms;
    return t;
}

LocalDateTime WallClock::Now() {
    if (g_fake) return *g_fake;
    auto now = std::chrono::system_clock::now();
    std::time_t secs = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&secs, &local);
    auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    LocalDateTime t;
    t.year = local.tm_year + 1900;
    t.month = local.tm_mon + 1;
    t.day = local.tm_mday;
    t.hour = local.tm_hour;
    t.minute = local.tm_min;
    t.second = local.tm_sec;
    t.millisecond = static_cast<int>(ms < 0 ? ms + 1000 : ms);
    return t;
}

LocalDateTime WallClock::UtcNow() {
    // Checked first, because g_fake is set as well whenever g_fakeUtc is.
    if (g_fakeUtc) return *g_fakeUtc;
    if (g_fake) return *g_fake;
    const auto now = std::chrono::system_clock::now();
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count();
    constexpr double Epoch = 719162.0 * 86400.0;  // 1970-01-01 in seconds since 0001-01-01
    return LocalDateTime::FromSeconds(Epoch + static_cast<double>(ms) / 1000.0);
}

void WallClock::SetFake(const LocalDateTime& now) {
    g_fake = now;
    // Drops the UTC reading of an earlier two-value fake, which UtcNow would otherwise go on
    // returning.
    g_fakeUtc.reset();
}
void WallClock::SetFake(const LocalDateTime& now, const LocalDateTime& utcNow) {
    g_fake = now;
    g_fakeUtc = utcNow;
}
void WallClock::AdvanceFake(double seconds) {
    // Both fakes move by the same amount, so the offset between them holds; with no fake set
    // nothing happens.
    if (g_fake) g_fake = LocalDateTime::FromSeconds(g_fake->Seconds() + seconds);
    if (g_fakeUtc) g_fakeUtc = LocalDateTime::FromSeconds(g_fakeUtc->Seconds() + seconds);
}
void WallClock::ClearFake() {
    g_fake.reset();
    g_fakeUtc.reset();
}
bool WallClock::IsFake() { return g_fake.has_value(); }

}  // namespace Engine
