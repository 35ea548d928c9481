// The content checker finds the cross-table faults that would break play,
// and stays quiet about rows that are right.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

#include "engine/core/Paths.h"
#include "tools/content_check/ContentCheck.h"
#include "tests/tables/MinimalContent.h"

namespace fs = std::filesystem;

namespace {

// Feeds the content checker small tables built in memory. Most tests fill a table with SetRows,
// call one check function and then count the lines it appended to a Faults object, so they pin
// both that a fault is named and that a right row stays quiet. The tables are static and shared by
// the whole process, so the fixture clears them around each of its tests. The later tests work on
// folders instead: CheckSounds looks for clip files, CheckMembers reads the table files, and
// RunContentCheck does a whole run and returns an exit code.
const std::string kIds = std::string(LS_SOURCE_DIR) + "/tools/content_check/code_text_ids.txt";

// Lines containing every one of the parts.
int CountLines(const Faults& f, std::initializer_list<std::string_view> parts) {
    int n = 0;
    for (const std::string& line : f.Lines()) {
        // A line counts only if it holds all the parts, in whatever order. Passing the row label
        // together with the fault text ties the fault to its row; passing the label alone with an
        // expected count of 0 demands silence about that row.
        bool all = true;
        for (auto p : parts) all = all && line.find(p) != std::string::npos;
        n += all;
    }
    return n;
}

// Streamed after each count, so a wrong number shows what the checker really reported.
std::string Dump(const Faults& f) {
    std::string s;
    for (const auto& l : f.Lines()) s += l + "\n";
    return s;
}

class ContentCheckTest : public ::testing::Test {
protected:
    // Rows left by another suite in the same process would add faults of their own, so clearing on
    // teardown alone is not enough.
    void SetUp() override { Table::Clear(); }
    void TearDown() override { Table::Clear(); }
    // Starts empty in each test, because gtest builds a new fixture object every time.
    Faults f;
};

Language Text(int32_t id, std::string zh, std::string en) { return {id, std::move(zh), std::move(en)}; }

// The result is the word at fault, or an empty string when the text is right. The d in "+2d" still
// stands alone because only a digit touches it, while "add d" is faulted for "add" even though a
// proper placeholder follows.
TEST(WordWithLetterD, OnlyAStandaloneDIsThePlaceholder) {
    const std::pair<const char*, const char*> cases[] = {
        {"Attack +d%", ""},        {"stun for d s", ""},      {"+2d", ""},
        {"stun for d seconds", "seconds"},
        {"Deal more", ""},         {"Speed +d%", "Speed"},    {"add d", "add"},
        {"Faster reload: -d%", "reload"}, {"攻击+d%", ""},
    };
    for (auto [text, word] : cases) EXPECT_EQ(WordWithLetterD(text), word) << text;
}

TEST_F(ContentCheckTest, CardDescriptionWithWordsHoldingDIsReported) {
    ASSERT_TRUE(LanguageTable::SetRows({Text(1001, "攻击+d%", "Attack +d%"), Text(1002, "速度+d%", "Speed +d%")}).ok);
    RougueLike good;
    good.Id = 1;
    good.LanguageID2 = 1001;
    // Copied so that the two rows differ only in Id and in the text they name.
    RougueLike bad = good;
    bad.Id = 2;
    bad.LanguageID2 = 1002;
    ASSERT_TRUE(RougueLikeTable::SetRows({good, bad}).ok);
    CheckDraft(f);
    EXPECT_EQ(CountLines(f, {"config/Table_RougueLike: ls[1] (Id 2)", "\"Speed\""}), 1) << Dump(f);
    EXPECT_EQ(CountLines(f, {"ls[0] (Id 1)", "description"}), 0) << Dump(f);
}

TEST_F(ContentCheckTest, DraftNeedsReservedRowsUndrawableAndACardForEveryWeapon) {
    std::vector<RougueLike> cards;
    for (int32_t id = 1; id <= 32; ++id) {
        RougueLike c;
        c.Id = id;
        c.Taype = 1;
        c.LimitTime = 5;
        // Row index is Id minus 1. Card 31, at ls[30], carries the reserved name and weight 0 and
        // must stay quiet; card 32, at ls[31], keeps weight 10 and must be reported.
        c.Weights = id == 31 ? 0 : 10;  // 32 drawable: a fault
        c.Name = id == 31 ? "unlock_slot" : "";
        // The other cards list no weapon at all, so card 1 alone decides the coverage. No Weapon
        // rows are set, yet the check still asks for weapon 8.
        if (id == 1) c.WeaponTaype = {1, 2, 3, 4, 5, 6, 7};  // weapon 8 left without a card
        cards.push_back(c);
    }
    ASSERT_TRUE(RougueLikeTable::SetRows(cards).ok);
    CheckDraft(f);
    EXPECT_EQ(CountLines(f, {"ls[31] (Id 32)", "Weights must be 0"}), 1) << Dump(f);
    EXPECT_EQ(CountLines(f, {"ls[30] (Id 31)", "Weights"}), 0) << Dump(f);
    EXPECT_EQ(CountLines(f, {"weapon 8 has no card"}), 1) << Dump(f);
    EXPECT_EQ(CountLines(f, {"weapon 7 has no card"}), 0) << Dump(f);
}

TEST_F(ContentCheckTest, LevelPlanFaultsAreReported) {
    Enemy e;
    e.Id = 1;
    ASSERT_TRUE(EnemyTable::SetRows({e}).ok);
    Basic w;
    w.Id = 1;
    w.Enemy = {1, 1};
    // Two scales for two enemies, so the lengths agree and the last value, 0.9, is the only thing
    // wrong with the list.
    w.EnemyScale = {0.4, 0.9};  // does not end at 1
    w.Boss = 1;
    w.BossCount = 1;
    w.CountEnemy = {2};
    w.EnemyTime = 1;
    w.Multi = w.Size = 1;
    ASSERT_TRUE(BasicTable::SetRows({w}).ok);
    // Level 1 has a transition, so the level after it is expected on map 2. The fault is charged
    // to this row, which holds the transition, and not to level 2, whose Map is 1.
    LevelMG a{1, {1, 1}, "True", 1, 0};
    // Only one Basic row is set, so the upper end of [1, 2] is out of range.
    LevelMG b{2, {1, 2}, "False", 1, 0};  // map stays 1 after a transition; Basic 2 does not exist
    LevelMG boss{3, {1, 1}, "False", 7, 0};  // the final boss level: its map is loaded without Transition
    ASSERT_TRUE(LevelMGTable::SetRows({a, b, boss}).ok);
    Something curve;
    curve.id = 1;
    // Makes level 3 the end boss level, which is what lets its jump to map 7 pass without a
    // transition before it.
    curve.EndBossLevel = curve.RepeatLevel = 3;
    curve.StoreTime = 1;
    curve.ESpeedMax = 2;
    curve.EHpIncre = curve.EAtkIncre = curve.ESpeedIncre = 1.1;
    ASSERT_TRUE(SomethingTable::SetRows({curve}).ok);
    CheckLevelFlow(f);
    // Both calls append to the same object, so the counts of exactly 1 below also demand that the
    // two do not report one fault twice.
    TableRules::CheckSafety(f);  // the checker runs the game's own rules too
    EXPECT_EQ(CountLines(f, {"config/Table_Basic: ls[0] (Id 1)", "EnemyScale must end at 1"}), 1) << Dump(f);
    EXPECT_EQ(CountLines(f, {"ls[0] (LevelNum 1)", "Transition \"True\" loads map 2"}), 1) << Dump(f);
    EXPECT_EQ(CountLines(f, {"ls[1] (LevelNum 2)", "LevelRandom [1, 2]"}), 1) << Dump(f);
    EXPECT_EQ(CountLines(f, {"ls[0] (LevelNum 1)", "LevelRandom"}), 0) << Dump(f);
    EXPECT_EQ(CountLines(f, {"ls[1] (LevelNum 2)", "map"}), 0) << Dump(f);
    EXPECT_EQ(CountLines(f, {"config/Table_Something"}), 0) << Dump(f);
}

TEST_F(ContentCheckTest, TalentValueTextNeedsPercentUnlessTheTalentHasNoValue) {
    ASSERT_TRUE(LanguageTable::SetRows({Text(1100, "攻击", "Attack"), Text(1101, "多一张卡", "One more card")}).ok);
    Talent attack;
    attack.Id = 1;
    attack.Quality = 1;
    attack.Type = 5;
    attack.DescribeID = 1100;
    attack.Increase = attack.IncreaseProb = {1};
    // Keeps all of the first row except Id, Type and text. Type 12 is what excuses the missing
    // percent sign.
    Talent card = attack;
    card.Id = 2;
    card.Type = 12;
    card.DescribeID = 1101;
    ASSERT_TRUE(TalentTable::SetRows({attack, card}).ok);
    CheckEconomy(f);
    // Neither language of text 1100 has a percent sign, yet one line is expected for the row, not
    // one per language.
    EXPECT_EQ(CountLines(f, {"config/Table_Talent: ls[0] (Id 1): DescribeID text 1100 must hold \"%\""}), 1) << Dump(f);
    EXPECT_EQ(CountLines(f, {"Table_Talent: ls[1]"}), 0) << Dump(f);
}

TEST_F(ContentCheckTest, IdsThatMustRunFromOneReportTheFirstBreakOnly) {
    Enemy a, b, c;
    a.Id = 1;
    b.Id = 3;
    c.Id = 4;
    ASSERT_TRUE(EnemyTable::SetRows({a, b, c}).ok);
    CheckEnemies(f);
    // Row index 1 should hold Id 2 but holds 3. Index 2 is then off as well, 4 where 3 is due, but
    // that follows from the first break and must not add a second line.
    EXPECT_EQ(CountLines(f, {"config/Table_Enemy: ls[1] (Id 3): Id must be 2"}), 1) << Dump(f);
    EXPECT_EQ(CountLines(f, {"Id must be"}), 1) << Dump(f);
}

TEST_F(ContentCheckTest, EffectRuleFaultsAreReported) {
    EffectCfg death;
    death.Id = 1;
    // Two triggers with two values, so the list lengths agree and the fault lies in the
    // combination.
    death.Triggers = "3;1";
    death.TriggerValues = "0;30";
    EffectCfg lists;
    lists.Id = 2;
    lists.Triggers = "2";
    lists.TriggerValues = "5";
    // Two modifiers against one value gives the "1 items for 2" message.
    lists.TargetPropertyModifier = "7;3";
    lists.TargetModifierValue = "-200";
    lists.EffectFx = "2;None";
    lists.EffectFxOffset = "0|0.2|0";
    lists.EffectFxDur = "1.5;x";
    lists.Target = 2;  // enemies in a shape, but no shape
    EffectCfg fine;
    fine.Id = 3;
    fine.Triggers = "3";
    fine.TriggerValues = "0";
    // None ends the list and is not an item, so one effect matches the one offset below and the
    // row stays quiet.
    fine.AlertFx = "1;None";
    fine.AlertFxOffset = "0|0|0";
    fine.Target = 3;
    fine.RangeSelector = 2;
    fine.SelectorData = "3";
    ASSERT_TRUE(EffectCfgTable::SetRows({death, lists, fine}).ok);
    CheckEffects(f);
    EXPECT_EQ(CountLines(f, {"ls[0] (Id 1)", "death trigger alone"}), 1) << Dump(f);
    // Row 2 has several independent faults, and each must get its own line: the check does not
    // stop at the first one.
    EXPECT_EQ(CountLines(f, {"ls[1] (Id 2)", "TargetModifierValue has 1 items for 2"}), 1) << Dump(f);
    EXPECT_EQ(CountLines(f, {"ls[1] (Id 2)", "EffectFxDur: \"x\" is not a number"}), 1) << Dump(f);
    EXPECT_EQ(CountLines(f, {"ls[1] (Id 2)", "needs a shape"}), 1) << Dump(f);
    EXPECT_EQ(CountLines(f, {"ls[2] (Id 3)"}), 0) << Dump(f);
}

TEST_F(ContentCheckTest, HalfPriceOffersMustSitAtRowsThreeAndFour) {
    std::vector<Ads> offers;
    const int32_t kinds[] = {1, 2, 7, 6, 9, 10, 11};  // 6 and 7 swapped
    for (int32_t i = 0; i < 7; ++i) {
        Ads a;
        a.Id = i + 1;
        a.Taype = kinds[i];
        // Distinct names, so the clash set up after the loop is the only one.
        a.Name = "offer" + std::to_string(i + 1);
        offers.push_back(a);
    }
    offers[6].Name = "adcount";  // already a game key
    ASSERT_TRUE(AdsTable::SetRows(offers).ok);
    CheckOffers(f);
    // The swap puts 7 in row 3 and 6 in row 4, so both rows are reported.
    EXPECT_EQ(CountLines(f, {"config/Table_Ads", "row 3 must be the only Taype 6"}), 1) << Dump(f);
    EXPECT_EQ(CountLines(f, {"config/Table_Ads", "row 4 must be the only Taype 7"}), 1) << Dump(f);
    EXPECT_EQ(CountLines(f, {"ls[6] (Id 7)", "\"adcount\" is already used"}), 1) << Dump(f);
    EXPECT_EQ(CountLines(f, {"Taype 9"}), 0) << Dump(f);
}

TEST_F(ContentCheckTest, TutorialStepsMustExistAndEnd) {
    OperationGuide s1{}, s2{}, s3{};
    s1.id = 1;
    // Steps 1 and 2 point at each other, so following nextStep from 1 goes to 2 and back to 1.
    s1.nextStep = 2;
    s2.id = 2;
    s2.nextStep = 1;  // loops forever
    // One cell can hold several event names split by semicolons, and the fault must quote the
    // single name that nobody listens to.
    s2.beforeEvent = "PauseGame;SpawnEnemys";
    s3.id = 3;
    s3.nextStep = 12;
    ASSERT_TRUE(OperationGuideTable::SetRows({s1, s2, s3}).ok);
    CheckGuide(f);
    EXPECT_EQ(CountLines(f, {"ls[0] (id 1)", "loop"}), 1) << Dump(f);
    EXPECT_EQ(CountLines(f, {"ls[1] (id 2)", "\"SpawnEnemys\" has no listener"}), 1) << Dump(f);
    EXPECT_EQ(CountLines(f, {"ls[2] (id 3)", "nextStep 12 has no row"}), 1) << Dump(f);
}

TEST_F(ContentCheckTest, CodeTextsMustExistWithBothLanguagesAndTheirPlaceholders) {
    ASSERT_TRUE(LanguageTable::SetRows({Text(6, "确定", "OK"), Text(7, "取消", ""),
                                        Text(413, "请阅读%s", "Read %s and %s")})
                    .ok);
    // Kept apart from f, so a fault in the rule list cannot pass for a fault in the texts.
    Faults parseFaults;
    // Shows the forms a line can take: "6-7" covers both ids, "one-%s" asks for a single %s in
    // each language, and what follows # is ignored. Text 9 has no row, which gives the "has no
    // text 9" line.
    const auto rules = ParseTextIdRules("6-7\n413 one-%s\n9  # save prompt\n", "ids.txt", parseFaults);
    EXPECT_TRUE(parseFaults.Empty()) << Dump(parseFaults);
    CheckTexts(rules, f);
    EXPECT_EQ(CountLines(f, {"config/Table_Language: ls[1] (Id 7): the English text is empty"}), 1) << Dump(f);
    EXPECT_EQ(CountLines(f, {"ls[2] (Id 413)", "English", "exactly one \"%s\"", "has 2"}), 1) << Dump(f);
    EXPECT_EQ(CountLines(f, {"ls[2] (Id 413)", "Chinese"}), 0) << Dump(f);
    EXPECT_EQ(CountLines(f, {"has no text 9"}), 1) << Dump(f);
    EXPECT_EQ(CountLines(f, {"Id 6"}), 0) << Dump(f);
}

TEST_F(ContentCheckTest, TextIdListRejectsBadLines) {
    const auto rules = ParseTextIdRules("1-3 percent\n9-5\nabc\n4 shiny\n", "ids.txt", f);
    // Only "1-3 percent" yields rules, one per id. The three bad lines add none but do not stop
    // the parsing either. This has to be an ASSERT, since rules[2] is read next.
    ASSERT_EQ(rules.size(), 3u);
    EXPECT_TRUE(rules[2].percent);
    EXPECT_EQ(rules[2].id, 3);
    EXPECT_EQ(CountLines(f, {"ids.txt: line 2", "\"9-5\""}), 1) << Dump(f);
    EXPECT_EQ(CountLines(f, {"ids.txt: line 3"}), 1) << Dump(f);
    EXPECT_EQ(CountLines(f, {"ids.txt: line 4", "unknown rule \"shiny\""}), 1) << Dump(f);
}

TEST_F(ContentCheckTest, TableColumnsMustNameExistingTexts) {
    ASSERT_TRUE(LanguageTable::SetRows({Text(1000, "步枪", "Rifle")}).ok);
    Weapon w;
    w.Id = 1;
    w.LanguageID = {1000, 1001};
    ASSERT_TRUE(WeaponTable::SetRows({w}).ok);
    // With no code rules passed in, only the ids named by table columns are checked. Items count
    // from 0, so 1001 is item 1.
    CheckTexts({}, f);
    EXPECT_EQ(CountLines(f, {"config/Table_Weapon: ls[0] (Id 1): LanguageID item 1 names text 1001"}), 1) << Dump(f);
    EXPECT_EQ(CountLines(f, {"text 1000"}), 0) << Dump(f);
}

TEST_F(ContentCheckTest, EverySoundRowNeedsItsClipAndMusicLoops) {
    // The process id keeps test processes running side by side out of each other's folder.
    const fs::path dir = fs::temp_directory_path() / ("ls_sounds_" + std::to_string(getpid()));
    fs::create_directories(dir / "sound");
    // The stream is a temporary, closed at the end of the statement, so the file is complete
    // before the check runs. Four bytes are enough here: the row must pass because the clip
    // exists, whatever it contains.
    std::ofstream(dir / "sound" / "system_button.wav") << "RIFF";
    std::ofstream(dir / "sound" / "system_main.ogg") << "OggS";
    // Clip names carry no extension; one clip is a .wav and the other an .ogg, and both must be
    // found.
    ASSERT_TRUE(SoundTable::SetRows({{"system_button", "system_button", false},
                                     {"system_main", "system_main", false},  // music that does not loop
                                     {"system_fight1", "system_fight1", true}})
                    .ok);
    CheckSounds(dir.string(), f);
    fs::remove_all(dir);
    EXPECT_EQ(CountLines(f, {"must have exactly 152 rows, has 3"}), 1) << Dump(f);
    EXPECT_EQ(CountLines(f, {"ls[1] (Id \"system_main\"): music must loop"}), 1) << Dump(f);
    EXPECT_EQ(CountLines(f, {"ls[2] (Id \"system_fight1\"): clip \"sound/system_fight1\" not found"}), 1) << Dump(f);
    EXPECT_EQ(CountLines(f, {"system_button"}), 0) << Dump(f);
}

TEST_F(ContentCheckTest, UnknownMembersAndMissingKeysInTheFilesAreReported) {
    // Reads the files itself, so no Table::Init is needed. The loader accepts this same content,
    // which leaves the unknown member for this check to report.
    CheckMembers(kMinimal, f);
    EXPECT_EQ(CountLines(f, {"config/Table_Weapon: ls[0]: unknown member \"Comment\""}), 1) << Dump(f);
    // The total is pinned too, so another unknown member in the minimal content would fail here.
    EXPECT_EQ(f.Lines().size(), 1u) << Dump(f);
}

TEST_F(ContentCheckTest, RunReportsLoaderFaultAndExitsOne) {
    std::ostringstream out;
    // With no folder every table file is missing; Basic is named because it loads first.
    EXPECT_EQ(RunContentCheck({kMinimal + "/no-such-dir", kIds}, out), 1);
    EXPECT_NE(out.str().find("config/Table_Basic: resource not found"), std::string::npos) << out.str();
}

TEST_F(ContentCheckTest, RunOnMinimalContentFindsFaultsAndMissingIdsFileIsUsageError) {
    std::ostringstream out;
    EXPECT_EQ(RunContentCheck({kMinimal, kIds}, out), 1);
    EXPECT_NE(out.str().find("has no text 413"), std::string::npos) << out.str();
    std::ostringstream none;
    // Exit code 2 means the run could not be done as asked, as opposed to 1 for content with
    // faults.
    EXPECT_EQ(RunContentCheck({kMinimal, kMinimal + "/missing.txt"}, none), 2);
}

}  // namespace
