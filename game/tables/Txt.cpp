/*
 * Passes text lookups straight to the engine's resource loader, unchanged.
 */
#include "game/tables/Txt.h"

#include "engine/resources/Resources.h"

namespace Txt {
std::optional<std::string> Get(std::string_view path) { return engine::Resources::LoadText(path); }
}  // namespace Txt
