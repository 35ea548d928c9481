/*
 * Runs a level from its first wave to the chest that ends it. LevelReset clears the last level and
 * picks a Basic row, or places the final boss instead. CreateEnemy then queues batches on a timer
 * and places one queued enemy per update until the row's quota is reached, after which
 * SpawnBossEnemy announces the boss wave. The end is found by comparing two counters: spawncount
 * rises as enemies are queued or bosses placed, and enemydies rises with each KillEnemy message.
 * An enemy that is counted but never appears must therefore be taken off spawncount again.
 */
#include "game/enemies/EnemyManager.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/scene/SceneObject.h"
#include "game/audio/GameSound.h"
#include "game/audio/SoundCore.h"
#include "game/combat/PlayerCtrl.h"
#include "game/enemies/BossEntry.h"
#include "game/enemies/BossEnemyCore.h"
#include "game/enemies/Config.h"
#include "game/enemies/EnemiesHooks.h"
#include "game/enemies/EnemyObj.h"
#include "game/enemies/LevelScene.h"
#include "game/enemies/LevelSmoething.h"
#include "game/enemies/OpenGround.h"
#include "game/framework/GMsg.h"
#include "game/framework/Msger.h"
#include "game/framework/PoolManager.h"
#include "game/framework/TimeUtil.h"
#include "game/profile/UserData.h"
#include "game/tables/Table.h"

// Points into BasicTable::list and owns nothing, so that list must not be changed while a level
// uses it.
const Basic* EnemyManager::basic = nullptr;
std::vector<EnemyObj*> EnemyManager::enemieslist = [] {
    std::vector<EnemyObj*> v;
    v.reserve(500);
    return v;
}();
bool EnemyManager::spawnboss = false;
int32_t EnemyManager::enemydies = 0;
bool EnemyManager::startgame = false;
int32_t EnemyManager::spawncount = 0;
double EnemyManager::spawntime = 0;
std::vector<engine::Vec3> EnemyManager::spawnpos;
std::vector<float> EnemyManager::centerOffsetY = {0,    0,    0,    0,    0,    0.5f, 0.5f, 0.5f,
                                                  0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f,
                                                  0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f};
bool EnemyManager::isDropedChest = false;
engine::Tween EnemyManager::m_TweenShowRecoverHpPanel;
int32_t EnemyManager::posindex = 0;
// Holds pool indices, already reduced by one from the ids in the table.
SpawnQueue EnemyManager::spwanenmyid;
std::vector<engine::Vec3> EnemyManager::Spos;

namespace {
constexpr int32_t kBossComeSound = 5;
constexpr int32_t kNextWaveSound = 9;
constexpr float kBossDelay = 2.0f;
const engine::Vec3 kFinalBossPos(20, 0, 20);

// Says a content fault once per kind of fault, not every frame.
void WarnOnce(bool& said, const std::string& line) {
    if (said) return;
    said = true;
    engine::Log::Warning(line);
}
bool s_warnedSpawn = false, s_warnedBatch = false, s_warnedRow = false;

// Returns null when the pool has nothing to give. An object of another class is sent back through
// Exit, so it is not left taken.
EnemyObj* TakeEnemy(int32_t poolIndex) {
    BaseObj* obj = PoolManager::GetObj(BaseObjType::enemy, poolIndex);
    if (!obj) return nullptr;
    if (auto* e = dynamic_cast<EnemyObj*>(obj)) return e;
    obj->Exit();
    return nullptr;
}
}  // namespace

// ------------------------------------------------------------------ registry

void EnemyManager::Bind() {
    Unbind();
    Msger::AddListener(GMsg::KillEnemy, &EnemyManager::KillEnemy);
    Msger::AddListener(GMsg::VantoPause, &EnemyManager::TweenPause);
    Msger::AddListener(GMsg::VantoResume, &EnemyManager::TweenResume);
}

void EnemyManager::Unbind() {
    Msger::RemoveListener(GMsg::KillEnemy, &EnemyManager::KillEnemy);
    Msger::RemoveListener(GMsg::VantoPause, &EnemyManager::TweenPause);
    Msger::RemoveListener(GMsg::VantoResume, &EnemyManager::TweenResume);
}

