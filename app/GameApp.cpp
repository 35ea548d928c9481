/*
 * Starts the game from a parsed command line, hands its frames to the engine loop and shuts it
 * down with an exit code. RunGame is the whole path: it answers a store command without a window,
 * or else calls OpenGame, runs the loop and lets CloseGame finish. The window, the renderer and
 * the session live at file scope, because the loop's callbacks still use them after OpenGame has
 * returned. OpenGame wires the subsystems before it loads the first scene, so their hooks are
 * filled by then.
 */
#include "GameApp.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <fstream>
#include <memory>

#include "game/framework/Snapshot.h"
#include "engine/app/Engine.h"
#include "engine/app/Script.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/platform/Screen.h"
#include "engine/platform/Window.h"
#include "engine/render/RenderScene.h"
#include "engine/render/Renderer.h"
#include "engine/anim/Animator.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/World.h"
#include "engine/sprite/SpriteAtlas.h"
#include "engine/ui/SpriteBinding.h"
#include "engine/ui/UiSystem.h"
#include "KeyNames.h"
#include "engine/storage/KeyValueCli.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/tween/TweenManager.h"
#include "game/audio/AudioHooks.h"
#include "game/audio/AudioInstall.h"
#include "game/autoplay/AutoplayInstall.h"
#include "game/combat/ArsenalInstall.h"
#include "game/combat/CombatInstall.h"
#include "game/combat/PlayerCtrl.h"
#include "game/combat/SkillCore.h"
#include "game/combat/WeaponTargets.h"
#include "game/combat/WeaponsInstall.h"
#include "game/enemies/Config.h"
#include "game/enemies/EnemiesHooks.h"
#include "game/enemies/BossEnemyCore.h"
#include "game/enemies/BossInstall.h"
#include "game/enemies/EnemiesInstall.h"
#include "game/enemies/EnemyObj.h"
#include "game/enemies/HitTextPanel.h"
#include "game/framework/FrameworkComponents.h"
#include "game/framework/GameEnter.h"
#include "game/framework/GameHooks.h"
#include "game/framework/RemoteSettings.h"
#include "game/tables/Table.h"
#include "game/meta/ChestInstall.h"
#include "game/meta/MetaInstall.h"
#include "game/meta/SettingsInstall.h"
#include "game/profile/ProfileHooks.h"
#include "game/profile/ProfileInstall.h"
#include "game/text/TextInstall.h"
#include "game/rules/RogueManager.h"
#include "game/rules/RulesInstall.h"
#include "game/ui/ChooseFiringModePanel.h"
#include "game/services/ServicesInstall.h"
#include "game/ui/HudCore.h"
#include "game/ui/HudInstall.h"
#include "game/ui/RunEndInstall.h"
#include "game/ui/PanelQuery.h"
#include "game/ui/UiInstall.h"

