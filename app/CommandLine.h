// The game's command line: how players, tests and tools start it.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/json/DateTime.h"

struct CommandLine {
    bool headless = false;
    bool offscreen = false;
    bool fullscreen = false;
    int width = 1280;
    int height = 720;
    long long frames = -1;
    double seconds = -1;
    long long seed = -1;
    std::string lang;  // "zh", "en" or empty
    std::string script;
    std::string dump;
    std::string screenshot;
    std::string dataDir;
    std::string contentDir;
    bool autoplay = false;
    bool autoplayVideos = false;  // the autoplayer accepts video offers
    int autoplayRuns = 0;         // quit after this many autoplayed runs (0: no limit)
    bool autoplayShop = true;     // the autoplayer spends between runs
    // Seconds of play between test kills of every live enemy; off below 0.
    double testKillEnemies = -1;
    // The logo starts the remote settings fetch, which the shipped game never does.
    bool testRemoteSettings = false;
    int startLevel = 0;  // 1-based level a run from the menu starts at; 0 = the first
    // The local date the game plays on (time of day from the clock); unset = the real date.
    std::optional<engine::DateTime> today;
    bool gmPanel = false;  // the developer panel opens over the main menu
    std::vector<std::string> kvCommand;  // --kv-get KEY ... when given
    bool help = false;
};

// Null with `error` set on a bad argument.
std::optional<CommandLine> ParseCommandLine(const std::vector<std::string>& args, std::string& error);
const char* UsageText();