void EnemyManager::AddEnemy(EnemyObj* e) {
    if (e) enemieslist.push_back(e);
}

// Does nothing for an enemy not in the list, so it may be called twice. The others keep their
// order, and the indices behind the removed one move down by one.
void EnemyManager::RemoveEnemy(EnemyObj* e) {
    auto it = std::find(enemieslist.begin(), enemieslist.end(), e);
    if (it != enemieslist.end()) enemieslist.erase(it);
}

// Both factors are 1 until a row has been chosen, which leaves sizes and values unscaled.
float EnemyManager::GetBossSize() { return basic ? float(basic->Size) : 1.0f; }
float EnemyManager::GetBossMulti() { return basic ? float(basic->Multi) : 1.0f; }

// Takes the front entry each time, because Exit may remove the enemy from this list and shift the
// rest. The count is fixed beforehand, so enemies added during the walk cannot prolong it.
void EnemyManager::ExitAll() {
    const size_t n = enemieslist.size();
    for (size_t i = 0; i < n && !enemieslist.empty(); ++i) {
        EnemyObj* e = enemieslist.front();
        e->Exit();
        // An entry that did not leave (already parked) must not stall the walk.
        if (!enemieslist.empty() && enemieslist.front() == e) enemieslist.erase(enemieslist.begin());
    }
}

// ------------------------------------------------------------------ level start

void EnemyManager::LevelReset(bool init, bool start) {
    SoundCore::StopMusic();
    SoundCore::PreloadEffects();
    if (init) GameSound::PlayFightBgm();
    else TimeUtil::DelayInvoke([] { GameSound::PlayFightBgm(); }, 0.5f);
    PlayerCtrl::m_ClickStop = true;
    // Queued enemies go before the live ones, so nothing from the last level waits to be placed in
    // this one.
    spwanenmyid.clear();
    ExitAll();
    // Areas summoned in the last level end with it.
    if (EnemiesHooks::WorldRuleClear) EnemiesHooks::WorldRuleClear();
    isDropedChest = false;
    // A boss wave announced in the last level must not arrive in this one.
    m_TweenShowRecoverHpPanel.Kill();
    m_TweenShowRecoverHpPanel = {};

    int32_t lv = LevelSmoething::GetBaseLevel();
    if (Config::levelIndex != 0) lv = Config::levelIndex;
    const Something* s = SomethingTable::list.empty() ? nullptr : &SomethingTable::list.front();
    // lv counts from 0 and EndBossLevel from 1: with EndBossLevel 10, the boss stands in the level
    // where lv is 9. This branch returns before a Basic row is picked.
    if (s && lv + 1 == s->EndBossLevel) {
        BaseObj* obj = PoolManager::GetObj(BaseObjType::enemyBoss, 0);
        auto* boss = dynamic_cast<EnemyObj*>(obj);
        if (!boss) {
            if (obj) obj->Exit();
            engine::Log::Error("the final boss level has no boss to place");
            return;
        }
        if (engine::SceneObject* root = LevelScene::sceneObj.Get()) boss->gameObject->SetParent(root, true);
        boss->gameObject->SetActive(true);
        boss->transform->SetPosition(BossEntry::Place(kFinalBossPos, PlayerCtrl::GetRealPos()));
        AddEnemy(boss);
        boss->Init();
        return;
    }
    // Has to precede the clamps below: with an empty list the upper bound would be -1, and
    // std::clamp is undefined when the bounds cross.
    if (LevelMGTable::list.empty() || BasicTable::list.empty()) {
        WarnOnce(s_warnedRow, "no LevelMG or Basic rows: the level has no waves");
        return;
    }
    // Levels past the plan repeat its last row.
    lv = std::clamp(lv, 0, int32_t(LevelMGTable::list.size()) - 1);
    const LevelMG& row = LevelMGTable::list[size_t(lv)];
    int32_t a = row.LevelRandom.size() > 0 ? row.LevelRandom[0] : 1;
    int32_t b = row.LevelRandom.size() > 1 ? row.LevelRandom[1] : a;
    const int32_t rows = int32_t(BasicTable::list.size());
    // a is clamped first because it is the lower bound for b. With five rows, a pair of {4, 2}
    // becomes a = 4, b = 4.
    a = std::clamp(a, 1, rows);
    b = std::clamp(b, a, rows);
    // LevelRandom counts rows from 1: {3, 5} becomes Range(2, 5), meant to give index 2, 3 or 4.
    // This relies on Range leaving out its upper bound, since b may equal the number of rows.
    basic = &BasicTable::list[size_t(engine::Random::Range(a - 1, b))];
    PlayerCtrl::m_CurrentEnemyCount = basic->EnemyCount;
    // The row's waves, then its boss and the boss's company, may all stand at once.
    ReserveCrowd(size_t(std::max(0, basic->EnemyCount)) + size_t(std::max(0, basic->BossCount)) +
                 size_t(std::max(0, basic->BossEnemyCount)));
    // The whole quota may wait at once, with the batch that passes it.
    spwanenmyid.reserve(size_t(std::max(0, basic->EnemyCount)) +
                        size_t(std::max(1, basic->CountEnemy.empty() ? 1 : basic->CountEnemy[0])));
    PlayerCtrl::m_PassLevel.push_back(basic);
    spawntime = basic->EnemyTime;
    spawncount = 0;
    enemydies = 0;
    spawnboss = false;
    startgame = start;
}

