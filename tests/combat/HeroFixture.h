// A small run world for the hero: in-memory store and profile, four Player
// rows, one Killmod row, one weapon, a level object with the run camera, a
// weapon that only counts what the controller asks of it, and hooks that
// record panels, hit texts and skill firings.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/app/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/tween/TweenManager.h"
#include "game/combat/CombatHooks.h"
#include "game/combat/FireCore.h"
#include "game/combat/JoystickCore.h"
#include "game/combat/PlayerCtrl.h"
#include "game/combat/TouchPanel.h"
#include "game/combat/WeaponObj.h"
#include "game/combat/playcontarl.h"
#include "game/framework/GameHooks.h"
#include "game/framework/Msger.h"
#include "game/profile/ProfileHooks.h"
#include "game/profile/UserData.h"
#include "game/tables/Table.h"

// Replaces a real weapon so that tests can count the controller's requests. It never fires by
// itself or uses ammunition; ready is the only thing that decides CanFire.
struct CountingWeapon : WeaponObj {
    int fires = 0, fx = 0, ceases = 0;
    bool ready = true;
    void Init(engine::SceneObject* obj, int32_t id, engine::Transform*, engine::Transform*) override {
        gameObject = obj ? obj->ref() : engine::ObjectRef();
        _id = id;
        // Weapon ids start at 0 while table rows start at 1, so id 0 finds row 1.
        m_Weapon = WeaponTable::Find(id + 1);
    }
    void Fire() override { ++fires; }
    void PlayFX() override { ++fx; }
    void CeaseFire() override { ++ceases; }
    bool CanFire() override { return ready; }
    void Refreshinfo() override {}
};

