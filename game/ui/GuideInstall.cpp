/*
 * Joins the tutorial state in GuideCore to the systems that react to it, by filling their callback
 * slots with small functions. Control runs both ways: combat, aiming and the firing-mode choice
 * ask whether a tutorial runs and which step it is on, while enemies, targeting and that same
 * choice push it to another step. The hooks read GuideCore at the moment they are called, so no
 * answer is cached here.
 */
#include "game/ui/GuideInstall.h"

#include <nlohmann/json.hpp>

#include "engine/scene/SceneObject.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "game/combat/CombatHooks.h"
#include "game/combat/FiringModeChoice.h"
#include "game/combat/WeaponTargets.h"
#include "game/enemies/EnemiesHooks.h"
#include "game/framework/Snapshot.h"
#include "game/profile/UserData.h"
#include "game/ui/GuideCore.h"
#include "game/ui/GuidePanel.h"
#include "game/ui/HoleMask.h"
#include "game/ui/HudCore.h"
#include "game/ui/HudTag.h"
#include "game/ui/OperationGuidePanel.h"

namespace {
bool Running() { return GuideCore::IsOpeGuideStart; }

// Whether the topmost graphic under the point belongs to the shown tutorial panel.
bool GuideTakesTouch(const engine::Vec2& p) {
    HudBase* panel = HudCore::Get(HudTag::OperationGuidePanel);
    // A closed panel keeps its object tree, since closing only switches the canvas off, so isShow
    // has to be tested as well as the root.
    engine::SceneObject* root = panel && panel->isShow ? panel->gameObject() : nullptr;
    if (!root) return false;
    engine::Graphic* top = engine::EventSystem::RaycastTop(p);
    // The raycast returns the graphic that was hit, which may lie deep in the panel, so the
    // parents are climbed until the panel's root turns up. No hit at all skips the loop.
    for (engine::SceneObject* o = top ? top->gameObject() : nullptr; o; o = o->parent())
        if (o == root) return true;
    return false;
}

void ResumeAfterTarget() {
    // Lifted before the step changes, so a pause that the next step sets on entry is not wiped
    // here.
    GuideCore::IsOpeAttackGuidePause = false;
    GuideCore::SetOpeGuideInfo(GuideCore::OpeGuideInfo.nextStepId, nullptr);
}

void AddSnapshot(nlohmann::json& s) {
    nlohmann::json seen = nlohmann::json::array();
    // One flag per guide, at the index of its GuideId value. It stays an empty array while no
    // profile is loaded.
    if (const UserData* u = UserData::instance)
        for (bool b : u->m_ShowedGuide) seen.push_back(b);
    s["guide"] = {{"running", GuideCore::IsOpeGuideStart},
                  {"step", GuideCore::IsOpeGuideStart ? GuideCore::OpeGuideInfo.guideId : -1},
                  {"waitsForTarget", GuideCore::IsOpeAttackGuidePause},
                  {"image", int32_t(GuideCore::GuideId)},
                  {"page", GuideCore::CurGuideIndex},
                  {"seen", seen}};
}
}  // namespace

void InstallGuides() {
    RegisterHoleMasks();
    InstallOperationGuidePanel();
    InstallGuidePanel();

    GuideCore::OpenOperationGuidePanel = [] { HudCore::Show(HudTag::OperationGuidePanel, HudOpenType::AddOpen); };
    GuideCore::CloseOperationGuidePanel = [] {
        // The lookup is typed because Abandon belongs to OperationGuidePanel; if it yields null
        // there is nothing to abandon.
        if (auto* p = HudCore::Get<OperationGuidePanel>(HudTag::OperationGuidePanel)) p->Abandon();
    };
    GuideCore::OpenGuidePanel = [] { HudCore::Show(HudTag::GuidePanel, HudOpenType::AddOpen); };

    EnemiesHooks::GuideSetOpeGuideInfo = [](int32_t id) { GuideCore::SetOpeGuideInfo(id, nullptr); };
    EnemiesHooks::GuideAbandon = &GuideCore::AbandonOpeGuide;
    CombatHooks::GuideRunning = &Running;
    CombatHooks::GuideStepId = [] { return GuideCore::OpeGuideInfo.guideId; };
    CombatHooks::GuideBlocksTouch = &GuideTakesTouch;
    WeaponTargets::GuideRunning = &Running;
    WeaponTargets::GuideWaitsForAttack = [] { return GuideCore::IsOpeAttackGuidePause; };
    WeaponTargets::GuideAttackResume = &ResumeAfterTarget;
    FiringModeChoice::GuideId = [] { return GuideCore::OpeGuideInfo.guideId; };
    // Only stores the id. The step itself changes later, for example when ResumeAfterTarget passes
    // nextStepId on.
    FiringModeChoice::SetNextStepId = [](int32_t next) { GuideCore::OpeGuideInfo.nextStepId = next; };

    Snapshot::AddProvider({"guide"}, &AddSnapshot);
}
