/*
 * Checks how a saved profile is loaded, corrected, written back and protected from loss. Most
 * tests put text into the fixture's store, build a UserData with Create, and then look at both the
 * object and the stored text, because loading itself can write. The record lives under "userdata",
 * while daily counters, the ad count and kept copies of bad records have keys of their own. The
 * fixture's clock decides backup names and daily resets. Later tests cover currency limits,
 * achievement messages and JSON round trips.
 */
#include <algorithm>

#include "engine/json/JsonMapper.h"
#include "tests/profile/ProfileFixture.h"

namespace {

// Compared as exact text, so a change in member order, spelling or default value fails the
// first-start test. Task counters live in PlayerTask.TaskDic; the outer TaskDic is written as
// null.
const char* kFirstStartRecord =
    "{\"Gold\":0,\"Diamond\":0,"
    "\"PlayerProperty\":{\"OpenCount\":0,\"TalentIdList\":[],\"TalentIndexList\":[],\"IsChange\":[],"
    "\"TalentQualiList\":[true,true,true,true,true,true,false,false],\"LockTalentCount\":0},"
    "\"PlayerWeapon\":{\"WeaponCount\":3,\"WeaponIdList\":[1],\"UseWeaponList\":[1]},"
    "\"PlayerTask\":{\"KillEnemyCount\":0,\"PassLevelMax\":0,\"LastShowTask\":[],\"TaskDic\":{}},"
    "\"TaskDic\":null,"
    "\"SignInData\":{\"SignInDate\":\"01/01/0001 00:00:00\",\"SignInDays\":0},"
    "\"AgreePrivacy\":false,\"ShowedGuide\":[false,false,false,false]}";

// Create on an empty store must save at once and raise no notice, since a missing record is not a
// damaged one. The object registers itself as UserData::instance, and OnDestroy clears that
// pointer.
TEST_F(ProfileTest, FirstStartWritesTheNewPlayerRecord) {
    auto u = Create();
    EXPECT_EQ(UserData::instance, u.get());
    EXPECT_EQ(stored("userdata"), kFirstStartRecord);
    EXPECT_TRUE(ProfileStorage::Notices().empty());
    u->OnDestroy();
    EXPECT_EQ(UserData::instance, nullptr);
}

// Runs partial records through the load rules. Members left out of a record take defaults, so each
// row names only what its rule needs.
TEST_F(ProfileTest, StoredRecordLoadsWithTheLoadRules) {
    struct Case {
        const char* name;
        const char* record;
        std::function<void(UserData&)> check;
    };
    const Case cases[] = {
        {"two equipped weapons become weapon 1",
         R"({"Gold":5,"PlayerWeapon":{"WeaponIdList":[1,2,3],"UseWeaponList":[2,3]}})",
         [](UserData& u) {
             EXPECT_EQ(u.PlayerWeapon().UseWeaponList, std::vector<int32_t>{1});
             EXPECT_EQ(u.PlayerWeapon().WeaponIdList, (std::vector<int32_t>{1, 2, 3}));
             EXPECT_EQ(u.Gold(), 5u);
         }},
        {"one owned weapon stays equipped",
         R"({"PlayerWeapon":{"WeaponIdList":[1,4],"UseWeaponList":[4]}})",
         [](UserData& u) { EXPECT_EQ(u.PlayerWeapon().UseWeaponList, std::vector<int32_t>{4}); }},
        {"an unowned equipped weapon is replaced by an owned one",
         R"({"PlayerWeapon":{"WeaponIdList":[1,2],"UseWeaponList":[6]}})",
         [](UserData& u) { EXPECT_EQ(u.PlayerWeapon().UseWeaponList, std::vector<int32_t>{1}); }},
        {"the replacement is never an unowned weapon",
         R"({"PlayerWeapon":{"WeaponIdList":[3,5],"UseWeaponList":[6]}})",
         [](UserData& u) { EXPECT_EQ(u.PlayerWeapon().UseWeaponList, std::vector<int32_t>{3}); }},
        {"a saved quality list is used unchanged",
         R"({"PlayerProperty":{"TalentQualiList":[true,true,true,true,true,true,true,false]}})",
         [](UserData& u) {
             EXPECT_EQ(u.PlayerProperty().TalentQualiList,
                       (std::vector<bool>{true, true, true, true, true, true, true, false}));
         }},
        {"an empty quality list is filled",
         R"({"PlayerProperty":{"OpenCount":0}})",
         [](UserData& u) {
             EXPECT_EQ(u.PlayerProperty().TalentQualiList,
                       (std::vector<bool>{true, true, true, true, true, true, false, false}));
         }},
        {"no task record keeps an empty task state",
         R"({"Gold":1})",
         [](UserData& u) {
             EXPECT_TRUE(u.PlayerTask().TaskDic.empty());
             EXPECT_TRUE(u.PlayerTask().LastShowTask.empty());
         }},
        {"a record without tutorial flags still has one per tutorial",
         R"({"Gold":1})",
         [](UserData& u) { EXPECT_EQ(u.m_ShowedGuide, std::vector<bool>(4, false)); }},
        {"no sign-in record gives a new one",
         R"({"SignInData":null})",
         [](UserData& u) {
             EXPECT_EQ(u.SignInData().SignInDate, engine::DateTime());
             EXPECT_EQ(u.SignInData().SignInDays, 0);
         }},
        {"members of a newer build are ignored",
         R"({"Gold":9,"Pets":[{"id":1}],"PlayerWeapon":{"Skins":[3],"WeaponIdList":[1,2],"UseWeaponList":[2]}})",
         [](UserData& u) {
             EXPECT_EQ(u.Gold(), 9u);
             EXPECT_EQ(u.PlayerWeapon().UseWeaponList, std::vector<int32_t>{2});
         }},
        {"talent lists shorter than the open count close the unknown slots",
         R"({"PlayerProperty":{"OpenCount":9,"TalentIdList":[3,4],"TalentIndexList":[0,-2],"IsChange":[false]}})",
         [](UserData& u) {
             const TalentData& t = u.PlayerProperty();
             EXPECT_EQ(t.OpenCount, 2);
             EXPECT_EQ(t.TalentIndexList, (std::vector<int32_t>{0, 0}));
             EXPECT_EQ(t.IsChange, (std::vector<bool>{false, true}));
             EXPECT_EQ(t.LockTalentCount, 1);
         }},
        {"counts out of range are clamped",
         R"({"SignInData":{"SignInDate":"02/03/2024 10:00:00","SignInDays":12},
             "PlayerTask":{"TaskDic":{"1_0":-4,"2_0":3}}})",
         [](UserData& u) {
             EXPECT_EQ(u.SignInData().SignInDays, 7);
             EXPECT_EQ(u.SignInData().SignInDate.Format(), "02/03/2024 10:00:00");
             EXPECT_EQ(u.PlayerTask().TaskDic.at("1_0"), 0);
             EXPECT_EQ(u.PlayerTask().TaskDic.at("2_0"), 3);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row needs an empty store, or keys written by the previous profile would still be
        // there.
        store().DeleteAll();
        store().SetString("userdata", c.record);
        auto u = Create();
        c.check(*u);
        // What was loaded is what the next save writes.
        ASSERT_TRUE(u->SaveData());
        Userdata back;
        ASSERT_TRUE(engine::json::FromJsonText(stored("userdata"), back).ok);
        // These members are optional, and the lines below dereference them, so the test has to
        // stop here if one is absent.
        ASSERT_TRUE(back.PlayerWeapon && back.PlayerTask && back.PlayerProperty && back.SignInData);
        EXPECT_EQ(back.PlayerWeapon->UseWeaponList, u->PlayerWeapon().UseWeaponList);
        EXPECT_EQ(back.ShowedGuide, u->m_ShowedGuide);
        EXPECT_FALSE(back.TaskDic.has_value());
    }
}

// Weapon 5 is equipped but only on the trial list, not owned. Loading swaps in weapon 1, empties
// the trial list through the hook and saves the corrected record without a call to SaveData. The
// hook holds the vector's address, so the vector must outlive Create.
TEST_F(ProfileTest, ReplacingAnUnownedWeaponSavesAndClearsTheTrialList) {
    std::vector<int32_t> trials{5};
    ProfileHooks::TryUseList = &trials;
    store().SetString("userdata", R"({"Gold":3,"PlayerWeapon":{"WeaponIdList":[1],"UseWeaponList":[5]}})");
    auto u = Create();
    EXPECT_TRUE(trials.empty());
    Userdata back;
    ASSERT_TRUE(engine::json::FromJsonText(stored("userdata"), back).ok);
    EXPECT_EQ(back.PlayerWeapon->UseWeaponList, std::vector<int32_t>{1});
    EXPECT_EQ(back.Gold, 3u);
}

// The text breaks off inside an array, so nothing is taken from it, not even the Gold that stands
// before the break. It is copied to a key that carries the clock's time, and one notice names that
// key for the player.
TEST_F(ProfileTest, UnreadableRecordIsKeptAsideReportedAndNotOverwritten) {
    const std::string broken = R"({"Gold": 123456, "Diamond": 7, "PlayerWeapon": {"WeaponIdList": [1,)";
    store().SetString("userdata", broken);
    auto u = Create();
    const std::string backupKey = "userdata.unreadable.20240305-120000";
    EXPECT_EQ(stored(backupKey), broken);
    ASSERT_EQ(ProfileStorage::Notices().size(), 1u);
    EXPECT_NE(ProfileStorage::Notices()[0].find(backupKey), std::string::npos);
    // The game goes on with a fresh profile; the old text stays.
    EXPECT_EQ(u->Gold(), 0u);
    u->SetGold(50);
    EXPECT_EQ(stored(backupKey), broken);
    // The main key now holds the fresh profile, so the next start reads a valid record.
    EXPECT_TRUE(engine::json::ToObject<Userdata>(stored("userdata")).has_value());

    // A second bad start the same second keeps both copies.
    store().SetString("userdata", "garbage");
    // The clock has not moved, so the backup name is already taken. The suffix "-2" keeps the
    // second copy from replacing the first.
    auto again = Create();
    EXPECT_EQ(stored(backupKey), broken);
    EXPECT_EQ(stored(backupKey + "-2"), "garbage");
}

// Very deep nesting used to overflow the stack while the bad value was
// printed into the problem line, at every start, before it was kept aside.
TEST_F(ProfileTest, DeeplyNestedRecordIsKeptAsideWhereverTheNestingIs) {
    const std::string deep = std::string(200000, '[') + std::string(200000, ']');
    const std::string records[] = {
        deep,
        R"({"Gold":5,"SignInData":{"SignInDate":)" + deep + "}}",
        R"({"Gold":5,"PlayerWeapon":{"WeaponIdList":)" + deep + "}}",
    };
    for (const std::string& text : records) {
        // Gives every record a fresh start. Otherwise the second one would find its backup key in
        // use and KeptRecords would hold more than one entry.
        SetUp();
        store().SetString("userdata", text);
        auto u = Create();
        EXPECT_EQ(stored("userdata.unreadable.20240305-120000"), text);
        ASSERT_EQ(ProfileStorage::KeptRecords().size(), 1u);
        EXPECT_TRUE(ProfileStorage::KeptRecords()[0].whole);
        EXPECT_TRUE(engine::json::ToObject<Userdata>(stored("userdata")).has_value());
    }
}

// A newer game's members, at the top and inside a record member, used to be
// dropped by the first save of this one.
TEST_F(ProfileTest, UnknownMembersAreWrittenBackBySaves) {
    store().SetString("userdata", R"({"Gold":5,"Pets":[1,2],"PlayerWeapon":{"WeaponIdList":[1],"UseWeaponList":[1],"Skins":{"a":1}}})");
    auto u = Create();
    // Setting gold triggers the save under test.
    u->SetGold(9);
    // Compared as parsed trees, so the spacing and member order of the written text do not matter.
    auto written = engine::json::ParseTree(stored("userdata"));
    ASSERT_TRUE(written);
    EXPECT_EQ((*written)["Gold"], 9);
    EXPECT_EQ((*written)["Pets"], engine::json::Tree::parse("[1,2]"));
    EXPECT_EQ((*written)["PlayerWeapon"]["Skins"], engine::json::Tree::parse(R"({"a":1})"));
}

// Unlike text that cannot be parsed, valid JSON with one wrong type loses just that member: Gold
// falls to 0 while Diamond and AgreePrivacy are read. The original is still kept aside, because
// the next save would otherwise replace "lots" for good.
TEST_F(ProfileTest, PartlyReadableRecordKeepsWhatItCanAndTheOriginal) {
    const std::string text = R"({"Gold":"lots","Diamond":7,"AgreePrivacy":true})";
    store().SetString("userdata", text);
    auto u = Create();
    EXPECT_EQ(u->Gold(), 0u);
    EXPECT_EQ(u->Diamond(), 7u);
    EXPECT_TRUE(u->AgreePrivacy());
    EXPECT_EQ(stored("userdata.unreadable.20240305-120000"), text);
}

// Reading has a side effect: GetData writes "0" for a key that does not exist. The HasKey check
// must therefore come before the first read.
TEST_F(ProfileTest, GetDataOfANewKeyStoresZero) {
    auto u = Create();
    EXPECT_FALSE(store().HasKey("kor294"));
    EXPECT_EQ(u->GetData("kor294"), "0");
    EXPECT_EQ(stored("kor294"), "0");
    u->SetData("kor294", "1");
    EXPECT_EQ(u->GetData("kor294"), "1");
}

// The count is kept as text and read from the store on each call, which is why edits made directly
// in the store show up at once. Text that is no number, and negative numbers, read as 0.
TEST_F(ProfileTest, AdCountReadsTheStoredCountAndRepairsGarbage) {
    auto u = Create();
    EXPECT_EQ(u->AdCount(), 0);
    u->SetAdCount(4);
    EXPECT_EQ(stored("adcount"), "4");
    EXPECT_EQ(u->AdCount(), 4);
    store().SetString("adcount", "four");
    EXPECT_EQ(u->AdCount(), 0);
    store().SetString("adcount", "-3");
    EXPECT_EQ(u->AdCount(), 0);
}

int g_currencyMessages = 0;
void CountCurrency() { ++g_currencyMessages; }

// Every currency write saves and broadcasts, but labels are updated only while a shop hub exists.
// Three writes therefore give three messages, and the label first changes at the second one, 120 -
// 20 = 100.
TEST_F(ProfileTest, CurrencyWritesSaveUpdateLabelsAndBroadcast) {
    auto u = Create();
    g_currencyMessages = 0;
    Msger::AddListener("RefreshCurrency", &CountCurrency);
    std::string label = "unset";
    u->m_GoldTextList.push_back([&label](const std::string& t) { label = t; });

    u->SetGold(120);  // no shop hub: labels untouched, still saved and broadcast
    EXPECT_EQ(g_currencyMessages, 1);
    EXPECT_EQ(label, "unset");
    EXPECT_EQ(engine::json::ToObject<Userdata>(stored("userdata"))->Gold, 120u);

    ProfileHooks::ShopHubExists = [] { return true; };
    u->SetGold(u->Gold() - 20);
    EXPECT_EQ(label, "100");
    u->SetDiamond(9);
    EXPECT_EQ(label, "100");  // diamonds have their own labels
    EXPECT_EQ(g_currencyMessages, 3);
    auto back = engine::json::ToObject<Userdata>(stored("userdata"));
    EXPECT_EQ(back->Gold, 100u);
    EXPECT_EQ(back->Diamond, 9u);
}

// Balances are unsigned, so 30 - 50 would wrap to a huge number unless it stops at 0. INT64_MIN is
// the hard case because its negation does not fit in int64_t. Adding is capped in the same way:
// UINT64_MAX - 1 plus 5 stays at UINT64_MAX.
TEST_F(ProfileTest, SpendingMoreThanThereIsStopsAtZero) {
    auto u = Create();
    u->SetGold(30);
    u->AddGold(-50);
    EXPECT_EQ(u->Gold(), 0u);
    u->AddGold(INT64_MIN);
    EXPECT_EQ(u->Gold(), 0u);
    u->SetDiamond(UINT64_MAX - 1);
    u->AddDiamond(5);
    EXPECT_EQ(u->Diamond(), UINT64_MAX);
}

// Sets up two ad rows that share type 9. A row's Name is the store key of its counter, and the
// Name followed by "Days" is the key for the day the counter belongs to.
class DailyResetTest : public ProfileTest {
protected:
    void SetUp() override {
        ProfileTest::SetUp();
        Ads a;
        a.Id = 1;
        a.Name = "看视频加攻击";
        a.Taype = 9;
        a.Quantity = 20;
        Ads b = a;
        b.Id = 2;
        b.Name = "看视频加血";
        b.Taype = 9;  // the last row of a type wins
        b.Quantity = 30;
        ASSERT_TRUE(AdsTable::SetRows({a, b}));
    }
};

// Starts the game twice with the clock moved in between. The first start writes the day, the test
// then sets the counters, and the second start compares days and either zeroes the counters or
// leaves them alone.
TEST_F(DailyResetTest, CountersResetWhenTheDayOfTheMonthDiffers) {
    struct Case {
        engine::DateTime start, later;
        bool reset;
    };
    auto at = [](int y, int m, int d) { return *engine::DateTime::FromParts(y, m, d, 9, 0, 0); };
    const Case cases[] = {
        {at(2024, 3, 5), at(2024, 3, 5), false},
        {at(2024, 3, 5), at(2024, 3, 6), true},
        {at(2024, 1, 31), at(2024, 2, 1), true},
        {at(2024, 12, 31), at(2025, 1, 1), true},
        // Only the day of the month counts: a month later looks like the same day.
        {at(2024, 3, 5), at(2024, 4, 5), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.start.Format() + " -> " + c.later.Format());
        store().DeleteAll();
        now = c.start;
        auto first = Create();
        EXPECT_EQ(stored("看视频加攻击Days"), std::to_string(c.start.Day()));
        first->SetData("看视频加攻击", "1");
        // Stores the start day for this counter by hand, so that the second start has a day to
        // compare with.
        first->SetData("免费重随日期", std::to_string(c.start.Day()));
        first->SetData("免费重随数值", "3");
        first->SetData("当日重随能力vip", "1");

        now = c.later;
        auto next = Create();
        EXPECT_EQ(stored("看视频加攻击"), c.reset ? "0" : "1");
        // The stored day moves on only together with a reset; without one it keeps the day of the
        // first start.
        EXPECT_EQ(stored("看视频加攻击Days"), std::to_string((c.reset ? c.later : c.start).Day()));
        EXPECT_EQ(stored("免费重随数值"), c.reset ? "0" : "3");
        EXPECT_EQ(stored("当日重随能力vip"), c.reset ? "0" : "1");
    }
}

// A day that is not a number cannot match today's, so the counter is zeroed and the day rewritten.
// The "5" is the day of the fixture's clock, 5 March.
TEST_F(DailyResetTest, UnreadableDayIsTreatedAsAnotherDay) {
    store().SetString("看视频加攻击", "1");
    store().SetString("看视频加攻击Days", "yesterday");
    Create();
    EXPECT_EQ(stored("看视频加攻击"), "0");
    EXPECT_EQ(stored("看视频加攻击Days"), "5");
}

// Quantity counts only while the counter named by the winning row is set, so the same type gives 0
// before SetData and 30 after it. A type without a row gives a null pointer from GetAds and 0 from
// AdBoostQuantity.
TEST_F(DailyResetTest, AdBoostIsTheLastRowOfItsTypeWhileItsCounterIsSet) {
    auto u = Create();
    ASSERT_NE(UserData::GetAds(9), nullptr);
    EXPECT_EQ(UserData::GetAds(9)->Id, 2);
    EXPECT_EQ(UserData::GetAds(10), nullptr);
    EXPECT_EQ(u->AdBoostQuantity(9), 0);
    u->SetData("看视频加血", "1");
    EXPECT_EQ(u->AdBoostQuantity(9), 30);
    EXPECT_EQ(u->AdBoostQuantity(10), 0);
}

std::vector<int32_t> g_announced;
// A payload that is not an int32_t is recorded as -1, so a wrong message type fails the comparison
// instead of going unnoticed.
void Announced(const std::any& v) { g_announced.push_back(MsgValue<int32_t>(v, -1)); }

// Counter keys join Type and MonsterType, so the rows use "1_0" and "2_0". TaskShow creates
// missing counters at 0, announces a row once its counter is at or above quantity, and remembers
// it in LastShowTask.
TEST_F(ProfileTest, AchievementIsAnnouncedOnceWhenItsCounterIsReached) {
    Achievement kill;
    kill.Id = 1;
    kill.Type = 1;
    kill.MonsterType = 0;
    kill.quantity = 10;
    Achievement level = kill;
    level.Id = 2;
    level.Type = 2;
    level.quantity = 3;
    ASSERT_TRUE(AchievementTable::SetRows({kill, level}));
    std::vector<std::pair<int32_t, bool>> sounds;
    ProfileHooks::PlaySound = [&sounds](int32_t id, bool lock) { sounds.push_back({id, lock}); };
    g_announced.clear();
    Msger::AddListener("TaskShow", &Announced);

    auto u = Create();
    u->TaskShow();  // creates the counters at 0
    EXPECT_EQ(u->PlayerTask().TaskDic.at("1_0"), 0);
    EXPECT_EQ(u->PlayerTask().TaskDic.at("2_0"), 0);
    EXPECT_TRUE(g_announced.empty());

    u->PlayerTask().TaskDic["1_0"] = 12;
    u->PlayerTask().TaskDic["2_0"] = 2;
    u->TaskShow();
    // The repeated call must add nothing, since the first one already recorded the achievement.
    u->TaskShow();
    EXPECT_EQ(g_announced, std::vector<int32_t>{1});
    // The message carries Id 1, but the remembered value is 0, a zero-based number. Mixing up the
    // two would silence the wrong achievement.
    EXPECT_EQ(u->PlayerTask().LastShowTask, std::vector<int32_t>{0});
    EXPECT_EQ(sounds, (std::vector<std::pair<int32_t, bool>>{{101, true}}));

    u->PlayerTask().TaskDic["2_0"] = 3;
    u->TaskShow();
    EXPECT_EQ(g_announced, (std::vector<int32_t>{1, 2}));
    EXPECT_EQ(sounds.size(), 1u);  // level achievements make no sound
}

// Goes straight through the JSON mapper without a UserData, so no load rule alters the values.
// Comparing the two texts covers each written member without listing them.
TEST_F(ProfileTest, EveryRecordSurvivesARoundTrip) {
    Userdata u;
    // Above the int64_t maximum of about 9.22e18, so a signed step on the way would damage it. The
    // kill count of 4000000000 does the same for int32_t.
    u.Gold = 18000000000000000000ull;
    u.Diamond = 42;
    u.PlayerProperty = TalentData{3, {1, 4, 2}, {0, 29, 7}, {true, false, true},
                                  {true, true, true, true, true, true, true, true}, 1};
    u.PlayerWeapon = WeaponData{3, {1, 2, 7}, {7}};
    u.PlayerTask = TaskData{4000000000u, -1, {0, 5}, {{"1_0", 20}, {"1_5", 3}, {"2_0", 4}}};
    u.SignInData = ::SignInData{*engine::DateTime::FromParts(2024, 11, 30, 23, 5, 1), 6};
    u.AgreePrivacy = true;
    u.ShowedGuide = {true, false, true, true};
    const std::string text = engine::json::ToJsonText(u);
    auto back = engine::json::ToObject<Userdata>(text);
    ASSERT_TRUE(back);
    EXPECT_EQ(engine::json::ToJsonText(*back), text);
    EXPECT_EQ(back->PlayerTask->KillEnemyCount, 4000000000u);
    EXPECT_EQ(back->SignInData->SignInDate.Format(), "11/30/2024 23:05:01");

    LocalDataBase slots;
    LocalDataInfo s;
    s.isSave = true;
    s.spawncount = 11;
    s.killcount = 250;
    s.skillPower = {0.5, 12, 3.25};
    s.SLEVEL = 4;
    s.spawnboss = true;
    s.posx = -12;
    s.posz = 7;
    // The untouched slot in the middle must keep its place, or the third slot would move up.
    slots.localDataInfos = {s, LocalDataInfo{}, s};
    const std::string slotText = engine::json::ToJsonText(slots);
    auto slotsBack = engine::json::ToObject<LocalDataBase>(slotText);
    ASSERT_TRUE(slotsBack);
    EXPECT_EQ(engine::json::ToJsonText(*slotsBack), slotText);

    Settinginfo set{0.25, 0.75, 1, 3};
    const std::string setText = engine::json::ToJsonText(set);
    EXPECT_EQ(setText, R"({"sound":0.25,"music":0.75,"langetype":1,"screenlevel":3})");
    auto setBack = engine::json::ToObject<Settinginfo>(setText);
    ASSERT_TRUE(setBack);
    EXPECT_EQ(engine::json::ToJsonText(*setBack), setText);
}

}  // namespace
