#include "game/ui/DeadPanel.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "engine/core/Time.h"
#include "engine/tween/SceneTweens.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Graphic.h"
#include "game/audio/GameSound.h"
#include "game/audio/SoundCore.h"
#include "game/audio/SoundEnum.h"
#include "game/combat/PlayerCtrl.h"
#include "game/framework/GMsg.h"
#include "game/framework/Msger.h"
#include "game/framework/TimeUtil.h"
#include "game/profile/UserData.h"
#include "game/tables/Table.h"
#include "game/text/LanguageText.h"
#include "game/text/LocalizeCore.h"
#include "game/ui/HudCore.h"
#include "game/ui/HudTag.h"
#include "game/ui/RunEndLinks.h"
#include "game/ui/SettleReward.h"


namespace {

std::string TwoDecimals(const engine::Decimal& d) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f", d.ToDouble());
    return buf;
}

// Rows hidden before the count and shown one by one, per column.
constexpr const char* kGoldRows[] = {"killrow", "killstreakrow", "noharmrow", "talentrow", "adrow", "allscorerow"};
constexpr const char* kDiaRows[] = {"levelrow", "levelstreakrow", "leveltalentrow", "leveladrow", "levelallrow"};

}  // namespace

engine::Text* DeadPanel::T(const char* element) const { return Find<engine::Text>(element); }

void DeadPanel::SetOn(const char* element, bool on) {
    auto it = nodedic.find(element);
    if (it == nodedic.end()) return;
    if (engine::SceneObject* o = it->second.Get()) o->SetActive(on);
}

void DeadPanel::Fade(const char* element, float seconds) {
    auto it = nodedic.find(element);
    engine::SceneObject* o = it == nodedic.end() ? nullptr : it->second.Get();
    if (!o) return;
    if (auto* g = o->GetComponent<engine::Graphic>()) {
        g->SetAlpha(0);
        m_Tweens.push_back(engine::Tweens::FadeTo(*g, 1, seconds));
    }
}

void DeadPanel::BindElement() {
    AddLangue();
    LoadTabel();
}

void DeadPanel::AddLangue() {
    const std::pair<const char*, int> texts[] = {
        {"textrestart", 2},           {"texthome", 5},
        {"killscoreText", 98},        {"Killstreakadditiontext", 99},
        {"noharmadditiontext", 106},  {"talentadditiontext", 100},
        {"adadditiontext", 101},      {"allscoreText", 107},
        {"levelscoreText", 102},      {"levelstreakadditiontext", 103},
        {"leveltalentadditiontext", 104}, {"leveladadditiontext", 105},
        {"levelallscoreText", 107},   {"adTitle", 108},
        {"adDescribe", 109},          {"adShow", 110},
        {"adCloseText", 111},         {"AdDiaAddBtnText", 193},
        {"AdGoldAddBtnText", 192},    {"AdGoldTips", 210},
        {"AdDiaTips", 211},           {"txtCharacter", 374},
        {"txtWeapon", 375},           {"txtUpGene", 376},
        {"txtUpWeapon", 377},
    };
    for (auto [element, id] : texts)
        if (engine::Text* t = T(element)) LanguageText::Create(t, id);
}

void DeadPanel::LoadTabel() {
    m_KillCountList.clear();
    m_NoHarmCountList.clear();
    for (int32_t id = 1;; ++id) {
        const Account* row = AccountTable::Find(id);
        if (!row) break;
        if (row->Type == 1) m_KillCountList.push_back(row);
        else if (row->Type == 2) m_NoHarmCountList.push_back(row);
    }
}

void DeadPanel::InitListener() {
    auto on = [this](const char* n, std::function<void()> fn) {
        if (auto* b = Find<engine::Button>(n)) b->onClick.AddListener(std::move(fn));
    };
    on("btnrestart", [this] { ClickRestart(); });
    on("btnhome", [this] { ClickHome(); });
    on("btnUpgradeGene", [this] { OnClickCheckUpGene(); });
    on("btnUpgradeWeapon", [this] { OnClickCheckUpWeapon(); });
    on("btnPeloHome", [this] { OnClickPeloHome(); });
    on("btnPeloDbReward", [this] { OnClickPeloDbReward(); });
    on("btnPeloShare", [this] { OnClickPeloShare(); });
    on("SpeedBtn", [this] { SetSpeed(10); });
    on("AdGoldAddBtn", [this] {
        GameSound::SystemButton();
        RunEndLinks::ShowRewardAd(
            [this] {
                if (IsAdTrue) return;
                opentype = 2;
                IsAdTrue = true;
                AdTipsShow();
                SetOn("AdGoldAddBtn", false);
                CheckWeaponAndGeneTip();
            },
            nullptr);
    });
    on("AdDiaAddBtn", [this] {
        GameSound::SystemButton();
        RunEndLinks::ShowRewardAd(
            [this] {
                if (IsAdDiaTrue) return;
                IsAdDiaTrue = true;
                opentype = 3;
                AdTipsShow();
                SetOn("AdDiaAddBtn", false);
                CheckWeaponAndGeneTip();
            },
            nullptr);
    });
}

