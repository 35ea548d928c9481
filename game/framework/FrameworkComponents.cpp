#include "game/framework/FrameworkComponents.h"

#include "engine/scene/ComponentRegistry.h"
#include "game/framework/GameEnter.h"
#include "game/framework/MonoBase.h"

void RegisterFrameworkComponents() {
    engine::ComponentRegistry::Register<GameEnter>("GameEnter");
    engine::ComponentRegistry::Register<MonoBase>("MonoBase");
}