// ------------------------------------------------------------------ timed spawning

void EnemyManager::Update() {
    if (Config::canSpawnEnemy) CreateEnemy();
    if (LevelSmoething::IsGamePlay) OpenGround::Step(engine::Time::deltaTime);
}

// Batches may pass the quota: with EnemyCount 12 and batches of 5, the count goes 5, 10, 15, and
// the next timer tick brings the boss wave. Each batch then appears over the following updates,
// its first enemy in the same update that queued it.
void EnemyManager::CreateEnemy() {
    if (!LevelSmoething::IsGamePlay || !startgame || !basic) return;
    spawntime -= engine::Time::deltaTime;
    if (spawntime < 0) {
        spawntime = basic->EnemyTime;
        if (spawncount < basic->EnemyCount) {
            Msger::Broadcast(GMsg::CreateEnemy);
            SpwanEnemy();
        } else {
            SpawnBossEnemy();
        }
    }
    // startgame is tested again because SpawnBossEnemy may just have ended the spawning.
    if (spwanenmyid.empty() || !startgame) return;
    engine::Vec3 pos;
    const int32_t index = spwanenmyid.front();
    spwanenmyid.pop_front();
    // The position comes first, so no object is taken from the pool when there is no point to put
    // it on.
    EnemyObj* e = RandomPos(pos) ? TakeEnemy(index) : nullptr;
    if (!e) {
        // Counted when queued; one that cannot appear must not hold the
        // level open for ever.
        --spawncount;
        WarnOnce(s_warnedSpawn, "an enemy of kind " + std::to_string(index) +
                                    " could not be placed (no template or no spawn point)");
        return;
    }
    e->SetPotion(pos);
    AddEnemy(e);
}

void EnemyManager::SpwanEnemy() {
    // Refreshed for each batch, since the choice of points depends on where the hero stands now.
    GetSpawnPos();
    int32_t n = basic->CountEnemy.empty() ? 0 : basic->CountEnemy[0];
    if (n < 1) {
        // A batch of none would never reach the boss wave.
        WarnOnce(s_warnedBatch, "Basic row " + std::to_string(basic->Id) + ": CountEnemy[0] below 1, using 1");
        n = 1;
    }
    for (int32_t i = 0; i < n; ++i) {
        const int32_t id = GetEnemyID();
        // A negative id means the row lists no enemies; it is skipped before it can be counted.
        if (id < 0) continue;
        spwanenmyid.push_back(id);
        ++spawncount;
    }
}

int32_t EnemyManager::GetEnemyID() { return basic ? PickEnemyID(*basic, engine::Random::Value()) : -1; }

