// Exact decimal arithmetic for money-like sums (bonuses that must round up
// exactly, never 2.0000001 -> 3). Held as a reduced fraction of int64 with
// 128-bit intermediates. Never throws; a result too large to hold is flagged.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class Decimal {
public:
    Decimal() = default;
    Decimal(int64_t whole) : m_num(whole) {}  // NOLINT: ints convert freely

    // "12", "-0.25", "1.5e-3"; absent for anything else.
    static std::optional<Decimal> Parse(std::string_view text);
    // The double's value at 15 significant digits, so table values such as
    // 1.05 mean exactly 1.05 and not the nearest binary fraction.
    static Decimal FromDouble(double v);
    static Decimal Fraction(int64_t num, int64_t den);

    Decimal operator+(const Decimal& o) const;
    Decimal operator-(const Decimal& o) const;
    Decimal operator*(const Decimal& o) const;
    // Division by zero gives 0 and clears IsExact().
    Decimal operator/(const Decimal& o) const;
    Decimal operator-() const;
    Decimal& operator+=(const Decimal& o) { return *this = *this + o; }
    Decimal& operator-=(const Decimal& o) { return *this = *this - o; }
    Decimal& operator*=(const Decimal& o) { return *this = *this * o; }

    bool operator==(const Decimal& o) const;
    bool operator<(const Decimal& o) const;
    bool operator<=(const Decimal& o) const { return !(o < *this); }
    bool operator>(const Decimal& o) const { return o < *this; }
    bool operator>=(const Decimal& o) const { return !(*this < o); }

    int64_t Ceiling() const;
    int64_t Floor() const;
    int64_t Truncate() const;  // toward zero
    double ToDouble() const;
    float ToFloat() const { return float(ToDouble()); }
    // Shortest exact decimal text when the denominator allows it, else a
    // fraction "n/d".
    std::string ToString() const;

    int64_t Numerator() const { return m_num; }
    int64_t Denominator() const { return m_den; }
    // False once any step overflowed or divided by zero.
    bool IsExact() const { return m_exact; }

private:
    static Decimal FromWide(__int128 num, __int128 den, bool exact);

    int64_t m_num = 0;
    int64_t m_den = 1;  // always > 0, gcd(num, den) == 1
    bool m_exact = true;
};

}  // namespace engine
