/*
 * Turns the argument list into a CommandLine in one pass from left to right, or stops at the first
 * bad argument with nullopt and a message in `error`. Options that take a value consume the next
 * argument by moving the loop's own index, which two small lambdas do for all of them. Of
 * contradicting options such as --windowed and --fullscreen the later one counts, and the check
 * across options waits until the loop is done.
 */
#include "CommandLine.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

// Kept by hand beside ParseCommandLine: an option or default changed in one place has to be
// changed in the other too.
const char* UsageText() {
    return "usage: laststreet [options]\n"
           "  --windowed | --fullscreen       window mode (default windowed 1280x720)\n"
           "  --width W --height H            window or frame size\n"
           "  --headless                      no window, no sound device; fixed 1/60 s frames\n"
           "  --offscreen                     render without a display (screenshots, tests)\n"
           "  --frames N | --seconds S        quit after N frames or S seconds of game time\n"
           "  --seed N                        seed the random numbers\n"
           "  --lang zh|en                    language for this run\n"
           "  --script FILE                   drive the game from a script\n"
           "  --dump FILE                     write the state snapshot at exit\n"
           "  --screenshot FILE               write a PNG of the last frame at exit\n"
           "  --autoplay                      let the game play itself\n"
           "  --autoplay-videos               the autoplayer accepts video offers instead of declining them\n"
           "  --autoplay-runs N               the autoplayer quits after N runs (a career; spends between runs)\n"
           "  --autoplay-no-shop              the autoplayer never spends between runs\n"
           "  --start-level N                 the first run from the menu starts at level N (and its map)\n"
           "  --test-kill-enemies S           kill every live enemy each S seconds of play (tests)\n"
           "  --test-remote-settings          the logo fetches the remote settings document (tests)\n"
           "  --data-dir DIR                  saves and logs (default $XDG_DATA_HOME/laststreet)\n"
           "  --content DIR                   content folder\n"
           "  --today YYYY-MM-DD              play as if the local date were this day (sign-in, daily counters)\n"
           "  --gm-panel                      open the developer panel over the main menu\n"
           "  --kv-get KEY | --kv-set KEY VALUE | --kv-dump   read or write the saved store and exit\n";
}

// The whole string must be one finite number: strtod has to stop on the terminator, so "12px" is
// refused and "1e3" passes as 1000. An empty string needs its own test, because there strtod
// converts nothing and `end` already sits on the terminator. `out` is written even when the result
// is false.
static bool ToNumber(const std::string& s, double& out) {
    char* end = nullptr;
    out = std::strtod(s.c_str(), &end);
    // nan compares false with every bound, so it must be refused here.
    return !s.empty() && end && *end == '\0' && std::isfinite(out);
}

