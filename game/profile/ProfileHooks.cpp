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
    TryUseList = nullptr;
    Now = nullptr;
}

namespace ProfileCalls {
void Broadcast(const char* name) { Msger::Broadcast(name); }
void Broadcast(const char* name, int32_t value) { Msger::Broadcast(name, std::any(value)); }
void PlaySound(int32_t id, bool lock) {
    if (ProfileHooks::PlaySound) ProfileHooks::PlaySound(id, lock);
}
engine::DateTime Now() { return ProfileHooks::Now ? ProfileHooks::Now() : engine::DateTime::Now(); }
}  // namespace ProfileCalls
