/*
 * Runs the settlement, revival, pause, heal and weapon trial panels against a fixture that stands
 * in for the run. Tests set run state such as kills, level and revivals, open a panel, press its
 * buttons by node name, then check the player's balance, the shown panels and whether the run is
 * playing. Videos end as adPays and payTwice dictate, adRequests counts how many were asked for,
 * and calls records the run hooks in order. State that feeds a panel is set before the panel is
 * opened.
 */
#include "RunEndFixture.h"
#include "game/combat/PlayerCtrl.h"

#include <numeric>

namespace {

// Adds the two steps the settlement tests share. PassTwoLevels has to come before Settle, because
// the opened panel settles the run as it stands.
class SettleTest : public RunEndTest {
protected:
    // Two levels passed from the shipped table; their diamonds, summed here.
    int64_t PassTwoLevels() {
        // These are pointers into the loaded table, so they hold only while its rows stay in
        // place. Using at() makes a table with fewer than two rows throw instead of reading past
        // its end.
        passed = {&BasicTable::list.at(0), &BasicTable::list.at(1)};
        // Kept equal to the number of entries in passed, because the level sums in SettleReward
        // stop at the level reached.
        level = 2;
        int64_t d = 0;
        // A plain sum with no multiplier, so it equals the payout only for a player without
        // diamond bonuses.
        for (const Basic* b : passed) d += b->RCoinsBasic + b->RCoinsHigh;
        return d;
    }
    DeadPanel* Settle() {
        DeadPanel* p = Open<DeadPanel>(HudTag::DeadPanel);
        EXPECT_NE(p, nullptr);
        EXPECT_FALSE(p->NotInit()) << "the shipped template builds";
        return p;
    }
};

}  // namespace

TEST_F(SettleTest, CountsUpAndPaysExactlyWhatItShows) {
    kills = 37;
    const int64_t diamonds = PassTwoLevels();
    ASSERT_GT(diamonds, 0) << "the shipped levels pay diamonds";
    DeadPanel* p = Settle();
    EXPECT_FALSE(playing) << "the settlement holds the run";
    // Checked before any time passes, which separates paying during the count from paying on
    // opening.
    EXPECT_EQ(u->Gold(), 0u) << "nothing is paid before the count reaches it";
    // Far longer than the count, which takes about 9 s at normal speed.
    Advance(20);
    EXPECT_TRUE(p->countDone());
    EXPECT_EQ(u->Gold(), 37u) << "no streak, no unhurt time, no talents: one gold a kill";
    // Cast so that the balance is compared with the signed sum in the same type.
    EXPECT_EQ(int64_t(u->Diamond()), diamonds);
    EXPECT_EQ(TextOf(p, "allscorecounttext"), "37");
    EXPECT_EQ(TextOf(p, "goldcountText"), "37");
    EXPECT_EQ(TextOf(p, "levelallscorecounttext"), std::to_string(diamonds));
    EXPECT_TRUE(p->PaidAsShown());
    // With no streak the multiplier stays at 1, shown with two decimals.
    EXPECT_EQ(TextOf(p, "Killstreakadditioncount"), "1.00");
    EXPECT_TRUE(p->Find("PeloContent")->activeSelf());
}

TEST_F(SettleTest, SpeedButtonRunsTheCountTenTimesFasterThenGivesNormalSpeedBack) {
    kills = 10;
    DeadPanel* p = Settle();
    Press(p, "SpeedBtn");
    EXPECT_FLOAT_EQ(engine::Time::timeScale, 10);
    // At ten times the speed, 1.5 s gives 15 s of count, past the roughly 9 s it needs. At normal
    // speed the count would still be running here.
    Advance(1.5f);
    EXPECT_TRUE(p->countDone()) << "about 9 s of count in 1.5 s";
    // The time scale is global, so a count that ended without restoring it would speed up whatever
    // comes next.
    EXPECT_FLOAT_EQ(engine::Time::timeScale, 1);
    EXPECT_EQ(u->Gold(), 10u);
}