std::optional<CommandLine> ParseCommandLine(const std::vector<std::string>& args, std::string& error) {
    CommandLine cl;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Moves the index onto the value, so the next pass does not read it as an option. The text
        // is taken as it stands, dashes included: `--script --headless` makes "--headless" the
        // script path.
        auto value = [&](const char* what) -> const std::string* {
            if (i + 1 >= args.size()) {
                error = a + " needs " + what;
                return nullptr;
            }
            return &args[++i];
        };
        // Both bounds are inclusive, and `what` ends up in both messages: a trailing `--width`
        // gives "--width needs width", while `--width 10` is not a valid width because 64 is the
        // lowest.
        auto number = [&](const char* what, double lo, double hi, double& out) -> bool {
            const std::string* v = value(what);
            if (!v) return false;
            if (!ToNumber(*v, out) || out < lo || out > hi) {
                error = a + ": \"" + *v + "\" is not a valid " + what;
                return false;
            }
            return true;
        };
        // The integer options cast this and drop the fraction, so `--frames 2.9` means 2. Their
        // upper bounds keep each cast within its type.
        double n = 0;
        // The autoplay variants switch the autoplayer on themselves, so `--autoplay-runs 3` needs
        // no `--autoplay` beside it.
        if (a == "--headless") cl.headless = true;
        else if (a == "--offscreen") cl.offscreen = true;
        else if (a == "--windowed") cl.fullscreen = false;
        else if (a == "--fullscreen") cl.fullscreen = true;
        else if (a == "--autoplay") cl.autoplay = true;
        else if (a == "--autoplay-videos") cl.autoplay = cl.autoplayVideos = true;
        else if (a == "--autoplay-no-shop") { cl.autoplay = true; cl.autoplayShop = false; }
        else if (a == "--gm-panel") cl.gmPanel = true;
        else if (a == "--test-remote-settings") cl.testRemoteSettings = true;
        else if (a == "--autoplay-runs") { if (!number("run count", 1, 1e5, n)) return std::nullopt; cl.autoplay = true; cl.autoplayRuns = int(n); }
        else if (a == "--help" || a == "-h") cl.help = true;
        else if (a == "--width") { if (!number("width", 64, 16384, n)) return std::nullopt; cl.width = int(n); }
        else if (a == "--height") { if (!number("height", 64, 16384, n)) return std::nullopt; cl.height = int(n); }
        else if (a == "--frames") { if (!number("frame count", 0, 1e12, n)) return std::nullopt; cl.frames = (long long)n; }
        else if (a == "--seconds") { if (!number("number of seconds", 0, 1e9, n)) return std::nullopt; cl.seconds = n; }
        else if (a == "--start-level") { if (!number("level number", 1, 1000, n)) return std::nullopt; cl.startLevel = int(n); }
        else if (a == "--test-kill-enemies") { if (!number("kill interval", 0.01, 1e6, n)) return std::nullopt; cl.testKillEnemies = n; }
        else if (a == "--seed") { if (!number("seed", 0, 1e18, n)) return std::nullopt; cl.seed = (long long)n; }
        else if (a == "--lang") {
            const std::string* v = value("zh or en");
            if (!v) return std::nullopt;
            if (*v != "zh" && *v != "en") {
                error = "--lang: \"" + *v + "\" is not zh or en";
                return std::nullopt;
            }
            cl.lang = *v;
        } else if (a == "--script" || a == "--dump" || a == "--screenshot" || a == "--data-dir" || a == "--content") {
            const std::string* v = value("a path");
            if (!v) return std::nullopt;
            if (a == "--script") cl.script = *v;
            else if (a == "--dump") cl.dump = *v;
            else if (a == "--screenshot") cl.screenshot = *v;
            else if (a == "--data-dir") cl.dataDir = *v;
            else cl.contentDir = *v;
        } else if (a == "--today") {
            const std::string* v = value("a date YYYY-MM-DD");
            if (!v) return std::nullopt;
            int y = 0, m = 0, d = 0;
            char tail = 0;
            // Exactly three fields must be filled: a fourth means that something follows the day,
            // so "2024-05-01x" yields 4 and is refused. The widths are maxima, so "2024-5-1" is
            // accepted. An empty result from FromParts refuses the date as well.
            if (std::sscanf(v->c_str(), "%4d-%2d-%2d%c", &y, &m, &d, &tail) != 3 ||
                !engine::DateTime::FromParts(y, m, d)) {
                error = "--today: \"" + *v + "\" is not a date YYYY-MM-DD";
                return std::nullopt;
            }
            cl.today = engine::DateTime::FromParts(y, m, d);
        } else if (a == "--kv-get" || a == "--kv-dump" || a == "--kv-set") {
            // The store command takes the rest of the line as it is.
            cl.kvCommand.assign(args.begin() + long(i), args.end());
            // Options such as --data-dir only count when they come before the store command:
            // `--data-dir D --kv-get K` leaves {"--kv-get", "K"} here.
            break;
        } else {
            error = "unknown option \"" + a + "\" (see --help)";
            return std::nullopt;
        }
    }
    // Tested after the loop, so the order of the two does not matter.
    if (cl.headless && cl.offscreen) {
        error = "--headless and --offscreen exclude each other";
        return std::nullopt;
    }
    return cl;
}
