/*
 * Drives the game from a text script: parsing turns lines into checked commands, and Step plays
 * them against a ScriptHost that supplies input, element lookup and snapshots. Step runs commands
 * back to back until one needs time to pass, then returns and picks up from m_next on a later
 * call. Names, argument counts and number ranges are checked while parsing, so Step converts
 * arguments without checking them again. Failed checks add to m_failures, which decides the exit
 * code of a later quit.
 */
#include "engine/app/Script.h"

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>

#include "engine/app/Engine.h"
#include "engine/core/FileText.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/json/JsonDepth.h"

namespace engine {
namespace {

// Smallest and largest argument count of a command, both inclusive, counted after JoinValueWords
// has merged the words of a value.
struct Arity {
    int min, max;
};
const std::map<std::string, Arity>& Commands() {
    static const std::map<std::string, Arity> c = {
        {"wait", {1, 1}},     {"frames", {1, 1}},     {"tap", {2, 2}},  {"press", {2, 2}},
        {"move", {2, 2}},     {"release", {0, 0}},    {"click", {1, 1}}, {"key", {2, 2}},
        {"screenshot", {1, 1}}, {"dump", {1, 1}},     {"expect", {3, 3}}, {"quit", {0, 1}},
        {"waitfor", {3, 4}},  {"clickif", {1, 1}},    {"whenever", {1, 1}},
        {"keytap", {1, 1}},   {"focus", {1, 1}},      {"type", {1, 1}},
    };
    return c;
}

bool ParseNumber(const std::string& s, double& out) {
    // strtod reads an empty string as 0 with end on the terminator, which would pass the test
    // below. Trailing text fails that test: for "5s", end stops at the s.
    if (s.empty()) return false;
    char* end = nullptr;
    out = std::strtod(s.c_str(), &end);
    // nan and inf pass no range check, so they are not numbers here.
    return end && *end == '\0' && std::isfinite(out);
}

std::vector<std::string> Split(const std::string& line) {
    std::vector<std::string> out;
    std::istringstream in(line);
    std::string w;
    while (in >> w) out.push_back(w);
    return out;
}

// Returns the reason the arguments are unusable, or "" if they are fine. It indexes args directly,
// so Parse must have checked the argument count first.
std::string CheckArgs(const ScriptCommand& c) {
    auto num = [&](size_t i, double lo, double hi) -> std::string {
        double v;
        if (!ParseNumber(c.args[i], v)) return "\"" + c.args[i] + "\" is not a number";
        if (v < lo || v > hi) return "\"" + c.args[i] + "\" is out of range";
        return "";
    };
    if (c.name == "wait") return num(0, 0, 1e7);
    if (c.name == "frames") return num(0, 0, 1e9);
    if (c.name == "tap" || c.name == "press" || c.name == "move") {
        std::string e = num(0, 0, 1);
        return e.empty() ? num(1, 0, 1) : e;
    }
    if (c.name == "key" && c.args[1] != "down" && c.args[1] != "up") return "key state must be down or up";
    if (c.name == "focus" && c.args[0] != "lost" && c.args[0] != "gained") return "focus must be lost or gained";
    if (c.name == "quit" && !c.args.empty()) return num(0, 0, 255);
    if (c.name == "waitfor" && c.args.size() == 4) {
        // The optional fourth argument is the timeout in seconds. When it is good, control falls
        // through to the operator check shared with expect.
        if (std::string e = num(3, 0, 1e7); !e.empty()) return "timeout " + e;
    }
    if (c.name == "expect" || c.name == "waitfor") {
        static const char* ops[] = {"==", "!=", "<", "<=", ">", ">=", "contains", "excludes"};
        // The checks print and compare the value by recursion.
        if (json::NestsDeeperThan(c.args[2])) return "the value is " + json::TooDeepMessage();
        for (const char* op : ops)
            if (c.args[1] == op) return "";
        return "unknown operator \"" + c.args[1] + "\"";
    }
    return "";
}

// Walks a dotted path down from root: "panels.0" looks up the key panels, then element 0 of that
// array. Returns null when a key is missing, an index is out of range or the path goes on below a
// plain value. The result points into root, so root must outlive it.
const nlohmann::json* Resolve(const nlohmann::json& root, const std::string& path) {
    const nlohmann::json* cur = &root;
    std::istringstream in(path);
    std::string part;
    while (std::getline(in, part, '.')) {
        if (cur->is_object()) {
            auto it = cur->find(part);
            if (it == cur->end()) return nullptr;
            cur = &*it;
        } else if (cur->is_array()) {
            double idx;
            if (!ParseNumber(part, idx) || idx < 0 || size_t(idx) >= cur->size()) return nullptr;
            cur = &(*cur)[size_t(idx)];
        } else {
            return nullptr;
        }
    }
    return cur;
}

// The value of an expect or waitfor may contain blanks; a waitfor's last
// word is its timeout when it is a number.
void JoinValueWords(ScriptCommand& c) {
    // Runs before the argument count is checked, so short commands must pass through unchanged.
    // "waitfor a == big red 5" has five arguments and becomes a, ==, "big red", 5; without the 5
    // it becomes three. Several blanks between words shrink to one.
    if (c.name != "expect" && c.name != "waitfor") return;
    size_t valueEnd = c.args.size();
    double timeout;
    // At least four arguments are needed before the last can be a timeout; in "waitfor a == 5" the
    // 5 is the value itself.
    if (c.name == "waitfor" && c.args.size() >= 4 && ParseNumber(c.args.back(), timeout)) --valueEnd;
    if (valueEnd <= 3) return;
    std::vector<std::string> joined(c.args.begin(), c.args.begin() + 3);
    for (size_t i = 3; i < valueEnd; ++i) joined[2] += " " + c.args[i];
    if (valueEnd < c.args.size()) joined.push_back(c.args.back());
    c.args = std::move(joined);
}

// The top-level snapshot section a check's path reads.
std::string SectionOf(const std::string& path) { return path.substr(0, path.find('.')); }

// The panel name is the path up to its first slash, so "Shop/Buy" asks whether "Shop" is in the
// snapshot's panels array. A path without a slash is taken whole. A missing panels section counts
// as not shown.
bool PanelShown(const nlohmann::json& snapshot, const std::string& path) {
    const std::string panel = path.substr(0, path.find('/'));
    const auto it = snapshot.find("panels");
    if (it == snapshot.end() || !it->is_array()) return false;
    for (const auto& p : *it)
        if (p.is_string() && p.get<std::string>() == panel) return true;
    return false;
}

}  // namespace

std::unique_ptr<ScriptRunner> ScriptRunner::Load(const std::string& file, std::string& error) {
    const std::optional<std::string> text = ReadFileText(file);
    if (!text) {
        error = file + ": cannot read the script";
        return nullptr;
    }
    return Parse(*text, file, error);
}

// Stops at the first bad line, setting error to "name:line: reason" and returning null, so a
// script with a mistake anywhere never starts running.
std::unique_ptr<ScriptRunner> ScriptRunner::Parse(const std::string& text, const std::string& name,
                                                  std::string& error) {
    auto runner = std::unique_ptr<ScriptRunner>(new ScriptRunner());
    runner->m_name = name;
    std::istringstream in(text);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        // Comments are cut before the line is split, so a # cannot be part of an argument. Line
        // numbers still count blank and comment lines.
        if (auto hash = line.find('#'); hash != std::string::npos) line.resize(hash);
        std::vector<std::string> words = Split(line);
        if (words.empty()) continue;
        ScriptCommand c{number, words[0], {words.begin() + 1, words.end()}};
        JoinValueWords(c);
        auto it = Commands().find(c.name);
        if (it == Commands().end()) {
            error = name + ":" + std::to_string(number) + ": unknown command \"" + c.name + "\"";
            return nullptr;
        }
        if (int(c.args.size()) < it->second.min || int(c.args.size()) > it->second.max) {
            error = name + ":" + std::to_string(number) + ": wrong number of arguments for " + c.name;
            return nullptr;
        }
        if (std::string why = CheckArgs(c); !why.empty()) {
            error = name + ":" + std::to_string(number) + ": " + c.name + ": " + why;
            return nullptr;
        }
        runner->m_commands.push_back(std::move(c));
    }
    return runner;
}

