/*
 * Types gift codes into the panel on the shipped content and checks the reward, the notice and the
 * saved profile after each attempt. Confirm drives the input field and the button, and Said reads
 * back the notice that attempt left, so each check has to follow its own attempt. The profile u
 * and the static state of NoticeCore and RewardCore carry over between the steps of one test. The
 * last two tests use no panel: one feeds broken JSON to the parser, the other compares the digest
 * functions with known results.
 */
#include "MetaFixture.h"

#include "engine/core/Digest.h"
#include "engine/resources/Resources.h"

namespace {
// Text ids for LocalizeCore::Get, so the tests compare with the localized notice and not with
// fixed wording.
constexpr int32_t kWrongCode = 2204, kAlreadyClaimed = 2203, kWeaponOwned = 2200, kSlot7Open = 2201;
}

class GiftTest : public MetaTest {
protected:
    // The base set-up comes first because it makes the profile and registers the UI components. A
    // failed ASSERT here makes googletest skip the test body, so the tests can use panel and its
    // field without a null check.
    void SetUp() override {
        MetaTest::SetUp();
        panel = Open<GiftPanel>(HudTag::GiftPanel);
        ASSERT_NE(panel, nullptr);
        ASSERT_NE(panel->InputField.Get(), nullptr) << "the template has the input field";
    }
    // Types the code into the field and presses confirm.
    void Confirm(const std::string& typed) {
        // Cleared first, so a notice from an earlier attempt cannot pass for the answer to this
        // one.
        NoticeCore::showinfo.clear();
        panel->InputField.Get()->SetText(typed);
        panel->OnClickConfirm();
    }
    std::string Said() { return NoticeCore::showinfo; }
    static bool Owns(const std::vector<int32_t>& list, int32_t id) {
        return std::find(list.begin(), list.end(), id) != list.end();
    }
    GiftPanel* panel = nullptr;
};

TEST_F(GiftTest, EachShippedCodePaysItsRewardOnce) {
    Confirm("kor294");
    EXPECT_EQ(u->Gold(), 5000u);
    Confirm("jum317");
    EXPECT_EQ(u->Diamond(), 100u);
    Confirm("bradmox152");
    EXPECT_TRUE(Owns(u->PlayerWeapon().WeaponIdList, 2));
    // The list counts from 0: index 6 is gene slot 7, and index 7 below is slot 8.
    Confirm("4wolvar");
    EXPECT_TRUE(u->PlayerProperty().TalentQualiList[6]);
    Confirm("pimcorub");
    EXPECT_TRUE(u->PlayerProperty().TalentQualiList[7]);
    Confirm("dravintupek");
    EXPECT_TRUE(Owns(u->PlayerWeapon().WeaponIdList, 7));
    // Nothing clears RewardCore between the codes, so the six rewards add up to six entries.
    EXPECT_EQ(RewardCore::m_RewardDes.size(), 6u) << "one pop-up entry each";
    EXPECT_EQ(u->GetData("kor294"), "1");
    EXPECT_EQ(Stored()["Gold"], 5000) << "the reward is saved";
}

TEST_F(GiftTest, AUsedCodeIsRefusedWithItsNotice) {
    Confirm("kor294");
    Confirm("kor294");
    EXPECT_EQ(Said(), LocalizeCore::Get(kAlreadyClaimed));
    EXPECT_EQ(u->Gold(), 5000u);
    EXPECT_FALSE(NoticeCore::hasLeftBtn) << "a one-button notice";
}

TEST_F(GiftTest, AnOwnedRewardStillMarksTheCodeUsed) {
    // Weapon 2 is owned beforehand, so the first attempt has nothing to grant. It must still use
    // up the code: the second attempt answers "already claimed" and no longer "owned".
    u->PlayerWeapon().WeaponIdList.push_back(2);
    Confirm("bradmox152");
    EXPECT_EQ(Said(), LocalizeCore::Get(kWeaponOwned));
    Confirm("bradmox152");
    EXPECT_EQ(Said(), LocalizeCore::Get(kAlreadyClaimed));
    u->PlayerProperty().TalentQualiList[6] = true;
    Confirm("4wolvar");
    EXPECT_EQ(Said(), LocalizeCore::Get(kSlot7Open));
}

