/*
 * Checks that records declared with LS_JSON_FIELDS can be written as JSON text and read back.
 * Reading has two levels of failure: text that is not a JSON object makes the whole call fail and
 * leaves the record untouched, while a single unfit member is listed in problems and the rest
 * still loads. Inner and Sample cover the supported member kinds, including nested records,
 * optionals, maps, dates and owned pointers.
 */
#include "engine/json/JsonMapper.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

// The defaults are deliberately not zero or empty, so a test can tell a default that was kept from
// a member that was cleared.
struct Inner {
    int32_t count = 3;
    std::vector<int32_t> ids{1};
};
// Members are written in the order of this list, and the names double as the JSON keys, so a
// rename changes the text format.
LS_JSON_FIELDS(Inner, count, ids)

struct Sample {
    uint64_t big = 0;
    int32_t small = 0;
    bool flag = false;
    std::string name;
    double ratio = 0;
    float factor = 0;
    Inner inner;
    std::optional<Inner> maybe;
    std::optional<std::map<std::string, uint32_t>> absentMap;
    std::map<std::string, int32_t> counters;
    engine::DateTime when;
    std::vector<bool> guides{false, false, false};
    std::unique_ptr<Inner> owned;
};
LS_JSON_FIELDS(Sample, big, small, flag, name, ratio, factor, inner, maybe, absentMap, counters,
               when, guides, owned)

TEST(JsonMapper, WritesMembersInDeclaredOrderWithTheirStoredForms) {
    Sample s;
    // The largest uint64_t; going through a double would lose its last digits.
    s.big = 18446744073709551615ull;
    s.small = -7;
    s.flag = true;
    s.name = "金币";
    // A whole double is still written with a fraction, as 1.0.
    s.ratio = 1;
    // Written as 0.8, the short form of the float, not the longer digits it would show once
    // widened to double.
    s.factor = 0.8f;
    s.counters = {{"1_0", 5}};
    std::string text = engine::json::ToJsonText(s);
    EXPECT_EQ(text,
              "{\"big\":18446744073709551615,\"small\":-7,\"flag\":true,\"name\":\"金币\","
              "\"ratio\":1.0,\"factor\":0.8,\"inner\":{\"count\":3,\"ids\":[1]},\"maybe\":null,"
              "\"absentMap\":null,\"counters\":{\"1_0\":5},\"when\":\"01/01/0001 00:00:00\","
              "\"guides\":[false,false,false],\"owned\":null}");
}

TEST(JsonMapper, RoundTripKeepsEveryValue) {
    Sample s;
    s.big = 1ull << 60;
    s.small = INT32_MIN;
    s.flag = true;
    s.name = "line\nbreak \"quoted\" ✓";
    s.ratio = 0.1;
    s.factor = 2.5f;
    s.inner.count = 9;
    s.inner.ids = {4, 5, 6};
    // The empty list must replace Inner's default of {1} on reading, which the check on
    // back.maybe->ids confirms.
    s.maybe = Inner{1, {}};
    // 4000000000 is above INT32_MAX, so a signed 32-bit step on the way would spoil it.
    s.absentMap = std::map<std::string, uint32_t>{{"a", 4000000000u}};
    s.counters = {{"2_0", 3}, {"1_7", 1}};
    s.when = *engine::DateTime::FromParts(2024, 2, 29, 23, 59, 58);
    // Four entries against a default of three: the list takes its length from the text.
    s.guides = {true, false, true, true};
    s.owned = std::make_unique<Inner>(Inner{2, {8}});

    Sample back;
    auto r = engine::json::FromJsonText(engine::json::ToJsonText(s), back);
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_TRUE(r.problems.empty());
    EXPECT_EQ(back.big, s.big);
    EXPECT_EQ(back.small, s.small);
    EXPECT_EQ(back.flag, s.flag);
    EXPECT_EQ(back.name, s.name);
    EXPECT_EQ(back.ratio, s.ratio);
    EXPECT_EQ(back.factor, s.factor);
    EXPECT_EQ(back.inner.count, 9);
    EXPECT_EQ(back.inner.ids, s.inner.ids);
    ASSERT_TRUE(back.maybe);
    EXPECT_EQ(back.maybe->count, 1);
    EXPECT_TRUE(back.maybe->ids.empty());
    EXPECT_EQ(back.absentMap, s.absentMap);
    EXPECT_EQ(back.counters, s.counters);
    EXPECT_EQ(back.when, s.when);
    EXPECT_EQ(back.guides, s.guides);
    ASSERT_TRUE(back.owned);
    EXPECT_EQ(back.owned->ids, std::vector<int32_t>{8});
}

// The same rule holds inside a nested record: inner gets its count from the text but keeps its own
// default ids.
TEST(JsonMapper, MissingMembersKeepDefaultsAndUnknownOnesAreIgnored) {
    Sample back;
    auto r = engine::json::FromJsonText(
        R"({"small": 4, "fromNewerBuild": {"x": [1, 2]}, "inner": {"count": 8}})", back);
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_TRUE(r.problems.empty());
    EXPECT_EQ(back.small, 4);
    EXPECT_EQ(back.inner.count, 8);
    EXPECT_EQ(back.inner.ids, std::vector<int32_t>{1});  // default initialiser kept
    EXPECT_EQ(back.guides, (std::vector<bool>{false, false, false}));
    EXPECT_EQ(back.when, engine::DateTime());
}

