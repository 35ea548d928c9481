// The rules the game checks at start-up, on the shipped tables with one
// table replaced by a small broken one.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/Paths.h"
#include "game/tables/Table.h"
#include "game/tables/TableRules.h"

namespace fs = std::filesystem;

namespace {
// Runs the start-up rules on the shipped content with at most one table swapped for a broken one.
// FirstFaultWith copies the shipped config folder to a scratch folder, overwrites one file, points
// the content folder there, loads all tables and returns the first fault, or an empty string when
// there is none. Loading itself must succeed, since these faults are ones the loader lets through.
class TableRulesTest : public ::testing::Test {
protected:
    void TearDown() override {
        Table::Clear();
        if (!scratch_.empty()) fs::remove_all(scratch_);
    }
    std::string FirstFaultWith(const std::string& table, const std::string& text) {
        scratch_ = fs::temp_directory_path() / ("ls_rules_" + std::to_string(getpid()));
        // The name depends only on the process id, so the cases of one test reuse the folder.
        // Removing it first keeps the broken table of one case out of the next.
        fs::remove_all(scratch_);
        fs::create_directories(scratch_);
        fs::copy(fs::path(LS_CONTENT_DIR) / "config", scratch_ / "config", fs::copy_options::recursive);
        // An empty table name leaves the copy as shipped. The temporary stream closes at the end
        // of the statement, so the file is complete before Table::Init reads it.
        if (!table.empty()) std::ofstream(scratch_ / "config" / ("Table_" + table + ".json"), std::ios::binary) << text;
        engine::Paths::SetContentDir(scratch_.string());
        const TableResult loaded = Table::Init();
        EXPECT_TRUE(loaded.ok) << loaded.message;
        return TableRules::FirstFault();
    }
    fs::path scratch_;
};

TEST_F(TableRulesTest, ShippedTablesAreSafe) { EXPECT_EQ(FirstFaultWith("", ""), ""); }

// Each of these loaded (the types are right) and then stalled, looped or ate
// memory without a word.
TEST_F(TableRulesTest, EachUnsafeTableIsNamedWithRowAndFault) {
    struct Case {
        const char* table;
        const char* text;
        const char* fault;
    };
    const Case cases[] = {
        {"Weapon", R"({"ls":[]})", "config/Table_Weapon: needs at least 1 row, has 0"},
        {"Enemy", R"({"ls":[]})", "config/Table_Enemy: needs at least 1 row, has 0"},
        {"LevelMG", R"({"ls":[]})", "config/Table_LevelMG: needs at least 1 row, has 0"},
        {"Player", R"({"ls":[{"Id":1,"IniData":3}]})", "config/Table_Player: needs at least 4 rows, has 1"},
        {"Award1", R"({"ls":[{"Id":1,"Probability":1,"ItemNum":2000000000}]})",
         "config/Table_Award1: ls[0] (Id 1): ItemNum must be 1-5"},
        {"LevelMG", R"({"ls":[{"LevelNum":1,"LevelRandom":[1,900],"Map":1}]})",
         "config/Table_LevelMG: ls[0] (LevelNum 1): LevelRandom [1, 900] must be Basic rows 1.."},
        {"LevelMG", R"({"ls":[{"LevelNum":1,"LevelRandom":[1,1],"Map":40}]})",
         "config/Table_LevelMG: ls[0] (LevelNum 1): Map 40 must be 1..7"},
    };
    for (const Case& c : cases) {
        const std::string fault = FirstFaultWith(c.table, c.text);
        // Compares the start only. The LevelRandom case stops at "1.." because the upper limit
        // depends on how many Basic rows are shipped.
        EXPECT_EQ(fault.rfind(c.fault, 0), 0u) << c.table << ": " << fault;
        Table::Clear();
    }
}
}  // namespace
