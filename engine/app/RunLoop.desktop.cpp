/*
 * Blocks in Run until the loop ends, then calls done.
 */
#include "engine/app/Engine.h"

namespace engine::Engine {

void RunThen(std::function<void(int)> done) { done(Run()); }

}  // namespace engine::Engine
