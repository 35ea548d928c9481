/*
 * Connects the enemy code to the framework, combat and profile hooks, so that those parts can call
 * it without including it. InstallEnemies registers the pool factories, fills the hooks and adds
 * the "run" section to the snapshot. The lambdas read Config, LevelSmoething and EnemyManager when
 * they are called, so later changes show through without another install. An optional component
 * kills the live enemies at a fixed pace for test runs.
 */
#include "game/enemies/EnemiesInstall.h"

#include <algorithm>
#include <memory>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "game/combat/CombatHooks.h"
#include "game/combat/PlayerCtrl.h"
#include "game/combat/WeaponTargets.h"
#include "game/enemies/BloodValue.h"
#include "game/enemies/BossEnemyCore.h"
#include "game/enemies/Config.h"
#include "game/enemies/EnemyBullet.h"
#include "game/enemies/EnemyManager.h"
#include "game/enemies/EnemyObj.h"
#include "game/enemies/LevelScene.h"
#include "game/enemies/LevelSmoething.h"
#include "game/enemies/SceneSatrt.h"
#include "game/framework/GameHooks.h"
#include "game/framework/PoolManager.h"
#include "game/framework/Snapshot.h"
#include "game/profile/ProfileHooks.h"
#include "game/profile/UserData.h"
#include "game/tables/Table.h"

namespace {

// Kills every live enemy at a fixed pace of play time, through Hurt so the
// kills count like any other.
class EnemyTestKiller : public engine::Component {
public:
    // The interval must be above 0; InstallEnemies creates the component only in that case.
    explicit EnemyTestKiller(float every) : m_every(every) {}
    void OnUpdate() override {
        // The clock stands still while play is paused or no enemy is listed, so the interval
        // measures time with enemies present.
        if (!LevelSmoething::IsGamePlay || EnemyManager::enemieslist.empty()) return;
        m_time += engine::Time::deltaTime;
        if (m_time < m_every) return;
        // Starts again from 0 and drops the surplus: with an interval of 1 s and frames of 0.3 s,
        // the kills come every 1.2 s.
        m_time = 0;
        auto& list = EnemyManager::enemieslist;
        // Hurt may take enemies out of this same list, even several at once. Walking from the back
        // keeps the remaining indices usable, and the size test inside the loop catches a list
        // that shrank past i. Enemies whose isStart is not set are left for a later round. The
        // damage, 2^40, is about 1.1 trillion.
        for (int i = int(list.size()) - 1; i >= 0; --i)
            if (size_t(i) < list.size() && list[size_t(i)]->isStart) list[size_t(i)]->Hurt(int64_t(1) << 40, false, true);
    }

private:
    float m_every;
    float m_time = 0;
};

// The map being played: the loaded level scene's place in the scene list
// (Config::mapIndex is only where the next new run starts).
int32_t CurrentMapIndex() {
    // The first entry with the active scene's name wins. Without user data, or when the scene is
    // not in the list, the configured index is the answer.
    const std::string& scene = engine::SceneManager::ActiveSceneName();
    UserData* ud = UserData::instance;
    if (ud)
        for (size_t i = 0; i < ud->m_SceneNameList.size(); ++i)
            if (ud->m_SceneNameList[i] == scene) return int32_t(i);
    return Config::mapIndex;
}

std::string SceneNameOf(int32_t index) {
    UserData* ud = UserData::instance;
    // Used only while UserData has no instance, so a level name can be given before the profile
    // exists.
    static const std::vector<std::string> fallback{"Main_00", "Main_01", "Main_02", "Main_03",
                                                   "Main_04", "Main_05", "Main_06"};
    const auto& names = ud ? ud->m_SceneNameList : fallback;
    // Must come before the range check, whose fallback calls front() and needs at least one entry.
    if (names.empty()) return "Main_00";
    // The sign is tested before the cast to size_t, which would turn -1 into a huge number. With
    // the seven fallback names, index 7 logs the warning and gives "Main_00".
    if (index < 0 || size_t(index) >= names.size()) {
        engine::Log::Warning("map index " + std::to_string(index) + " is outside the scene list; loading " +
                             names.front());
        return names.front();
    }
    return names[size_t(index)];
}

}  // namespace

