// Decoding of the encoded list and offset cells of the effect tables.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/tables/EffectCfgUtil.h"
#include "game/tables/Table.h"

namespace {

using engine::Vec3;

// Pins how the text cells of the effect tables are decoded into integers, floats and x|y|z
// offsets. The list decoders share one contract: None ends the list quietly, while a bad item ends
// it with a message in the optional fault string, and the items before it are kept. The last test
// goes one level up: it puts raw cells into the tables and lets CheckCells decode them and name
// the table, row and cell at fault.
struct IntCase {
    const char* cell;
    std::vector<int32_t> items;
    bool fault;
};

TEST(EffectCfgUtil, IntListsStopAtNoneAndAtBadItems) {
    // An empty item is forgiven only at the end: "1;2;" gives 1 and 2 without a fault, while
    // "1;;3" stops after 1 with one. Items after None are not read, so "1;2;None;4" also gives 1
    // and 2.
    const IntCase cases[] = {
        {"", {}, false},
        {"None", {}, false},
        {"3", {3}, false},
        {"1;2;None;4", {1, 2}, false},
        {"None;5", {}, false},
        {" 1 ; -2 ", {1, -2}, false},
        {"1;2;", {1, 2}, false},  // trailing separator from a spreadsheet
        {"1;x;3", {1}, true},
        {"1;;3", {1}, true},
        {"1.5", {}, true},
        {"none", {}, true},  // only the exact word ends a list
        {"99999999999", {}, true},
    };
    for (const IntCase& c : cases) {
        // Fresh for each case, because a non-empty string is what marks a fault.
        std::string fault;
        EXPECT_EQ(EffectCfgUtil::ConvertStrArrayToInt(c.cell, &fault), c.items) << '"' << c.cell << '"';
        EXPECT_EQ(!fault.empty(), c.fault) << '"' << c.cell << "\": " << fault;
    }
}

TEST(EffectCfgUtil, FloatListsAcceptIntegersAndExponents) {
    std::string fault;
    // "1e1" is read as 10 and ".25" needs no leading zero. The 7 is dropped because None comes
    // before it.
    EXPECT_EQ(EffectCfgUtil::ConvertStrArrayToFloat("1.5;-2;1e1;.25;None;7", &fault),
              (std::vector<float>{1.5f, -2.0f, 10.0f, 0.25f}));
    EXPECT_TRUE(fault.empty()) << fault;
    EXPECT_EQ(EffectCfgUtil::ConvertStrArrayToFloat("0.5;abc", &fault), (std::vector<float>{0.5f}));
    EXPECT_EQ(fault, "\"abc\" is not a number");
    // Works without a fault sink too.
    EXPECT_EQ(EffectCfgUtil::ConvertStrArrayToFloat("2;x"), (std::vector<float>{2.0f}));
}

TEST(EffectCfgUtil, SelectorOffsetNeedsTwoItems) {
    // The two items become x and z, with y left at 0. A third item is ignored.
    EXPECT_EQ(EffectCfgUtil::GetSelectorOffset("1;3"), Vec3(1, 0, 3));
    EXPECT_EQ(EffectCfgUtil::GetSelectorOffset("1;3;5"), Vec3(1, 0, 3));
    EXPECT_EQ(EffectCfgUtil::GetSelectorOffset("2"), Vec3(0));
    EXPECT_EQ(EffectCfgUtil::GetSelectorOffset("None"), Vec3(0));
    // None cuts the list down to one item, too few for an offset, so the result is zero.
    EXPECT_EQ(EffectCfgUtil::GetSelectorOffset("2;None;4"), Vec3(0));
}

// Cells that are empty, None or unreadable all decode to the zero offset, so only the fault flag
// tells a bad cell from an unused one.
struct OffsetCase {
    const char* cell;
    Vec3 offset;
    bool fault;
};

TEST(EffectCfgUtil, SingleOffsetIsThreeBarSeparatedNumbers) {
    const OffsetCase cases[] = {
        {"0|0.2|0", Vec3(0, 0.2f, 0), false},
        {" -1 | 2 | 3.5 ", Vec3(-1, 2, 3.5f), false},
        {"None", Vec3(0), false},
        {"", Vec3(0), false},
        {"1|2", Vec3(0), true},
        {"1|2|3|4", Vec3(0), true},
        {"a|b|c", Vec3(0), true},
        {"1||3", Vec3(0), true},
    };
    for (const OffsetCase& c : cases) {
        std::string fault;
        EXPECT_EQ(EffectCfgUtil::GetParticleOffset(c.cell, &fault), c.offset) << '"' << c.cell << '"';
        EXPECT_EQ(!fault.empty(), c.fault) << '"' << c.cell << "\": " << fault;
    }
}

TEST(EffectCfgUtil, OffsetListsStopAtNoneAndAtBadTriples) {
    std::string fault;
    EXPECT_EQ(EffectCfgUtil::GetParticleOffsets("0|0|0;1|2|3", &fault),
              (std::vector<Vec3>{Vec3(0), Vec3(1, 2, 3)}));
    // None ends the list after one offset; Vec3(1) sets all three components to 1.
    EXPECT_EQ(EffectCfgUtil::GetParticleOffsets("1|1|1;None;2|2|2", &fault), (std::vector<Vec3>{Vec3(1)}));
    EXPECT_TRUE(EffectCfgUtil::GetParticleOffsets("None", &fault).empty());
    EXPECT_TRUE(EffectCfgUtil::GetParticleOffsets("", &fault).empty());
    // The four calls above share one string, so this single check covers them all.
    EXPECT_TRUE(fault.empty()) << fault;

    // "3|4" lacks a third number, so reading stops there and the good "5|5|5" after it is lost.
    // The fault quotes only the bad item.
    EXPECT_EQ(EffectCfgUtil::GetParticleOffsets("1|1|1;3|4;5|5|5", &fault), (std::vector<Vec3>{Vec3(1)}));
    EXPECT_EQ(fault, "\"3|4\" is not an offset x|y|z");
}

}  // namespace

TEST(EffectCfgUtil, TheLoadCheckNamesTableRowAndCellOfAnUnreadableCell) {
    EffectCfg good;
    good.Id = 1;
    good.Triggers = "2";
    good.AlertFxOffset = "0|0.1|0";
    EffectCfg bad = good;
    bad.Id = 2;
    bad.AlertFxOffset = "0|0.1";
    // SetRows stores the cells as text and accepts the bad one; it comes to light only when
    // CheckCells decodes it.
    ASSERT_TRUE(EffectCfgTable::SetRows({good, bad}));
    const TableResult r = EffectCfgUtil::CheckCells();
    EXPECT_FALSE(r);
    EXPECT_NE(r.message.find("config/Table_EffectCfg"), std::string::npos) << r.message;
    EXPECT_NE(r.message.find("Id 2"), std::string::npos) << r.message;
    EXPECT_NE(r.message.find("cell AlertFxOffset"), std::string::npos) << r.message;

    EffectBuffCfg buff;
    buff.Id = 4;
    buff.ModifierValue = "1.5;x";
    // Takes the bad row out again. CheckCells returns a single message, so a fault left here could
    // hide the one in the buff table.
    ASSERT_TRUE(EffectCfgTable::SetRows({good}));
    ASSERT_TRUE(EffectBuffCfgTable::SetRows({buff}));
    const TableResult b = EffectCfgUtil::CheckCells();
    EXPECT_NE(b.message.find("config/Table_EffectBuffCfg"), std::string::npos) << b.message;
    EXPECT_NE(b.message.find("cell ModifierValue"), std::string::npos) << b.message;
    Table::Clear();
}