namespace {

std::unique_ptr<engine::Window> g_window;
// Stays null when the window has no GL, so code that draws has to test it.
std::unique_ptr<engine::Renderer> g_renderer;

// Lets a script act on the running game: touches, keys and text go in through engine::Input, and
// answers come back from snapshots and panel queries.
class Host : public engine::ScriptHost {
public:
    // Scripts touch with one finger; fractions from the top left, like a screenshot.
    void Touch(engine::TouchPhaseCmd phase, float x, float y) override {
        using engine::TouchPhase;
        // A negative x repeats the last point, so a release can come without a position and ends
        // where the finger was. The y axis is flipped: on a 1280x720 screen (0.25, 0.25) becomes
        // (320, 540).
        if (x >= 0) m_last = engine::Vec2(x * engine::Screen::Width(), (1 - y) * engine::Screen::Height());
        const TouchPhase p = phase == engine::TouchPhaseCmd::Press  ? TouchPhase::Began
                             : phase == engine::TouchPhaseCmd::Move ? TouchPhase::Moved
                                                                    : TouchPhase::Ended;
        engine::Input::InjectTouch(kScriptFinger, p, m_last);
    }
    bool FindElement(const std::string& path, float& x, float& y, std::string& why) override {
        return PanelQuery::FindElement(path, x, y, why);
    }
    bool Key(const std::string& name, bool down) override {
        const engine::KeyCode code = KeyFromName(name);
        // An unknown name injects nothing, and false tells the script so.
        if (code == engine::KeyCode::None) return false;
        engine::Input::InjectKey(code, down);
        return true;
    }
    void Type(const std::string& utf8) override { engine::Input::InjectText(utf8); }
    // Losing the focus counts as a pause, hence the negation.
    void AppFocus(bool gained) override { engine::Input::InjectAppPause(!gained); }
    bool Screenshot(const std::string& file, std::string& why) override {
        if (!g_window || !g_window->hasGL()) {
            why = "no frame to capture in a headless run";
            return false;
        }
        // Under renderOnDemand frames are not drawn as the game goes, so the one to be saved has
        // to be drawn now.
        if (engine::Engine::Config().renderOnDemand) engine::Engine::RenderNow();
        return g_window->SaveScreenshot(file);
    }
    nlohmann::json Snapshot() override { return Snapshot::Take(); }
    nlohmann::json SnapshotSection(const std::string& section) override { return Snapshot::Take(section); }
    void Quit(int code) override { engine::Engine::Quit(code); }

private:
    // One fixed id ties a script's press, moves and release together as the same touch.
    static constexpr int kScriptFinger = 7;
    // In screen pixels with y upwards, already converted from the script's fractions.
    engine::Vec2 m_last{0};
};

// The log file lies in the data folder, so that folder is chosen and created first; on false no
// log file has been opened here.
bool SetUpPaths(const CommandLine& cl, const char* exe) {
    engine::Paths::SetContentDir(cl.contentDir.empty() ? engine::Paths::FindContentDir(exe) : cl.contentDir);
    if (!cl.dataDir.empty()) engine::Paths::SetDataDir(cl.dataDir);
    if (!engine::Paths::EnsureDir(engine::Paths::DataDir())) return false;
    engine::Log::OpenFile(engine::Paths::DataDir() + "/laststreet.log");
    return true;
}

// Headless and offscreen are tested before fullscreen, so `--headless --fullscreen` is accepted
// and opens no window.
engine::WindowMode ModeOf(const CommandLine& cl) {
    if (cl.headless) return engine::WindowMode::Headless;
    if (cl.offscreen) return engine::WindowMode::Offscreen;
    return cl.fullscreen ? engine::WindowMode::Fullscreen : engine::WindowMode::Windowed;
}

// A run from the menu starts at a chosen level and its map, once: later
// scene loads (the next map) go on from there.
void StartAtLevel(int levelNumber) {
    // 0 means the option was not given and 1 is where a run starts anyway, so the hooks stay as
    // they are.
    if (levelNumber <= 1) return;
    // Both hooks are wrapped: the function found here is kept and called first. It must therefore
    // be in place by now, and a plain assignment to the hook later on would drop the wrapper.
    GameHooks::Action init = GameHooks::LevelSceneInitScene;
    GameHooks::LevelSceneInitScene = [init] {
        if (init) init();
        // The run goes on from the chosen level on the next maps.
        if (Config::levelIndex != 0) PlayerCtrl::m_StartLevel = Config::levelIndex;
        // Makes the jump a single step: with the index back at 0 the next call leaves m_StartLevel
        // alone, unless ConfigBindEvent has set the index again.
        Config::levelIndex = 0;
    };
    GameHooks::Action bind = GameHooks::ConfigBindEvent;
    GameHooks::ConfigBindEvent = [bind, levelNumber] {
        if (bind) bind();
        // The first-level tutorial belongs to a first level, not to a jump past it.
        engine::KeyValueStore::Instance().SetInt("isopened", 1);
        // Looked up when the hook runs, not while wiring. An unknown level is logged and leaves
        // both Config indexes as they were.
        const LevelMG* row = LevelMGTable::Find(levelNumber);
        if (!row) {
            engine::Log::Error("--start-level " + std::to_string(levelNumber) + ": no such level in config/Table_LevelMG");
            return;
        }
        // Levels and maps count from 1 in the option and the table but from 0 in Config: level 12
        // on a row with Map 3 gives levelIndex 11 and mapIndex 2. The max keeps a Map of 0 from
        // becoming -1.
        Config::levelIndex = levelNumber - 1;
        Config::mapIndex = std::max(0, row->Map - 1);
    };
}

// Seams that point from a lower subsystem up to a higher one (the lower
// one cannot include it): filled here, once, for the whole game.
void FillUpwardSeams() {
    // Level set-up closes the HUD; poison ticks read the stack count of
    // their upgrade each second.
    EnemiesHooks::ClosePanel = [](const std::string& name) { HudCore::CloseHud(name); };
    EnemiesHooks::GetRogueCount = &RogueManager::GetRogueCount;
    // Rage music outlives a music stop; the boss wave's music returns after rage.
    AudioHooks::InAngry = [] { return PlayerCtrl::inAngry; };
    // The lambda reads bcount at each call, so the music code gets the current value and not the
    // one at wiring time.
    AudioHooks::BossCount = [] { return int(BossEnemyCore::bcount); };
}

}  // namespace

