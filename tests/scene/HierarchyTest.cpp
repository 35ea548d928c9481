#include <gtest/gtest.h>

#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

using namespace engine;

class Hierarchy : public ::testing::Test {
protected:
    void SetUp() override { World::Get().Reset(); }
    void TearDown() override { World::Get().Reset(); }
};

TEST_F(Hierarchy, FindChildByPathIncludesInactive) {
    SceneObject* root = SceneObject::Create("root");
    SceneObject* bg = SceneObject::Create("bg", root);
    SceneObject* button = SceneObject::Create("Button", bg);
    bg->SetActive(false);
    EXPECT_EQ(root->FindChild("bg/Button"), button);
    EXPECT_EQ(root->FindChild("bg/Missing"), nullptr);
    EXPECT_EQ(root->FindChild(""), nullptr);
    EXPECT_FALSE(button->activeInHierarchy());
    EXPECT_TRUE(button->activeSelf());
}

TEST_F(Hierarchy, GlobalFindSkipsInactive) {
    SceneObject* a = SceneObject::Create("MainScene");
    a->SetActive(false);
    SceneObject* b = SceneObject::Create("MainScene");
    EXPECT_EQ(SceneObject::Find("MainScene"), b);
}

TEST_F(Hierarchy, WorldPlacementComposesThroughParents) {
    SceneObject* p = SceneObject::Create("p");
    p->transform().SetLocalPosition(Vec3(10, 0, 0));
    p->transform().SetLocalEulerAngles(Vec3(0, 90, 0));
    SceneObject* c = SceneObject::Create("c", p);
    c->transform().SetLocalPosition(Vec3(0, 0, 1));
    const Vec3 w = c->transform().position();
    EXPECT_NEAR(w.x, 11, 1e-5);
    EXPECT_NEAR(w.z, 0, 1e-5);
    // Moving the parent moves the cached child placement too.
    p->transform().SetLocalPosition(Vec3(0, 0, 0));
    EXPECT_NEAR(c->transform().position().x, 1, 1e-5);
}

TEST_F(Hierarchy, ReparentKeepsOrResetsWorldPlacement) {
    SceneObject* a = SceneObject::Create("a");
    a->transform().SetPosition(Vec3(5, 0, 0));
    SceneObject* b = SceneObject::Create("b");
    b->transform().SetPosition(Vec3(1, 2, 3));
    b->SetParent(a, true);
    EXPECT_NEAR(glm::length(b->transform().position() - Vec3(1, 2, 3)), 0, 1e-5);
    SceneObject* c = SceneObject::Create("c");
    c->transform().SetPosition(Vec3(1, 2, 3));
    c->SetParent(a, false);
    EXPECT_NEAR(glm::length(c->transform().position() - Vec3(6, 2, 3)), 0, 1e-5);
}

TEST_F(Hierarchy, PersistentRootsSurviveSceneChange) {
    SceneObject* keep = SceneObject::Create("gamebase");
    keep->KeepAcrossSceneLoads();
    SceneObject* child = SceneObject::Create("pooled", keep);
    ObjectRef gone = SceneObject::Create("level")->ref();
    World::Get().DestroyNonPersistent();
    EXPECT_FALSE(gone.IsAlive());
    EXPECT_TRUE(keep->ref().IsAlive());
    EXPECT_TRUE(child->ref().IsAlive());
}

TEST_F(Hierarchy, ParentingUnderInactiveDeactivatesInHierarchy) {
    SceneObject* parked = SceneObject::Create("parked");
    parked->SetActive(false);
    SceneObject* o = SceneObject::Create("o");
    o->SetParent(parked);
    EXPECT_FALSE(o->activeInHierarchy());
    o->SetParent(nullptr);
    EXPECT_TRUE(o->activeInHierarchy());
}

TEST_F(Hierarchy, InstanceIdsAreNeverReused) {
    SceneObject* a = SceneObject::Create("a");
    const ObjectId first = a->id();
    World::Get().Reset();
    EXPECT_NE(SceneObject::Create("b")->id(), first);
}

namespace {
struct Shape : Component {};
struct Round : Shape {};
struct Label : Component {};
struct Unused : Component {};
}  // namespace

// Several types looked up in one walk find what one lookup each would: the
// first live component of the type or of a class derived from it.
TEST_F(Hierarchy, OneWalkFindsWhatSeparateLookupsFind) {
    SceneObject* o = SceneObject::Create("o");
    auto* gone = o->AddComponent<Round>();
    auto* label = o->AddComponent<Label>();
    auto* round = o->AddComponent<Round>();
    o->AddComponent<Label>();
    SceneObject::Destroy(gone);

    Shape* shape;
    Label* firstLabel;
    Unused* unused = reinterpret_cast<Unused*>(o);  // must be cleared
    o->GetComponents(shape, firstLabel, unused);
    EXPECT_EQ(shape, round) << "a destroyed component is skipped; a derived class counts";
    EXPECT_EQ(shape, o->GetComponent<Shape>());
    EXPECT_EQ(firstLabel, label);
    EXPECT_EQ(unused, nullptr);
}