TEST_F(SettleTest, LeavingMidCountPaysWhatIsOwedOnceAndRestoresSpeedAndRevivals) {
    kills = 25;
    const int64_t diamonds = PassTwoLevels();
    revivals = 1;
    DeadPanel* p = Settle();
    Press(p, "SpeedBtn");
    // Even at ten times the speed this is only half a second of count, so home is clicked while
    // most of the reward is still unpaid.
    Advance(0.05f);
    p->ClickHome();
    // Leaving pays the whole remainder at once: all 25 gold, not just the part counted so far.
    EXPECT_EQ(u->Gold(), 25u);
    EXPECT_EQ(int64_t(u->Diamond()), diamonds);
    EXPECT_FLOAT_EQ(engine::Time::timeScale, 1) << "the menu must not run ten times faster";
    // Going home ends the run, so the one revival left goes back to the full three. A restart from
    // the pause menu keeps the number instead.
    EXPECT_EQ(revivals, 3);
    EXPECT_TRUE(Shown(HudTag::InitPanel));
    EXPECT_FALSE(Shown(HudTag::DeadPanel));
    // Lets enough time pass for an abandoned count to finish, so a late second payment would show
    // up in the balance.
    Advance(20);
    EXPECT_EQ(u->Gold(), 25u) << "the count left behind pays nothing more";
    EXPECT_EQ(int64_t(u->Diamond()), diamonds);
    // The whole vector is compared, so a missing, repeated or reordered hook fails. Enemies are
    // cleared before the player is reset, and QuitGame comes last.
    const std::vector<std::string> reset{"ClearEnemies", "ReSetPlayer", "ReSetUpdate", "SetLevel0", "QuitGame"};
    EXPECT_EQ(calls, reset);
}

TEST_F(SettleTest, DoublingByVideoPaysTheUndoubledAmountsOnceMore) {
    kills = 20;
    const int64_t diamonds = PassTwoLevels();
    DeadPanel* p = Settle();
    // The count has to end first, so the normal 20 gold is already paid when the doubling is asked
    // for.
    Advance(20);
    // The video will report its reward twice for one request, and only the first report may pay.
    payTwice = true;
    Press(p, "btnPeloDbReward");
    Advance(5);
    // 20 from the count plus 20 from the video. Paying on both reports would give 60, and adding
    // the doubled amount would also give 60.
    EXPECT_EQ(u->Gold(), 40u);
    EXPECT_EQ(int64_t(u->Diamond()), 2 * diamonds);
    EXPECT_TRUE(p->m_IsRewarded);
    EXPECT_TRUE(p->PaidAsShown());
    EXPECT_EQ(TextOf(p, "adadditioncount"), "2");
    // The second press must neither ask for another video nor change the balance.
    Press(p, "btnPeloDbReward");
    Advance(5);
    EXPECT_EQ(adRequests, 1) << "one doubling per settlement";
    EXPECT_EQ(u->Gold(), 40u);
    Press(p, "btnPeloHome");
    EXPECT_EQ(adRequests, 1) << "home after doubling needs no video";
    EXPECT_TRUE(Shown(HudTag::InitPanel));
}

TEST_F(SettleTest, FailedDoublingVideoPaysNothingAndLeavesHomeUsable) {
    kills = 20;
    DeadPanel* p = Settle();
    Advance(20);
    // The video ends without a reward, so the balance stays at what the count paid.
    adPays = false;
    Press(p, "btnPeloDbReward");
    Advance(5);
    EXPECT_EQ(u->Gold(), 20u);
    EXPECT_FALSE(p->m_IsRewarded);
    auto* home = p->Find<engine::Button>("btnPeloHome");
    ASSERT_NE(home, nullptr);
    // An unpaid video must not leave the player stuck on the settlement with a disabled way out.
    EXPECT_TRUE(home->interactable());
}

