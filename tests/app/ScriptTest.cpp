#include <gtest/gtest.h>

#include "engine/app/Script.h"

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
                   Case{"expect run.kills ~ 3\n", "s.txt:1: expect: unknown operator \"~\""}}) {
        std::string error;
        EXPECT_EQ(ScriptRunner::Parse(c.text, "s.txt", error), nullptr) << c.text;
        EXPECT_NE(error.find(c.fault), std::string::npos) << error;
    }
}

TEST(Script, GoodScriptParsesWithCommentsAndBlankLines) {
    std::string error;
    auto r = ScriptRunner::Parse("# boot\nwait 2.5  # seconds\n\nclick InitPanel/btnstart\nexpect run.kills >= 3\nquit\n",
                                 "s.txt", error);
    ASSERT_NE(r, nullptr) << error;
}

TEST(Script, ExpectComparesNumbersStringsAndLists) {
    const nlohmann::json snap = {
        {"scene", "Main_00"}, {"panels", {"MainPanel", "TouchPanel"}}, {"run", {{"kills", 12}, {"inRage", false}}}};
    struct Case {
        const char* path;
        const char* op;
        const char* value;
        bool holds;
    };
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
