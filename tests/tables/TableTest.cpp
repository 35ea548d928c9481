// Loading, keys and lookups of the configuration tables, and the faults that
// must stop loading with one message naming file, row, key and fault.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "game/tables/Table.h"
#include "tests/tables/MinimalContent.h"

namespace fs = std::filesystem;

namespace {

// Loads whole content folders through Table::Init and looks at the rows, the lookups by key and,
// on failure, the single message. The fixture starts each test on the minimal content and sends
// log lines through CaptureErrors into this global, so a test can compare what was logged with
// what was returned. UseMinimalWith swaps or removes one file, and the parameterised test runs it
// once for each entry of kFaults. The tables are static, so the fixture clears them before and
// after; the shipped content test at the end has no fixture and does its own setup.
std::vector<std::string> g_errors;
void CaptureErrors(engine::LogLevel level, std::string_view line) {
    // Lower levels are dropped, so ordinary log lines cannot upset the count of exactly one error.
    // The view is copied into a string because the text may not outlive the call.
    if (level == engine::LogLevel::Error) g_errors.emplace_back(line);
}

class TableTest : public ::testing::Test {
protected:
    void SetUp() override {
        Table::Clear();
        g_errors.clear();
        engine::Log::SetSink(&CaptureErrors);
        // Only the default: UseMinimalWith points the loader elsewhere and so has to be called
        // after this and before Table::Init.
        engine::Paths::SetContentDir(kMinimal);
    }
    void TearDown() override {
        engine::Log::SetSink(nullptr);
        Table::Clear();
        if (!scratch_.empty()) fs::remove_all(scratch_);
    }

    // A copy of the minimal content with one table file replaced (or removed
    // when text is empty), so each fault is shown by one small file.
    void UseMinimalWith(const std::string& table, const std::string& text) {
        static int counter = 0;
        // Process id plus counter gives each call its own folder, also when several test processes
        // run at once.
        scratch_ = fs::temp_directory_path() /
                   ("ls_tables_" + std::to_string(getpid()) + "_" + std::to_string(counter++));
        // Clears what an earlier process with the same id may have left behind.
        fs::remove_all(scratch_);
        fs::copy(kMinimal, scratch_, fs::copy_options::recursive);
        const fs::path file = scratch_ / "config" / ("Table_" + table + ".json");
        if (text.empty()) {
            fs::remove(file);
        } else {
            std::ofstream(file, std::ios::binary) << text;
        }
        engine::Paths::SetContentDir(scratch_.string());
    }

    // Holds the last folder made, and teardown removes just that one, so a test should call
    // UseMinimalWith once.
    fs::path scratch_;
};

TEST_F(TableTest, MinimalContentLoadsEveryTable) {
    const TableResult r = Table::Init();
    ASSERT_TRUE(r.ok) << r.message;
    EXPECT_TRUE(g_errors.empty());
    // Counts every registered table, so adding one means changing this number and the list of
    // names in the registry test.
    EXPECT_EQ(Table::All().size(), 28u);
    EXPECT_EQ(WeaponTable::list.size(), 2u);
    EXPECT_EQ(SoundTable::list.size(), 2u);
}

TEST_F(TableTest, ListKeepsFileOrderAndDicPointsIntoIt) {
    ASSERT_TRUE(Table::Init().ok);
    ASSERT_EQ(LevelMGTable::list.size(), 2u);
    // The file has level 5 before level 3, which shows that rows are not sorted by key.
    EXPECT_EQ(LevelMGTable::list[0].LevelNum, 5);
    EXPECT_EQ(LevelMGTable::list[1].LevelNum, 3);
    // Find returns the address of the row inside list, not of a copy.
    EXPECT_EQ(LevelMGTable::Find(5), &LevelMGTable::list[0]);
    EXPECT_EQ(LevelMGTable::dic.size(), 2u);
}

TEST_F(TableTest, LevelPlanIsFoundByLevelNumNotPosition) {
    ASSERT_TRUE(Table::Init().ok);
    const LevelMG* level = LevelMGTable::Find(3);
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->Transition, "True");
    EXPECT_EQ(level->Map, 2);
    // The table has two rows, so a lookup by position would have found something for 1; by key
    // there is nothing.
    EXPECT_EQ(LevelMGTable::Find(1), nullptr);
    EXPECT_EQ(LevelMGTable::Find(2), nullptr);
}

