// Building objects from template files: nested templates with their
// overrides, inactive nodes, broken entries and their error lines, and a
// template changed in memory before it is built again.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/LoadContext.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Template.h"
#include "engine/scene/World.h"

namespace fs = std::filesystem;
using namespace engine;

namespace template_test {

// Filled by the log sink that SetUp installs, with error lines only, and emptied there so that
// each case starts from none.
std::vector<std::string> g_errors;

// An entry without a label reads as "?", which shows in a tree that the part was built but had
// nothing to load.
struct Probe : Component {
    std::string label;
    void Load(const nlohmann::json& props, LoadContext&) override { label = json::GetString(props, "label", "?"); }
};
// Kept out of SetUp's registration so that one test can build with the type unknown and register
// it afterwards. Deriving from Probe lets Describe print its label.
struct LateProbe : Probe {};

// Two decimals, and no "-0".
std::string Num(float v) {
    // Rounding 0.7071 gives 0.71, printed as "0.710000" and trimmed to "0.71". Rounding -0.001
    // gives negative zero, which adding 0.0f turns into plain zero.
    std::string s = std::to_string(std::round(v * 100) / 100 + 0.0f);
    // The decimal point stops the trimming, so "10.000000" becomes "10." and then "10", keeping
    // the zero that belongs to the number.
    s.erase(s.find_last_not_of('0') + 1);
    if (s.back() == '.') s.pop_back();
    return s;
}
std::string Vec(const Vec3& v) { return Num(v.x) + "," + Num(v.y) + "," + Num(v.z); }

// name[tag layer inactive pos rot scale]{parts}(children), leaving out what
// is at its default, so expectations read like the files.
std::string Describe(const SceneObject& o) {
    std::string out = o.name(), marks;
    auto mark = [&marks](const std::string& m) { marks += (marks.empty() ? "" : " ") + m; };
    if (!o.tag().empty()) mark("tag=" + o.tag());
    if (o.layer() != 0) mark("layer=" + std::to_string(o.layer()));
    // "off" means the object's own flag is false; "hidden" means its own flag is true but an
    // object above it is inactive.
    if (!o.activeSelf()) mark("off");
    else if (!o.activeInHierarchy()) mark("hidden");
    const Transform& t = o.transform();
    if (t.localPosition() != Vec3(0)) mark("pos=" + Vec(t.localPosition()));
    // A turn shows as where it points the forward axis.
    const Vec3 facing = t.localRotation() * Vec3(0, 0, 1);
    // Rotation leaves small rounding errors, so this comparison has a tolerance where position and
    // scale are compared exactly. A 90 degree turn about y shows as rot=1,0,0. A roll about the
    // forward axis would not show at all.
    if (glm::length(facing - Vec3(0, 0, 1)) > 1e-3f) mark("rot=" + Vec(facing));
    if (t.localScale() != Vec3(1)) mark("scale=" + Vec(t.localScale()));
    if (!marks.empty()) out += "[" + marks + "]";
    std::string parts;
    for (const auto& c : o.components()) {
        // A part that is not a Probe still appears, as "other", so an unexpected component cannot
        // slip past a comparison.
        const auto* p = dynamic_cast<const Probe*>(c.get());
        parts += (parts.empty() ? "" : ",") + (p ? p->label : std::string("other")) + (c->enabled() ? "" : "(off)");
    }
    if (!parts.empty()) out += "{" + parts + "}";
    std::string kids;
    // Recurses in child order, so the text also fixes the order of siblings at every depth.
    for (const SceneObject* child : o.children()) kids += (kids.empty() ? "" : " ") + Describe(*child);
    if (!kids.empty()) out += "(" + kids + ")";
    return out;
}

class TemplateBuild : public ::testing::Test {
protected:
    void SetUp() override {
        saved_ = Paths::ContentDir();
        // The process id keeps test processes that run side by side out of each other's files.
        root_ = fs::temp_directory_path() / ("ls_templates_" + std::to_string(::getpid()));
        fs::remove_all(root_);
        fs::create_directories(root_);
        Paths::SetContentDir(root_.string());
        // Templates are cached across tests while each test writes its own files under the same
        // names, so an old entry must not answer for a new file.
        Templates::ClearCache();
        World::Get().Reset();
        ComponentRegistry::Register<Probe>("Probe");
        g_errors.clear();
        // The sink gets a view of the line; emplace_back makes a string of its own from it, which
        // stays valid after the call.
        Log::SetSink([](LogLevel level, std::string_view line) {
            if (level == LogLevel::Error) g_errors.emplace_back(line);
        });
    }
    void TearDown() override {
        // Undoes the global settings made in SetUp: the sink, the world, the cache and the content
        // directory, which goes back to the path saved there.
        Log::SetSink(nullptr);
        World::Get().Reset();
        Templates::ClearCache();
        Paths::SetContentDir(saved_);
        fs::remove_all(root_);
    }
    // Takes the path as templates name each other, without the extension, and creates the folders
    // above it, so "props/car" lands in props/car.json.
    void Write(const std::string& path, const std::string& text) {
        fs::create_directories((root_ / path).parent_path());
        std::ofstream(root_ / (path + ".json")) << text;
    }
    // A failed build becomes the text "(nothing)", so a test reports a mismatch instead of
    // following a null pointer.
    std::string Built(const std::string& path) {
        SceneObject* o = Templates::Instantiate(path);
        return o ? Describe(*o) : "(nothing)";
    }

