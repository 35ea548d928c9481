/*
 * Holds the replaceable functions through which the profile reaches other subsystems, and the
 * wrappers that call them. ProfileCalls tests a hook before using it, so sound is skipped and the
 * clock falls back when nothing is set.
 */
#include "game/profile/ProfileHooks.h"

#include <any>

#include "game/framework/Msger.h"

std::function<void(int32_t, bool)> ProfileHooks::PlaySound;
std::function<bool()> ProfileHooks::ShopHubExists;
std::function<int64_t()> ProfileHooks::AttackAdd;
std::vector<int32_t>* ProfileHooks::TryUseList = nullptr;
std::function<engine::DateTime()> ProfileHooks::Now;

void ProfileHooks::Reset() {
    PlaySound = nullptr;
    ShopHubExists = nullptr;
    AttackAdd = nullptr;
    // Drops the pointer only; the list belongs to someone else.
    TryUseList = nullptr;
    Now = nullptr;
}

// Appends to `out` without clearing it, so results from several checks can be gathered in one
// list.
void ProfileHooks::ListEmpty(std::vector<std::string>& out) {
    auto check = [&](bool filled, const char* name) {
        if (!filled) out.push_back(std::string("ProfileHooks::") + name);
    };
    check(PlaySound != nullptr, "PlaySound");
    check(ShopHubExists != nullptr, "ShopHubExists");
    check(AttackAdd != nullptr, "AttackAdd");
    check(TryUseList != nullptr, "TryUseList");
    // Now is no seam: the system clock unless a test moves it.
}

namespace ProfileCalls {
void Broadcast(const char* name) { Msger::Broadcast(name); }
// Wrapped as int32_t exactly; std::any gives the value back only under that same type.
void Broadcast(const char* name, int32_t value) { Msger::Broadcast(name, std::any(value)); }
void PlaySound(int32_t id, bool lock) {
    if (ProfileHooks::PlaySound) ProfileHooks::PlaySound(id, lock);
}
engine::DateTime Now() { return ProfileHooks::Now ? ProfileHooks::Now() : engine::DateTime::Now(); }
}  // namespace ProfileCalls
