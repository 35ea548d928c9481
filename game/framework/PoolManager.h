// Every pool of the game, built once at boot under "gamebase": projectiles,
// enemies and their attacks, health bars, rage, status and death effects,
// the explosion, the final boss and enemy effect animations. Subsystems
// register which class a kind creates; unregistered kinds make plain objects.
#pragma once
#include <map>
#include <memory>

#include "game/framework/ObjPool.h"

class PoolManager {
public:
    static constexpr int weaponNum = 8;
    static constexpr int meleeWeaponId = 5;

    // Builds every pool; WarmUp reads their templates and makes their
    // objects a few a frame, so the menu does not wait for all of them.
    static void Init();
    // Makes up to `budget` of the objects still owed; true once all are made.
    static bool WarmUp(int budget);
    // Makes all that are still owed; before a level starts, and before any
    // object is taken, so a run never instantiates while it plays.
    static void FinishWarmUp();
    static bool WarmingUp();
    // Null for a kind without pools or a pool without a template.
    static BaseObj* GetObj(int type, int key);
    static void PushObj(int type, int key, BaseObj* obj);
    static BaseObj* GetBlood();

    static void RegisterFactory(int type, BaseObjFactory factory);
    // Pool under (kind, key), or null; tests and the snapshot use it.
    static ObjPool* FindPool(int type, int key);
    static void Clear();

    static std::map<int, ObjPool> bulletpool, enemypool, skillstatuspool, enemybulletpool, enemyBossbulletpool,
        angryfxPool, enemyEfftcFxPool;
    static std::map<int, ObjPoolRound> diefxpool;
    static ObjPool bloodpool, enemyBoom, enemyBoss;

private:
    static std::map<int, BaseObjFactory>& Factories();
    static BaseObjFactory FactoryFor(int type);
};
