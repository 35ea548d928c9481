/*
 * Covers the test script language in two halves: parsing and comparing, which need no game, and
 * running, where a fake host stands in for it. The running tests fill the host's snapshot, step
 * the script frame by frame on a clock they move themselves, and then look at taps, quit code,
 * failures and logged errors. Parse gives null and an error text for a bad script, so it never
 * starts.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/Script.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

using engine::ScriptRunner;

TEST(Script, BadLinesAreRejectedWithTheirLineNumber) {
    struct Case {
        const char* text;
        const char* fault;
    };
    for (Case c : {Case{"wait 1\nfly 3\n", "s.txt:2: unknown command \"fly\""},
                   Case{"# comment\n\ntap 0.5\n", "s.txt:3: wrong number of arguments for tap"},
                   Case{"tap 1.5 0.2\n", "s.txt:1: tap: \"1.5\" is out of range"},
                   Case{"wait soon\n", "s.txt:1: wait: \"soon\" is not a number"},
                   Case{"key Z sideways\n", "s.txt:1: key: key state must be down or up"},
                   Case{"expect run.kills ~ 3\n", "s.txt:1: expect: unknown operator \"~\""},
                   // nan passes every range check by comparing false.
                   Case{"wait nan\n", "s.txt:1: wait: \"nan\" is not a number"},
                   Case{"frames inf\n", "s.txt:1: frames: \"inf\" is not a number"},
                   Case{"tap nan 0.5\n", "s.txt:1: tap: \"nan\" is not a number"}}) {
        std::string error;
        EXPECT_EQ(ScriptRunner::Parse(c.text, "s.txt", error), nullptr) << c.text;
        EXPECT_NE(error.find(c.fault), std::string::npos) << error;
    }
}

// Comparing and printing the value recurse: a deep one is refused up front.
TEST(Script, DeeplyNestedExpectValueIsRejected) {
    // With 200,000 brackets, code that recursed once per level could exhaust the stack before
    // reporting anything.
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    std::string error;
    EXPECT_EQ(ScriptRunner::Parse("expect run.picks == " + deep + "\n", "s.txt", error), nullptr);
    EXPECT_EQ(error, "s.txt:1: expect: the value is nested more than 64 levels deep");
}

TEST(Script, GoodScriptParsesWithCommentsAndBlankLines) {
    std::string error;
    auto r = ScriptRunner::Parse("# boot\nwait 2.5  # seconds\n\nclick InitPanel/btnstart\nexpect run.kills >= 3\nquit\n",
                                 "s.txt", error);
    ASSERT_NE(r, nullptr) << error;
}

// An empty result means the expectation holds, otherwise it is the fault text.
TEST(Script, ExpectComparesNumbersStringsAndLists) {
    const nlohmann::json snap = {
        {"scene", "Main_00"}, {"panels", {"MainPanel", "TouchPanel"}}, {"run", {{"kills", 12}, {"inRage", false}}}};
    struct Case {
        const char* path;
        const char* op;
        const char* value;
        bool holds;
    };
    // Text matches with or without quotes. For a string, contains looks for a part of it, for a
    // list it looks for an equal element. Excludes is not just the opposite: on the number 12 it
    // fails rather than holding, and a path that is missing fails as well.
    for (Case c : {Case{"run.kills", ">=", "12", true}, Case{"run.kills", "<", "12", false},
                   Case{"run.kills", "!=", "3", true}, Case{"scene", "==", "Main_00", true},
                   Case{"scene", "==", "\"Main_00\"", true}, Case{"scene", "contains", "Main", true},
                   Case{"panels", "contains", "TouchPanel", true}, Case{"panels", "contains", "RevivalPanel", false},
                   Case{"panels", "excludes", "RevivalPanel", true}, Case{"panels", "excludes", "TouchPanel", false},
                   Case{"scene", "excludes", "Main", false}, Case{"run.kills", "excludes", "1", false},
                   Case{"run.inRage", "==", "false", true}, Case{"run.missing", "==", "1", false}}) {
        const std::string fault = ScriptRunner::CheckExpect(snap, c.path, c.op, c.value);
        EXPECT_EQ(fault.empty(), c.holds) << c.path << " " << c.op << " " << c.value << ": " << fault;
    }
}

TEST(Script, FailedExpectSaysWhatWasWantedAndFound) {
    const nlohmann::json snap = {{"run", {{"kills", 2}}}};
    EXPECT_EQ(ScriptRunner::CheckExpect(snap, "run.kills", ">", "5"), "expected run.kills > 5, found 2");
}

namespace {

// A host whose snapshot a test writes; it records taps and the quit code.
struct FakeHost : engine::ScriptHost {
    nlohmann::json snapshot = {{"panels", nlohmann::json::array()}, {"scene", "initpanel"}};
    int presses = 0;
    // Stays -1 until the script quits, so tests can tell a running script from one that quit with
    // 0.
    int quitCode = -1;
    int wholeTakes = 0;
    std::vector<std::string> sectionsAsked;
    void Touch(engine::TouchPhaseCmd phase, float, float) override {
        if (phase == engine::TouchPhaseCmd::Press) ++presses;
    }
    // An element counts as found when its panel, the part before the slash, is in the snapshot.
    // Every element sits at the centre, since tests count taps and not positions.
    bool FindElement(const std::string& path, float& x, float& y, std::string& why) override {
        x = y = 0.5f;
        const std::string panel = path.substr(0, path.find('/'));
        for (const auto& p : snapshot["panels"])
            if (p == panel) return true;
        why = "panel \"" + panel + "\" is not shown";
        return false;
    }
    bool Key(const std::string&, bool) override { return true; }
    bool Screenshot(const std::string&, std::string&) override { return true; }
    nlohmann::json Snapshot() override {
        // Counted so that ChecksTakeOnlyTheSectionTheyRead can prove that no check built the whole
        // snapshot.
        ++wholeTakes;
        return snapshot;
    }
    // As the game's: only the section asked for.
    nlohmann::json SnapshotSection(const std::string& section) override {
        sectionsAsked.push_back(section);
        nlohmann::json only = nlohmann::json::object();
        if (snapshot.contains(section)) only[section] = snapshot[section];
        return only;
    }
    void Quit(int code) override { quitCode = code; }
};

std::vector<std::string> g_errors;
// Keeps errors only, so that tests expecting exactly one line are not upset by lower log levels.
void KeepErrors(engine::LogLevel level, std::string_view line) {
    if (level == engine::LogLevel::Error) g_errors.emplace_back(line);
}

// Steps the runner one frame of 1/60 s on both clocks.
void Frame(ScriptRunner& r, FakeHost& host) {
    // The clocks move before the step, so the runner sees the time of the new frame.
    engine::Time::time += 1.0 / 60;
    engine::Time::unscaledTime += 1.0 / 60;
    r.Step(host);
}

// Starts each test at time zero with no old errors, as the clock and g_errors are global. A test
// that expects a clean run can then require g_errors to be empty.
struct ScriptWaits : ::testing::Test {
    void SetUp() override {
        engine::Time::Reset();
        g_errors.clear();
        engine::Log::SetSink(KeepErrors);
    }
    void TearDown() override { engine::Log::SetSink(nullptr); }
    std::unique_ptr<ScriptRunner> Parse(const char* text) {
        std::string error;
        auto r = ScriptRunner::Parse(text, "s.txt", error);
        EXPECT_NE(r, nullptr) << error;
        return r;
    }
};

}  // namespace

// Thirty frames are half a second, well within the timeout of 5 s. Once the panel appears, a
// single frame must both end the wait and run the quit after it.
TEST_F(ScriptWaits, WaitforHoldsUntilTheStateComesThenGoesOn) {
    FakeHost host;
    auto r = Parse("waitfor panels contains LoadPanel 5\nquit 4\n");
    for (int i = 0; i < 30; ++i) Frame(*r, host);
    EXPECT_EQ(host.quitCode, -1) << "the script went on before the panel came";
    EXPECT_FALSE(r->finished());
    host.snapshot["panels"].push_back("LoadPanel");
    Frame(*r, host);
    EXPECT_EQ(host.quitCode, 4);
    EXPECT_EQ(r->failures(), 0);
}

TEST_F(ScriptWaits, WaitforGivesUpAtItsTimeoutSayingWhatItFound) {
    FakeHost host;
    auto r = Parse("waitfor scene == Main_00 0.5\nclick InitPanel/btnstart\n");
    // Allows up to one second for a timeout of half a second, and stops as soon as the script
    // quits.
    for (int i = 0; i < 60 && host.quitCode < 0; ++i) Frame(*r, host);
    EXPECT_EQ(host.quitCode, 1);
    EXPECT_EQ(r->failures(), 1);
    EXPECT_EQ(host.presses, 0) << "the commands after a failed wait must not run";
    ASSERT_EQ(g_errors.size(), 1u);
    // The wanted value was written without quotes but is shown as a JSON string, like the one
    // found.
    EXPECT_NE(g_errors[0].find("s.txt:1: waitfor timed out after 0.5 s: expected scene == \"Main_00\", found \"initpanel\""),
              std::string::npos)
        << g_errors[0];
}

// A waiting script checks every frame: each check takes only the section
// its path starts with, never the whole snapshot, and the give-up line still
// names the shown panels when the wait was on another section.
TEST_F(ScriptWaits, ChecksTakeOnlyTheSectionTheyRead) {
    struct Case {
        const char* script;
        std::vector<std::string> asked;
    };
    const Case cases[] = {
        {"expect run.hp == 3\n", {"run"}},
        {"expect settle.shown == false\nexpect panels contains InitPanel\n", {"settle", "panels"}},
        {"waitfor run.hp == 3\n", {"run"}},
        {"clickif ChestPanel/btnget\n", {"panels"}},
        {"expect scene == initpanel\n", {"scene"}},
    };
    // The asked list must match exactly, in order and without repeats. Three frames are run
    // although the script is done in the first, so a check repeated after success would show up as
    // an extra entry.
    for (const Case& c : cases) {
        FakeHost host;
        host.snapshot["run"] = {{"hp", 3}};
        host.snapshot["settle"] = {{"shown", false}};
        host.snapshot["panels"] = {"InitPanel"};
        auto r = Parse(c.script);
        for (int i = 0; i < 3; ++i) Frame(*r, host);
        EXPECT_EQ(r->failures(), 0) << c.script;
        EXPECT_EQ(host.sectionsAsked, c.asked) << c.script;
        EXPECT_EQ(host.wholeTakes, 0) << c.script;
    }
    EXPECT_TRUE(g_errors.empty());

    // The awaited value never comes, so the wait gives up after 0.1 s, about six frames. The
    // panels for the message must come from their own section, as the count of whole snapshots has
    // to stay at 0.
    FakeHost host;
    host.snapshot["panels"] = {"DeadPanel"};
    host.snapshot["settle"] = {{"gameComplete", false}};
    auto r = Parse("waitfor settle.gameComplete == true 0.1\n");
    for (int i = 0; i < 30 && host.quitCode < 0; ++i) Frame(*r, host);
    EXPECT_EQ(host.wholeTakes, 0);
    ASSERT_EQ(g_errors.size(), 1u);
    EXPECT_NE(g_errors[0].find("found false; panels [\"DeadPanel\"]"), std::string::npos) << g_errors[0];
}

TEST_F(ScriptWaits, WaitforWithoutTimeoutWaitsAMinute) {
    FakeHost host;
    auto r = Parse("waitfor run.kills >= 3\n");
    host.snapshot["run"] = {{"kills", 0}};
    // 59 seconds of frames must not end the wait and 61 must. The second to spare on either side
    // absorbs rounding in the summed frame times.
    for (int i = 0; i < 59 * 60; ++i) Frame(*r, host);
    EXPECT_EQ(host.quitCode, -1);
    for (int i = 0; i < 2 * 60; ++i) Frame(*r, host);
    EXPECT_EQ(host.quitCode, 1);
}

// The first clickif finds no ChestPanel and is passed over without a tap or an error. The second
// taps once, and quit without a number gives 0.
TEST_F(ScriptWaits, ClickifTapsOnlyAShownPanel) {
    FakeHost host;
    auto r = Parse("clickif ChestPanel/btnget\nframes 2\nclickif InitPanel/btnstart\nframes 2\nquit\n");
    host.snapshot["panels"] = {"InitPanel"};
    for (int i = 0; i < 10; ++i) Frame(*r, host);
    EXPECT_EQ(host.presses, 1);
    EXPECT_EQ(host.quitCode, 0);
    EXPECT_TRUE(g_errors.empty());
}

// A number at the end is taken as the timeout and the words before it as the value, so "saved data
// 30" waits for "saved data". "Start Game" ends in no number and is all value. The -1 is refused
// as a timeout and not taken into the value.
TEST(Script, WaitforValueMayHaveBlanksAndATimeout) {
    std::string error;
    EXPECT_NE(ScriptRunner::Parse("waitfor notice.text contains saved data 30\n", "s.txt", error), nullptr) << error;
    EXPECT_NE(ScriptRunner::Parse("waitfor texts.InitPanel contains Start Game\n", "s.txt", error), nullptr) << error;
    EXPECT_EQ(ScriptRunner::Parse("waitfor run.kills >= 3 -1\n", "s.txt", error), nullptr);
    EXPECT_NE(error.find("s.txt:1: waitfor: timeout"), std::string::npos) << error;
    EXPECT_EQ(ScriptRunner::Parse("waitfor run.kills\n", "s.txt", error), nullptr);
    EXPECT_EQ(ScriptRunner::Parse("clickif\n", "s.txt", error), nullptr);
}

// The whenever line stays in force while waitfor holds the script. An offer shown for one second
// must be tapped two to four times, so taps repeat but not on every frame.
TEST_F(ScriptWaits, WheneverTapsAnOfferEachTimeItComesWhileWaiting) {
    FakeHost host;
    auto r = Parse("whenever RecoverHpPanel/btnClose\nwaitfor run.hp == 0 30\nwhenever off\nwait 5\n");
    host.snapshot["run"] = {{"hp", 100}};
    for (int i = 0; i < 60; ++i) Frame(*r, host);
    EXPECT_EQ(host.presses, 0) << "no offer, no tap";
    host.snapshot["panels"] = {"RecoverHpPanel"};
    for (int i = 0; i < 60; ++i) Frame(*r, host);
    EXPECT_GE(host.presses, 2) << "an offer that stays is tapped again";
    EXPECT_LE(host.presses, 4) << "taps are spaced out";
    host.snapshot["run"]["hp"] = 0;
    Frame(*r, host);
    // Read after the frame in which the wait ends, since that frame may still tap. The final wait
    // of 5 s keeps the script running with the offer on show, so the missing taps are due to
    // whenever off.
    const int after = host.presses;
    for (int i = 0; i < 60; ++i) Frame(*r, host);
    EXPECT_EQ(host.presses, after) << "whenever off stops the taps";
}
