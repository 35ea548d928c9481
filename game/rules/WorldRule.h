// The live summoned areas of the level: each keeps applying its ability
// every EffectSpan seconds until its life runs out. Owns the areas; a new
// level scene or a level reset ends them all.
#pragma once
#include <memory>
#include <vector>

class EffectRuleDeployer;

class WorldRule {
public:
    static std::vector<std::unique_ptr<EffectRuleDeployer>> ruleDeployers;

    static void AddRule(std::unique_ptr<EffectRuleDeployer> rule);
    // An area that has ended, to be begun again (a new one when none has).
    static std::unique_ptr<EffectRuleDeployer> SpareRule();
    // Makes `more` spare areas, each with room for the crowd as targets and
    // `fxs` effect objects, and gives the spares there are the crowd's
    // room; so areas summoned in a fight reuse what a level start made.
    static void ReserveSpares(size_t more, size_t fxs);
    static size_t SpareCount();
    static void RemoveRule(EffectRuleDeployer* rule);
    static void ClearRule();
    // Per frame while play runs; areas advance in the order they were made.
    static void Update();
    static size_t Count() { return ruleDeployers.size(); }
};