TEST_F(SettleTest, ASecondSettlementStartsFromItsOwnRun) {
    kills = 5;
    DeadPanel* p = Settle();
    Advance(20);
    p->ClickHome();
    kills = 8;
    // The settlement is opened a second time, so the count and paid totals left from the first run
    // must start again from zero.
    p = Settle();
    Advance(20);
    // The balance adds up over both runs, 5 + 8 = 13, while goldPaid covers only the latest
    // settlement, 8.
    EXPECT_EQ(u->Gold(), 13u);
    EXPECT_EQ(p->goldPaid(), 8);
    EXPECT_TRUE(p->PaidAsShown());
}

// ------------------------------------------------------------ revival

TEST_F(RunEndTest, RevivalVideoRevivesOnceUsesOneRevivalAndLiftsTheDeathMask) {
    HudCore::Show(HudTag::MainPanel, HudOpenType::AddOpen);
    engine::SceneObject* mask = HudCore::Get(HudTag::MainPanel)->nodedic["uimask"].Get();
    ASSERT_NE(mask, nullptr);
    // Sets up the state after a death by hand: the mask covers the HUD and the run is stopped. The
    // revival has to undo both.
    mask->SetActive(true);
    playing = false;
    RevivalPanel* p = Open<RevivalPanel>(HudTag::RevivalPanel);
    ASSERT_FALSE(p->NotInit());
    // Revivals left out of the total. Only this part is matched because the rest of the text may
    // vary.
    EXPECT_NE(TextOf(p, "txtRevivalTimes").find("(3/3)"), std::string::npos);
    payTwice = true;
    Press(p, "getbtn");
    EXPECT_EQ(calls, std::vector<std::string>{"Revival"}) << "a close reported twice must not revive twice";
    EXPECT_EQ(revivals, 2);
    EXPECT_TRUE(playing);
    EXPECT_FALSE(Shown(HudTag::RevivalPanel));
    EXPECT_FALSE(mask->activeSelf()) << "the HUD takes touches again";
    // Opening again refreshes the text. The result is not taken because p still points at the same
    // panel, which outlives being closed.
    Open<RevivalPanel>(HudTag::RevivalPanel);
    EXPECT_NE(TextOf(p, "txtRevivalTimes").find("(2/3)"), std::string::npos);
}

TEST_F(RunEndTest, UnpaidRevivalVideoLeavesTheOfferAsItWas) {
    RevivalPanel* p = Open<RevivalPanel>(HudTag::RevivalPanel);
    // Without a reward nothing may change: no Revival hook, no revival used, and the offer stays
    // up for another try.
    adPays = false;
    Press(p, "getbtn");
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(revivals, 3);
    EXPECT_TRUE(Shown(HudTag::RevivalPanel));
}

TEST_F(RunEndTest, DecliningTheRevivalLeadsToTheSettlement) {
    RevivalPanel* p = Open<RevivalPanel>(HudTag::RevivalPanel);
    // Declining costs no revival. The run stays stopped because the settlement takes over from the
    // offer.
    Press(p, "closebtn2");
    EXPECT_FALSE(Shown(HudTag::RevivalPanel));
    EXPECT_TRUE(Shown(HudTag::DeadPanel));
    EXPECT_FALSE(playing);
    EXPECT_EQ(revivals, 3);
}

// ------------------------------------------------------------ pause menu

TEST_F(RunEndTest, PauseMenuTexts) {
    // 12.5 gives 12 and 13.5 gives 14, as rounding halves to the even number does. 1.6 shows that
    // values above 100 % are not capped.
    struct {
        float crit;
        const char* text;
    } crits[] = {{0.125f, "12 %"}, {0.135f, "14 %"}, {0.0f, "0 %"}, {1.6f, "160 %"}};
    for (auto c : crits) EXPECT_EQ(MunePanel::CritText(c.crit), c.text) << c.crit;
    SettingCore::langetype = 0;
    // Shots per second are the inverse of the interval between shots: 1 / 0.25 = 4.0. Language 0
    // gives the Chinese unit and 1 the English one.
    EXPECT_EQ(MunePanel::AtkSpeedText(0.25f), "4.0 次/秒");
    EXPECT_EQ(MunePanel::AtkSpeedText(0.0f), "60.0 次/秒") << "a zero interval must not divide by zero";
    SettingCore::langetype = 1;
    EXPECT_EQ(MunePanel::AtkSpeedText(0.25f), "4.0 shots/s");
}

