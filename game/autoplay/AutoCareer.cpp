#include "game/autoplay/AutoCareer.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/app/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/SceneManager.h"
#include "game/autoplay/AutoPanels.h"
#include "game/combat/PlayerCtrl.h"
#include "game/enemies/EnemyManager.h"
#include "game/enemies/EnemyObj.h"
#include "game/enemies/LevelSmoething.h"
#include "game/enemies/PlayerBossControl.h"
#include "game/meta/GeneShop.h"
#include "game/meta/WeaponShop.h"
#include "game/profile/ProfileRecords.h"
#include "game/profile/UserData.h"
#include "game/tables/Table.h"

namespace {

int64_t Gold() { return UserData::instance ? int64_t(UserData::instance->Gold()) : 0; }
int64_t Diamonds() { return UserData::instance ? int64_t(UserData::instance->Diamond()) : 0; }

// "Main_03" -> 3; -1 off the level maps.
int32_t MapOfScene() {
    const std::string& s = engine::SceneManager::ActiveSceneName();
    if (s.rfind("Main_", 0) != 0) return -1;
    return std::atoi(s.c_str() + 5);
}

// Damage a second from the weapon's own row, criticals averaged in.
double DamageRate(const Weapon& w) {
    const double interval = std::max(0.05, w.FSpeed);
    return double(w.Atk) / interval * (1 + w.PCritical * std::max(0.0, w.BCritical - 1));
}

// Worth keeping: a gene that makes the fight easier (attack, health, critical chance) of
// the second quality or better; a common one is refreshed for a chance at a rarer.
bool KeptGene(const Talent* row) {
    return row && row->Quality >= 2 && (row->Type == 5 || row->Type == 3 || row->Type == 9);
}

// Value indexes from here on are the two rarest tiers: not worth a re-roll.
constexpr int32_t kGoodValueIndex = 21;
// Enough for one shopping visit: re-rolls are random and never run dry.
constexpr int32_t kMaxRerolls = 12;

// A free use when one is left today; otherwise paid (past the half-price hint).
bool UseFree(GeneShop::RerollKind kind) {
    const GeneShop::RerollStep step = GeneShop::NextStep(kind);
    if (step == GeneShop::RerollStep::HalfPriceHint) GeneShop::MarkHintShown(kind);
    return step == GeneShop::RerollStep::Free;
}

// Locks the slots holding a gene worth keeping, unlocks the rest; true when
// some slot is left to refresh.
bool LockKeptGenes(TalentData& t) {
    bool rest = false;
    for (int32_t slot = 0; slot < t.OpenCount; ++slot) {
        const bool keep = KeptGene(GeneShop::TalentOf(t, slot));
        const bool locked = slot < int32_t(t.IsChange.size()) && !t.IsChange[size_t(slot)];
        if (keep != locked) GeneShop::ToggleLock(slot);
        rest |= !keep;
    }
    return rest;
}

// The kept gene with the lowest value under the good tiers; -1 for none.
int32_t WeakestKeptGene(const TalentData& t) {
    int32_t best = -1;
    for (int32_t slot = 0; slot < t.OpenCount && slot < int32_t(t.TalentIndexList.size()); ++slot) {
        const int32_t index = t.TalentIndexList[size_t(slot)];
        if (!KeptGene(GeneShop::TalentOf(t, slot)) || index >= kGoodValueIndex) continue;
        if (best < 0 || index < t.TalentIndexList[size_t(best)]) best = slot;
    }
    return best;
}

// With nothing else to buy, the genes themselves: refresh the slots without a
// gene worth keeping (those locked), then re-roll the weakest kept value. Rare
// rolls make this the sink that lasts.
void ImproveGenes(std::vector<std::string>& bought) {
    if (!UserData::instance) return;
    TalentData& t = UserData::instance->PlayerProperty();
    for (int32_t i = 0; i < kMaxRerolls && LockKeptGenes(t); ++i) {
        const bool free = UseFree(GeneShop::RerollKind::All);
        if (!GeneShop::RefreshAll(free)) break;
        bought.push_back(free ? "gene refresh (free)" : "gene refresh");
    }
    for (int32_t i = 0, slot; i < kMaxRerolls && (slot = WeakestKeptGene(t)) >= 0; ++i) {
        const bool free = UseFree(GeneShop::RerollKind::Value);
        if (!GeneShop::RerollValue(slot, free)) break;
        bought.push_back(free ? "gene value re-roll (free)" : "gene value re-roll");
    }
}

bool FinalBossDown() {
    for (const EnemyObj* e : EnemyManager::enemieslist)
        if (const auto* b = dynamic_cast<const PlayerBossControl*>(e); b && b->m_Defeated) return true;
    return false;
}

}  // namespace

void AutoCareer::Clear() { *this = AutoCareer(); }

