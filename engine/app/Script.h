// Test and bug-report scripts: one command a line, '#' comments.
//   wait S | frames N | tap X Y | press X Y | move X Y | release
//   click PANEL/ELEMENT | key NAME down|up | keytap NAME | focus lost|gained
//   screenshot FILE | dump FILE
//   expect PATH OP VALUE   (ops == != < <= > >= contains excludes) | quit
//   waitfor PATH OP VALUE [TIMEOUT]  (holds the script until the check holds)
//   clickif PANEL/ELEMENT  (a click when the panel is shown, else nothing)
//   whenever PANEL/ELEMENT | whenever off  (while the script waits, taps the
//   element whenever it is shown: offers that may come at any time; when
//   several are shown the one named last is tapped)
// Screen coordinates are fractions 0..1 of width and height, origin top
// left as a player reads a screenshot. The whole file is checked before the
// first command runs; a bad line stops it with the line number.
#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

enum class TouchPhaseCmd { Press, Move, Release };

class ScriptHost {
public:
    virtual ~ScriptHost() = default;
    virtual void Touch(TouchPhaseCmd phase, float x, float y) = 0;
    // Screen fractions of the centre of a shown panel's element; false with
    // a reason when the panel or element is not shown.
    virtual bool FindElement(const std::string& path, float& x, float& y, std::string& why) = 0;
    virtual bool Key(const std::string& name, bool down) = 0;
    // Text typed into the focused text field, as a keyboard would.
    virtual void Type(const std::string& utf8) {}
    // The window losing or regaining focus, as the platform reports it.
    virtual void AppFocus(bool gained) { (void)gained; }
    virtual bool Screenshot(const std::string& file, std::string& why) = 0;
    // The whole snapshot (dump).
    virtual nlohmann::json Snapshot() = 0;
    // Only the top-level `section` a check reads (an object holding that
    // one key): a waiting script checks every frame, and the whole snapshot
    // is costly. A host without a cheaper way gives the whole one.
    virtual nlohmann::json SnapshotSection(const std::string& section) { return Snapshot(); }
    virtual void Quit(int code) = 0;
};

struct ScriptCommand {
    int line = 0;
    std::string name;
    std::vector<std::string> args;
};

class ScriptRunner {
public:
    // Null with `error` naming the file, line and fault.
    static std::unique_ptr<ScriptRunner> Load(const std::string& file, std::string& error);
    static std::unique_ptr<ScriptRunner> Parse(const std::string& text, const std::string& name, std::string& error);

    // Runs commands until one waits; call once per frame before the game.
    void Step(ScriptHost& host);
    bool finished() const {
        return m_next >= m_commands.size() && m_waitFrames <= 0 && m_waitUntil < 0 && !m_waitFor;
    }
    int failures() const { return m_failures; }
    // Evaluates one expect against a snapshot; empty when it holds.
    static std::string CheckExpect(const nlohmann::json& snapshot, const std::string& path, const std::string& op,
                                   const std::string& value);

    // Seconds a waitfor without its own timeout gives its state to come.
    static constexpr double kDefaultWaitFor = 60;
    // Seconds between two standing taps, so a panel can close first.
    static constexpr double kStandingTapGap = 0.3;

private:
    // Checks the pending waitfor; gives up (failing the script) at its deadline.
    bool WaitForHolds(ScriptHost& host);
    // Runs the current wait down; true while it lasts.
    bool Waiting(ScriptHost& host);
    // One tap of a `whenever` element that is shown, if any.
    void TapStanding(ScriptHost& host);

    std::vector<ScriptCommand> m_commands;
    std::string m_name;
    size_t m_next = 0;
    int m_waitFrames = 0;
    double m_waitUntil = -1;
    bool m_releasePending = false;
    const ScriptCommand* m_waitFor = nullptr;
    double m_waitForDeadline = 0;
    std::vector<std::string> m_standing;
    double m_nextStandingTap = 0;
    std::string m_keyUpPending;
    int m_failures = 0;
};

}  // namespace engine
