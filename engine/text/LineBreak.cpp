#include "engine/text/LineBreak.h"

#include <algorithm>
#include <iterator>

namespace engine::LineBreak {
namespace {

constexpr char32_t kClosing[] = {
    U'，', U'。', U'！', U'？', U'、', U'；', U'：', U'」', U'』', U'）', U'》',
    U'〉', U'】', U'〕', U'］', U'｝', U'”', U'’', U'…', U'～', U'·', U'％',
    U',', U'.', U'!', U'?', U';', U':', U')', U']', U'}', U'%',
};
constexpr char32_t kOpening[] = {
    U'（', U'《', U'「', U'『', U'〈', U'【', U'〔', U'［', U'｛', U'“', U'‘',
    U'(', U'[', U'{',
};

template <size_t N>
bool Contains(const char32_t (&set)[N], char32_t c) {
    return std::find(std::begin(set), std::end(set), c) != std::end(set);
}

}  // namespace

bool IsSpace(char32_t c) { return c == U' ' || c == U'\t' || c == 0x3000; }

bool IsNewline(char32_t c) { return c == U'\n' || c == U'\r'; }

bool IsCjk(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) ||    // radicals, CJK punctuation, kana, ideographs
           (c >= 0xAC00 && c <= 0xD7AF) ||    // hangul
           (c >= 0xF900 && c <= 0xFAFF) ||    // compatibility ideographs
           (c >= 0xFE30 && c <= 0xFE4F) ||    // vertical forms
           (c >= 0xFF00 && c <= 0xFFEF) ||    // full-width forms
           (c >= 0x20000 && c <= 0x3FFFF);    // extension planes
}

bool IsClosing(char32_t c) { return Contains(kClosing, c); }

bool IsOpening(char32_t c) { return Contains(kOpening, c); }

bool CanBreakBetween(char32_t before, char32_t after) {
    if (IsClosing(after) || IsOpening(before)) return false;
    // Blanks hang at the end of the line they follow, so the wrap goes after them.
    if (IsSpace(after)) return false;
    if (IsSpace(before)) return true;
    if (IsCjk(before) || IsCjk(after)) return true;
    if (before == U'-' && !IsSpace(after)) return true;
    return false;  // inside a Latin word or number
}

}  // namespace engine::LineBreak