TEST_F(TableTest, LowerCaseIdTablesAreKeyedByTheirId) {
    ASSERT_TRUE(Table::Init().ok);
    // Row id 1 is the second row in each file.
    ASSERT_NE(SomethingTable::Find(1), nullptr);
    // Row id 1 sits at index 1, so neither file order nor a zero-based position could give this
    // row by luck.
    EXPECT_EQ(SomethingTable::Find(1)->WhichLevel, 2);
    EXPECT_EQ(SomethingTable::Find(7)->EHpIncre, 1.25);
    ASSERT_NE(BOSSAITable::Find(1), nullptr);
    EXPECT_EQ(BOSSAITable::Find(1)->Hp1, 100);
    EXPECT_EQ(BOSSAITable::Find(1)->name, "boss");
    ASSERT_NE(OperationGuideTable::Find(2), nullptr);
    EXPECT_EQ(OperationGuideTable::Find(2)->nextStep, -1);
    EXPECT_EQ(OperationGuideTable::Find(2)->desId, -1);
    EXPECT_TRUE(OperationGuideTable::Find(1)->isPause);
}

TEST_F(TableTest, SoundIsFoundByStringKey) {
    ASSERT_TRUE(Table::Init().ok);
    const Sound* main = SoundTable::Find("system_main");
    ASSERT_NE(main, nullptr);
    EXPECT_TRUE(main->IsLoop);
    EXPECT_EQ(SoundTable::Find("system_button"), &SoundTable::list[0]);
    // String keys are case-sensitive, and an unknown key gives null, as an empty one does below.
    EXPECT_EQ(SoundTable::Find("System_Main"), nullptr);
    EXPECT_EQ(SoundTable::Find(""), nullptr);
}

TEST_F(TableTest, EmptyRowArrayGivesEmptyTable) {
    ASSERT_TRUE(Table::Init().ok);
    EXPECT_TRUE(ItemTable::list.empty());
    EXPECT_TRUE(ItemTable::dic.empty());
    EXPECT_EQ(ItemTable::Find(1), nullptr);
    // Zero is worth asking for because it is the key of a row that has none; an empty table must
    // not answer to it.
    EXPECT_EQ(ItemTable::Find(0), nullptr);
}

TEST_F(TableTest, MembersReadByDeclaredType) {
    ASSERT_TRUE(Table::Init().ok);
    const Weapon* rifle = WeaponTable::Find(1);
    ASSERT_NE(rifle, nullptr);
    EXPECT_EQ(rifle->Name, "rifle");
    EXPECT_DOUBLE_EQ(rifle->FSpeed, 1.0);  // an integer where a double is declared
    // Exact comparison is fine here, since 90 and 45.5 have exact binary forms.
    EXPECT_EQ(rifle->SwordAngel, (std::vector<double>{90.0, 45.5}));
    EXPECT_EQ(rifle->AtkSeg, (std::vector<int32_t>{1, -2}));
    EXPECT_EQ(rifle->Atk, 12);
    EXPECT_EQ(WeaponTable::Find(2)->Atk, -3);
    EXPECT_TRUE(BasicTable::Find(1)->AtkRange);
}

TEST_F(TableTest, MissingOrNullMembersKeepDefaults) {
    ASSERT_TRUE(Table::Init().ok);
    const Weapon* second = WeaponTable::Find(2);
    // Row 2 leaves these members out and row 1 has a null WeaponID. Both cases must end in the
    // default of the type and not in a fault.
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->Name, "");
    EXPECT_TRUE(second->SwordAngel.empty());
    EXPECT_EQ(second->Ammo, 0);
    EXPECT_EQ(second->GetType, 0);
    EXPECT_EQ(WeaponTable::Find(1)->WeaponID, "");  // null in the file
    EXPECT_FALSE(BasicTable::Find(2)->AtkRange);
    EXPECT_FALSE(SoundTable::list[0].IsLoop);
}

