#include "game/rules/WorldRule.h"

#include <algorithm>

#include "game/enemies/EnemyManager.h"
#include "game/rules/EffectDeployer.h"

std::vector<std::unique_ptr<EffectRuleDeployer>> WorldRule::ruleDeployers;

namespace {
// An area may end (or a new one start) while the list is being walked.
bool g_Walking = false;
std::vector<std::unique_ptr<EffectRuleDeployer>> g_Added;
// Ended areas keep their lists' room for the next summon.
std::vector<std::unique_ptr<EffectRuleDeployer>> g_Spare;

void Spare(std::unique_ptr<EffectRuleDeployer>& rule) {
    if (rule) g_Spare.push_back(std::move(rule));
}

void DropEnded() {
    auto& list = WorldRule::ruleDeployers;
    list.erase(std::remove(list.begin(), list.end(), nullptr), list.end());
}
}  // namespace

void WorldRule::AddRule(std::unique_ptr<EffectRuleDeployer> rule) {
    if (!rule) return;
    if (g_Walking) g_Added.push_back(std::move(rule));
    else ruleDeployers.push_back(std::move(rule));
}

std::unique_ptr<EffectRuleDeployer> WorldRule::SpareRule() {
    if (g_Spare.empty()) return std::make_unique<EffectRuleDeployer>();
    std::unique_ptr<EffectRuleDeployer> rule = std::move(g_Spare.back());
    g_Spare.pop_back();
    return rule;
}

void WorldRule::ReserveSpares(size_t more, size_t fxs) {
    const size_t crowd = EnemyManager::CrowdRoom();
    // Every area there is may be live at once, or spare at once.
    const size_t all = g_Spare.size() + more + WorldRule::ruleDeployers.size() + g_Added.size();
    g_Spare.reserve(all);
    WorldRule::ruleDeployers.reserve(all);
    g_Added.reserve(all);
    for (auto& spare : g_Spare) spare->targets.reserve(crowd);
    for (size_t i = 0; i < more; ++i) {
        auto area = std::make_unique<EffectRuleDeployer>();
        area->targets.reserve(crowd);
        area->effectFxs.reserve(fxs);
        g_Spare.push_back(std::move(area));
    }
}

size_t WorldRule::SpareCount() { return g_Spare.size(); }

void WorldRule::RemoveRule(EffectRuleDeployer* rule) {
    for (auto& r : ruleDeployers)
        if (r && r.get() == rule) {
            r->End();
            Spare(r);
        }
    if (!g_Walking) DropEnded();
}

void WorldRule::ClearRule() {
    // Kept as spares: the next level summons into them.
    for (auto& r : ruleDeployers)
        if (r) {
            r->End();
            Spare(r);
        }
    ruleDeployers.clear();
    g_Added.clear();
}

void WorldRule::Update() {
    g_Walking = true;
    for (auto& r : ruleDeployers)
        if (r && !r->Update()) Spare(r);
    g_Walking = false;
    DropEnded();
    for (auto& r : g_Added) ruleDeployers.push_back(std::move(r));
    g_Added.clear();
}