// Takes the first kind whose threshold reaches the draw, so EnemyScale has to hold rising running
// totals. With Enemy {3, 7, 9}, EnemyScale {0.5, 0.8, 1} and r = 0.6, the second entry is picked
// and 6 is returned, the pool index of id 7. If no threshold reaches r, the last kind is used.
int32_t EnemyManager::PickEnemyID(const Basic& row, float r) {
    if (row.Enemy.empty()) return -1;
    size_t pick = row.Enemy.size() - 1;
    for (size_t i = 0; i < row.EnemyScale.size() && i < row.Enemy.size(); ++i)
        if (float(row.EnemyScale[i]) >= r) {  // the draw is a float: compare like with like
            pick = i;
            break;
        }
    return row.Enemy[pick] - 1;
}

// The first point is kept however near the hero is, so the distance test alone never leaves the
// list empty; the others must be at least 15 away from him.
void EnemyManager::GetSpawnPos() {
    Spos.clear();
    if (spawnpos.empty()) return;
    const engine::Vec3 hero = PlayerCtrl::GetRealPos();
    Spos.push_back(spawnpos[0]);
    for (size_t i = 1; i < spawnpos.size(); ++i)
        if (glm::distance(spawnpos[i], hero) >= 15.0f) Spos.push_back(spawnpos[i]);
    // Enemies walk straight at the hero: from behind a fence they would
    // stand there out of every shot.
    OpenGround::PreferClearShots(Spos, hero);
}

// Goes through the points in order rather than by chance, and posindex carries on from one batch
// to the next. Returns false and leaves out untouched when GetSpawnPos found nothing.
bool EnemyManager::RandomPos(engine::Vec3& out) {
    if (Spos.empty()) return false;
    posindex += 1;
    if (posindex >= int32_t(Spos.size()) - 1) posindex = 0;
    out = Spos[size_t(posindex)];
    return true;
}

// ------------------------------------------------------------------ boss wave

void EnemyManager::SpawnBossEnemy() {
    Msger::Broadcast(GMsg::BossComing, std::any(true));
    SoundCore::StopMusic();
    SoundCore::Play(kBossComeSound);
    TimeUtil::DelayInvoke([] { GameSound::PlayBossBgm(); }, 0.5f);
    const int32_t count = basic->BossCount;
    const int32_t bossIndex = basic->Boss - 1;
    GetSpawnPos();
    // Closes CreateEnemy, so the announcement happens once; without it the next timer tick would
    // announce the wave again.
    startgame = false;
    // Queued enemies are never placed now, so they stop counting.
    spawncount -= int32_t(spwanenmyid.size());
    spwanenmyid.clear();
    m_TweenShowRecoverHpPanel.Kill();
    // Count and index are copied into the callback, so it does not depend on the Basic row two
    // seconds later. The handle is kept so that the delay can be paused, or killed when the level
    // is left.
    m_TweenShowRecoverHpPanel = TimeUtil::DelayInvoke(
        [count, bossIndex] {
            m_TweenShowRecoverHpPanel = {};
            // Until this is set, KillEnemyCheck refuses to end the level, even if every ordinary
            // enemy dies during the delay.
            spawnboss = true;
            for (int32_t i = 0; i < count; ++i) {
                engine::Vec3 pos;
                if (!RandomPos(pos)) break;
                EnemyObj* e = TakeEnemy(bossIndex);
                if (!e) break;
                e->SetPotion(pos);
                e->SetBoss();
                // Bosses are counted only once taken from the pool, so a failed one leaves nothing
                // to subtract.
                ++spawncount;
                AddEnemy(e);
                BossEnemyCore::AddBossEnemy(e);
            }
            // The panel is offered only to a living hero who has lost health.
            if (UserData* ud = UserData::instance; ud && !PlayerCtrl::m_PlayerDie && ud->CurrentHp() < ud->MaxHp())
                EnemiesCalls::ShowPanel("RecoverHpPanel");
            Msger::Broadcast(GMsg::ShowBossHp);
            // A wave whose bosses could not appear is already over.
            if (enemydies >= spawncount) KillEnemyCheck();
        },
        kBossDelay);
}