// Returns "" when the check holds, otherwise a message for the log. A path that leads nowhere is a
// failure for every operator, including != and excludes.
std::string ScriptRunner::CheckExpect(const nlohmann::json& snapshot, const std::string& path, const std::string& op,
                                      const std::string& value) {
    const nlohmann::json* found = Resolve(snapshot, path);
    if (!found) return "no value at " + path;
    // The value is read as JSON first, so 3 is a number and true a boolean. To match a snapshot
    // string holding 3, the script must write "3" with its quotes.
    nlohmann::json want = nlohmann::json::parse(value, nullptr, false);
    if (want.is_discarded()) want = value;  // a bare word is a string
    bool ok = false;
    if (op == "contains" || op == "excludes") {
        if (found->is_array()) {
            for (const auto& e : *found) ok |= e == want || (e.is_string() && want.is_string() && e == want);
        } else if (found->is_string()) {
            // A value that parsed as something other than a string is searched for as its JSON
            // text, so contains 12 finds the 12 in "level 12".
            ok = found->get<std::string>().find(want.is_string() ? want.get<std::string>() : want.dump()) !=
                 std::string::npos;
        } else {
            return "cannot look inside " + found->dump() + " with " + op;
        }
        if (op == "excludes") ok = !ok;
    } else if (found->is_number() && want.is_number()) {
        // Both sides are compared as doubles, so 3 equals 3.0. The chain ends in >= without
        // testing for it, relying on CheckArgs to have refused unknown operators.
        const double a = found->get<double>(), b = want.get<double>();
        ok = op == "==" ? a == b : op == "!=" ? a != b : op == "<" ? a < b : op == "<=" ? a <= b : op == ">" ? a > b : a >= b;
    } else if (op == "==" || op == "!=") {
        const bool eq = *found == want;
        ok = op == "==" ? eq : !eq;
    } else {
        return "cannot compare " + found->dump() + " with " + op + " " + want.dump();
    }
    if (ok) return "";
    return "expected " + path + " " + op + " " + want.dump() + ", found " + found->dump();
}

