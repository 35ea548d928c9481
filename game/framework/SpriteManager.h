// The one place an icon name becomes an image: the scene's sprite set and
// a small texture set (the atlas pages unless the scene lists others), both
// looked up by exact name. Owns neither; never loads art on a lookup.
#pragma once
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/sprite/SpriteAtlas.h"

class SpriteCollection;

// A whole image the UI can show unsliced; `page` indexes the game atlas.
struct SpriteTexture {
    std::string name;
    int page = 0;
};

class SpriteManager : public engine::Component {
public:
    static SpriteManager* Instance;

    SpriteCollection* spriteDic = nullptr;
    std::vector<SpriteTexture> textures;

    // spriteDic.GetSprite(spriteName); null when there is no sprite set.
    const engine::Sprite* LoadSprite(const std::string& spriteName) const;
    // First texture named exactly name, or null.
    const SpriteTexture* LoadTexture(const std::string& name) const;

    // {"spriteDic": "path/to/object"} (default: the collection on this
    // object), {"textures": ["atlas_0", ...]} (default: every atlas page).
    void Load(const nlohmann::json& props, engine::LoadContext& ctx) override;
    void OnCreate() override;
    void OnDestroy() override;
};
