/*
 * Does exact fraction arithmetic: +, * and / work out a numerator and denominator in 128 bits and
 * hand them to FromWide, which reduces them, puts the sign on the numerator and narrows both to
 * int64. Parse ends there too, and FromDouble goes through Parse. A cleared exact flag carries
 * over into later results, while comparisons and rounding look only at the two integers.
 */
#include "engine/json/Decimal.h"

#include <cmath>
#include <cstdio>
#include <limits>

namespace engine {
namespace {

using i128 = __int128;

i128 Abs(i128 v) { return v < 0 ? -v : v; }

i128 Gcd(i128 a, i128 b) {
    a = Abs(a);
    b = Abs(b);
    while (b != 0) {
        i128 t = a % b;
        a = b;
        b = t;
    }
    return a;
}

constexpr i128 kMax = std::numeric_limits<int64_t>::max();

// Floor division for a positive divisor.
i128 FloorDiv(i128 n, i128 d) {
    // C++ division rounds toward zero, so -7 / 2 gives -3 and the remainder moves it down to -4.
    i128 q = n / d;
    if ((n % d != 0) && (n < 0)) --q;
    return q;
}

}  // namespace

Decimal Decimal::FromWide(i128 num, i128 den, bool exact) {
    Decimal r;
    if (den == 0) {
        r.m_exact = false;
        return r;
    }
    // The sign lives in the numerator; operator< and the rounding methods count on a positive
    // denominator.
    if (den < 0) {
        num = -num;
        den = -den;
    }
    if (num == 0) {
        r.m_exact = exact;
        return r;
    }
    i128 g = Gcd(num, den);
    num /= g;
    den /= g;
    // Too fine or too large: keep the nearest value we can hold and say so.
    while (Abs(num) > kMax || den > kMax) {
        exact = false;
        num /= 2;
        den /= 2;
        // The value itself is beyond int64, so it becomes the largest magnitude over 1. A
        // numerator of 2^70 over 1 ends here on the first halving.
        if (den == 0) {
            den = 1;
            num = num < 0 ? -kMax : kMax;
        }
    }
    // Halving can wear a tiny value down to 0, which is stored as 0/1 so that it equals other
    // zeros.
    if (num == 0) den = 1;
    r.m_num = int64_t(num);
    r.m_den = int64_t(den);
    r.m_exact = exact;
    return r;
}

Decimal Decimal::Fraction(int64_t num, int64_t den) { return FromWide(num, den, true); }

std::optional<Decimal> Decimal::Parse(std::string_view s) {
    size_t i = 0;
    bool negative = false;
    if (i < s.size() && (s[i] == '-' || s[i] == '+')) negative = s[i++] == '-';
    i128 mant = 0;
    int scale = 0, digits = 0;
    bool overflow = false;
    auto digit = [&](char c) {
        if (mant > kMax * 10) overflow = true;
        else mant = mant * 10 + (c - '0');
        ++digits;
    };
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') digit(s[i++]);
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && s[i] >= '0' && s[i] <= '9') {
            digit(s[i++]);
            ++scale;
        }
    }
    // Digits on either side of the point count, so ".5" and "5." pass and a lone "-" does not.
    if (digits == 0) return std::nullopt;
    int exponent = 0;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        bool expNeg = false;
        if (i < s.size() && (s[i] == '-' || s[i] == '+')) expNeg = s[i++] == '-';
        int expDigits = 0;
        while (i < s.size() && s[i] >= '0' && s[i] <= '9') {
            // Stops growing at four digits, so a long exponent cannot overflow int.
            if (exponent < 1000) exponent = exponent * 10 + (s[i] - '0');
            ++i;
            ++expDigits;
        }
        if (expDigits == 0) return std::nullopt;
        if (expNeg) exponent = -exponent;
    }
    if (i != s.size()) return std::nullopt;
    // For "1.5e-3" the mantissa is 15, scale 1 and power -4, so 15/10000 reduces to 3/2000.
    int power = exponent - scale;
    i128 num = negative ? -mant : mant, den = 1;
    bool exact = !overflow;
    for (; power > 0; --power) {
        if (Abs(num) > kMax) { exact = false; break; }
        num *= 10;
    }
    for (; power < 0; ++power) {
        if (den > kMax) { exact = false; break; }
        den *= 10;
    }
    return FromWide(num, den, exact);
}