// Needs m_waitFor to be set. Takes a new snapshot on each call and returns true once the check
// holds. False means either still waiting or given up; giving up also clears m_waitFor.
bool ScriptRunner::WaitForHolds(ScriptHost& host) {
    const ScriptCommand& c = *m_waitFor;
    const nlohmann::json snapshot = host.SnapshotSection(SectionOf(c.args[0]));
    const std::string fault = CheckExpect(snapshot, c.args[0], c.args[1], c.args[2]);
    if (fault.empty()) {
        Log::Info(m_name + ":" + std::to_string(c.line) + ": waitfor ok: " + c.args[0] + " " + c.args[1] + " " +
                  c.args[2]);
        m_waitFor = nullptr;
        return true;
    }
    // The check above comes first, so a state that arrives right at the deadline still counts. The
    // deadline uses unscaled time and therefore runs out even while the game clock is paused; the
    // small tolerance absorbs rounding in the summed clock.
    if (Time::unscaledTime + 1e-9 < m_waitForDeadline) return false;
    // Giving up stops the script: what follows assumed the state had come.
    const std::string waited = c.args.size() > 3 ? c.args[3] : std::to_string(int(kDefaultWaitFor));
    Log::Error(m_name + ":" + std::to_string(c.line) + ": waitfor timed out after " + waited + " s: " + fault +
               "; panels " + host.SnapshotSection("panels").value("panels", nlohmann::json::array()).dump());
    m_waitFor = nullptr;
    ++m_failures;
    host.Quit(1);
    // Moving m_next to the end keeps later Steps from running any of the remaining commands.
    m_next = m_commands.size();
    return false;
}

bool ScriptRunner::Waiting(ScriptHost& host) {
    // Counts down once per Step: frames 3 leaves 2, then 1, then 0, so the script goes on in the
    // third Step after the command.
    if (m_waitFrames > 0 && --m_waitFrames > 0) return true;
    // A negative m_waitUntil means no wait is set. This wait follows the scaled game clock, unlike
    // the waitfor deadline.
    if (m_waitUntil >= 0) {
        if (Time::time + 1e-9 < m_waitUntil) return true;
        m_waitUntil = -1;
    }
    return m_waitFor && !WaitForHolds(host);
}

// Taps at most one of the elements named by whenever, and Step calls it only while the script is
// waiting, so it does not mix with the script's own commands in that Step.
void ScriptRunner::TapStanding(ScriptHost& host) {
    if (m_standing.empty() || Time::unscaledTime + 1e-9 < m_nextStandingTap) return;
    // The latest named first: an offer that opens over another is named after it.
    for (auto it = m_standing.rbegin(); it != m_standing.rend(); ++it) {
        const std::string& path = *it;
        float x = 0, y = 0;
        std::string why;
        // An element that cannot be found is normal here and is passed over silently; click treats
        // the same result as a failure.
        if (!host.FindElement(path, x, y, why)) continue;
        Log::Info(m_name + ": whenever " + path + ": tapped");
        host.Touch(TouchPhaseCmd::Press, x, y);
        m_releasePending = true;
        // The gap is set only after a tap, so while nothing is found the search repeats on each
        // waiting Step.
        m_nextStandingTap = Time::unscaledTime + kStandingTapGap;
        return;
    }
}