TEST_F(TableTest, ReloadReplacesRowsAndClearEmptiesAll) {
    ASSERT_TRUE(Table::Init().ok);
    // Loaded again without a Clear in between: the rows must be replaced, as appending would give
    // 4 weapons or a duplicate key.
    ASSERT_TRUE(Table::Init().ok);
    EXPECT_EQ(WeaponTable::list.size(), 2u);
    EXPECT_EQ(WeaponTable::dic.size(), 2u);
    Table::Clear();
    for (const TableInfo& t : Table::All()) EXPECT_EQ(t.Count(), 0u) << t.name;
    EXPECT_EQ(WeaponTable::Find(1), nullptr);
    EXPECT_EQ(SoundTable::Find("system_main"), nullptr);
}

TEST_F(TableTest, RegistryListsTablesInLoadOrderWithTheirPaths) {
    // The order matters beyond this test: the fault test relies on it to tell which tables were
    // loaded before the faulty one.
    const std::vector<std::string> expected = {
        "Basic",     "LevelMG",  "Player",         "Weapon",     "Item",          "WeaponSet",
        "Buff",      "Enemy",    "Skill",          "Killmod",    "Something",     "Language",
        "Sound",     "Talent",   "Store",          "Account",    "Achievement",   "Ads",
        "Daily",     "RougueLike", "BOSSAI",       "OperationGuide", "EnemySkill", "EffectCfg",
        "EffectBuffCfg", "PropertyModifierCfg", "Award1", "Award2"};
    const auto all = Table::All();
    ASSERT_EQ(all.size(), expected.size());
    for (std::size_t i = 0; i < all.size(); ++i) {
        EXPECT_EQ(all[i].name, expected[i]);
        EXPECT_EQ(all[i].path, "config/Table_" + expected[i]);
    }
    EXPECT_EQ(WeaponTable::Path(), "config/Table_Weapon");
    // Member names are matched exactly as spelled, including case, as "id" and "Id" show below.
    EXPECT_TRUE(WeaponTable::HasMember("AtkMaxTimde"));
    EXPECT_FALSE(WeaponTable::HasMember("Comment"));
    EXPECT_TRUE(SomethingTable::HasMember("id"));
    EXPECT_FALSE(SomethingTable::HasMember("Id"));
}

TEST_F(TableTest, SetRowsIndexesAndRefusesDuplicateKeys) {
    Weapon a;
    a.Id = 4;
    Weapon b;
    b.Id = 9;
    ASSERT_TRUE(WeaponTable::SetRows({a, b}).ok);
    EXPECT_EQ(WeaponTable::Find(9), &WeaponTable::list[1]);

    // The third row repeats key 4 from ls[0]. A refused call leaves the table empty, so the two
    // rows set successfully before are gone too.
    const TableResult r = WeaponTable::SetRows({a, b, a});
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.message, "config/Table_Weapon: ls[2] (Id 4): duplicate key, already used by ls[0]");
    EXPECT_TRUE(WeaponTable::list.empty());
    EXPECT_EQ(WeaponTable::Find(4), nullptr);
}

// ---------------------------------------------------------------------------
// Faults: each stops loading at once with one message.

struct FaultCase {
    // Becomes part of the gtest name, so it must be unique and made of letters and digits only.
    const char* label;
    // The registry name, without the "Table_" prefix of the file.
    const char* table;
    const char* text;  // empty: the file is missing
    const char* message;  // the whole message, or its start when it ends in "..."
};

