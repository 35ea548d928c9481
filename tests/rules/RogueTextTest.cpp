/*
 * Checks how card texts get their numbers. FormatQuantity writes an amount as a plain decimal, and
 * FillAmount puts it in place of a d that stands alone in the text.
 */
#include <gtest/gtest.h>

#include "game/rules/RogueText.h"

namespace {

TEST(RogueText, QuantitiesAreWrittenAsPlainDecimals) {
    // Covers what default formatting gets wrong: six significant digits would turn 1234567 and
    // 0.000001 into exponent form, and negative zero would keep its sign.
    const std::pair<double, const char*> cases[] = {
        {5, "5"}, {2.5, "2.5"}, {0.3, "0.3"}, {100, "100"}, {0.5, "0.5"}, {-0.0, "0"}, {1234567, "1234567"},
        {0.000001, "0.000001"},
    };
    for (const auto& [q, text] : cases) EXPECT_EQ(RogueText::FormatQuantity(q), text) << q;
}

TEST(RogueText, OnlyTheLonePlaceholderTakesTheAmount) {
    // Chinese text has no spaces, so the placeholder touches other characters there; only a
    // neighbouring Latin letter makes a d part of a word.
    const std::pair<const char*, const char*> cases[] = {
        {"Attack +d%", "Attack +10%"},
        {"d% chance that a hit misses you", "10% chance that a hit misses you"},
        // Every other d belongs to a word and must survive.
        {"Hard hands deal d damage and reload faster", "Hard hands deal 10 damage and reload faster"},
        {"Slain foes burst for d per stack", "Slain foes burst for 10 per stack"},
        {"Dodge d", "Dodge 10"},
        {"d", "10"},
        {"dd", "dd"},
        {"no placeholder", "no placeholder"},
        {"造成d点伤害", "造成10点伤害"},
        {"攻击力 +d%", "攻击力 +10%"},
    };
    for (const auto& [text, filled] : cases) EXPECT_EQ(RogueText::FillAmount(text, 10), filled) << text;
}

TEST(RogueText, FractionalAmountsKeepTheirDecimals) {
    EXPECT_EQ(RogueText::FillAmount("Regain d% of max health", 0.5), "Regain 0.5% of max health");
}

}  // namespace