// Much of the game state is static, so SetUp clears it before building anything and TearDown
// clears it again. Tests change the plain members below, and the hooks read them at the moment
// they are called, so a change takes effect at once.
class HeroTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::World::Get().Reset();
        engine::Time::Reset();
        engine::Engine::ClearSystems();
        engine::Engine::ResetQuit();
        engine::TweenManager::Clear();
        engine::Input::Reset();
        engine::Input::SetScreenSize(1280, 720);
        // A fixed seed makes every random roll repeat from run to run.
        engine::Random::Seed(7);
        engine::KeyValueStore::SetInstance(engine::KeyValueStore::OpenInMemory());
        // ClearSystems has just removed the engine's systems, so the tween update must be
        // registered again or tweens would stand still.
        engine::Engine::AddSystem(engine::Stage::Tweens, [] { engine::TweenManager::Update(engine::Time::deltaTime); });
        Msger::Clear();
        Table::Clear();
        GameHooks::Reset();
        ProfileHooks::Reset();
        CombatHooks::Reset();
        PlayerCtrl::Clear();
        JoystickCore::Clear();
        TouchPanel::Instance().Clear();
        FireCore::FireMode = FireMode::AutoAim;

        PlayerTable::SetRows({{1, "move_speed", 5, 0, 0, 0},
                              {2, "health", 1000, 0, 0, 0},
                              {3, "experience", 100, 0, 1.5, 0},
                              {4, "rage", 0, 0, 0, 100}});
        KillmodTable::SetRows({{1, "rage", -10.7, 0.01, -1, -30}});
        Weapon rifle;
        rifle.Id = 1;
        rifle.Atk = 50;
        rifle.FSpeed = 0.2;
        rifle.Range = 8;
        rifle.Ammo = 30;
        rifle.Change = 1.5;
        rifle.PCritical = 0.1;
        rifle.BCritical = 1.5;
        Weapon sword = rifle;
        sword.Id = 6;
        sword.AtkMaxTimde = {0.8, 0.8, 0.8, 0.8};
        // Six copies of the rifle are numbered 1 to 6, then the last is replaced by the sword,
        // whose Id is already 6. Row and Id therefore stay in step.
        std::vector<Weapon> weapons(6, rifle);
        for (int i = 0; i < 6; ++i) weapons[size_t(i)].Id = i + 1;
        weapons[5] = sword;
        WeaponTable::SetRows(weapons);

        play = true;
        GameHooks::IsGamePlay = [this] { return play; };
        // The new state is both applied and logged: the game really pauses, and a test can still
        // check which calls were made.
        CombatHooks::SetGamePlay = [this](bool p) {
            play = p;
            gamePlayCalls.push_back(p);
        };
        CombatHooks::ShowPanel = [this](const std::string& n) { panels.push_back(n); };
        CombatHooks::ShowHitText = [this](const engine::Vec3&, int64_t, bool, const std::string& t) {
            hitTexts.push_back(t);
        };
        CombatHooks::SkillFire = [this](int32_t id) { skills.push_back(id); };
        CombatHooks::RevivalTimes = [this] { return revivals; };
        CombatHooks::CreateWeapon = [this](int32_t) {
            auto w = std::make_unique<CountingWeapon>();
            // The raw pointer is kept for the test while ownership goes to the caller, so weapon
            // is valid only as long as the controller keeps that weapon.
            weapon = w.get();
            return std::unique_ptr<WeaponObj>(std::move(w));
        };

        // The profile is created after the store, tables and hooks are in place, and its
        // properties are refreshed once it exists.
        profile = std::make_unique<UserData>();
        profile->OnCreate();
        profile->RefreshPlayerProperty();
    }
    void TearDown() override {
        // Scene objects go first, while the profile and hooks that they may use still exist. The
        // hooks capture this fixture, so they must be gone before it is.
        engine::World::Get().Reset();
        engine::TweenManager::Clear();
        TouchPanel::Instance().Clear();
        profile.reset();
        Msger::Clear();
        Table::Clear();
        GameHooks::Reset();
        CombatHooks::Reset();
        PlayerCtrl::Clear();
        engine::Input::Reset();
    }

    // The level object with its run camera, and the hero built under it.
    playcontarl* SpawnHero(int32_t weaponTableId = 1) {
        // The choice of weapon has to be in the profile, and the child objects in the scene,
        // before the controller is added at the end.
        profile->PlayerWeapon().UseWeaponList = {weaponTableId};
        level = engine::SceneObject::Create("MainScene");
        camera = engine::SceneObject::Create("PlayerCamera", level)->AddComponent<engine::Camera>();
        engine::SceneObject* player = engine::SceneObject::Create("player", level);
        engine::SceneObject* holder = engine::SceneObject::Create("weapon", player);
        // The object name uses the id that starts at 0: table row 1 is named W_0.
        engine::SceneObject::Create("W_" + std::to_string(weaponTableId - 1), holder);
        hero = player->AddComponent<playcontarl>();
        return hero;
    }
    // Spawns and runs the first frame, which builds the run's stats.
    playcontarl* StartRun(int32_t weaponTableId = 1) {
        SpawnHero(weaponTableId);
        Frame();
        return hero;
    }
    // One frame the way the game runs it: last frame's finished touches go first.
    void Frame(float dt = 1.0f / 60) {
        engine::Input::BeginFrame();
        engine::Engine::Frame(dt);
    }
    void Seconds(float s) {
        // Rounds to whole frames: 0.9 s becomes 54 frames and 1.05 s becomes 63.
        for (int i = 0, n = int(s * 60 + 0.5f); i < n; ++i) Frame();
    }
    // Ends the protection the hero has on his first frame and after rage.
    void Vulnerable() { hero->m_RevivalTime = -1; }

    bool play = true;
    // Read when the hook is called, so a test may set it any time before the hero dies.
    int32_t revivals = 0;
    std::vector<bool> gamePlayCalls;
    std::vector<std::string> panels, hitTexts;
    std::vector<int32_t> skills;
    std::unique_ptr<UserData> profile;
    engine::SceneObject* level = nullptr;
    engine::Camera* camera = nullptr;
    playcontarl* hero = nullptr;
    // Not owned, and null until the CreateWeapon hook has been called.
    CountingWeapon* weapon = nullptr;
};
