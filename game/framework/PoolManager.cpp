/*
 * Lays out the game's object pools without making any object, then makes the objects a few at a
 * time from a shared queue. Init prepares each pool and queues its template path and object count,
 * WarmUp works the queue from the front, and GetObj drains what is left before it takes anything.
 * The queue holds raw pointers into the static pools, so it must be emptied before the pools are.
 * Factories have to be registered before Init, because each pool receives its own copy there.
 */
#include "game/framework/PoolManager.h"

#include <climits>
#include <deque>
#include <string>

#include "engine/core/Log.h"
#include "engine/scene/Template.h"
#include "game/framework/BaseObj.h"
#include "game/framework/GameHooks.h"
#include "game/tables/Table.h"

std::map<int, ObjPool> PoolManager::bulletpool, PoolManager::enemypool, PoolManager::skillstatuspool,
    PoolManager::enemybulletpool, PoolManager::enemyBossbulletpool, PoolManager::angryfxPool,
    PoolManager::enemyEfftcFxPool;
std::map<int, ObjPoolRound> PoolManager::diefxpool;
ObjPool PoolManager::bloodpool, PoolManager::enemyBoom, PoolManager::enemyBoss;

std::map<int, BaseObjFactory>& PoolManager::Factories() {
    // A local static is built on first use, so a factory can be registered from another file's
    // static initialiser, whatever order those run in.
    static std::map<int, BaseObjFactory> f;
    return f;
}

void PoolManager::RegisterFactory(int type, BaseObjFactory factory) { Factories()[type] = std::move(factory); }

// An unregistered kind gives an empty function rather than an error.
BaseObjFactory PoolManager::FactoryFor(int type) {
    auto it = Factories().find(type);
    return it == Factories().end() ? BaseObjFactory() : it->second;
}

// Objects still to make, pool by pool in the order the pools were built: the
// warm-up makes them in exactly the order an all-at-once boot would.
namespace {
struct WarmUpEntry {
    ObjPool* pool = nullptr;
    ObjPoolRound* ring = nullptr;
    std::string path;  // the template, read when the entry's turn comes
    int left = 0;
};
std::deque<WarmUpEntry> g_warmUp;

// Readies the pool with no template and no objects, and queues the rest of the work. The stored
// address stays good while more pools are added, since a std::map does not move its elements on
// insertion.
void Fill(ObjPool& pool, int type, int id, std::string path, int count, BaseObjFactory factory) {
    pool.Init(type, id, nullptr, 0, std::move(factory));
    if (count > 0) g_warmUp.push_back({&pool, nullptr, std::move(path), count});
}

void Fill(ObjPoolRound& ring, int type, int id, std::string path, int count, BaseObjFactory factory) {
    ring.Init(type, id, nullptr, 0, std::move(factory));
    // The full count is set at once, although the ring gains its objects only as WarmUp reaches
    // its entry.
    ring.count = count;
    if (count > 0) g_warmUp.push_back({nullptr, &ring, std::move(path), count});
}

// False when the entry's template does not exist (its pool stays empty).
bool ReadTemplate(WarmUpEntry& e) {
    // A reference to the pool's own pointer, so the loaded template is stored in the pool. For an
    // entry of 10 objects the first turn loads it and the other nine find it set.
    engine::Template*& temp = e.pool ? e.pool->_temp : e.ring->_temp;
    if (!temp) temp = engine::Templates::Load(e.path);
    return temp != nullptr;
}
}  // namespace

void PoolManager::Init() {
    if (GameHooks::SkillCoreInit) GameHooks::SkillCoreInit();
    if (GameHooks::BulletFxCoreInit) GameHooks::BulletFxCoreInit();
    // Entries left from an earlier Init point at these same pools and would add their objects on
    // top of the new ones.
    g_warmUp.clear();

    // Keys run from 0 to 7. Key 5 gets a default pool, so FindPool still returns a pool for it
    // rather than null.
    for (int a = 0; a < weaponNum; ++a) {
        if (a == meleeWeaponId) {
            bulletpool[a] = ObjPool();  // the sword fires nothing
            continue;
        }
        Fill(bulletpool[a], BaseObjType::bullet, a, "bullet" + std::to_string(a), 10,
             FactoryFor(BaseObjType::bullet));
    }
    for (int a = 0; a <= 6; ++a) {
        if (a == meleeWeaponId) {
            enemyBossbulletpool[a] = ObjPool();
            continue;
        }
        Fill(enemyBossbulletpool[a], BaseObjType::enemyBossBullet, a,
             "enemy/enemyBossBullets" + std::to_string(a), 10, FactoryFor(BaseObjType::enemyBossBullet));
    }
    // One enemy pool and one attack pool per table row, so the table must be filled before Init.
    // They are queued in pairs: e0, atke0, e1, atke1 and so on.
    for (size_t j = 0; j < EnemyTable::list.size(); ++j) {
        const int key = int(j);
        Fill(enemypool[key], BaseObjType::enemy, key, "enemy/e" + std::to_string(j), 10,
             FactoryFor(BaseObjType::enemy));
        Fill(enemybulletpool[key], BaseObjType::enemybullet, key, "enemy/atke" + std::to_string(j), 10,
             FactoryFor(BaseObjType::enemybullet));
    }
    Fill(bloodpool, BaseObjType::blood, 0, "enemy/blood", 10, FactoryFor(BaseObjType::blood));
    for (int k = 0; k <= 3; ++k)
        Fill(angryfxPool[k], BaseObjType::angryfx, k, "fx/fx_angry" + std::to_string(k), 5,
             FactoryFor(BaseObjType::angryfx));
    for (int n = 0; n <= 1; ++n)
        Fill(diefxpool[n], BaseObjType::diefx, n, "fx/diefx" + std::to_string(n), 10,
             FactoryFor(BaseObjType::diefx));
    // The keys start at 1 here, so FindPool gives null for status 0.
    for (int l = 1; l <= 2; ++l)
        Fill(skillstatuspool[l], BaseObjType::skillstatus, l, "fx/skillstatus" + std::to_string(l), 20,
             FactoryFor(BaseObjType::skillstatus));
    Fill(enemyBoom, BaseObjType::enemyboom, 0, "fx/fx_Rogue_dead", 10, FactoryFor(BaseObjType::enemyboom));
    Fill(enemyBoss, BaseObjType::enemyBoss, 0, "prefab/player_Boss", 10, FactoryFor(BaseObjType::enemyBoss));
    for (int i = 0; i < BaseObjType::enemyEffectFxCount; ++i)
        Fill(enemyEfftcFxPool[i], BaseObjType::enemyEffectFx, i,
             std::string("fx/") + BaseObjType::enemyEffectFxs[i], 10, FactoryFor(BaseObjType::enemyEffectFx));
}