TEST_F(RunEndTest, PauseMenuUnitsFollowTheLanguage) {
    struct {
        int lang;
        bool sword;
        const char* reload;
        const char* ammo;
    } cases[] = {{0, true, "0 秒", "无限"}, {1, true, "0 s", "Unlimited"}, {1, false, " s", ""}};
    for (auto c : cases) {
        SettingCore::langetype = c.lang;
        // Weapon 6 stands for the sword, which shows no reload time and unlimited ammo. Weapon 1
        // stands for a gun.
        u->PlayerWeapon().UseWeaponList = {c.sword ? 6 : 1};
        MunePanel* p = Open<MunePanel>(HudTag::MunePanel);
        const std::string reload = TextOf(p, "gunchangespeedText"), ammo = TextOf(p, "guncounttext");
        EXPECT_NE(reload.find(c.reload), std::string::npos) << reload;
        EXPECT_NE(ammo.find(c.ammo), std::string::npos) << ammo;
        if (c.lang == 1) EXPECT_EQ(TextOf(p, "atkspeedText").find("次"), std::string::npos) << "no Chinese unit in English";
        // Closed so that the next case opens the menu anew and fills its texts for the new
        // language and weapon.
        HudCore::CloseHud(HudTag::MunePanel);
    }
}

TEST_F(RunEndTest, PauseMenuPausesAndResumeGivesTheRunBack) {
    MunePanel* p = Open<MunePanel>(HudTag::MunePanel);
    ASSERT_FALSE(p->NotInit());
    EXPECT_FALSE(playing);
    EXPECT_TRUE(panelShow);
    // Current over maximum health, where the maximum is base plus added health. Both are cut to
    // whole numbers, not rounded.
    EXPECT_EQ(TextOf(p, "maxhpText"),
              std::to_string(int64_t(u->CurrentHp())) + " / " + std::to_string(int64_t(u->BaseHp() + u->AddHp())));
    Press(p, "btnresume");
    EXPECT_TRUE(playing);
    EXPECT_FALSE(panelShow);
    EXPECT_FALSE(Shown(HudTag::MunePanel));
}

TEST_F(RunEndTest, TheUpgradesListOpenedFromThePauseMenuClosesWithIt) {
    MunePanel* p = Open<MunePanel>(HudTag::MunePanel);
    Press(p, "RoguePanel");
    ASSERT_TRUE(Shown(HudTag::UseRoguelikePanel));
    // Resume is pressed on the menu while the list is still open above it, so the menu itself has
    // to close the list.
    Press(p, "btnresume");
    EXPECT_TRUE(playing);
    EXPECT_FALSE(Shown(HudTag::UseRoguelikePanel)) << "the list must not cover the live run";
}