// A time scale of 0 holds the boss delay where it is, and TweenResume lets the rest of it run.
// Outside the delay the handle is inactive and both do nothing.
void EnemyManager::TweenPause() {
    if (m_TweenShowRecoverHpPanel.IsActive()) m_TweenShowRecoverHpPanel.SetTimeScale(0);
}

void EnemyManager::TweenResume() {
    if (m_TweenShowRecoverHpPanel.IsActive()) m_TweenShowRecoverHpPanel.SetTimeScale(1);
}

// ------------------------------------------------------------------ level end

void EnemyManager::KillEnemy() {
    enemydies += 1;
    KillEnemyCheck();
}

// Ends the level when all counted enemies are dead and the boss wave is out: with 13 ordinary
// enemies and 1 boss, on the 14th death. isDropedChest stays set until the chest's callback runs,
// so more calls meanwhile cannot drop a second chest or raise the level twice.
void EnemyManager::KillEnemyCheck() {
    if (enemydies < spawncount || !spawnboss || isDropedChest) return;
    isDropedChest = true;
    PlayerCtrl::m_ClickStop = false;
    auto onEnd = [] {
        SoundCore::Play(kNextWaveSound);
        LevelSmoething::LevelUp();
        BossEnemyCore::ShowBoss(false);
        isDropedChest = false;
    };
    if (EnemiesHooks::ChestDropChest) EnemiesHooks::ChestDropChest(onEnd);
    else onEnd();  // no chest system built in: the level still ends
}

// Leaves the run: stops spawning, cancels a pending boss wave and sends the enemies back. The
// counters and the chosen row stay as they are until LevelReset or Clear.
void EnemyManager::ResetGame() {
    spwanenmyid.clear();
    startgame = false;
    m_TweenShowRecoverHpPanel.Kill();
    m_TweenShowRecoverHpPanel = {};
    ExitAll();
    // Catches bosses still in bosslist after ExitAll. Exit may shorten that list, hence the walk
    // from the back and the repeated size test.
    for (int i = int(BossEnemyCore::bosslist.size()) - 1; i >= 0; --i)
        if (i < int(BossEnemyCore::bosslist.size())) BossEnemyCore::bosslist[size_t(i)]->Exit();
    BossEnemyCore::Clear();
}

namespace {
size_t s_crowdRoom = 0;
}  // namespace

// Grows room ahead of a level and never shrinks it. After a crowd of 42, a level needing 35
// returns at once, while one needing 50 reserves again for every enemy the pools have made.
// Enemies without rules are passed over.
void EnemyManager::ReserveCrowd(size_t enemies) {
    if (enemies <= s_crowdRoom) return;
    s_crowdRoom = enemies;
    enemieslist.reserve(enemies);
    auto reserve = [enemies](BaseObj* o) {
        if (auto* e = dynamic_cast<EnemyObj*>(o); e && e->m_Rules) e->m_Rules->ReserveTargets(enemies);
    };
    for (auto& [kind, pool] : PoolManager::enemypool) pool.ForEachMade(reserve);
    PoolManager::enemyBoss.ForEachMade(reserve);
    if (EnemiesHooks::ReserveRules) EnemiesHooks::ReserveRules(enemies);
}

// The largest crowd reserved since the last Clear, or 0 before the first one.
size_t EnemyManager::CrowdRoom() { return s_crowdRoom; }

// Forgets all state without calling Exit on anyone, which is the difference from ResetGame.
// Setting the crowd room to 0 makes the next LevelReset reserve again, and the three warnings may
// be logged once more.
void EnemyManager::Clear() {
    s_crowdRoom = 0;
    basic = nullptr;
    enemieslist.clear();
    spawnboss = false;
    enemydies = 0;
    startgame = false;
    spawncount = 0;
    spawntime = 0;
    spawnpos.clear();
    isDropedChest = false;
    m_TweenShowRecoverHpPanel.Kill();
    m_TweenShowRecoverHpPanel = {};
    posindex = 0;
    spwanenmyid.clear();
    Spos.clear();
    s_warnedSpawn = s_warnedBatch = s_warnedRow = false;
}