Decimal Decimal::FromDouble(double v) {
    if (!std::isfinite(v)) {
        Decimal r;
        r.m_exact = false;
        return r;
    }
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.15g", v);
    auto d = Parse(buf);
    return d ? *d : Decimal();
}

Decimal Decimal::operator+(const Decimal& o) const {
    // Each product stays below 2^126 in magnitude, so the sum fits in 128 bits.
    return FromWide(i128(m_num) * o.m_den + i128(o.m_num) * m_den, i128(m_den) * o.m_den,
                    m_exact && o.m_exact);
}
Decimal Decimal::operator-(const Decimal& o) const { return *this + (-o); }
Decimal Decimal::operator-() const {
    Decimal r = *this;
    r.m_num = m_num == std::numeric_limits<int64_t>::min() ? int64_t(kMax) : -m_num;
    return r;
}

Decimal Decimal::operator*(const Decimal& o) const {
    // Cross-reduce first so the 128-bit product stays small.
    i128 g1 = Gcd(m_num, o.m_den), g2 = Gcd(o.m_num, m_den);
    if (g1 == 0) g1 = 1;
    if (g2 == 0) g2 = 1;
    // 2/3 * 3/4 has g1 = 2 and g2 = 3, leaving 1/2.
    return FromWide((i128(m_num) / g1) * (i128(o.m_num) / g2),
                    (i128(m_den) / g2) * (i128(o.m_den) / g1), m_exact && o.m_exact);
}

Decimal Decimal::operator/(const Decimal& o) const {
    if (o.m_num == 0) {
        Decimal r;
        r.m_exact = false;
        return r;
    }
    return FromWide(i128(m_num) * o.m_den, i128(m_den) * o.m_num, m_exact && o.m_exact);
}

bool Decimal::operator==(const Decimal& o) const { return m_num == o.m_num && m_den == o.m_den; }
bool Decimal::operator<(const Decimal& o) const {
    return i128(m_num) * o.m_den < i128(o.m_num) * m_den;
}

int64_t Decimal::Floor() const { return int64_t(FloorDiv(m_num, m_den)); }
// The ceiling of x is minus the floor of -x: 5/2 gives -(-3) = 3. Widening comes before the minus
// so that the lowest int64 can be negated.
int64_t Decimal::Ceiling() const { return int64_t(-FloorDiv(-i128(m_num), m_den)); }
int64_t Decimal::Truncate() const { return m_num / m_den; }
double Decimal::ToDouble() const { return double(m_num) / double(m_den); }

std::string Decimal::ToString() const {
    // Exact decimal text exists only when the denominator is 2^a 5^b.
    int64_t d = m_den;
    int twos = 0, fives = 0;
    while (d % 2 == 0) { d /= 2; ++twos; }
    while (d % 5 == 0) { d /= 5; ++fives; }
    if (d != 1) return std::to_string(m_num) + "/" + std::to_string(m_den);
    // 3/8 has three twos and no fives, so places is 3, the numerator becomes 3 * 125 = 375, and
    // padding to four digits gives 0.375.
    int places = twos > fives ? twos : fives;
    i128 scaled = m_num;
    // Scale the numerator so the denominator becomes 10^places.
    for (int i = twos; i < places; ++i) scaled *= 2;
    for (int i = fives; i < places; ++i) scaled *= 5;
    bool negative = scaled < 0;
    i128 mag = Abs(scaled);
    std::string digits;
    // Runs at least once, so zero still yields a digit.
    do {
        digits.insert(digits.begin(), char('0' + int(mag % 10)));
        mag /= 10;
    } while (mag != 0);
    while (int(digits.size()) <= places) digits.insert(digits.begin(), '0');
    if (places > 0) digits.insert(digits.end() - places, '.');
    return negative ? "-" + digits : digits;
}

}  // namespace engine
