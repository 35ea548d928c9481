#include "game/profile/ProfileHooks.h"

std::function<void(const char*)> ProfileHooks::Broadcast;
std::function<void(const char*, int32_t)> ProfileHooks::BroadcastInt;
std::function<void(int32_t, bool)> ProfileHooks::PlaySound;
std::function<bool()> ProfileHooks::ShopHubExists;
std::function<int64_t()> ProfileHooks::AttackAdd;
std::vector<int32_t>* ProfileHooks::TryUseList = nullptr;
std::function<engine::DateTime()> ProfileHooks::Now;

void ProfileHooks::Reset() {
    Broadcast = nullptr;
    BroadcastInt = nullptr;
    PlaySound = nullptr;
    ShopHubExists = nullptr;
    AttackAdd = nullptr;
    TryUseList = nullptr;
    Now = nullptr;
}

namespace ProfileCalls {
void Broadcast(const char* name) {
    if (ProfileHooks::Broadcast) ProfileHooks::Broadcast(name);
}
void Broadcast(const char* name, int32_t value) {
    if (ProfileHooks::BroadcastInt) ProfileHooks::BroadcastInt(name, value);
}
void PlaySound(int32_t id, bool lock) {
    if (ProfileHooks::PlaySound) ProfileHooks::PlaySound(id, lock);
}
engine::DateTime Now() { return ProfileHooks::Now ? ProfileHooks::Now() : engine::DateTime::Now(); }
}  // namespace ProfileCalls