void DeadPanel::SetSpeed(float s) { engine::Time::timeScale = s; }

// ------------------------------------------------------------ opening

void DeadPanel::OnShow() {
    HudBase::OnShow();
    // "Game Complete" over the settlement of a won game, "Results" otherwise.
    constexpr int32_t kResultsText = 554, kGameCompleteText = 2756;
    if (engine::Text* t = Find<engine::Text>("titleText"))
        t->SetText(LocalizeCore::Get(gameComplete ? kGameCompleteText : kResultsText));
    SoundCore::PlayMusic(SoundEnum::system_settle_bgm);
    SetOn("AdGoldAddBtn", true);
    SetOn("AdDiaAddBtn", true);
    ShowPanel();
    IsAdDiaTrue = false;
    IsAdTrue = false;
}

void DeadPanel::ShowPanel() {
    for (engine::Tween& t : m_Tweens) t.Kill();
    m_Tweens.clear();
    RunEndLinks::StopRewardChest();
    m_AdAdditonCount = false;
    if (UserData* u = UserData::instance) u->ClearTryWeapon();
    opentype = 1;
    m_GoldBasePaid = m_DiaBasePaid = m_GoldExtraPaid = m_DiaExtraPaid = false;
    m_GoldPaid = m_DiaPaid = 0;
    m_CountDone = false;
    if (UserData* u = UserData::instance) {
        m_GoldAtOpen = u->Gold();
        m_DiaAtOpen = u->Diamond();
    }
    ActiveFalseSet();
    TitleAndBgShow();
    Msger::Broadcast(GMsg::HideTaskInfo);
}

void DeadPanel::Show() {
    HudBase::Show();
    if (engine::Toggle* t = Find<engine::Toggle>("tglWatchAD")) {
        if (PlayerCtrl::isChosen == 0) {
            t->SetIsOn(false, false);
        } else {
            m_OpenCount += 1;
            if (m_OpenCount % std::abs(PlayerCtrl::isChosen) == 0) t->SetIsOn(true, false);
        }
    }
    m_IsRewarded = false;
    RunPause::Pause();
    SetOn("SpeedBtn", true);
    if (auto* b = Find<engine::Button>("btnPeloHome")) b->SetInteractable(true);
}

void DeadPanel::Close() {
    gameComplete = false;
    HudBase::Close();
    // Leaving mid-count must not leave the game running ten times faster.
    SetSpeed(1);
}

void DeadPanel::ActiveFalseSet() {
    for (const char* r : kGoldRows) SetOn(r, false);
    for (const char* r : kDiaRows) SetOn(r, false);
    for (const char* o : {"goldrow", "diarow", "Imageover", "panelbg", "AdGoldAddBtn", "AdDiaAddBtn", "rightBtns",
                          "PeloContent"})
        SetOn(o, false);
}

// ------------------------------------------------------------ sums

int32_t DeadPanel::GetDiaCount() const {
    return SettleReward::BaseDiamonds(RunEndLinks::PassLevel(), RunEndLinks::Level());
}
int32_t DeadPanel::GetHighDiaCount() const {
    return SettleReward::HighDiamonds(RunEndLinks::PassLevel(), RunEndLinks::Level());
}
engine::Decimal DeadPanel::GetKillAddition() const {
    return SettleReward::Addition(m_KillCountList, double(RunEndLinks::BestStreak()));
}
engine::Decimal DeadPanel::NoHarmAddition() const {
    return SettleReward::Addition(m_NoHarmCountList, double(RunEndLinks::NoHarmTime()));
}
engine::Decimal DeadPanel::GetTalentAddition() const {
    return UserData::instance ? SettleReward::TalentAddition(UserData::instance->PlayerProperty(), 7) : 1;
}
engine::Decimal DeadPanel::GetTalentAddCount() const {
    return UserData::instance ? SettleReward::TalentAddition(UserData::instance->PlayerProperty(), 4) : 1;
}
int64_t DeadPanel::GoldEarned() const {
    return SettleReward::Gold(RunEndLinks::Kills(), GetKillAddition(), GetTalentAddition(), NoHarmAddition(), 1);
}
int64_t DeadPanel::DiamondsEarned() const {
    return SettleReward::Diamonds(GetDiaCount(), GetHighDiaCount(), GetTalentAddCount(), 1);
}

