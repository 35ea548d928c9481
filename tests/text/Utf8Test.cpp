/*
 * Decodes UTF-8 bytes to code points, encodes them back, and counts or drops whole code points in
 * a string. Bytes that form no valid sequence become replacement characters instead of stopping
 * the decoder, and values that are no valid code point are encoded as the replacement's three
 * bytes.
 */
#include "engine/text/Utf8.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {
struct DecodeCase {
    const char* name;
    std::string bytes;
    std::u32string expected;
};

class Utf8Decode : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(Utf8Decode, DecodesToExpectedCodePoints) {
    const auto& c = GetParam();
    const auto cps = Utf8::Decode(c.bytes);
    EXPECT_EQ(std::u32string(cps.begin(), cps.end()), c.expected) << c.name;
}

const char32_t R = Utf8::kReplacement;
// Each bad byte gives one R and decoding goes on at the very next byte, so the 'a' after a lone
// \xE5 survives and the three surrogate bytes give three. The literal "a\x80" "b" is split because
// \x80b would be read as a single hex escape.
INSTANTIATE_TEST_SUITE_P(
    Cases, Utf8Decode,
    ::testing::Values(
        DecodeCase{"ascii", "Start", U"Start"},
        DecodeCase{"two byte", "\xC3\xA9", U"\u00E9"},
        DecodeCase{"chinese", "开始游戏", U"开始游戏"},
        DecodeCase{"four byte", "\xF0\x9F\x98\x80!", U"\U0001F600!"},
        DecodeCase{"stray continuation", "a\x80" "b", std::u32string{U'a', R, U'b'}},
        DecodeCase{"lead without continuation", "\xE5" "a", std::u32string{R, U'a'}},
        DecodeCase{"truncated at end", "a\xE5\xBC", std::u32string{U'a', R, R}},
        DecodeCase{"overlong slash", "\xC0\xAF", std::u32string{R, R}},
        DecodeCase{"surrogate", "\xED\xA0\x80", std::u32string{R, R, R}},
        DecodeCase{"above U+10FFFF", "\xF4\x90\x80\x80", std::u32string{R, R, R, R}},
        DecodeCase{"invalid lead byte", "\xFF", std::u32string{R}},
        DecodeCase{"empty", "", U""}),
    [](const auto& info) {
        std::string n = info.param.name;
        for (char& ch : n)
            if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return n;
    });
}  // namespace

TEST(Utf8, EncodeRoundTripsEveryPlane) {
    const std::vector<char32_t> cps = {U'A', 0xE9, U'开', 0x3000, 0x1F600, 0x10FFFF};
    EXPECT_EQ(Utf8::Decode(Utf8::Encode(cps)), cps);
}

TEST(Utf8, EncodeReplacesInvalidValues) {
    std::string s;
    Utf8::Append(s, 0xD800);
    Utf8::Append(s, 0x110000);
    EXPECT_EQ(s, "\xEF\xBF\xBD\xEF\xBF\xBD");
}

// DropLast returns the number of bytes to keep: "ab开" has 5 bytes and its last character takes 3,
// which leaves 2. Length counts code points, so "开始 go" is 5.
TEST(Utf8, DropLastRemovesWholeCodePoint) {
    EXPECT_EQ(Utf8::DropLast("ab开"), 2u);
    EXPECT_EQ(Utf8::DropLast("开"), 0u);
    EXPECT_EQ(Utf8::DropLast(""), 0u);
    EXPECT_EQ(Utf8::DropLast("a\xF0\x9F\x98\x80"), 1u);
    EXPECT_EQ(Utf8::Length("开始 go"), 5u);
}