TEST_F(RunEndTest, RestartFromThePauseMenuResetsTheRunInPlaceAndKeepsRevivals) {
    revivals = 1;
    level = 4;
    // Makes the InitScene hook open the weapon trial, so that a second panel holds the run before
    // the restart has finished.
    initSceneOpensTrial = true;
    MunePanel* p = Open<MunePanel>(HudTag::MunePanel);
    Press(p, "btnrestart");
    // The player, update state and level are reset before the scene is built again. Unlike the way
    // home, this has no ClearEnemies or QuitGame step.
    const std::vector<std::string> order{"ReSetPlayer", "ReSetUpdate", "SetLevel0", "InitScene", "LevelReset11"};
    EXPECT_EQ(calls, order);
    EXPECT_EQ(level, 0);
    // Still the one set above: a restart does not refill revivals.
    EXPECT_EQ(revivals, 1);
    EXPECT_FALSE(Shown(HudTag::MunePanel));
    EXPECT_TRUE(Shown(HudTag::WeaponTrialPanel));
    EXPECT_FALSE(playing) << "the trial offer the new run opened still holds it";
    HudCore::CloseHud(HudTag::WeaponTrialPanel);
    // Only closing the trial lets the new run start, and that same close leads on to the destiny
    // offer.
    EXPECT_TRUE(playing);
    EXPECT_TRUE(Shown(HudTag::DestinyPanel));
}

// Each open panel has its own hold on the run, so closing one must not release the other's. Both
// closing orders are tried, because a single shared flag would resume at the first close.
TEST_F(RunEndTest, TwoPausingPanelsResumeOnlyWhenBothAreClosed) {
    Open<MunePanel>(HudTag::MunePanel);
    Open<RecoverHpPanel>(HudTag::RecoverHpPanel);
    EXPECT_FALSE(playing);
    HudCore::CloseHud(HudTag::MunePanel);
    EXPECT_FALSE(playing) << "the heal offer is still up";
    HudCore::CloseHud(HudTag::RecoverHpPanel);
    EXPECT_TRUE(playing);

    // The other order.
    Open<RecoverHpPanel>(HudTag::RecoverHpPanel);
    Open<MunePanel>(HudTag::MunePanel);
    HudCore::CloseHud(HudTag::RecoverHpPanel);
    EXPECT_FALSE(playing) << "the pause menu is still up";
    HudCore::CloseHud(HudTag::MunePanel);
    EXPECT_TRUE(playing);
}

TEST_F(RunEndTest, ConfirmingHomeReplacesEverythingWithTheSettlement) {
    HudCore::Show(HudTag::MainPanel, HudOpenType::AddOpen);
    MunePanel* m = Open<MunePanel>(HudTag::MunePanel);
    Press(m, "btnhome");
    HudBase* tips = HudCore::Get(HudTag::CloseGameTipsPanel);
    ASSERT_TRUE(Shown(HudTag::CloseGameTipsPanel));
    // btn1 cancels and btn2 confirms. After the cancel, tips is used again for the second round,
    // so the panel object has to survive being closed.
    Press(tips, "btn1");
    EXPECT_FALSE(Shown(HudTag::CloseGameTipsPanel));
    EXPECT_TRUE(Shown(HudTag::MunePanel)) << "back to the pause menu";
    Press(m, "btnhome");
    Press(tips, "btn2");
    EXPECT_TRUE(Shown(HudTag::DeadPanel));
    for (const char* gone : {HudTag::MainPanel, HudTag::MunePanel, HudTag::CloseGameTipsPanel})
        EXPECT_FALSE(Shown(gone)) << gone;
    // The pause menu has released its hold by now, but the settlement keeps the run stopped.
    EXPECT_FALSE(playing);
}

// ------------------------------------------------------------ offers

TEST_F(RunEndTest, HealOfferRefillsOnceForAPaidVideoOnly) {
    // Set below the maximum so that a refill can be told apart from no change.
    u->SetCurrentHp(100);
    RecoverHpPanel* p = Open<RecoverHpPanel>(HudTag::RecoverHpPanel);
    ASSERT_FALSE(p->NotInit());
    EXPECT_FALSE(playing);
    EXPECT_FALSE(p->Find("tglWatchAD")->activeSelf()) << "the pre-set choice is hidden";
    // The unpaid try comes first. It must leave health and the offer alone, so that the same
    // button still works for the paid try.
    adPays = false;
    Press(p, "btnWatchAD");
    EXPECT_FLOAT_EQ(u->CurrentHp(), 100);
    EXPECT_TRUE(Shown(HudTag::RecoverHpPanel));
    adPays = true;
    Press(p, "btnWatchAD");
    EXPECT_FLOAT_EQ(u->CurrentHp(), u->BaseHp() + u->AddHp());
    EXPECT_FALSE(Shown(HudTag::RecoverHpPanel));
    EXPECT_TRUE(playing);
}