// ------------------------------------------------------------ payments

void DeadPanel::PayGold(int64_t amount) {
    if (UserData* u = UserData::instance) u->AddGold(amount);
    m_GoldPaid += amount;
}

void DeadPanel::PayDiamonds(int64_t amount) {
    if (UserData* u = UserData::instance) u->AddDiamond(amount);
    m_DiaPaid += amount;
}

void DeadPanel::PayOwed() {
    // Whatever the count had not reached yet is still the player's.
    if (!m_GoldBasePaid) {
        m_GoldBasePaid = true;
        PayGold(GoldEarned());
    }
    if (IsAdTrue && !m_GoldExtraPaid) {
        m_GoldExtraPaid = true;
        PayGold(GoldEarned());
    }
    if (!m_DiaBasePaid) {
        m_DiaBasePaid = true;
        PayDiamonds(DiamondsEarned());
    }
    if (IsAdDiaTrue && !m_DiaExtraPaid) {
        m_DiaExtraPaid = true;
        PayDiamonds(DiamondsEarned());
    }
}

// ------------------------------------------------------------ count sequence

void DeadPanel::TextAni(int64_t start, int64_t end, engine::Text* text, float time, std::function<void()> action) {
    const size_t slot = m_NextValue++ % m_Values.size();
    m_Values[slot] = double(start);
    if (text) text->SetText(std::to_string(start));
    engine::ComponentRef<engine::Text> ref = text ? engine::ComponentRef<engine::Text>(text) : engine::ComponentRef<engine::Text>();
    auto* values = &m_Values;
    engine::Tween tw = engine::TweenManager::To([values, slot] { return float((*values)[slot]); },
                                                [values, slot, ref](float v) {
                                                    (*values)[slot] = double(v);
                                                    if (engine::Text* t = ref.Get())
                                                        t->SetText(std::to_string(int64_t(std::floor(v))));
                                                },
                                                float(end), time);
    auto next = std::make_shared<std::function<void()>>(std::move(action));
    tw.OnComplete([ref, end, next] {
        if (engine::Text* t = ref.Get()) t->SetText(std::to_string(end));
        if (*next) (*next)();
    });
    m_Tweens.push_back(tw);
}

void DeadPanel::TitleAndBgShow() {
    SetOn("Imageover", true);
    SetOn("panelbg", true);
    Fade("Imageover", 1);
    Fade("panelbg", 1);
    m_Tweens.push_back(engine::TweenManager::DelayedCall(1, [this] { KillAndLevelShow(); }));
}

void DeadPanel::KillAndLevelShow() {
    const int32_t kills = RunEndLinks::Kills();
    SetOn("killrow", true);
    SoundCore::Play(SoundEnum::system_settle_score);
    TextAni(0, kills, T("killscorecount"), 1, [this, kills] {
        SetOn("allscorerow", true);
        TextAni(0, kills, T("allscorecounttext"), 1, nullptr);
    });
    UserData* u = UserData::instance;
    SetOn("levelrow", true);
    SetOn("goldrow", true);
    SetOn("diarow", true);
    Fade("goldcountText", 0.5f);
    Fade("diacountText", 0.5f);
    if (engine::Text* t = T("goldcountText")) t->SetText(std::to_string(u ? u->Gold() : 0));
    if (engine::Text* t = T("diacountText")) t->SetText(std::to_string(u ? u->Diamond() : 0));
    const int32_t base = GetDiaCount();
    TextAni(0, base, T("levelscorecount"), 1, [this, base] {
        SetOn("levelallrow", true);
        TextAni(0, base, T("levelallscorecounttext"), 1, [this] {
            AdditionShow();
            AdditionDiaShow();
        });
    });
}