    std::string saved_;
    fs::path root_;
};

const char* kCar = R"({"name": "car", "tag": "vehicle", "position": [0, 5, 0], "rotation": [0, 90, 0],
  "components": [{"type": "Probe", "label": "body"}],
  "children": [{"name": "wheel", "scale": [2, 2, 2], "components": [{"type": "Probe", "label": "w"}]}]})";

struct Case {
    const char* what;
    std::vector<std::pair<std::string, std::string>> files;  // "street" is built
    std::string tree;
    std::vector<std::string> errors;
};

TEST_F(TemplateBuild, BuildsEachCaseAsTheFileSays) {
    // In the first case the position [1, "x", 3] is laid over the car's [0, 5, 0]: the entry that
    // is not a number keeps the car's 5, giving 1,5,3. The rotation is not given, so the car's 90
    // degrees stay, and the extra part follows the car's own. In the second case a rotation that
    // is a string leaves the object unturned, while the position it doesn't mention stays the
    // car's.
    const std::vector<Case> cases = {
        {"a nested template takes the placement, name, tag and extra parts given where it is used",
         {{"props/car", kCar},
          {"street", R"({"name": "street", "children": [{"instance": "props/car", "name": "red",
              "position": [1, "x", 3], "tag": "parked", "layer": 4,
              "components": [{"type": "Probe", "label": "extra", "enabled": false}]}]})"}},
         "street(red[tag=parked layer=4 pos=1,5,3 rot=1,0,0]{body,extra(off)}(wheel[scale=2,2,2]{w}))",
         {}},
        {"a nested template used as the root keeps its own name unless one is given",
         {{"props/car", kCar}, {"street", R"({"instance": "props/car", "rotation": "sideways"})"}},
         "car[tag=vehicle pos=0,5,0]{body}(wheel[scale=2,2,2]{w})",
         {}},
        {"an inactive node hides its children; an active flag that is not true or false counts as true",
         {{"street", R"({"name": "street", "children": [
              {"name": "off", "active": false, "children": [{"name": "kid"}]},
              {"name": "odd", "active": "yes"}]})"}},
         "street(off[off](kid[hidden]) odd)",
         {}},
        {"an unknown or missing part type is reported with the object and the rest is built",
         {{"street", R"({"name": "street", "components": [{"type": "Nope"}, {"type": "Probe", "label": "kept"},
              {"label": "untyped"}, {"type": "Probe", "enabled": "no"}]})"}},
         "street{kept,?}",
         {"street: object \"street\": unknown component type \"Nope\"",
          "street: object \"street\": unknown component type \"\""}},
        {"a missing nested template and an entry that is not an object are skipped with an error",
         {{"street", R"({"name": "street", "children": [{"instance": "props/none"}, 7, {"name": "b"}]})"}},
         "street(b)",
         {"street: nested template \"props/none\" not found", "street: object entry is not a JSON object"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Runs the fixture's own cycle between cases, so each gets an empty folder, cache, world
        // and error list. The cases share file names and would otherwise see each other's
        // templates.
        TearDown();
        SetUp();
        for (const auto& [path, text] : c.files) Write(path, text);
        EXPECT_EQ(Built("street"), c.tree);
        EXPECT_EQ(g_errors, c.errors);
    }
}

TEST_F(TemplateBuild, ATemplateThatIncludesItselfStopsWithOneError) {
    Write("props/loop", R"({"name": "loop", "children": [{"instance": "props/loop"}]})");
    SceneObject* o = Templates::Instantiate("props/loop");
    ASSERT_NE(o, nullptr);
    std::vector<SceneObject*> all;
    o->CollectSubtree(all);
    // The nesting is cut off at a depth limit. Each level adds one object, so the size of the
    // subtree shows that the recursion stopped.
    EXPECT_LT(all.size(), 70u);
    ASSERT_EQ(g_errors.size(), 1u);
    EXPECT_NE(g_errors[0].find("nested too deeply"), std::string::npos) << g_errors[0];
}