// Component types are registered first, ahead of any scene that could need them. Later lines may
// wrap or overwrite a hook that earlier ones filled, so moving a line can change which function
// the hook ends up with.
void WireSubsystems(const CommandLine& cl) {
    engine::RegisterRenderComponents();
    engine::RegisterPhysicsComponents();
    engine::UiSystem::RegisterComponents();
    engine::Animator::Register();
    engine::ParticleSystem::Register();
    RegisterFrameworkComponents();
    InstallAudioHooks();
    InstallProfileHooks();
    InstallCombat();
    InstallWeapons();
    InstallArsenal();
    InstallText();
    InstallUi();
    InstallMeta();
    if (cl.gmPanel) Config::isShowGM = true;
    RemoteSettings::fetchOnLogo = cl.testRemoteSettings;
    if (cl.today) {
        const engine::DateTime day = *cl.today;
        // Keeps the real time of day on the chosen date: at 14:30 the clock is 52200 seconds past
        // midnight, and these are added to `day`. Past the real midnight the count restarts at 0,
        // so the game stays on the same date. `day` is captured by value because the hook outlives
        // this block.
        ProfileHooks::Now = [day] {
            const engine::DateTime now = engine::DateTime::Now();
            return day.AddSeconds(now.SecondsSince(now.Date()));
        };
    }
    SetRunLanguage(cl.lang);
    InstallEnemies(EnemiesOptions{float(cl.testKillEnemies)});
    InstallBoss();
    InstallChest();
    // Kills charge the skills; skill pulses stun and freeze.
    EnemiesHooks::SkillAddPower = [](int32_t id, float p) { SkillCore::AddPower(id, p); };
    SkillCore::SetStatus = [](EnemyObj* e, int32_t status, double time) {
        if (e) e->SetStatus(status, time);
    };
    InstallRules();
    FillUpwardSeams();
    InstallHitText();
    InstallChooseFiringModePanel();
    // Only whether the upgrade is held matters here, so a count of 1 and a count of 5 both give
    // true.
    WeaponTargets::HasRogue = [](int32_t id) { return RogueManager::GetRogueCount(id) > 0; };
    InstallHud();
    InstallRunEndPanels();
    InstallServices();
    StartAtLevel(cl.startLevel);
    if (cl.autoplay) InstallAutoplay(AutoplayOptions{cl.autoplayVideos, cl.autoplayRuns, cl.autoplayShop});
    // The settings get a function instead of the window itself. It tests g_window at each call
    // because CloseGame releases the window, and it ignores the third argument.
    InstallSettings(SettingsOptions{[](int32_t w, int32_t h, bool) {
        if (g_window) g_window->SetSize(w, h);
    }});
}

namespace {
// What a started game keeps until it closes: the loop's systems refer to it.
struct Session {
    // A copy, so the loop's callbacks do not depend on how long OpenGame's argument lives.
    CommandLine cl;
    // Null when no script was asked for.
    std::unique_ptr<engine::ScriptRunner> script;
    Host host;
};
// Filled by OpenGame and read by CloseGame and the input step, so neither may run before OpenGame.
std::unique_ptr<Session> g_session;
}  // namespace

