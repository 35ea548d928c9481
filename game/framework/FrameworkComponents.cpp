/*
 * Ties four component classes to the names that data files use for them, so a name here has to
 * match those files even if its class is renamed. FrameDispatcher needs no entry, as its Instance
 * adds it in code.
 */
#include "game/framework/FrameworkComponents.h"

#include "engine/scene/ComponentRegistry.h"
#include "game/framework/GameEnter.h"
#include "game/framework/MonoBase.h"
#include "game/framework/SpriteCollection.h"
#include "game/framework/SpriteManager.h"

void RegisterFrameworkComponents() {
    engine::ComponentRegistry::Register<GameEnter>("GameEnter");
    engine::ComponentRegistry::Register<MonoBase>("MonoBase");
    engine::ComponentRegistry::Register<SpriteCollection>("SpriteCollection");
    engine::ComponentRegistry::Register<SpriteManager>("SpriteManager");
}
