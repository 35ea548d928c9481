/*
 * Pins down when the engine calls a component's hooks and in what order, from attachment to
 * destruction. A recording component appends one line per hook to a shared log, and the tests
 * compare that log, or a filtered part of it, with the expected sequence. Most tests build
 * objects, run Engine::Frame with a chosen time step and then read the log, sometimes clearing it
 * first to drop earlier entries. The log, the world and the clock are global, so the fixture
 * resets them before a test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/Engine.h"
#include "engine/core/Time.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Template.h"
#include "engine/scene/World.h"

using namespace engine;

namespace {
std::vector<std::string> g_log;

// The label is read when a hook runs, not when the component is attached. A test that sets it
// after AddComponent still gets "r.create" and "r.enable", and the new label shows from the next
// hook on.
struct Recorder : Component {
    std::string label = "r";
    int order = 0;
    int UpdateOrder() const override { return order; }
    void Load(const nlohmann::json& p, LoadContext&) override { label = p.value("label", label); }
    void OnCreate() override { g_log.push_back(label + ".create"); }
    void OnEnable() override { g_log.push_back(label + ".enable"); }
    void OnDisable() override { g_log.push_back(label + ".disable"); }
    void OnStart() override { g_log.push_back(label + ".start"); }
    void OnUpdate() override { g_log.push_back(label + ".update"); }
    void OnFixedUpdate() override { g_log.push_back(label + ".fixed"); }
    void OnDestroy() override { g_log.push_back(label + ".destroy"); }
};

class Lifecycle : public ::testing::Test {
protected:
    void SetUp() override {
        // The world is emptied before the log is cleared, so a hook run by the reset leaves no
        // entry for the test to trip over.
        World::Get().Reset();
        Time::Reset();
        Engine::ClearSystems();
        Engine::ResetQuit();
        g_log.clear();
        ComponentRegistry::Register<Recorder>("Recorder");
    }
    void TearDown() override { World::Get().Reset(); }
};

// Picks the entries that end in the suffix and keeps their order, so Only(".update") on
// {"r.start", "r.update"} gives {"r.update"}. The length test must come first, because the
// unsigned subtraction would wrap for an entry shorter than the suffix.
std::vector<std::string> Only(const std::string& suffix) {
    std::vector<std::string> out;
    for (auto& l : g_log)
        if (l.size() >= suffix.size() && l.compare(l.size() - suffix.size(), suffix.size(), suffix) == 0)
            out.push_back(l);
    return out;
}
}  // namespace

TEST_F(Lifecycle, AddComponentCreatesAndEnablesAtOnceStartsBeforeFirstUpdate) {
    SceneObject* o = SceneObject::Create("o");
    auto* r = o->AddComponent<Recorder>();
    EXPECT_EQ(g_log, (std::vector<std::string>{"r.create", "r.enable"}));
    g_log.clear();
    Engine::Frame(1.0f / 60);
    // Stops the test before front() and back() could touch an empty log. Since just the two ends
    // are compared, a physics entry between start and update would be accepted.
    ASSERT_GE(g_log.size(), 2u);
    EXPECT_EQ(g_log.front(), "r.start");
    EXPECT_EQ(g_log.back(), "r.update");
    (void)r;
}

TEST_F(Lifecycle, InactiveObjectDefersCreationUntilActivated) {
    SceneObject* o = SceneObject::Create("o");
    o->SetActive(false);
    o->AddComponent<Recorder>();
    Engine::Frame(1.0f / 60);
    EXPECT_TRUE(g_log.empty());
    // No frame runs between this call and the check, so both hooks have to run inside SetActive
    // itself.
    o->SetActive(true);
    EXPECT_EQ(g_log, (std::vector<std::string>{"r.create", "r.enable"}));
}

TEST_F(Lifecycle, WholeTemplateExistsBeforeAnyCreationHookRuns) {
    struct Probe : Component {
        size_t childrenSeen = 0;
        // Records how many children exist at the moment the hook runs. If hooks ran while the tree
        // was still being built, this would be less than 2.
        void OnCreate() override { childrenSeen = gameObject()->childCount(); }
    };
    ComponentRegistry::Register<Probe>("Probe");
    auto doc = std::make_shared<nlohmann::json>(nlohmann::json::parse(R"({
        "name": "root", "components": [{"type": "Probe"}, {"type": "Recorder", "label": "a"}],
        "children": [{"name": "kid", "components": [{"type": "Recorder", "label": "b"}]},
                     {"name": "off", "active": false, "components": [{"type": "Recorder", "label": "c"}]}]})"));
    SceneObject* root = Templates::Build(doc, *doc, "test", nullptr);
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->GetComponent<Probe>()->childrenSeen, 2u);
    // The parent's hooks come before the child's. "c" has no entry because its object "off" is
    // inactive, although that object exists and was counted among the two children.
    EXPECT_EQ(g_log, (std::vector<std::string>{"a.create", "a.enable", "b.create", "b.enable"}));
    EXPECT_NE(root->FindChild("off"), nullptr);
    EXPECT_FALSE(root->FindChild("off")->activeInHierarchy());
}

TEST_F(Lifecycle, UpdateOrderThenCreationOrder) {
    auto add = [](const char* label, int order) {
        auto* r = SceneObject::Create(label)->AddComponent<Recorder>();
        r->label = label;
        r->order = order;
    };
    // Order is read when the component is attached, so set it through a subclass-free path:
    struct Late : Recorder {
        int UpdateOrder() const override { return 10; }
    };
    struct Early : Recorder {
        int UpdateOrder() const override { return -10; }
    };
    add("mid1", 0);
    SceneObject::Create("late")->AddComponent<Late>()->label = "late";
    add("mid2", 0);
    SceneObject::Create("early")->AddComponent<Early>()->label = "early";
    Engine::Frame(1.0f / 60);
    // Created as mid1, late, mid2, early with orders 0, 10, 0, -10. Sorting by order puts early
    // first and late last, and the tie at 0 is settled by creation, mid1 before mid2.
    EXPECT_EQ(Only(".update"),
              (std::vector<std::string>{"early.update", "mid1.update", "mid2.update", "late.update"}));
}

TEST_F(Lifecycle, ComponentAddedDuringUpdateRunsFromNextFrame) {
    struct Spawner : Component {
        bool done = false;
        void OnUpdate() override {
            // Without this guard a further child would be spawned in the second frame and in later
            // ones.
            if (done) return;
            done = true;
            auto* r = SceneObject::Create("child")->AddComponent<Recorder>();
            r->label = "new";
        }
    };
    SceneObject::Create("s")->AddComponent<Spawner>();
    Engine::Frame(1.0f / 60);
    EXPECT_TRUE(Only(".update").empty());
    Engine::Frame(1.0f / 60);
    EXPECT_EQ(Only(".update"), (std::vector<std::string>{"new.update"}));
}

TEST_F(Lifecycle, PhysicsStepsRunBeforeFrameCallsAndFollowTheAccumulator) {
    SceneObject::Create("o")->AddComponent<Recorder>();
    Engine::Frame(0.05f);  // two steps due, 0.01 carried
    std::vector<std::string> calls;
    // Create, enable and start entries are in the log too, so the two kinds under test are copied
    // out to compare their relative order.
    for (auto& l : g_log)
        if (l == "r.fixed" || l == "r.update") calls.push_back(l);
    EXPECT_EQ(calls, (std::vector<std::string>{"r.fixed", "r.fixed", "r.update"}));
    g_log.clear();
    Engine::Frame(0.01f);  // 0.02 now due
    EXPECT_EQ(Only(".fixed").size(), 1u);
}

TEST_F(Lifecycle, DestroyHappensAtEndOfFrameWithDisableThenDestroy) {
    SceneObject* o = SceneObject::Create("o");
    SceneObject* kid = SceneObject::Create("kid", o);
    kid->AddComponent<Recorder>()->label = "kid";
    ObjectRef ref = kid->ref();
    Engine::Frame(1.0f / 60);
    g_log.clear();
    // Just the parent is destroyed, while the recorder sits on the child, so the entries below
    // show that the whole subtree goes.
    SceneObject::Destroy(o);
    EXPECT_TRUE(ref.IsAlive());  // still there until the frame ends
    Engine::Frame(1.0f / 60);
    EXPECT_FALSE(ref.IsAlive());
    // The first frame leaves 1/60 s in the accumulator and the second brings it to about 0.033 s,
    // enough for one 0.02 s step. That entry is not the point here, so it is taken out.
    std::erase(g_log, std::string("kid.fixed"));
    EXPECT_EQ(g_log, (std::vector<std::string>{"kid.update", "kid.disable", "kid.destroy"}));
}

TEST_F(Lifecycle, DelayedDestroyWaitsGameTime) {
    SceneObject* o = SceneObject::Create("o");
    ObjectRef ref = o->ref();
    SceneObject::Destroy(o, 0.5f);
    // Twenty frames make about 0.33 s, short of the 0.5 s delay; the next twenty bring it to about
    // 0.67 s, past it.
    for (int i = 0; i < 20; ++i) Engine::Frame(1.0f / 60);
    EXPECT_TRUE(ref.IsAlive());
    for (int i = 0; i < 20; ++i) Engine::Frame(1.0f / 60);
    EXPECT_FALSE(ref.IsAlive());
}

TEST_F(Lifecycle, ComponentRefGoesNullWhenComponentDestroyed) {
    SceneObject* o = SceneObject::Create("o");
    ComponentRef<Recorder> ref(o->AddComponent<Recorder>());
    EXPECT_TRUE(ref);
    SceneObject::Destroy(ref.Get());
    EXPECT_FALSE(ref);  // gone for lookups at once
    Engine::Frame(1.0f / 60);
    EXPECT_EQ(o->GetComponent<Recorder>(), nullptr);
}

TEST_F(Lifecycle, DisablingStopsUpdatesAndReenablingResumesWithoutSecondStart) {
    auto* r = SceneObject::Create("o")->AddComponent<Recorder>();
    Engine::Frame(1.0f / 60);
    r->SetEnabled(false);
    Engine::Frame(1.0f / 60);
    r->SetEnabled(true);
    Engine::Frame(1.0f / 60);
    EXPECT_EQ(Only(".start").size(), 1u);
    // The first and third frames each give one update; the second, run while disabled, gives none.
    EXPECT_EQ(Only(".update").size(), 2u);
}
