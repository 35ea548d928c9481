// The weapons between runs: owning, buying (by Store price or, for video
// weapons, once enough videos were watched in total), trying one for the
// next run by video, and choosing the weapon the hero carries. The weapon
// page and the autoplayer act through here; each change is one save.
// Trial weapons live only in PlayerCtrl::m_TryUseList.
#pragma once
#include <cstdint>

struct Weapon;

namespace WeaponShop {

// A weapon only the daily sign-in gives.
inline constexpr int32_t kSignInOnly = 2;

bool Owned(int32_t id);
bool Equipped(int32_t id);
bool OnTrial(int32_t id);
// The weapon the next run starts with.
int32_t EquippedId();

enum class BuyKind { Owned, SignInOnly, ByVideos, ByPrice };
BuyKind KindOf(const Weapon& w);
// For ByVideos: enough videos were watched in total.
bool VideosReached(const Weapon& w);

// Buys weapon `id`: free once the video count is reached, else its Store
// row's price. False when owned, not for sale, not reached, or too dear.
bool Buy(int32_t id);
// Makes `id` the weapon taken into the next run (owned or on trial).
bool Equip(int32_t id);
// After a paid trial video: lent until trial weapons are cleared, and equipped.
void GrantTrial(int32_t id);
// The first weapon to show when the page opens: the first of 1 .. N-1 not
// owned, else weapon 1.
int32_t FirstToShow();

}  // namespace WeaponShop
