// Card descriptions: the amount of an upgrade written into its text. The
// amount placeholder is a lone "d" (not part of a word), so English words
// that contain the letter keep it. Pure text functions, no state.
#pragma once
#include <string>
#include <string_view>

namespace RogueText {
// 5 -> "5", 2.5 -> "2.5", 0.3 -> "0.3": plain decimal, no exponent.
std::string FormatQuantity(double q);
// Replaces each placeholder "d" (a lower-case d with no ASCII letter on
// either side) by `amount`; everything else stays as it is.
std::string FillAmount(std::string_view text, std::string_view amount);
inline std::string FillAmount(std::string_view text, double q) { return FillAmount(text, FormatQuantity(q)); }
}  // namespace RogueText