// Each failure returns 2 at once, and RunGame passes that on without calling CloseGame.
int OpenGame(const CommandLine& cl, const char* exe) {
    if (!SetUpPaths(cl, exe)) return 2;
    engine::Log::Info("Last Street starting; content " + engine::Paths::ContentDir() + ", data " +
                      engine::Paths::DataDir());
    // Seeded before the subsystems and the first scene, so numbers drawn during the start already
    // follow the seed. A negative value means that none was given.
    if (cl.seed >= 0) engine::Random::Seed(uint64_t(cl.seed));

    g_session = std::make_unique<Session>();
    g_session->cl = cl;
    std::unique_ptr<engine::ScriptRunner>& script = g_session->script;
    if (!cl.script.empty()) {
        std::string error;
        // Loaded before the window is created, so a bad script ends the start without opening one.
        script = engine::ScriptRunner::Load(cl.script, error);
        if (!script) {
            engine::Log::Error(error);
            return 2;
        }
    }

    engine::WindowConfig wc;
    wc.width = cl.width;
    wc.height = cl.height;
    wc.mode = ModeOf(cl);
    g_window = engine::Window::Create(wc);
    if (!g_window) {
        engine::Log::Error("cannot open the game's window or frame (try --headless)");
        return 2;
    }
    // Only a headless run goes without the sound device; an offscreen one passes false here.
    engine::AudioSystem::Init(cl.headless);
    engine::UiSystem::ConnectInput(*g_window);
    engine::Input::AddPauseHandler([](bool paused) { engine::World::Get().BroadcastAppPause(paused); });
    if (g_window->hasGL()) {
        g_renderer = std::make_unique<engine::Renderer>();
        if (!g_renderer->Init(*g_window)) {
            engine::Log::Error("cannot set up the renderer on " + g_window->glRenderer());
            return 2;
        }
    }

    // Headless and offscreen runs go as fast as they can; a scripted run in a
    // window keeps fixed 1/60 s frames so it plays the same as headless.
    engine::EngineConfig ec;
    // The engine's flag is wider than the option of the same name: it covers offscreen runs too,
    // although those have a window object that can draw.
    ec.headless = cl.headless || cl.offscreen;
    ec.fixedStep = ec.headless || script != nullptr;
    // Both limits are -1 when not given, and the input step below relies on that too.
    ec.maxFrames = cl.frames;
    ec.maxSeconds = cl.seconds;
    // Only the screenshots of a scripted offscreen run need drawn frames.
    ec.renderOnDemand = cl.offscreen && script != nullptr;
    engine::Engine::Configure(ec);

    engine::Engine::AddSystem(engine::Stage::Input, [] {
        Session& s = *g_session;
        // Comes before the window's events and the script's input, so that both count for the
        // frame that begins here.
        engine::Input::BeginFrame();
        if (!g_window->PumpEvents()) engine::Engine::Quit(0);
        if (s.script) {
            s.script->Step(s.host);
            // A finished script ends the game only if no frame or time limit was given; with
            // `--frames 600` the game plays on to its limit. Failures of the script then still
            // turn the exit code into 1 in CloseGame.
            if (s.script->finished() && s.cl.frames < 0 && s.cl.seconds < 0)
                engine::Engine::Quit(s.script->failures() ? 1 : 0);
        }
    });
    engine::Engine::AddSystem(engine::Stage::Tweens, [] { engine::TweenManager::Update(engine::Time::deltaTime); });
    // Order of registration matters within the Render stage: this scene pass has to be added
    // before the interface and before Present.
    engine::Engine::AddSystem(engine::Stage::Render, [] {
        if (g_renderer) engine::RenderScene(engine::World::Get(), *g_renderer);
    });
    // The interface draws over the scene, then the frame is shown.
    engine::UiSystem::Install(g_window->hasGL(), g_window->isEs());
    engine::UiSprites::Use(engine::SpriteAtlas::Shared());
    engine::Engine::AddSystem(engine::Stage::Render, [] {
        if (g_window->hasGL()) g_window->Present();
    });

    WireSubsystems(cl);
    if (!engine::SceneManager::LoadScene("logo")) {
        engine::Log::Error("content is incomplete: the logo scene \"logo\" is missing");
        return 2;
    }
    return 0;
}

// The snapshot and the screenshot read the live game, so both come before the shutdown. A boot
// error forces the code to 2 whatever it was, while script failures or an unwritable snapshot only
// turn a 0 into 1. A missing screenshot is just a warning and leaves the code alone.
int CloseGame(int code) {
    const CommandLine& cl = g_session->cl;
    if (!GameEnter::bootError.empty()) code = 2;
    if (g_session->script && g_session->script->failures() > 0 && code == 0) code = 1;

    if (!cl.dump.empty()) {
        std::ofstream out(cl.dump);
        out << Snapshot::Take().dump(2) << "\n";
        // Also catches a file that could not be opened, since writing to such a stream leaves it
        // in the failed state.
        if (!out) {
            engine::Log::Error("cannot write the snapshot to " + cl.dump);
            if (code == 0) code = 1;
        }
    }
    if (!cl.screenshot.empty()) {
        if (engine::Engine::Config().renderOnDemand && g_window->hasGL()) engine::Engine::RenderNow();
        if (!g_window->hasGL() || !g_window->SaveScreenshot(cl.screenshot))
            engine::Log::Warning("no screenshot written to " + cl.screenshot + " (no rendered frame)");
    }
    // The interface and the renderer were set up on the window, so they go before it.
    engine::UiSystem::Shutdown();
    if (g_renderer) g_renderer->Shutdown();
    g_renderer.reset();
    g_window.reset();
    engine::AudioSystem::Shutdown();
    engine::Log::Info("Last Street quit with code " + std::to_string(code));
    return code;
}

int RunGame(const CommandLine& cl, const char* exe) {
    // Store commands need only the paths and the store. The code is 2 when the data folder cannot
    // be made, 3 when the store does not open, and otherwise the command's own result.
    if (!cl.kvCommand.empty()) {
        if (!SetUpPaths(cl, exe)) return 2;
        if (!engine::KeyValueStore::OpenInstance(engine::KeyValueStore::DefaultPath())) return 3;
        return engine::RunKeyValueCommand(cl.kvCommand);
    }
    if (const int code = OpenGame(cl, exe)) return code;
    // A browser page runs the loop after this returns; the code is only
    // known here where the loop ran to its end before RunThen returned.
    static int exitCode = 0;
    // exitCode is static so that this callback can still write to it after RunGame has returned.
    engine::Engine::RunThen([](int code) { exitCode = CloseGame(code); });
    return exitCode;
}
