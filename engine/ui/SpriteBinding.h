// Connects images to the game's sprite atlas: names resolve to atlas
// regions (with nine-slice borders) and the renderer gets page pixels from
// the same atlas. Holds a reference to the atlas, which must outlive it.
#pragma once
#include <optional>
#include <string_view>

#include "engine/ui/Image.h"

namespace engine {

class SpriteAtlas;

namespace UiSprites {
// The region of `name`, or absent.
std::optional<UiSprite> Lookup(const SpriteAtlas& atlas, std::string_view name);
// Installs `atlas` as the source of every image's sprites and of the
// renderer's sprite pages.
void Use(const SpriteAtlas& atlas);
}  // namespace UiSprites

}  // namespace engine
