// A named list of sprites from the game atlas, in the order its scene or
// template gives them. Owns only the list; the sprites belong to the atlas,
// which outlives every scene. Lookups never throw: a miss is null.
#pragma once
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/sprite/SpriteAtlas.h"

class SpriteCollection : public engine::Component {
public:
    std::string ui_root;
    std::string collectionName;
    std::vector<const engine::Sprite*> sprites;

    // First sprite in list order named exactly spriteName, or null.
    const engine::Sprite* GetSprite(const std::string& spriteName) const;
    // The sprite at index, or null below 0 or at/after the count.
    const engine::Sprite* GetSprite(int index) const;

    // {"ui_root", "collectionName", "sprites": ["name", ...]}; without
    // "sprites" (or with "*") the whole game atlas in index order. A listed
    // name the atlas lacks is reported against the file and left out.
    void Load(const nlohmann::json& props, engine::LoadContext& ctx) override;
    // Same, against a given atlas (tools and tests).
    void LoadFrom(const engine::SpriteAtlas& atlas, const nlohmann::json& props, engine::LoadContext* ctx);
};