void DeadPanel::AdditionShow() {
    for (const char* n : {"Killstreakadditioncount", "noharmadditioncount", "talentadditioncount", "adadditioncount"})
        if (engine::Text* t = T(n)) t->SetText("0");
    if (engine::Text* t = T("goldcountText"))
        t->SetText(std::to_string(UserData::instance ? UserData::instance->Gold() : 0));
    KillAddShow();
}

// One bonus row of the count-up: show it, play the tick, fade its value in,
// and move on to the next row half a second later.
void DeadPanel::ShowAdditionRow(const char* row, const char* value, const engine::Decimal& amount, void (DeadPanel::*next)()) {
    SetOn(row, true);
    SoundCore::Play(SoundEnum::system_settle_score);
    Fade(value, 0.5f);
    if (engine::Text* t = T(value)) t->SetText(TwoDecimals(amount));
    m_Tweens.push_back(engine::TweenManager::DelayedCall(0.5f, [this, next] { (this->*next)(); }));
}

void DeadPanel::KillAddShow() {
    ShowAdditionRow("killstreakrow", "Killstreakadditioncount", GetKillAddition(), &DeadPanel::NoHarmAddShow);
}

void DeadPanel::NoHarmAddShow() {
    ShowAdditionRow("noharmrow", "noharmadditioncount", NoHarmAddition(), &DeadPanel::TalentAddShow);
}

void DeadPanel::TalentAddShow() {
    ShowAdditionRow("talentrow", "talentadditioncount", GetTalentAddition(), &DeadPanel::AdAddShow);
}

void DeadPanel::AdAddShow() {
    opentype = 1;
    SoundCore::Play(SoundEnum::system_settle_score);
    TextAni(RunEndLinks::Kills(), GoldEarned(), T("allscorecounttext"), 1, [this] { AdTipsShow(); });
}

void DeadPanel::AdTipsShow() {
    SetOn("adrow", true);
    SetOn("leveladrow", true);
    Fade("adadditioncount", 0.5f);
    Fade("leveladadditioncount", 0.5f);
    const int g = IsAdTrue ? 2 : 1, d = IsAdDiaTrue ? 2 : 1;
    if (engine::Text* t = T("adadditioncount")) t->SetText(std::to_string(g));
    if (engine::Text* t = T("leveladadditioncount")) t->SetText(std::to_string(d));
    const int type = opentype;
    if (type == 1 || type == 2)
        TextAni(GoldEarned(), GoldEarned() * g, T("allscorecounttext"), 1, [this, type] {
            if (type == 1) AllTextShow();
            else AllTextShow2();
        });
    if (type == 1 || type == 3)
        TextAni(DiamondsEarned(), DiamondsEarned() * d, T("levelallscorecounttext"), 1, [this, type] {
            if (type == 1) LevelAllTextShow();
            else LevelAllTextShow2();
        });
}

void DeadPanel::AllTextShow() {
    Fade("goldcountText", 0.5f);
    SoundCore::Play(SoundEnum::system_settle_coins);
    const int64_t now = UserData::instance ? int64_t(uint32_t(UserData::instance->Gold())) : 0;
    const int64_t earned = GoldEarned() * (IsAdTrue ? 2 : 1);
    TextAni(now, now + earned, T("goldcountText"), 1, [this] {
        if (!m_GoldBasePaid) {
            m_GoldBasePaid = true;
            PayGold(GoldEarned());
        }
        if (IsAdTrue && !m_GoldExtraPaid) {
            m_GoldExtraPaid = true;
            PayGold(GoldEarned());
        }
        SetSpeed(1);
        SetOn("SpeedBtn", false);
        SetOn("PeloContent", true);
        SetOn("AdGoldAddBtn", false);
        SetOn("AdDiaAddBtn", false);
        SetOn("rightBtns", false);
        SetOn("btnPeloShare", false);
        SetOn("tglWatchAD", false);
        m_CountDone = true;
    });
}

void DeadPanel::AllTextShow2() {
    Fade("goldcountText", 0.5f);
    SoundCore::Play(SoundEnum::system_settle_coins);
    const int64_t now = UserData::instance ? int64_t(uint32_t(UserData::instance->Gold())) : 0;
    TextAni(now, now + GoldEarned(), T("goldcountText"), 1, [this] {
        if (!m_GoldExtraPaid) {
            m_GoldExtraPaid = true;
            PayGold(GoldEarned());
        }
    });
}