void ScriptRunner::Step(ScriptHost& host) {
    // Remembered before the flag is cleared, because TapStanding must not press in the same Step
    // that released the last touch.
    const bool released = m_releasePending;
    if (m_releasePending) {
        host.Touch(TouchPhaseCmd::Release, -1, -1);
        m_releasePending = false;
    }
    // Pending releases go out before the wait test and before new commands, so a tap or keytap
    // ends one Step after it began, whatever follows it.
    if (!m_keyUpPending.empty()) {
        host.Key(m_keyUpPending, false);
        m_keyUpPending.clear();
    }
    if (Waiting(host)) {
        if (!released) TapStanding(host);
        return;
    }
    // Commands such as press, move and release do not end the Step. A script that wants a drag
    // spread over several frames has to put frames or wait between them.
    while (m_next < m_commands.size()) {
        const ScriptCommand& c = m_commands[m_next++];
        const std::string where = m_name + ":" + std::to_string(c.line) + ": ";
        auto f = [&](size_t i) { return float(std::strtod(c.args[i].c_str(), nullptr)); };
        if (c.name == "wait") {
            m_waitUntil = Time::time + f(0);
            return;
        }
        if (c.name == "frames") {
            m_waitFrames = int(f(0));
            if (m_waitFrames > 0) return;
        } else if (c.name == "tap") {
            host.Touch(TouchPhaseCmd::Press, f(0), f(1));
            m_releasePending = true;
            // With a count of 1 the next Step sends the release and then carries straight on with
            // the following command.
            m_waitFrames = 1;
            return;
        } else if (c.name == "press") {
            host.Touch(TouchPhaseCmd::Press, f(0), f(1));
        } else if (c.name == "move") {
            host.Touch(TouchPhaseCmd::Move, f(0), f(1));
        } else if (c.name == "release") {
            host.Touch(TouchPhaseCmd::Release, -1, -1);
        } else if (c.name == "waitfor") {
            // Points into m_commands, which must not change while the script runs, since adding to
            // it could move its elements.
            m_waitFor = &c;
            m_waitForDeadline = Time::unscaledTime + (c.args.size() > 3 ? f(3) : kDefaultWaitFor);
            // Tried at once: if the state is already there, the following commands run in this
            // same Step.
            if (!WaitForHolds(host)) return;
        } else if (c.name == "whenever") {
            if (c.args[0] == "off") m_standing.clear();
            else m_standing.push_back(c.args[0]);
        } else if (c.name == "clickif" && !PanelShown(host.SnapshotSection("panels"), c.args[0])) {
            // A panel that is not shown is no failure and costs no frame.
            Log::Info(where + "clickif " + c.args[0] + ": panel not shown, nothing tapped");
        } else if (c.name == "click" || c.name == "clickif") {
            // Once its panel is shown, clickif behaves like click: an element that cannot be found
            // is logged, counted and ends the script with code 1.
            float x = 0, y = 0;
            std::string why;
            if (!host.FindElement(c.args[0], x, y, why)) {
                Log::Error(where + c.name + " " + c.args[0] + ": " + why);
                ++m_failures;
                host.Quit(1);
                m_next = m_commands.size();
                return;
            }
            host.Touch(TouchPhaseCmd::Press, x, y);
            m_releasePending = true;
            m_waitFrames = 1;
            return;
        } else if (c.name == "key" || c.name == "keytap") {
            const bool down = c.name == "keytap" || c.args[1] == "down";
            if (!host.Key(c.args[0], down)) {
                Log::Error(where + "unknown key \"" + c.args[0] + "\"");
                // An unknown key counts as a failure but lets the script go on, so it shows up in
                // the exit code of a later quit.
                ++m_failures;
            } else if (c.name == "keytap") {
                // Down for one frame, up before the next command.
                m_keyUpPending = c.args[0];
                m_waitFrames = 1;
                return;
            }
        } else if (c.name == "focus") {
            host.AppFocus(c.args[0] == "gained");
        } else if (c.name == "type") {
            host.Type(c.args[0]);
        } else if (c.name == "screenshot") {
            std::string why;
            // A screenshot that fails is only a warning and leaves m_failures alone.
            if (!host.Screenshot(c.args[0], why)) Log::Warning(where + "screenshot " + c.args[0] + ": " + why);
        } else if (c.name == "dump") {
            std::ofstream out(c.args[0]);
            out << host.Snapshot().dump(2) << "\n";
            if (!out) Log::Error(where + "cannot write " + c.args[0]);
        } else if (c.name == "expect") {
            // Only the section the path begins with is requested, instead of a full snapshot. A
            // failed expect does not stop the script, so one run can report several.
            const std::string fault =
                CheckExpect(host.SnapshotSection(SectionOf(c.args[0])), c.args[0], c.args[1], c.args[2]);
            if (!fault.empty()) {
                Log::Error(where + "expect failed: " + fault);
                ++m_failures;
            } else {
                Log::Info(where + "expect ok: " + c.args[0] + " " + c.args[1] + " " + c.args[2]);
            }
        } else if (c.name == "quit") {
            // Any counted failure overrides the code the script asks for: quit 0 after a failed
            // expect still ends with 1.
            host.Quit(m_failures > 0 ? 1 : (c.args.empty() ? 0 : int(f(0))));
            m_next = m_commands.size();
            return;
        }
    }
}

}  // namespace engine