TEST(JsonMapper, NumberFormsAreAcceptedWhereTheValueFits) {
    Sample back;
    // An integer member accepts a number written with a point or an exponent when its value is
    // whole: 12.0 reads as 12 and 5e3 as 5000.
    auto r = engine::json::FromJsonText(R"({"ratio": 2, "factor": 3, "small": 12.0, "big": 5e3})", back);
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_TRUE(r.problems.empty());
    EXPECT_EQ(back.ratio, 2.0);
    EXPECT_EQ(back.factor, 3.0f);
    EXPECT_EQ(back.small, 12);
    EXPECT_EQ(back.big, 5000u);
}

TEST(JsonMapper, UnfitMemberKeepsItsDefaultAndIsReportedWhileTheRestLoads) {
    struct Case {
        const char* text;
        const char* problemPath;
    };
    // Each case has one bad member before a good one, so name loading as "kept" shows that reading
    // went on after the problem. 2147483648 is one more than an int32_t can hold, and neither "12"
    // nor 1 is converted to the member's type.
    const Case cases[] = {
        {R"({"big": -1, "name": "kept"})", "big"},
        {R"({"small": 2147483648, "name": "kept"})", "small"},
        {R"({"small": 1.5, "name": "kept"})", "small"},
        {R"({"small": "12", "name": "kept"})", "small"},
        {R"({"flag": 1, "name": "kept"})", "flag"},
        {R"({"when": "2024-01-01", "name": "kept"})", "when"},
        {R"({"inner": [1], "name": "kept"})", "inner"},
        {R"({"inner": {"ids": [1, "x", 3]}, "name": "kept"})", "inner.ids[1]"},
    };
    for (const auto& c : cases) {
        Sample back;
        auto r = engine::json::FromJsonText(c.text, back);
        ASSERT_TRUE(r.ok) << c.text;
        EXPECT_EQ(back.name, "kept") << c.text;
        ASSERT_EQ(r.problems.size(), 1u) << c.text;
        // rfind with position 0 tests for a prefix, so the problem text must start with the
        // member's path and may go on with an explanation.
        EXPECT_EQ(r.problems[0].rfind(c.problemPath, 0), 0u) << r.problems[0];
        EXPECT_EQ(back.big, 0u);
        EXPECT_EQ(back.small, 0);
        EXPECT_FALSE(back.flag);
    }
    Sample withList;
    engine::json::FromJsonText(R"({"inner": {"ids": [1, "x", 3]}})", withList);
    // A bad element is left out and the gap closes, so 3 moves to index 1, whereas the path
    // inner.ids[1] counts positions in the source text.
    EXPECT_EQ(withList.inner.ids, (std::vector<int32_t>{1, 3}));
}

TEST(JsonMapper, BrokenTextIsAnErrorAndLeavesTheRecordAlone) {
    // "[1, 2]" and "null" are valid JSON but not objects. The last text has an extra brace after a
    // complete object, so small must not be stored before the whole text has been checked.
    const char* cases[] = {"", "   ", "{\"small\": 3", "not json", "[1, 2]", "null", "{\"small\": 3}}"};
    for (const char* text : cases) {
        Sample back;
        back.small = 77;
        auto r = engine::json::FromJsonText(text, back);
        EXPECT_FALSE(r.ok) << text;
        EXPECT_FALSE(r.error.empty()) << text;
        EXPECT_EQ(back.small, 77) << text;
    }
}

TEST(JsonMapper, ToObjectGivesAbsentForUnusableText) {
    EXPECT_FALSE(engine::json::ToObject<Inner>("").has_value());
    EXPECT_FALSE(engine::json::ToObject<Inner>("{").has_value());
    auto inner = engine::json::ToObject<Inner>(R"({"count": 2})");
    ASSERT_TRUE(inner);
    EXPECT_EQ(inner->count, 2);
}

TEST(JsonMapper, GenericTreeReadsAnIntegerMember) {
    auto tree = engine::json::ParseUnorderedTree(R"({"isChosen": -3, "other": "x"})");
    ASSERT_TRUE(tree);
    // The second argument is the fallback for a missing member; getting -3 shows that the member
    // was found.
    EXPECT_EQ(tree->value("isChosen", 0), -3);
    std::string error;
    EXPECT_FALSE(engine::json::ParseTree("{\"isChosen\":", &error));
    EXPECT_FALSE(error.empty());
}

TEST(JsonMapper, EscapedAndRawUnicodeReadTheSame) {
    Sample a, b;
    engine::json::FromJsonText(R"({"name": "\u91d1\u5e01"})", a);
    engine::json::FromJsonText(R"({"name": "金币"})", b);
    EXPECT_EQ(a.name, b.name);
    // Bytes that are not UTF-8 are replaced on writing instead of throwing.
    Sample bad;
    // The bytes 0xff and 0xfe cannot occur in UTF-8, so this name is invalid from its first byte.
    bad.name = "\xff\xfe";
    EXPECT_NE(engine::json::ToJsonText(bad).find("\"name\":"), std::string::npos);
}

}  // namespace
