// What the profile needs from subsystems it must not link to (sounds, the
// shop hub, run switches, the trial list, the clock). The game's
// composition root fills these in; empty ones are skipped. Owns no state of
// those subsystems and never calls them any other way.
#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/json/DateTime.h"

struct ProfileHooks {
    // A sound by number; `lock` = the sound may not overlap itself.
    static std::function<void(int32_t id, bool lock)> PlaySound;
    // The shop hub panel exists (its currency labels may be written).
    static std::function<bool()> ShopHubExists;
    // The debug attack bonus of the run switches (0 in normal play).
    static std::function<int64_t()> AttackAdd;
    // Weapons lent for a trial; null = none.
    static std::vector<int32_t>* TryUseList;
    // The local clock; tests move it.
    static std::function<engine::DateTime()> Now;

    static void Reset();
    // Names of the hooks nothing has filled in (the wiring check reports them).
    static void ListEmpty(std::vector<std::string>& out);
};

// The hooks with their fallbacks applied, and the message bus.
namespace ProfileCalls {
void Broadcast(const char* name);
void Broadcast(const char* name, int32_t value);
void PlaySound(int32_t id, bool lock);
engine::DateTime Now();
}  // namespace ProfileCalls
