// The autoplayer as a returning player: a career of runs on one profile, the
// record of each run (levels and their clear times, deaths by map, gold and
// diamonds earned), and the spending between runs in the shop by a simple
// priority. Owns the records only; buys through the shop's own functions,
// the same ones its pages call.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

struct CareerRun {
    int32_t bestLevel = 0;                  // highest level index reached (0 = level 1)
    std::vector<double> levelSeconds;       // game seconds of each level passed, in order
    std::vector<double> levelPlaySeconds;   // of those, the seconds the fight ran (no panel, no video)
    std::vector<int32_t> levelsCleared;     // the level number of each of those
    std::vector<double> levelDamage;        // health lost in each of those
    std::vector<int32_t> deathMaps;         // map index of each death
    int64_t goldEarned = 0, diamondsEarned = 0;
    int64_t goldSpent = 0, diamondsSpent = 0;  // in the shop after this run
    std::vector<std::string> bought;        // what was bought after this run
    bool finalBossReached = false, finalBossBeaten = false;
    bool givenUp = false;                   // stuck, and taken home by the autoplayer
    double seconds = 0;
};

class AutoCareer {
public:
    void Clear();
    // Every frame of the autoplayer: notices runs starting and ending.
    void Frame(bool inMenu);
    void OnPassLevel();
    void OnPlayerDie();
    void MarkGivenUp() {
        if (m_InRun) m_Runs.back().givenUp = true;
    }

    // Runs finished (back at the menu); with a limit set, the game quits
    // once that many are done.
    int32_t finished() const { return int32_t(m_Runs.size()) - (m_InRun ? 1 : 0); }
    void SetRunLimit(int32_t runs) { m_Limit = runs; }
    void SetShopping(bool on) { m_Shop = on; }
    const std::vector<CareerRun>& runs() const { return m_Runs; }
    void AddSnapshot(nlohmann::json& autoplay) const;

    // Spends the profile's gold and diamonds: gene slots, then a gun that
    // hits harder, then (nothing else to save for) better genes; returns
    // what was bought (empty when nothing was affordable).
    static std::vector<std::string> Spend();

private:
    void BeginRun();
    void EndRun();

    std::vector<CareerRun> m_Runs;
    bool m_InRun = false;
    double m_RunStart = 0, m_LevelStart = 0, m_LevelPlay = 0;
    double m_LastHp = 0, m_LevelDamage = 0;
    int64_t m_GoldAtStart = 0, m_DiamondsAtStart = 0;
    int32_t m_Limit = 0;
    bool m_Shop = true;
};
