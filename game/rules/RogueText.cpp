/*
 * Turns an upgrade's amount into plain decimal text and puts it in place of the standalone "d" in
 * a card's description.
 */
#include "game/rules/RogueText.h"

#include <cmath>
#include <cstdio>

namespace {
bool IsAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
}  // namespace

std::string RogueText::FormatQuantity(double q) {
    if (!std::isfinite(q)) return "0";
    char buf[64];
    // Fifteen significant digits give back what the table wrote (0.3, not
    // 0.299999...); %f-style output keeps large and small values plain.
    std::snprintf(buf, sizeof buf, "%.15g", q);
    std::string s = buf;
    // %.15g switches to an exponent from 1e15 up and below 0.0001. Then 0.00001 is printed again
    // as "0.000010" and trimmed to "0.00001".
    if (s.find('e') != std::string::npos || s.find('E') != std::string::npos) {
        std::snprintf(buf, sizeof buf, "%.6f", q);
        s = buf;
        while (!s.empty() && s.back() == '0') s.pop_back();
        if (!s.empty() && s.back() == '.') s.pop_back();
    }
    // A tiny negative such as -0.0000001 rounds to "-0.000000" and is trimmed to "-0".
    if (s == "-0") s = "0";
    return s;
}

std::string RogueText::FillAmount(std::string_view text, std::string_view amount) {
    std::string out;
    out.reserve(text.size() + amount.size() * 2);
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // Neighbours are read from the source text, not the output, so the inserted amount cannot
        // affect later matches.
        const bool letterBefore = i > 0 && IsAsciiLetter(text[i - 1]);
        const bool letterAfter = i + 1 < text.size() && IsAsciiLetter(text[i + 1]);
        if (c == 'd' && !letterBefore && !letterAfter)
            out.append(amount);
        else
            out.push_back(c);
    }
    return out;
}
