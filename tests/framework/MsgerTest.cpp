/*
 * Checks the message hub, which calls handlers registered under a name. Plain handlers and
 * handlers taking a value are separate kinds, and a broadcast reaches only the kind that matches
 * it. Removing finds a handler by equality, meaning the same object and method or the same free
 * function. The hub is static, so the fixture clears it before and after each test.
 */
#include <gtest/gtest.h>

#include <vector>

#include "game/framework/GMsg.h"
#include "game/framework/Msger.h"

namespace {
struct Listener {
    std::vector<std::string> heard;
    void OnPlain() { heard.push_back("plain"); }
    // With true as the second argument, a logged 0 can only come from a boxed false that really
    // arrived.
    void OnValue(const std::any& v) { heard.push_back(std::string("value:") + (MsgValue<bool>(v, true) ? "1" : "0")); }
};

class MsgerTest : public ::testing::Test {
protected:
    void SetUp() override { Msger::Clear(); }
    void TearDown() override { Msger::Clear(); }
};
}  // namespace

TEST_F(MsgerTest, BoxedFalseReachesValueHandlersOnlyAndPlainBroadcastReachesPlainOnly) {
    Listener l;
    Msger::AddListener(GMsg::BossComing, &l, &Listener::OnPlain);
    Msger::AddListener(GMsg::BossComing, &l, &Listener::OnValue);
    Msger::Broadcast(GMsg::BossComing, false);
    EXPECT_EQ(l.heard, (std::vector<std::string>{"value:0"}));
    l.heard.clear();
    Msger::Broadcast(GMsg::BossComing);
    EXPECT_EQ(l.heard, (std::vector<std::string>{"plain"}));
}

TEST_F(MsgerTest, SameHandlerTwiceIsCalledTwiceAndRemovingTakesOneOff) {
    Listener l;
    Msger::AddListener("x", &l, &Listener::OnPlain);
    Msger::AddListener("x", &l, &Listener::OnPlain);
    Msger::Broadcast("x");
    EXPECT_EQ(l.heard.size(), 2u);
    Msger::RemoveListener("x", &l, &Listener::OnPlain);
    l.heard.clear();
    Msger::Broadcast("x");
    EXPECT_EQ(l.heard.size(), 1u);
}

TEST_F(MsgerTest, EqualityIsObjectAndMethod) {
    Listener a, b;
    Msger::AddListener("x", &a, &Listener::OnPlain);
    Msger::AddListener("x", &b, &Listener::OnPlain);
    Msger::RemoveListener("x", &b, &Listener::OnPlain);  // a freshly built equal handler
    Msger::Broadcast("x");
    EXPECT_EQ(a.heard.size(), 1u);
    EXPECT_TRUE(b.heard.empty());
}

TEST_F(MsgerTest, RemovingUnknownChangesNothingAndEmptyNameIsDropped) {
    Listener l;
    Msger::RemoveListener("never", &l, &Listener::OnPlain);
    Msger::AddListener("x", &l, &Listener::OnPlain);
    // The name and object match but the handler is of the value kind, so the plain one must stay.
    Msger::RemoveListener("x", &l, &Listener::OnValue);  // other kind
    EXPECT_EQ(Msger::ListenerCount("x"), 1u);
    Msger::RemoveListener("x", &l, &Listener::OnPlain);
    EXPECT_FALSE(Msger::HasListeners("x"));
    Msger::AddListener("x", &l, &Listener::OnPlain);
    Msger::Broadcast("x");
    EXPECT_EQ(l.heard.size(), 1u);
}

TEST_F(MsgerTest, BroadcastCallsTheListItStartedWith) {
    // Static because a local struct cannot use the function's automatic variables; it is cleared
    // first since it outlives the test.
    static std::vector<std::string> order;
    order.clear();
    struct Self {
        void First() {
            order.push_back("first");
            Msger::RemoveListener("x", this, &Self::Second);
            Msger::AddListener("x", this, &Self::Third);
        }
        void Second() { order.push_back("second"); }
        void Third() { order.push_back("third"); }
    } s;
    Msger::AddListener("x", &s, &Self::First);
    Msger::AddListener("x", &s, &Self::Second);
    // First removes Second and adds Third in the middle of the broadcast. The running one still
    // calls Second and not Third; the change shows from the next one on.
    Msger::Broadcast("x");
    EXPECT_EQ(order, (std::vector<std::string>{"first", "second"}));
    order.clear();
    Msger::Broadcast("x");
    EXPECT_EQ(order, (std::vector<std::string>{"first", "third"}));
}

TEST_F(MsgerTest, FreeFunctionsCompareByFunction) {
    static int calls = 0;
    calls = 0;
    struct F {
        static void A() { ++calls; }
        static void B() { calls += 10; }
    };
    Msger::AddListener("x", &F::A);
    Msger::AddListener("x", &F::B);
    Msger::RemoveListener("x", &F::A);
    Msger::Broadcast("x");
    // The two functions add different amounts, so 10 means B alone: 1 would mean the wrong one was
    // removed, and 11 that neither was.
    EXPECT_EQ(calls, 10);
}
