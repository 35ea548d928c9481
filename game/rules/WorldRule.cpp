#include "game/rules/WorldRule.h"

#include <algorithm>

#include "game/rules/EffectDeployer.h"

std::vector<std::unique_ptr<EffectRuleDeployer>> WorldRule::ruleDeployers;

namespace {
// An area may end (or a new one start) while the list is being walked.
bool g_Walking = false;
std::vector<std::unique_ptr<EffectRuleDeployer>> g_Added;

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

void WorldRule::RemoveRule(EffectRuleDeployer* rule) {
    for (auto& r : ruleDeployers)
        if (r && r.get() == rule) {
            r->End();
            r.reset();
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
        if (r && !r->Update()) r.reset();
    g_Walking = false;
    DropEnded();
    for (auto& r : g_Added) ruleDeployers.push_back(std::move(r));
    g_Added.clear();
}