TEST_F(TemplateBuild, ChangesMadeThroughRootAreBuiltNextTimeAndEarlierCopiesKeepTheirShape) {
    Write("props/car", kCar);
    Write("street", R"({"name": "street", "children": [{"instance": "props/car"}]})");
    Template* car = Templates::Load("props/car");
    ASSERT_NE(car, nullptr);
    // Built before the edits and looked at again at the end, to show that a finished object does
    // not follow later changes to its template.
    SceneObject* first = Templates::Instantiate(*car);
    EXPECT_EQ(Built("street"), "street(car[tag=vehicle pos=0,5,0 rot=1,0,0]{body}(wheel[scale=2,2,2]{w}))");

    // A reference into the loaded template, not a copy: the edits below reach later builds without
    // any file being written.
    nlohmann::json& root = car->root();
    root["name"] = "van";
    root["position"][1] = 7;
    root["children"].push_back({{"name", "spare"}, {"active", false}});
    root["components"][0]["label"] = "cab";

    EXPECT_EQ(Describe(*Templates::Instantiate(*car)),
              "van[tag=vehicle pos=0,7,0 rot=1,0,0]{cab}(wheel[scale=2,2,2]{w} spare[off])");
    // Where it is nested, too.
    EXPECT_EQ(Built("street"), "street(van[tag=vehicle pos=0,7,0 rot=1,0,0]{cab}(wheel[scale=2,2,2]{w} spare[off]))");
    EXPECT_EQ(Describe(*first), "car[tag=vehicle pos=0,5,0 rot=1,0,0]{body}(wheel[scale=2,2,2]{w})");
    EXPECT_TRUE(g_errors.empty());
}

TEST_F(TemplateBuild, APartTypeRegisteredAfterAFirstBuildIsFoundByTheNext) {
    Write("street", R"({"name": "street", "components": [{"type": "LateProbe", "label": "late"}]})");
    // The unknown part is left out with one error, but the object is still built.
    EXPECT_EQ(Built("street"), "street");
    EXPECT_EQ(g_errors.size(), 1u);
    ComponentRegistry::Register<LateProbe>("LateProbe");
    g_errors.clear();
    // The file and the cache are untouched since the first build, so the failed type lookup must
    // not have been remembered.
    EXPECT_EQ(Built("street"), "street{late}");
    EXPECT_TRUE(g_errors.empty());
}

TEST_F(TemplateBuild, ACopyAndAPlacedInstanceAreBuiltLikeTheOriginal) {
    Write("props/car", kCar);
    Template* car = Templates::Load("props/car");
    ASSERT_NE(car, nullptr);
    // The position and angles passed in replace those of the file. 45 degrees about y turns the
    // forward axis to (0.71, 0, 0.71), where the file's 90 would give (1, 0, 0).
    SceneObject* placed = Templates::Instantiate(*car, Vec3(10, 0, -2), Vec3(0, 45, 0), nullptr);
    ASSERT_NE(placed, nullptr);
    EXPECT_EQ(Describe(*placed), "car[tag=vehicle pos=10,0,-2 rot=0.71,0,0.71]{body}(wheel[scale=2,2,2]{w})");

    SceneObject* wheel = placed->FindChild("wheel");
    ASSERT_NE(wheel, nullptr);
    // Cloned from a live object, not from a path, and placed under the same parent as the
    // original.
    SceneObject* copy = Templates::Clone(*wheel, placed);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(Describe(*copy), "wheel[scale=2,2,2]{w}");
    EXPECT_EQ(copy->parent(), placed);
}

// Keys sharing beginnings, of other lengths, and past plain ASCII: each is
// found where it is, and near misses are not.
TEST(PropertyReaders, FindEveryKeyOfAnObjectAndNoNearMiss) {
    const nlohmann::json props = nlohmann::json::parse(R"({"": 1, "a": 2, "ab": 3, "abc": 4, "b": 5,
        "B": 6, "size": [1, 2, 3], "s\u00e9": 7, "z": 8, "\u00e9t\u00e9": 9})");
    const std::vector<std::pair<std::string, float>> present = {
        {"", 1}, {"a", 2}, {"ab", 3}, {"abc", 4}, {"b", 5}, {"B", 6}, {"s\u00e9", 7}, {"z", 8}, {"\u00e9t\u00e9", 9}};
    for (const auto& [key, value] : present) EXPECT_EQ(json::GetFloat(props, key, -1), value) << key;
    // Covers a key with a letter too many, the wrong case, and the beginning of a longer key. The
    // default -1 is no value of the object, so a false hit cannot pass for a miss.
    for (const char* missing : {"abcd", "aa", "A", "s", "se", "\u00e9", "zz", "size2"})
        EXPECT_EQ(json::GetFloat(props, missing, -1), -1) << missing;
    EXPECT_EQ(json::GetVec3(props, "size"), Vec3(1, 2, 3));
    // A reader given an array or null instead of an object falls back to the default.
    EXPECT_EQ(json::GetFloat(nlohmann::json::array({1, 2}), "a", -1), -1);
    EXPECT_EQ(json::GetString(nlohmann::json(), "a", "none"), "none");
}

}  // namespace template_test
