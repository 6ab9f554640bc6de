#pragma once
// The device's local wall-clock time (date and time of day, as the player's clock shows it).
// Unlike the engine's two clocks it can jump: the player may set the clock back or forward, and
// time zones and daylight-saving time shift it. Tests put a fake clock in its place.
#include <cstdint>
#include <optional>

namespace Engine {

struct LocalDateTime {
    int year = 1, month = 1, day = 1;  // proleptic Gregorian calendar
    int hour = 0, minute = 0, second = 0;
    int millisecond = 0;

    // Seconds since 0001-01-01 00:00 of the same (local) calendar; differences of two readings
    // are plain local-time differences, with no correction for zone or daylight-saving changes.
    double Seconds() const;
    static LocalDateTime FromSeconds(double seconds);
    // The same moment with the fraction of a second dropped.
    LocalDateTime WholeSeconds() const {
        LocalDateTime t = *this;
        t.millisecond = 0;
        return t;
    }
    bool operator==(const LocalDateTime&) const = default;
};

class WallClock {
public:
    static LocalDateTime Now();
    // The same moment in UTC, which neither a time zone nor daylight-saving time shifts (the
    // player may still set the clock). A fake clock reads as UTC itself.
    static LocalDateTime UtcNow();
    // A fake clock for tests: Now() reads it until ClearFake.
    static void SetFake(const LocalDateTime& now);
    // A fake clock whose UTC reading differs from its local one (a replay's recorded zone).
    static void SetFake(const LocalDateTime& now, const LocalDateTime& utcNow);
    static void AdvanceFake(double seconds);
    static void ClearFake();
    static bool IsFake();
};

}  // namespace Engine