TEST_F(GiftTest, WrongInputIsRefusedAndNothingIsPaid) {
    const std::string tooLong(4096, 'k');
    // Near misses of a valid code: wrong case, one character short, blanks before, after and
    // inside, a line break, and a valid code with a long tail. They show that the input is
    // compared whole, without trimming or case folding.
    for (const std::string& typed : {std::string(""), std::string("KOR294"), std::string("kor29"),
                                     std::string(" kor294"), std::string("kor294 "), std::string("kor 294"),
                                     std::string("kor294\n"), tooLong, std::string("kor294") + tooLong}) {
        // Redeem is called directly because the input field would cut the long strings before they
        // got there.
        panel->Redeem(typed);
        EXPECT_EQ(Said(), LocalizeCore::Get(kWrongCode)) << "input of " << typed.size() << " bytes";
        NoticeCore::showinfo.clear();
    }
    EXPECT_EQ(u->Gold(), 0u);
    EXPECT_EQ(u->Diamond(), 0u);
    EXPECT_FALSE(engine::KeyValueStore::Instance().HasKey(" kor294")) << "a refused code leaves no flag";
}

TEST_F(GiftTest, TheFieldIsBoundedAndClearedOnEachOpening) {
    // The same field pointer is read after closing and reopening, so this relies on the panel
    // keeping its elements.
    engine::InputField* f = panel->InputField.Get();
    f->SetText(std::string(100, 'a'));
    EXPECT_LE(f->text().size(), 32u);
    HudCore::CloseHud(HudTag::GiftPanel);
    HudCore::Show(HudTag::GiftPanel, HudOpenType::AddOpen);
    EXPECT_EQ(f->text(), "");
}

TEST_F(GiftTest, NeitherTheContentNorTheLogHoldsACodeInTheClear) {
    std::vector<std::string> lines;
    // The sink lambda captures nothing and reaches the local list through this static pointer. The
    // sink must be removed before lines goes out of scope.
    static std::vector<std::string>* sink = nullptr;
    sink = &lines;
    engine::Log::SetSink([](engine::LogLevel, std::string_view l) { sink->emplace_back(l); });
    // Three outcomes are logged: a paid code, a used one and an unknown one.
    Confirm("kor294");
    Confirm("kor294");
    Confirm("nosuchcode");
    engine::Log::SetSink(nullptr);
    for (const std::string& l : lines) {
        EXPECT_EQ(l.find("kor294"), std::string::npos) << l;
        EXPECT_EQ(l.find("nosuchcode"), std::string::npos) << l;
    }
    auto text = engine::Resources::LoadText(GiftCodes::kPath);
    ASSERT_TRUE(text);
    for (const char* code : {"kor294", "jum317", "bradmox152", "4wolvar", "pimcorub", "dravintupek"})
        EXPECT_EQ(text->find(code), std::string::npos) << code;
}

TEST(GiftCodes, BrokenFilesAreNamedWithTheirFault) {
    // Has the length of a SHA-256 in hex, so these entries get past the digest check and fail on
    // their reward or value instead.
    const std::string good = std::string(64, 'a');
    struct Case {
        std::string json;
        const char* fault;
    } cases[] = {
        {"[]", "not a JSON object"},
        {R"({"codes": []})", "\"salt\""},
        {R"({"salt": "s"})", "\"codes\""},
        {R"({"salt": "s", "codes": [{"digest": "abc", "reward": "gold", "value": 1}]})", "digest"},
        {R"({"salt": "s", "codes": [{"digest": ")" + good + R"(", "reward": "cake", "value": 1}]})", "cake"},
        {R"({"salt": "s", "codes": [{"digest": ")" + good + R"(", "reward": "gene_slot", "value": 3}]})", "slot 7 or 8"},
        {R"({"salt": "s", "codes": [{"digest": ")" + good + R"(", "reward": "gold"}]})", "\"value\""},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(GiftCodes::Parse(c.json, error)) << c.json;
        EXPECT_NE(error.find("settings/giftcodes.json"), std::string::npos) << error;
        EXPECT_NE(error.find(c.fault), std::string::npos) << error;
    }
}

TEST(Digest, Sha256MatchesTheStandardVectors) {
    EXPECT_EQ(engine::Digest::Sha256Hex("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    EXPECT_EQ(engine::Digest::Sha256Hex(""), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    EXPECT_TRUE(engine::Digest::ConstantTimeEquals("same", "same"));
    EXPECT_FALSE(engine::Digest::ConstantTimeEquals("same", "sane"));
    // The lengths differ although the first four characters agree, so a shared beginning is not
    // enough.
    EXPECT_FALSE(engine::Digest::ConstantTimeEquals("same", "samey"));
}
