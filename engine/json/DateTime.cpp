/*
 * Turns calendar fields into one count of seconds since 0001-01-01 and back, so ordering and
 * arithmetic stay plain integer work. Parse and Now both hand their fields to FromParts, which
 * refuses bad ones and builds the count through DaysFromCivil. Format and the Year, Month and Day
 * getters take the day number back through CivilFromDays. AddSeconds clamps its result, which
 * keeps the count between 0 and kMaxSeconds.
 */
#include "engine/json/DateTime.h"

#include <cstdio>
#include <ctime>

namespace engine {
namespace {

// Proleptic Gregorian calendar; day 0 is 0001-01-01.
int64_t DaysFromCivil(int64_t y, int m, int d) {
    // Years are counted from March, so January and February belong to the year before and a leap
    // day falls at the very end. 0001-01-01 becomes year 0, day 306, and 306 - 719468 + 719162
    // gives 0.
    y -= m <= 2;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yoe = y - era * 400;
    const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // 719162 = days from 0001-01-01 to 1970-01-01; 719468 shifts from 0000-03-01.
    return era * 146097 + doe - 719468 + 719162;
}

struct Civil {
    int year, month, day;
};

Civil CivilFromDays(int64_t days) {
    const int64_t z = days - 719162 + 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t doe = z - era * 146097;
    // Takes out the leap days before dividing by 365. On the last day of a 400-year era, 146096,
    // this is (146096 - 100 + 4 - 1) / 365 = 399; without the final term it would be 400.
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    const int d = int(doy - (153 * mp + 2) / 5 + 1);
    const int m = int(mp < 10 ? mp + 3 : mp - 9);
    return {int(yoe + era * 400 + (m <= 2)), m, d};
}

bool IsLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int DaysInMonth(int y, int m) {
    static const int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && IsLeap(y) ? 29 : kDays[m - 1];
}

const int64_t kMaxSeconds = (DaysFromCivil(9999, 12, 31) + 1) * 86400 - 1;

// Reads exactly `width` ASCII digits.
bool Digits(std::string_view s, size_t at, size_t width, int& out) {
    if (at + width > s.size()) return false;
    int v = 0;
    for (size_t i = at; i < at + width; ++i) {
        // A sign or a space fails here too, and out stays untouched on failure.
        if (s[i] < '0' || s[i] > '9') return false;
        v = v * 10 + (s[i] - '0');
    }
    out = v;
    return true;
}

}  // namespace

std::optional<DateTime> DateTime::FromParts(int year, int month, int day, int hour,
                                            int minute, int second) {
    // The month is checked before the day because DaysInMonth indexes its table with it.
    if (year < 1 || year > 9999 || month < 1 || month > 12) return std::nullopt;
    if (day < 1 || day > DaysInMonth(year, month)) return std::nullopt;
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59)
        return std::nullopt;
    return DateTime(DaysFromCivil(year, month, day) * 86400 + hour * 3600 + minute * 60 + second);
}

DateTime DateTime::MaxValue() { return DateTime(kMaxSeconds); }

DateTime DateTime::Now() {
    std::time_t t = std::time(nullptr);
    std::tm local{};
    localtime_r(&t, &local);
    // tm_sec may be 60 in a leap second, which FromParts would refuse, so it is held at 59.
    auto now = FromParts(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                         local.tm_min, local.tm_sec > 59 ? 59 : local.tm_sec);
    return now ? *now : DateTime();
}

std::optional<DateTime> DateTime::Parse(std::string_view s) {
    // MM/dd/yyyy HH:mm:ss
    if (s.size() != 19 || s[2] != '/' || s[5] != '/' || s[10] != ' ' || s[13] != ':' ||
        s[16] != ':')
        return std::nullopt;
    int mo, d, y, h, mi, se;
    if (!Digits(s, 0, 2, mo) || !Digits(s, 3, 2, d) || !Digits(s, 6, 4, y) ||
        !Digits(s, 11, 2, h) || !Digits(s, 14, 2, mi) || !Digits(s, 17, 2, se))
        return std::nullopt;
    return FromParts(y, mo, d, h, mi, se);
}

std::string DateTime::Format() const {
    const Civil c = CivilFromDays(dayNumber());
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02d/%02d/%04d %02d:%02d:%02d", c.month, c.day, c.year, Hour(),
                  Minute(), Second());
    return buf;
}

int DateTime::Year() const { return CivilFromDays(dayNumber()).year; }
int DateTime::Month() const { return CivilFromDays(dayNumber()).month; }
int DateTime::Day() const { return CivilFromDays(dayNumber()).day; }
// 0001-01-01 was a Monday.
int DateTime::DayOfWeek() const { return int((dayNumber() + 1) % 7); }

DateTime DateTime::Date() const { return DateTime(dayNumber() * 86400); }

DateTime DateTime::AddSeconds(int64_t seconds) const {
    // Both limits are compared by subtraction, so a huge argument cannot overflow the sum before
    // it is clamped.
    if (seconds > kMaxSeconds - m_seconds) return MaxValue();
    if (seconds < -m_seconds) return MinValue();
    return DateTime(m_seconds + seconds);
}

// Compares day numbers, not seconds: 23:59:59 to 00:00:00 the next day counts as 1.
int64_t DateTime::DaysSince(const DateTime& from) const { return dayNumber() - from.dayNumber(); }

}  // namespace engine