void InstallEnemies(const EnemiesOptions& options) {
    engine::ComponentRegistry::Register<SceneSatrt>("SceneSatrt");
    // The factories ignore both pool arguments: each index of a type gets the same class.
    PoolManager::RegisterFactory(BaseObjType::enemy, [](int, int) { return std::make_unique<EnemyObj>(); });
    PoolManager::RegisterFactory(BaseObjType::enemybullet, [](int, int) { return std::make_unique<EnemyBullet>(); });
    PoolManager::RegisterFactory(BaseObjType::blood, [](int, int) { return std::make_unique<BloodValue>(); });

    GameHooks::IsGamePlay = [] { return LevelSmoething::IsGamePlay; };
    GameHooks::EnemyManagerBind = &EnemyManager::Bind;
    GameHooks::EnemyManagerUpdate = &EnemyManager::Update;
    GameHooks::EnemyManagerLevelReset = &EnemyManager::LevelReset;
    GameHooks::ConfigBindEvent = &Config::BindEvent;
    GameHooks::LevelSceneInitScene = &LevelScene::InitScene;
    GameHooks::LevelSceneName = [] { return SceneNameOf(Config::mapIndex); };
    // With user data the scene list decides alone. Without it, a name that starts with "Main_"
    // counts as a level; rfind with position 0 tests just the prefix.
    GameHooks::IsLevelScene = [](const std::string& name) {
        UserData* ud = UserData::instance;
        if (!ud) return name.rfind("Main_", 0) == 0;
        const auto& names = ud->m_SceneNameList;
        return std::find(names.begin(), names.end(), name) != names.end();
    };

    CombatHooks::IsGod = [] { return Config::isGod; };
    CombatHooks::RevivalTimes = [] { return Config::curRevivalTimes; };
    CombatHooks::SetGamePlay = &LevelSmoething::SetGamePlay;
    CombatHooks::BossEnemyCoreClear = &BossEnemyCore::Clear;
    // What the hero's weapons see of the enemies.
    WeaponTargets::Gather = [](std::vector<WeaponTargets::Target>& out) {
        for (EnemyObj* e : EnemyManager::enemieslist) out.push_back({e, e->transform->position(), e->radius});
    };
    // Gather lists enemies unfiltered, so this is the test that tells a usable target: started,
    // not leaving, not dying and with life above 0. A null pointer is simply not alive.
    WeaponTargets::IsAlive = [](EnemyObj* e) { return e && !e->exit && !e->die && e->isStart && e->life > 0; };
    WeaponTargets::BeatBack = [](EnemyObj* e, const engine::Vec3& dir, float repel) {
        if (e) e->BeatBack(dir, repel);
    };
    WeaponTargets::Hurt = [](EnemyObj* e, int64_t h, bool crit, bool boom) { return e ? e->Hurt(h, crit, boom) : false; };
    ProfileHooks::AttackAdd = [] { return int64_t(Config::attackAdd); };

    // Runs whenever a snapshot is taken, so it must cope with moments outside a level: "playing"
    // needs a live level scene as well as the play flag, and "levelEnemyCount" is 0 until a Basic
    // row has been chosen.
    Snapshot::AddProvider({"run"}, [](nlohmann::json& s) {
        auto& run = s["run"];
        run["playing"] = LevelScene::sceneObj.IsAlive() && LevelSmoething::IsGamePlay;
        run["level"] = LevelSmoething::_level;
        run["map"] = CurrentMapIndex();
        run["enemies"] = EnemyManager::enemieslist.size();
        run["kills"] = PlayerCtrl::killenemy;
        run["bossWave"] = EnemyManager::spawnboss;
        run["levelEnemyCount"] = EnemyManager::basic ? EnemyManager::basic->EnemyCount : 0;
        run["levelKills"] = EnemyManager::enemydies;
    });

    // The default of -1 leaves the killer out altogether. Its object is kept across scene loads,
    // so one instance serves every level of the process.
    if (options.testKillEnemiesEvery > 0) {
        engine::SceneObject* obj = engine::SceneObject::Create("EnemyTestKiller");
        obj->KeepAcrossSceneLoads();
        obj->AddComponent<EnemyTestKiller>(options.testKillEnemiesEvery);
        engine::Log::Info("test hook: every live enemy is killed every " +
                          std::to_string(options.testKillEnemiesEvery) + " s of play");
    }
}
