// A running level of the shipped game held steady for measuring: the game
// boots in-process headless, the autoplayer starts a run on the first town
// map, and then the level is held at a crowd of chasing enemies (too tough
// to die) and a number of live projectiles while the hero walks in circles
// holding the fire pad (two fingers on the touch panel, as a player's; the
// autoplayer's own bookkeeping stays out of the frame). The level benchmark
// and the steady-frame allocation test share it.
#pragma once
#include <vector>

class EnemyObj;

namespace heldlevel {

constexpr float kFrame = 1.0f / 60.0f;

// Boots once per process into a running level; false when the game did not
// get there. `name` is the log's program name.
bool Boot(const char* name);

// Replaces the level's enemies with `count` tough ones around the spawn
// points and reserves for them what a level start reserves for its row.
std::vector<EnemyObj*> PlaceCrowd(int count);

// Before a frame: rifle rounds around the hero until `projectiles` fly, and
// every enemy of the crowd back to full toughness.
void Keep(std::vector<EnemyObj*>& crowd, int projectiles);
int LiveProjectiles();

// One 60 Hz engine frame with the fingers moved on.
void Frame();

// Ends the crowd (every enemy leaves play).
void Clear();

}  // namespace heldlevel
