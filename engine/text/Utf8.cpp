/*
 * Converts between UTF-8 bytes and code points. Next does the decoding, and Decode, Length and
 * DropLast are loops over it, so they agree on where a code point ends even in malformed text.
 * Append is the reverse step and Encode repeats it. Each call to Next moves at least one byte
 * forward, which is what ends those loops.
 */
#include "engine/text/Utf8.h"

namespace engine::Utf8 {

// The caller must keep pos below text.size(), because the lead byte is read without a check.
char32_t Next(std::string_view text, size_t& pos) {
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char b0 = byte(pos);
    if (b0 < 0x80) {
        ++pos;
        return b0;
    }
    int extra;
    char32_t cp;
    char32_t minimum;
    if ((b0 & 0xE0) == 0xC0) {
        extra = 1, cp = b0 & 0x1F, minimum = 0x80;
    } else if ((b0 & 0xF0) == 0xE0) {
        extra = 2, cp = b0 & 0x0F, minimum = 0x800;
    } else if ((b0 & 0xF8) == 0xF0) {
        extra = 3, cp = b0 & 0x07, minimum = 0x10000;
    } else {
        ++pos;  // stray continuation byte or an invalid lead
        return kReplacement;
    }
    if (pos + extra >= text.size()) {  // truncated at the end
        ++pos;
        return kReplacement;
    }
    for (int i = 1; i <= extra; ++i) {
        const unsigned char b = byte(pos + i);
        if ((b & 0xC0) != 0x80) {
            ++pos;
            return kReplacement;
        }
        // Each continuation byte adds six bits: E2 82 AC starts as 0x2, becomes 0x82, then 0x20AC.
        cp = (cp << 6) | (b & 0x3F);
    }
    // The bit patterns alone let bad values through: C0 80 decodes to 0, below its minimum of
    // 0x80, and a lead of F7 gives a value above 0x10FFFF.
    if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        ++pos;
        return kReplacement;
    }
    pos += extra + 1;
    return cp;
}

void Decode(std::string_view text, std::vector<char32_t>& out) {
    size_t pos = 0;
    while (pos < text.size()) out.push_back(Next(text, pos));
}

std::vector<char32_t> Decode(std::string_view text) {
    std::vector<char32_t> out;
    // A code point takes at least one byte, so this is enough room for the whole result.
    out.reserve(text.size());
    Decode(text, out);
    return out;
}

void Append(std::string& out, char32_t cp) {
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = kReplacement;
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

std::string Encode(const std::vector<char32_t>& cps) {
    std::string out;
    out.reserve(cps.size());
    for (char32_t cp : cps) Append(out, cp);
    return out;
}

size_t Length(std::string_view text) {
    size_t pos = 0, n = 0;
    while (pos < text.size()) {
        Next(text, pos);
        ++n;
    }
    return n;
}

// Scans from the front, remembering where the latest code point began: for the bytes 61 C3 A9 that
// is 0, then 1, so 1 is returned.
size_t DropLast(std::string_view text) {
    if (text.empty()) return 0;
    size_t pos = 0, last = 0;
    while (pos < text.size()) {
        last = pos;
        Next(text, pos);
    }
    return last;
}

}  // namespace engine::Utf8