void AutoCareer::Frame(bool inMenu) {
    if (!m_InRun && !inMenu && PlayerCtrl::playcontarl && LevelSmoething::_level == PlayerCtrl::m_StartLevel &&
        PlayerCtrl::killenemy == 0)
        BeginRun();
    if (!m_InRun) return;
    CareerRun& run = m_Runs.back();
    run.bestLevel = std::max(run.bestLevel, LevelSmoething::_level);
    // Drafts, chests and videos stop the fight but not the game clock.
    if (LevelSmoething::IsGamePlay && !inMenu) m_LevelPlay += engine::Time::deltaTime;
    // Health lost counts hits only; a revival or a heal is not negative damage.
    const double hp = UserData::instance ? double(UserData::instance->CurrentHp()) : 0;
    if (hp < m_LastHp) m_LevelDamage += m_LastHp - hp;
    m_LastHp = hp;
    const Something* s = SomethingTable::list.empty() ? nullptr : &SomethingTable::list.front();
    if (s && LevelSmoething::_level + 1 >= s->EndBossLevel) run.finalBossReached = true;
    if (run.finalBossReached && FinalBossDown()) run.finalBossBeaten = true;
    if (inMenu) EndRun();
}

void AutoCareer::BeginRun() {
    m_InRun = true;
    m_Runs.emplace_back();
    m_RunStart = m_LevelStart = engine::Time::time;
    m_LevelPlay = 0;
    m_GoldAtStart = Gold();
    m_DiamondsAtStart = Diamonds();
    m_LastHp = UserData::instance ? double(UserData::instance->CurrentHp()) : 0;
    m_LevelDamage = 0;
}

void AutoCareer::OnPassLevel() {
    if (!m_InRun) return;
    CareerRun& run = m_Runs.back();
    run.levelSeconds.push_back(engine::Time::time - m_LevelStart);
    run.levelPlaySeconds.push_back(m_LevelPlay);
    m_LevelPlay = 0;
    // "PassLevel" comes after the level count went up: the one cleared is one below.
    run.levelsCleared.push_back(LevelSmoething::_level);
    run.levelDamage.push_back(m_LevelDamage);
    m_LevelDamage = 0;
    m_LevelStart = engine::Time::time;
}

void AutoCareer::OnPlayerDie() {
    if (m_InRun) m_Runs.back().deathMaps.push_back(MapOfScene());
}

void AutoCareer::EndRun() {
    m_InRun = false;
    CareerRun& run = m_Runs.back();
    run.seconds = engine::Time::time - m_RunStart;
    run.goldEarned = Gold() - m_GoldAtStart;
    run.diamondsEarned = Diamonds() - m_DiamondsAtStart;
    const int64_t gold = Gold(), diamonds = Diamonds();
    if (m_Shop) run.bought = Spend();
    run.goldSpent = gold - Gold();
    run.diamondsSpent = diamonds - Diamonds();
    engine::Log::Info("autoplay: run " + std::to_string(m_Runs.size()) + " ended at level " +
                      std::to_string(run.bestLevel + 1) + ", earned " + std::to_string(run.goldEarned) + " gold, spent " +
                      std::to_string(run.goldSpent));
    if (m_Limit > 0 && int32_t(m_Runs.size()) >= m_Limit) engine::Engine::Quit(0);
}

std::vector<std::string> AutoCareer::Spend() {
    std::vector<std::string> bought;
    // First more gene slots: each one is a lasting share on every run.
    while (GeneShop::OpenNextSlot()) bought.push_back("gene slot");
    // Then a gun that hits harder than the one carried, the best affordable.
    const Weapon* carried = WeaponTable::Find(WeaponShop::EquippedId());
    const double carriedRate = carried ? DamageRate(*carried) : 0;
    std::vector<const Weapon*> guns;
    for (const Weapon& w : WeaponTable::list)
        if (AutoPanels::FightsWith(w.Id) && DamageRate(w) > carriedRate) guns.push_back(&w);
    std::sort(guns.begin(), guns.end(), [](const Weapon* a, const Weapon* b) { return DamageRate(*a) > DamageRate(*b); });
    bool waiting = false;  // a better gun is still to come: save for it
    for (const Weapon* w : guns) {
        const bool owned = WeaponShop::Owned(w->Id);
        if (!owned && !WeaponShop::Buy(w->Id)) {
            waiting |= WeaponShop::KindOf(*w) == WeaponShop::BuyKind::ByPrice;
            continue;
        }
        if (!owned) bought.push_back("weapon " + w->Name);
        WeaponShop::Equip(w->Id);
        break;
    }
    // Gold left over goes into the genes, unless it is kept for a slot or a gun.
    if (!waiting && UserData::instance) {
        const TalentData& t = UserData::instance->PlayerProperty();
        if (GeneShop::StateOf(t, t.OpenCount) != GeneShop::SlotState::Buyable) ImproveGenes(bought);
    }
    return bought;
}

void AutoCareer::AddSnapshot(nlohmann::json& autoplay) const {
    nlohmann::json list = nlohmann::json::array();
    for (const CareerRun& r : m_Runs)
        list.push_back({{"bestLevel", r.bestLevel + 1},
                        {"levelsCleared", r.levelsCleared},
                        {"levelSeconds", r.levelSeconds},
                        {"levelPlaySeconds", r.levelPlaySeconds},
                        {"levelDamage", r.levelDamage},
                        {"deathMaps", r.deathMaps},
                        {"goldEarned", r.goldEarned},
                        {"diamondsEarned", r.diamondsEarned},
                        {"goldSpent", r.goldSpent},
                        {"diamondsSpent", r.diamondsSpent},
                        {"bought", r.bought},
                        {"finalBossReached", r.finalBossReached},
                        {"finalBossBeaten", r.finalBossBeaten},
                        {"givenUp", r.givenUp},
                        {"seconds", r.seconds}});
    autoplay["career"] = list;
}
