#include "game/rules/WorldRule.h"

#include <algorithm>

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

void WorldRule::RemoveRule(EffectRuleDeployer* rule) {
    for (auto& r : ruleDeployers)
        if (r && r.get() == rule) {
            r->End();
            Spare(r);
        }
    if (!g_Walking) DropEnded();
}

void WorldRule::ClearRule() {
    for (auto& r : ruleDeployers)
        if (r) r->End();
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