void DeadPanel::AdditionDiaShow() {
    for (const char* n : {"levelstreakadditioncount", "leveltalentadditioncount", "leveladadditioncount"})
        if (engine::Text* t = T(n)) t->SetText("0");
    if (engine::Text* t = T("diacountText"))
        t->SetText(std::to_string(UserData::instance ? UserData::instance->Diamond() : 0));
    HighAddShow();
}

void DeadPanel::HighAddShow() {
    SetOn("levelstreakrow", true);
    Fade("levelstreakadditioncount", 0.5f);
    if (engine::Text* t = T("levelstreakadditioncount")) t->SetText(TwoDecimals(GetHighDiaCount()));
    m_Tweens.push_back(engine::TweenManager::DelayedCall(0.5f, [this] { LevelTalentAddShow(); }));
}

void DeadPanel::LevelTalentAddShow() {
    SetOn("leveltalentrow", true);
    Fade("leveltalentadditioncount", 0.5f);
    if (engine::Text* t = T("leveltalentadditioncount")) t->SetText(TwoDecimals(GetTalentAddCount()));
    m_Tweens.push_back(engine::TweenManager::DelayedCall(0.5f, [this] { LevelAdAddShow(); }));
}

void DeadPanel::LevelAdAddShow() {
    TextAni(GetDiaCount(), DiamondsEarned(), T("levelallscorecounttext"), 1, nullptr);
}

void DeadPanel::LevelAllTextShow() {
    Fade("diacountText", 0.5f);
    const int64_t before = UserData::instance ? int64_t(UserData::instance->Diamond()) : 0;
    int64_t earned = 0;
    if (!m_DiaBasePaid) {
        m_DiaBasePaid = true;
        earned += DiamondsEarned();
        PayDiamonds(DiamondsEarned());
    }
    if (IsAdDiaTrue && !m_DiaExtraPaid) {
        m_DiaExtraPaid = true;
        earned += DiamondsEarned();
        PayDiamonds(DiamondsEarned());
    }
    TextAni(before, before + earned, T("diacountText"), 1, nullptr);
}

void DeadPanel::LevelAllTextShow2() {
    Fade("diacountText", 0.5f);
    const int64_t before = UserData::instance ? int64_t(UserData::instance->Diamond()) : 0;
    int64_t earned = 0;
    if (!m_DiaExtraPaid) {
        m_DiaExtraPaid = true;
        earned = DiamondsEarned();
        PayDiamonds(earned);
    }
    TextAni(before, before + earned, T("diacountText"), 1, nullptr);
}

// ------------------------------------------------------------ doubling

void DeadPanel::ShowRewardAD(std::function<void()> callback) {
    if (m_IsRewarded) {
        if (callback) callback();
        return;
    }
    RunEndLinks::ShowRewardAd(
        [this, callback] {
            if (m_IsRewarded || !isShow) return;
            DoubleAll();
            if (callback) callback();
        },
        [this] {
            if (auto* b = Find<engine::Button>("btnPeloHome")) b->SetInteractable(true);
        });
}

void DeadPanel::DoubleAll() {
    m_IsRewarded = true;
    SetOn("btnPeloDbReward", false);
    IsAdDiaTrue = true;
    if (engine::Text* t = T("leveladadditioncount")) t->SetText("2");
    const int64_t dia = DiamondsEarned();
    TextAni(dia, (engine::Decimal(dia) * 2).Ceiling(), T("levelallscorecounttext"), 1, [this] { LevelAllTextShow2(); });
    IsAdTrue = true;
    if (engine::Text* t = T("adadditioncount")) t->SetText("2");
    const int64_t gold = GoldEarned();
    TextAni(gold, gold * 2, T("allscorecounttext"), 1, [this] { AllTextShow2(); });
}

void DeadPanel::OnClickPeloDbReward() {
    GameSound::SystemButton();
    ShowRewardAD(nullptr);
}

void DeadPanel::OnClickPeloHome() {
    GameSound::SystemButton();
    auto* b = Find<engine::Button>("btnPeloHome");
    if (b) b->SetInteractable(false);
    engine::Toggle* tgl = Find<engine::Toggle>("tglWatchAD");
    if (tgl && tgl->isOn() && !m_IsRewarded) {
        ShowRewardAD([this] {
            m_Tweens.push_back(TimeUtil::DelayInvoke([this] {
                ResetGame();
                HudCore::Show(HudTag::InitPanel, HudOpenType::Open);
            }, 2));
        });
        return;
    }
    ResetGame();
    HudCore::Show(HudTag::InitPanel, HudOpenType::Open);
}

