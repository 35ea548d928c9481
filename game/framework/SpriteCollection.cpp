/*
 * Fills a list of pointers to atlas sprites from scene data and finds them by name or position.
 * Load passes the shared atlas to LoadFrom, which does the work and replaces any earlier list.
 */
#include "game/framework/SpriteCollection.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/scene/LoadContext.h"

const engine::Sprite* SpriteCollection::GetSprite(const std::string& spriteName) const {
    // Null entries are skipped, since the list is public and can be filled from outside.
    for (const engine::Sprite* s : sprites)
        if (s && s->name == spriteName) return s;
    return nullptr;
}

const engine::Sprite* SpriteCollection::GetSprite(int index) const {
    if (index < 0 || index >= static_cast<int>(sprites.size())) return nullptr;
    return sprites[static_cast<size_t>(index)];
}

void SpriteCollection::Load(const nlohmann::json& props, engine::LoadContext& ctx) {
    LoadFrom(engine::SpriteAtlas::Shared(), props, &ctx);
}

void SpriteCollection::LoadFrom(const engine::SpriteAtlas& atlas, const nlohmann::json& props,
                                engine::LoadContext* ctx) {
    // A missing key keeps the current value.
    ui_root = engine::json::GetString(props, "ui_root", ui_root);
    collectionName = engine::json::GetString(props, "collectionName", collectionName);
    sprites.clear();
    const bool whole = !props.contains("sprites") || (props["sprites"].is_string() && props["sprites"] == "*");
    if (whole) {
        sprites.reserve(atlas.sprites().size());
        // These point into the atlas's own storage, so the atlas must outlive the list.
        for (const auto& s : atlas.sprites()) sprites.push_back(&s);
        return;
    }
    if (!props["sprites"].is_array()) {
        std::string msg = "SpriteCollection \"sprites\" must be a list of sprite names or \"*\"";
        ctx ? ctx->Error(msg) : engine::Log::Error(msg);
        return;
    }
    for (const auto& n : props["sprites"]) {
        // An entry that is not text counts as a miss. Misses leave no gap: if "b" is unknown in a,
        // b, c, then c ends up at index 1.
        const engine::Sprite* s = n.is_string() ? atlas.Find(n.get<std::string>()) : nullptr;
        if (!s) {
            std::string msg = "SpriteCollection sprite " + n.dump() + " is not in the atlas";
            ctx ? ctx->Error(msg) : engine::Log::Error(msg);
            continue;
        }
        sprites.push_back(s);
    }
}