TEST_F(RunEndTest, ContinueOnlyPlaysAVideoWhenThePresetChoiceIsOn) {
    // isChosen is the opening from which the choice is preset. With 3, two openings ask for no
    // video, three ask for one, and six ask for four, at openings 3 to 6. With 0 it is never
    // preset, and with -1 it is on from the first opening.
    struct {
        int32_t isChosen;
        int opens;
        int videos;
    } cases[] = {{0, 4, 0}, {3, 2, 0}, {3, 3, 1}, {3, 6, 4}, {-1, 2, 2}};
    for (auto c : cases) {
        PlayerCtrl::isChosen = c.isChosen;
        auto* p = HudCore::Get<RecoverHpPanel>(HudTag::RecoverHpPanel);
        // A fresh panel for each case: once on, the choice stays on.
        if (p && !p->NotInit()) {
            // The open count and the toggle live on the panel and outlast a close, so without this
            // a case would go on counting from the one before.
            p->m_OpenCount = 0;
            p->Find<engine::Toggle>("tglWatchAD")->SetIsOn(false, false);
        }
        adRequests = 0;
        adPays = false;
        for (int i = 0; i < c.opens; ++i) {
            p = Open<RecoverHpPanel>(HudTag::RecoverHpPanel);
            Press(p, "btnContinue");
            // Each opening is ended by hand, because an unpaid video need not close the panel and
            // the next Open has to count as a new one.
            HudCore::CloseHud(HudTag::RecoverHpPanel);
        }
        EXPECT_EQ(adRequests, c.videos) << "isChosen " << c.isChosen << ", " << c.opens << " openings";
    }
    // This is static, so a value left behind would preset the choice in later tests.
    PlayerCtrl::isChosen = 0;
}

TEST_F(RunEndTest, WeaponTrialOffersAnUnownedWeaponAndEquipsItForAPaidVideo) {
    RunEndLinks::WeaponNum = [] { return 8; };
    // Eight weapons exist and 1 to 3 are owned, which leaves 4 to 8 to offer.
    u->PlayerWeapon().WeaponIdList = {1, 2, 3};
    int rebuilt = 0;
    // The hook captures a local by reference, so it is valid only while this test runs.
    RunEndLinks::WeaponInit = [&] { ++rebuilt; };
    WeaponTrialPanel* p = Open<WeaponTrialPanel>(HudTag::WeaponTrialPanel);
    ASSERT_FALSE(p->NotInit());
    EXPECT_GE(p->m_TrialWponId, 4);
    EXPECT_LE(p->m_TrialWponId, 8);
    EXPECT_EQ(p->m_StoreWpon, (std::vector<int32_t>{4, 5, 6, 7, 8}));
    // Which weapon is offered is not fixed, so its id is saved here and compared with what gets
    // equipped.
    const int32_t offered = p->m_TrialWponId;
    Press(p, "btnWatchAD");
    EXPECT_EQ(u->PlayerWeapon().UseWeaponList.front(), offered);
    EXPECT_EQ(rebuilt, 1);
    EXPECT_TRUE(Shown(HudTag::DestinyPanel)) << "closing leads on to the destiny offer";

    // With all eight owned there is no candidate left, and the offered id becomes 0, meaning none.
    u->PlayerWeapon().WeaponIdList = {1, 2, 3, 4, 5, 6, 7, 8};
    p = Open<WeaponTrialPanel>(HudTag::WeaponTrialPanel);
    EXPECT_EQ(p->m_TrialWponId, 0);
    EXPECT_FALSE(p->Find("btnWatchAD")->activeSelf()) << "nothing to try, no video to watch";
}
