/*
 * Exercises the floating hit numbers on the panel built from the shipped prefab. Each kind of text
 * has its own ring of labels and its own cursor: Next returns the label due next without moving
 * the cursor, and ShowText fills that label and moves on. The tests therefore take a label with
 * Next first, show texts, and then read the label back.
 */
#include <gtest/gtest.h>

#include "engine/core/Paths.h"
#include "engine/core/Time.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Template.h"
#include "engine/scene/World.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/combat/CombatHooks.h"
#include "game/enemies/HitTextPanel.h"
#include "game/framework/GameEnter.h"

namespace {
class HitTexts : public ::testing::Test {
protected:
    void SetUp() override {
        engine::World::Get().Reset();
        engine::Templates::ClearCache();
        engine::Paths::SetContentDir(LS_CONTENT_DIR);
        engine::UiSystem::RegisterComponents();
        CombatHooks::Reset();
        // Installed after the hooks are reset, since the reset would drop it; the dodge test
        // reaches the panel through this hook.
        InstallHitText();
        GameEnter::gamebase = engine::SceneObject::Create("gamebase");
        panel = HitTextPanel::Ensure();
        ASSERT_NE(panel, nullptr) << "the shipped prefab/HitTextPanel must build";
    }
    void TearDown() override {
        CombatHooks::Reset();
        engine::World::Get().Reset();
        // The world reset has destroyed the object, so the pointer must not outlive it.
        GameEnter::gamebase = nullptr;
    }
    static std::string TextOf(const HitEffect* e) { return e && e->text ? e->text->text() : "<none>"; }
    HitTextPanel* panel = nullptr;
};
}  // namespace

TEST_F(HitTexts, EveryKindHasARingOfFifty) {
    for (auto* ring : {&panel->hitEffects, &panel->hitcrit, &panel->describe, &panel->deadList, &panel->porList})
        EXPECT_EQ(ring->size(), size_t(HitTextPanel::kRing));
}

TEST_F(HitTexts, TheFiftyFirstPlainHitReusesTheFirstLabel) {
    const HitEffect* first = panel->Next("", false);
    // Writes 10 to 59, one number per label, which brings the cursor back to the first.
    for (int i = 0; i < 50; ++i) panel->ShowText(engine::Vec3(0), 10 + i, false, "");
    EXPECT_EQ(panel->Next("", false), first);
    panel->ShowText(engine::Vec3(0), 777, false, "");
    EXPECT_EQ(TextOf(first), "777");
}

TEST_F(HitTexts, KindsKeepTheirOwnRingsAndCursors) {
    const HitEffect* plain = panel->Next("", false);
    const HitEffect* crit = panel->Next("", true);
    const HitEffect* dead = panel->Next("Dead", false);
    ASSERT_NE(plain, crit);
    panel->ShowText(engine::Vec3(0), 12, false, "");
    panel->ShowText(engine::Vec3(0), 30, true, "");  // same frame, both show
    panel->ShowText(engine::Vec3(0), 99999, false, "Dead");
    const HitEffect* poison = panel->Next("Por", false);
    // Two ticks take two labels: the first keeps 4, the second gets 5, and porindex ends at 2.
    panel->ShowText(engine::Vec3(0), 4, false, "Por");
    panel->ShowText(engine::Vec3(0), 5, false, "Por");
    EXPECT_EQ(TextOf(plain), "12");
    EXPECT_EQ(TextOf(crit), "30");
    EXPECT_EQ(TextOf(dead), "99999");  // poison ticks never touch a kill number
    EXPECT_EQ(TextOf(poison), "4");
    EXPECT_EQ(panel->porindex, 2);
    EXPECT_EQ(panel->hitindex, 1);
    EXPECT_TRUE(plain->gameObject.Get()->activeSelf());
    EXPECT_TRUE(crit->gameObject.Get()->activeSelf());
}

TEST_F(HitTexts, ADodgeShowsTheMarkNeverANumber) {
    const HitEffect* mark = panel->Next("Miss", false);
    CombatCalls::ShowHitText(engine::Vec3(1, 0, 1), 0, false, "Miss");
    EXPECT_EQ(TextOf(mark), "m");
    // A dodge must not use up a label of the plain ring.
    EXPECT_EQ(panel->hitindex, 0);
}

TEST_F(HitTexts, ANumberFloatsAwayAndItsLabelIsHiddenAfterItsLife) {
    panel->ShowText(engine::Vec3(0), 5, false, "");
    const HitEffect* e = &panel->hitEffects[0];
    engine::Time::deltaTime = 0.1f;
    // Seven steps of 0.1 s leave the label visible at 0.7 s; two more reach 0.9 s, when it must be
    // hidden.
    for (int i = 0; i < 7; ++i) panel->OnUpdate();
    EXPECT_TRUE(e->gameObject.Get()->activeSelf());
    for (int i = 0; i < 2; ++i) panel->OnUpdate();
    EXPECT_FALSE(e->gameObject.Get()->activeSelf());
}