// The budget counts objects made, not entries. With a budget of 3 and 2 objects left in the front
// entry, it makes those 2, drops the entry and makes 1 for the next. A budget of 0 or less makes
// nothing and only reports whether the queue is empty.
bool PoolManager::WarmUp(int budget) {
    while (budget > 0 && !g_warmUp.empty()) {
        WarmUpEntry& next = g_warmUp.front();
        // An entry without a template is dropped whole and costs no budget.
        if (!ReadTemplate(next)) {
            g_warmUp.pop_front();
            continue;
        }
        if (next.pool) next.pool->AddParked();
        if (next.ring) next.ring->AddToRing();
        --budget;
        // The last use of `next`: removing the front entry ends the reference.
        if (--next.left == 0) g_warmUp.pop_front();
    }
    return g_warmUp.empty();
}

void PoolManager::FinishWarmUp() {
    if (g_warmUp.empty()) return;
    size_t left = 0;
    // An upper bound, since entries whose template turns out not to exist are counted too.
    for (const WarmUpEntry& e : g_warmUp) left += size_t(e.left);
    engine::Log::Info("pool warm-up finished at once: " + std::to_string(left) + " objects");
    // The budget is larger than any real backlog, so the loop ends when the queue is empty.
    WarmUp(INT_MAX);
}

bool PoolManager::WarmingUp() { return !g_warmUp.empty(); }

ObjPool* PoolManager::FindPool(int type, int key) {
    auto in = [key](std::map<int, ObjPool>& m) -> ObjPool* {
        auto it = m.find(key);
        return it == m.end() ? nullptr : &it->second;
    };
    // Kinds with a single pool ignore the key. Death effects are absent because they live in
    // rings, a different type, and so they give null here.
    switch (type) {
        case BaseObjType::bullet: return in(bulletpool);
        case BaseObjType::enemy: return in(enemypool);
        case BaseObjType::skillstatus: return in(skillstatuspool);
        case BaseObjType::enemybullet: return in(enemybulletpool);
        case BaseObjType::enemyBossBullet: return in(enemyBossbulletpool);
        case BaseObjType::angryfx: return in(angryfxPool);
        case BaseObjType::enemyEffectFx: return in(enemyEfftcFxPool);
        case BaseObjType::blood: return &bloodpool;
        case BaseObjType::enemyboom: return &enemyBoom;
        case BaseObjType::enemyBoss: return &enemyBoss;
        default: return nullptr;
    }
}

BaseObj* PoolManager::GetObj(int type, int key) {
    // Whatever asks first, every pool is made in its boot order.
    FinishWarmUp();
    // Handled before FindPool, which cannot return a ring.
    if (type == BaseObjType::diefx) {
        auto it = diefxpool.find(key);
        return it == diefxpool.end() ? nullptr : it->second.GetObj();
    }
    ObjPool* pool = FindPool(type, key);
    return pool ? pool->GetObj() : nullptr;
}

void PoolManager::PushObj(int type, int key, BaseObj* obj) {
    if (type == BaseObjType::diefx) return;  // rings take nothing back
    // An unknown kind or key is ignored, and the object is left as it was.
    if (ObjPool* pool = FindPool(type, key)) pool->PushObj(obj);
}

BaseObj* PoolManager::GetBlood() { return GetObj(BaseObjType::blood, 0); }

void PoolManager::Clear() {
    // Goes first, because clearing the maps destroys the pools the entries point to. The factories
    // stay registered, so Init can build everything again.
    g_warmUp.clear();
    for (auto* m : {&bulletpool, &enemypool, &skillstatuspool, &enemybulletpool, &enemyBossbulletpool, &angryfxPool,
                    &enemyEfftcFxPool})
        m->clear();
    diefxpool.clear();
    bloodpool = ObjPool();
    enemyBoom = ObjPool();
    enemyBoss = ObjPool();
}
