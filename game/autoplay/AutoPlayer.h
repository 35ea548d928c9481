// The autoplayer: plays runs to their end without a person, for soak
// tests, balance and benchmarks. It reads the game (enemies, the hero,
// walls, shown panels) and answers only with a player's inputs: injected
// touches on the movement stick, the fire pad and panel buttons, and the
// skill keys. Decisions come from game state and frame counts alone, so
// the same seed plays the same run. Owns its fingers and its counters;
// never calls into gameplay code to act.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "game/autoplay/AutoCareer.h"
#include "game/autoplay/AutoNav.h"
#include "game/autoplay/AutoSteer.h"

struct AutoplayOptions {
    // Accept video offers (revival, doubling, trials) instead of declining them.
    bool watchVideos = false;
    // Quit after this many runs have ended (0: play on until the time limit).
    int32_t runs = 0;
    // Spend gold and diamonds in the shop between runs.
    bool shop = true;
};

struct AutoplayStats {
    int32_t runs = 0;          // runs started from the menu or the run-end screen
    int32_t levelsPassed = 0;  // "PassLevel" heard
    int32_t bestLevel = 0;     // highest run level reached
    int32_t deaths = 0;
    int32_t picks = 0;         // draft cards taken
    int32_t taps = 0;          // panel buttons tapped
    int32_t skills = 0;        // skill keys pressed
    std::string stall;         // what the run was stuck on, when it was
    int32_t givenUp = 0;       // runs given up after being stuck
};

class AutoPlayer {
public:
    // Finger ids of our own, clear of the mouse (0) and scripts (7).
    static constexpr int kStickFinger = 21;
    static constexpr int kFireFinger = 22;
    static constexpr int kTapFinger = 23;
    // Frames between two taps, so every panel has settled and the click
    // cool-down of the panels has passed.
    static constexpr int kTapGap = 20;
    // Frames a panel must have been up before it is answered (opening tweens).
    static constexpr int kPanelSettle = 15;
    // Game seconds without any progress before the run counts as stuck.
    static constexpr double kStallSeconds = 90;
    // Stuck this long, the run is given up through the pause menu's way
    // home, as a player would, so a career goes on.
    static constexpr double kGiveUpSeconds = 240;

    static AutoPlayer& Instance();

    void Start(const AutoplayOptions& options);
    void Stop();
    bool running() const { return m_Running; }
    // One frame of decisions and the inputs that carry them out.
    void Frame();

    const AutoplayStats& stats() const { return m_Stats; }
    const AutoCareer& career() const { return m_Career; }
    const AutoplayOptions& options() const { return m_Options; }
    engine::Vec2 heading() const { return m_Heading; }

    // Steering of the hero at `hero` (ground plane), against the live
    // enemies and the walls; exposed for benchmarks and tests.
    SteerResult Steer(engine::Vec2 hero, float attackRange);
    // Free length along a ground direction: the first collider tagged as an
    // obstacle, at knee height, less the hero's own radius.
    static float ProbeObstacle(engine::Vec2 origin, engine::Vec2 dir, float maxDist);

private:
    bool AnswerPanels();
    bool FollowTutorial();
    void DragAim();
    bool TryTap(const std::string& panel, const std::string& element);
    bool TapDraftCard();
    bool GiveUp();
    void Fight();
    void HoldStick(engine::Vec2 dir);
    void HoldFire(bool on);
    void LiftFingers();
    void PressSkills(engine::Vec2 hero);
    void WatchProgress();
    void OnPassLevel();
    void OnPlayerDie();
    // The walk grid of the map the hero stands on, built on first need.
    AutoNav& Nav();
    // An enemy at `to` cannot be seen (a wall is in between).
    static bool Hidden(engine::Vec2 from, engine::Vec2 to);
    bool ControlPoint(const char* element, engine::Vec2& px) const;

    AutoplayOptions m_Options;
    AutoplayStats m_Stats;
    AutoCareer m_Career;
    bool m_GivingUp = false;
    bool m_Running = false;
    int64_t m_Frame = 0;
    int64_t m_LastTap = -1000;
    bool m_TapDown = false;
    engine::Vec2 m_TapAt{0};
    int m_KeyDown = -1;  // skill index whose key goes up next frame
    int64_t m_LastSkill = -1000;
    bool m_StickDown = false, m_FireDown = false;
    engine::Vec2 m_StickAt{0};
    engine::Vec2 m_Heading{0};
    // Stuck against something: walk off to one side for a while.
    engine::Vec2 m_LastPos{0};
    int64_t m_PosCheckFrame = 0;
    int64_t m_DetourUntil = -1;
    engine::Vec2 m_Detour{0};
    engine::Vec2 m_Route{0};  // this frame's way round walls, zero without one
    // Progress watch.
    int64_t m_ProgressKey = -1;
    double m_ProgressTime = 0;
    std::vector<SteerThreat> m_Threats;
    AutoNav m_Nav;
    const void* m_NavHero = nullptr;  // the hero the grid was built for
    const void* m_LastHero = nullptr;
    std::vector<int64_t> m_PanelSince;  // per answer: frame first seen shown, -1 when hidden
};