// Rows are counted from 0 and then named by key: in StringForInt the second row is "ls[1] (Id 2)".
// The key label appears only once the key itself has been read, so BadKeyHasNoKeyLabel gets just
// "ls[0]". An ending of "..." is used where the rest of the message is left open, such as the
// details of a JSON syntax error.
const FaultCase kFaults[] = {
    {"MissingFile", "Weapon", "", "config/Table_Weapon: resource not found under content folder ..."},
    {"MalformedJson", "Weapon", "{\"ls\":[{\"Id\":1,}]}", "config/Table_Weapon: malformed JSON: ..."},
    {"TruncatedJson", "Enemy", "{\"ls\":[{\"Id\":1}", "config/Table_Enemy: malformed JSON: ..."},
    {"TopLevelArray", "Weapon", "[{\"Id\":1}]",
     "config/Table_Weapon: top level must be an object {\"ls\": [...]}, found an array"},
    {"NoLsMember", "Weapon", "{\"rows\":[]}", "config/Table_Weapon: top level has no member \"ls\""},
    {"LsNotArray", "Weapon", "{\"ls\":{\"Id\":1}}",
     "config/Table_Weapon: member \"ls\" must be an array of rows, found an object"},
    {"RowNotObject", "Weapon", "{\"ls\":[{\"Id\":1},7]}",
     "config/Table_Weapon: ls[1]: a row must be an object, found number"},
    {"StringForInt", "Weapon", "{\"ls\":[{\"Id\":1},{\"Id\":2,\"Atk\":\"12\"}]}",
     "config/Table_Weapon: ls[1] (Id 2): member \"Atk\" must be an integer, found string \"12\""},
    {"FractionForInt", "Weapon", "{\"ls\":[{\"Id\":1,\"Ammo\":2.5}]}",
     "config/Table_Weapon: ls[0] (Id 1): member \"Ammo\" must be an integer, found number 2.5"},
    {"IntOutOfRange", "Weapon", "{\"ls\":[{\"Id\":1,\"Atk\":3000000000}]}",
     "config/Table_Weapon: ls[0] (Id 1): member \"Atk\" is out of the 32-bit integer range, found "
     "integer 3000000000"},
    {"StringForDouble", "Weapon", "{\"ls\":[{\"Id\":1,\"FSpeed\":\"0.5\"}]}",
     "config/Table_Weapon: ls[0] (Id 1): member \"FSpeed\" must be a number, found string \"0.5\""},
    {"NumberForBool", "Sound", "{\"ls\":[{\"Id\":\"a\",\"IsLoop\":1}]}",
     "config/Table_Sound: ls[0] (Id \"a\"): member \"IsLoop\" must be true or false, found integer 1"},
    {"StringForBool", "Basic", "{\"ls\":[{\"Id\":1,\"AtkRange\":\"true\"}]}",
     "config/Table_Basic: ls[0] (Id 1): member \"AtkRange\" must be true or false, found string "
     "\"true\""},
    {"NumberForString", "LevelMG", "{\"ls\":[{\"LevelNum\":1,\"Transition\":true}]}",
     "config/Table_LevelMG: ls[0] (LevelNum 1): member \"Transition\" must be a string, found "
     "boolean true"},
    {"ScalarForList", "Basic", "{\"ls\":[{\"Id\":1,\"Enemy\":3}]}",
     "config/Table_Basic: ls[0] (Id 1): member \"Enemy\" must be a list of integers, found integer 3"},
    {"BadListItem", "Weapon", "{\"ls\":[{\"Id\":1,\"AtkSeg\":[1,\"x\"]}]}",
     "config/Table_Weapon: ls[0] (Id 1): member \"AtkSeg\" item 1 must be an integer, found string "
     "\"x\""},
    {"BadKeyHasNoKeyLabel", "Weapon", "{\"ls\":[{\"Id\":\"1\"}]}",
     "config/Table_Weapon: ls[0]: member \"Id\" must be an integer, found string \"1\""},
    {"DuplicateId", "Weapon", "{\"ls\":[{\"Id\":1},{\"Id\":2},{\"Id\":1}]}",
     "config/Table_Weapon: ls[2] (Id 1): duplicate key, already used by ls[0]"},
    {"DuplicateLowerCaseId", "Something", "{\"ls\":[{\"id\":1},{\"id\":1}]}",
     "config/Table_Something: ls[1] (id 1): duplicate key, already used by ls[0]"},
    {"DuplicateLevelNum", "LevelMG", "{\"ls\":[{\"LevelNum\":2},{\"LevelNum\":2}]}",
     "config/Table_LevelMG: ls[1] (LevelNum 2): duplicate key, already used by ls[0]"},
    {"DuplicateStringKey", "Sound", "{\"ls\":[{\"Id\":\"a\"},{\"Id\":\"b\"},{\"Id\":\"a\"}]}",
     "config/Table_Sound: ls[2] (Id \"a\"): duplicate key, already used by ls[0]"},
    // Two rows without a key both default to 0.
    {"MissingKeysCollide", "Store", "{\"ls\":[{\"Name\":\"a\"},{\"Name\":\"b\"}]}",
     "config/Table_Store: ls[1] (Id 0): duplicate key, already used by ls[0]"},
    // Beyond a double: the library throws out-of-range, not a syntax error.
    {"NumberBeyondDouble", "Weapon", "{\"ls\":[{\"Id\":1,\"FSpeed\":1e999}]}",
     "config/Table_Weapon: malformed JSON: number overflow ..."},
    // The first fault in file order is the one reported.
    {"DuplicateBeforeLaterTypeFault", "Weapon", "{\"ls\":[{\"Id\":1},{\"Id\":1},{\"Id\":\"x\"}]}",
     "config/Table_Weapon: ls[1] (Id 1): duplicate key, already used by ls[0]"},
};

