/*
 * Passes the component's creation call on to LevelSmoething::Init; no other callback is
 * overridden.
 */
#include "game/enemies/SceneSatrt.h"

#include "game/enemies/LevelSmoething.h"

void SceneSatrt::OnCreate() { LevelSmoething::Init(); }