// ------------------------------------------------------------ leaving

void DeadPanel::ResetGame() {
    PayOwed();
    SetSpeed(1);
    RunEndLinks::SetCurRevivalTimes(RunEndLinks::DefaultRevivalTimes());
    RunEndLinks::ClearEnemies();
    RunEndLinks::ReSetPlayer();
    RunEndLinks::ReSetUpdate();
    RunEndLinks::SetLevel(0);
    RunEndLinks::QuitGame();
}

void DeadPanel::ClickRestart() {
    HudCore::CloseHud(name);
    ResetGame();
    UserData* u = UserData::instance;
    const int32_t map = RunEndLinks::MapIndex();
    if (u && map >= 0 && size_t(map) < u->m_SceneNameList.size()) RunEndLinks::LoadScene(u->m_SceneNameList[size_t(map)]);
}

void DeadPanel::ClickHome() {
    GameSound::SystemButton();
    ResetGame();
    HudCore::Show(HudTag::InitPanel, HudOpenType::Open);
}

void DeadPanel::OnClickCheckUpGene() {
    GameSound::SystemButton();
    ResetGame();
    RunEndLinks::SetShopType(0);
    HudCore::Show(HudTag::InitPanel, HudOpenType::Open);
    HudCore::Show(HudTag::ShopPanel, HudOpenType::AddOpen);
}

void DeadPanel::OnClickCheckUpWeapon() {
    GameSound::SystemButton();
    ResetGame();
    RunEndLinks::SetShopType(1);
    HudCore::Show(HudTag::InitPanel, HudOpenType::Open);
    HudCore::Show(HudTag::ShopPanel, HudOpenType::AddOpen);
}

bool DeadPanel::CheckUpgradeGene() const {
    UserData* u = UserData::instance;
    if (!u) return false;
    const TalentData& t = u->PlayerProperty();
    const size_t n = t.TalentIdList.size();
    // Every slot owned: nothing left to open.
    if (n >= t.TalentQualiList.size() || !t.TalentQualiList[n]) return false;
    const Store* row = StoreTable::Find(int32_t(n) + 1);
    return row && u->Gold() >= uint64_t(std::max(row->Scoins, 0)) && u->Diamond() >= uint64_t(std::max(row->Gcoins, 0));
}

bool DeadPanel::CheckUpgradeWeapon() const {
    UserData* u = UserData::instance;
    if (!u) return false;
    const auto& owned = u->PlayerWeapon().WeaponIdList;
    for (int32_t id = 1; id <= int32_t(WeaponTable::list.size()); ++id) {
        if (std::find(owned.begin(), owned.end(), id) != owned.end()) continue;
        const Weapon* w = WeaponTable::Find(id);
        if (!w || w->StoreID == 0 || w->ADtimes != 0) continue;
        const Store* s = StoreTable::Find(w->StoreID);
        if (s && u->Gold() >= uint64_t(std::max(s->Scoins, 0)) && u->Diamond() >= uint64_t(std::max(s->Gcoins, 0)))
            return true;
    }
    return false;
}

void DeadPanel::CheckWeaponAndGeneTip() {
    auto mark = [this](const char* button, bool on) {
        auto it = nodedic.find(button);
        engine::SceneObject* b = it == nodedic.end() ? nullptr : it->second.Get();
        if (b && b->childCount() > 1) b->child(1)->SetActive(on);
    };
    mark("btnUpgradeGene", CheckUpgradeGene());
    mark("btnUpgradeWeapon", CheckUpgradeWeapon());
}

bool DeadPanel::PaidAsShown() const {
    UserData* u = UserData::instance;
    if (!u) return false;
    auto shows = [this](const char* element, int64_t v) {
        engine::Text* t = T(element);
        return t && t->text() == std::to_string(v);
    };
    const int64_t gold = int64_t(u->Gold() - m_GoldAtOpen), dia = int64_t(u->Diamond() - m_DiaAtOpen);
    return gold == m_GoldPaid && dia == m_DiaPaid && shows("allscorecounttext", m_GoldPaid) &&
           shows("levelallscorecounttext", m_DiaPaid) && shows("goldcountText", int64_t(u->Gold())) &&
           shows("diacountText", int64_t(u->Diamond()));
}
