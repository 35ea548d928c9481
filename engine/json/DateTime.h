// A calendar date and time of day to the second, with no time zone: what the
// player's clock said. Saved records carry it as "MM/dd/yyyy HH:mm:ss".
// Owns nothing; never reads the clock except in Now().
#pragma once
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class DateTime {
public:
    // 01/01/0001 00:00:00, the default of every saved date.
    DateTime() = default;

    // Absent when a field is out of range (month 13, 30 February, hour 24...).
    static std::optional<DateTime> FromParts(int year, int month, int day,
                                             int hour = 0, int minute = 0, int second = 0);
    static DateTime MinValue() { return DateTime(); }
    static DateTime MaxValue();
    // The local wall clock.
    static DateTime Now();

    // Exactly "MM/dd/yyyy HH:mm:ss"; absent for anything else.
    static std::optional<DateTime> Parse(std::string_view text);
    std::string Format() const;

    int Year() const;
    int Month() const;
    int Day() const;  // day of the month, 1..31
    int Hour() const { return int(secondOfDay() / 3600); }
    int Minute() const { return int(secondOfDay() / 60 % 60); }
    int Second() const { return int(secondOfDay() % 60); }
    // 0 Sunday .. 6 Saturday.
    int DayOfWeek() const;

    // Midnight of the same day.
    DateTime Date() const;
    // Clamped to MinValue/MaxValue rather than wrapping.
    DateTime AddDays(int64_t days) const { return AddSeconds(days * 86400); }
    DateTime AddSeconds(int64_t seconds) const;

    // Whole calendar days from `from` to this (midnights crossed, signed).
    int64_t DaysSince(const DateTime& from) const;
    int64_t SecondsSince(const DateTime& from) const { return m_seconds - from.m_seconds; }

    int64_t TotalSeconds() const { return m_seconds; }
    auto operator<=>(const DateTime&) const = default;

private:
    explicit DateTime(int64_t seconds) : m_seconds(seconds) {}
    int64_t dayNumber() const { return m_seconds / 86400; }
    int64_t secondOfDay() const { return m_seconds % 86400; }

    int64_t m_seconds = 0;  // since 0001-01-01 00:00:00, never negative
};

}  // namespace engine