// gtest finds this by argument lookup and prints the label for a failing case, where it would
// otherwise dump the bytes of the struct.
void PrintTo(const FaultCase& c, std::ostream* os) { *os << c.label; }

class TableFaultTest : public TableTest, public ::testing::WithParamInterface<FaultCase> {};

// An expected text ending in "..." is cut by those three characters and compared with the start of
// the message; any other must match whole. The size test comes first because size() - 3 would wrap
// around on a shorter string.
bool Matches(const std::string& message, const std::string& expected) {
    const std::string dots = "...";
    if (expected.size() >= dots.size() && expected.compare(expected.size() - 3, 3, dots) == 0)
        return message.rfind(expected.substr(0, expected.size() - 3), 0) == 0;
    return message == expected;
}

TEST_P(TableFaultTest, StopsLoadingWithOneMessage) {
    const FaultCase& c = GetParam();
    UseMinimalWith(c.table, c.text);
    const TableResult r = Table::Init();
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(Matches(r.message, c.message)) << r.message;
    // One fault gives one logged error, with the same text as the returned message.
    ASSERT_EQ(g_errors.size(), 1u);
    EXPECT_EQ(g_errors[0], r.message);

    // Tables before the faulty one are loaded; it and every later one are empty.
    bool reached = false;
    // Walks the tables in load order. For a fault in Weapon, the three before it are passed over,
    // and Weapon and everything after it must be empty.
    for (const TableInfo& t : Table::All()) {
        if (t.name == c.table) reached = true;
        if (reached) {
            EXPECT_EQ(t.Count(), 0u) << t.name << " should not be loaded";
        }
    }
    // Catches a misspelt table name in a case, which would otherwise skip every check in the loop.
    ASSERT_TRUE(reached);
    // Basic loads first, so it must hold its two rows unless it is the faulty table itself.
    if (std::string(c.table) != "Basic") {
        EXPECT_EQ(BasicTable::list.size(), 2u);
    }
}

INSTANTIATE_TEST_SUITE_P(Faults, TableFaultTest, ::testing::ValuesIn(kFaults),
                         [](const auto& info) { return std::string(info.param.label); });

// Nesting far beyond any table is refused before the library walks it (its
// printer and comparer recurse).
TEST_F(TableTest, DeeplyNestedCellStopsLoadingWithOneMessage) {
    // The brackets balance, so this is valid JSON and the depth alone is the reason to refuse it.
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    UseMinimalWith("Weapon", "{\"ls\":[{\"Id\":1,\"AtkSeg\":" + deep + "}]}");
    const TableResult r = Table::Init();
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.message, "config/Table_Weapon: malformed JSON: nested more than 64 levels deep");
}

// ---------------------------------------------------------------------------

TEST(ShippedContent, EveryTableLoads) {
    // An earlier test may have left the content folder on the minimal content or on a scratch
    // copy, so it is set here.
    engine::Paths::SetContentDir(LS_CONTENT_DIR);
    const TableResult r = Table::Init();
    // Not an ASSERT, so a failed load still goes on to the Clear below.
    EXPECT_TRUE(r.ok) << r.message;
    EXPECT_GT(LanguageTable::list.size(), 0u);
    Table::Clear();
}

}  // namespace
