// UTF-8 decoding and encoding for text shown on screen and typed by players.
// Owns nothing; never throws and never reads past the input: malformed bytes
// become U+FFFD so a broken string still lays out.
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace engine::Utf8 {

constexpr char32_t kReplacement = 0xFFFD;

// Decodes the code point starting at `pos` and moves `pos` past it. Overlong
// forms, surrogates and values above U+10FFFF decode to kReplacement, eating
// one byte so decoding resynchronises on the next lead byte.
char32_t Next(std::string_view text, size_t& pos);

// Appends every code point of `text` to `out` (not cleared first).
void Decode(std::string_view text, std::vector<char32_t>& out);
std::vector<char32_t> Decode(std::string_view text);

// Appends the encoding of `cp` (kReplacement for invalid values).
void Append(std::string& out, char32_t cp);
std::string Encode(const std::vector<char32_t>& cps);

// Number of code points.
size_t Length(std::string_view text);
// Byte length of `text` without its last code point (0 for empty text).
size_t DropLast(std::string_view text);

}  // namespace engine::Utf8
