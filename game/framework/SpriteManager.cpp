/*
 * Turns names into sprites and whole atlas pages for the scene's current manager. Load fills both
 * sets from the scene data, OnCreate publishes the object through Instance and falls back to a
 * collection on the same object, and OnDestroy withdraws it.
 */
#include "game/framework/SpriteManager.h"

#include <filesystem>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/scene/LoadContext.h"
#include "engine/scene/SceneObject.h"
#include "game/framework/SpriteCollection.h"

SpriteManager* SpriteManager::Instance = nullptr;

const engine::Sprite* SpriteManager::LoadSprite(const std::string& spriteName) const {
    return spriteDic ? spriteDic->GetSprite(spriteName) : nullptr;
}

const SpriteTexture* SpriteManager::LoadTexture(const std::string& name) const {
    for (const auto& t : textures)
        if (t.name == name) return &t;
    return nullptr;
}

void SpriteManager::Load(const nlohmann::json& props, engine::LoadContext& ctx) {
    if (props.contains("spriteDic") && props["spriteDic"].is_string()) {
        std::string at = props["spriteDic"].get<std::string>();
        std::string file = ctx.resourcePath();
        // The callback holds copies of the path and file name, so it does not depend on ctx when
        // it runs. A path that finds no object sets spriteDic to null without a message from here.
        ctx.ResolveObject(at, [this, at, file](engine::SceneObject* obj) {
            spriteDic = obj ? obj->GetComponent<SpriteCollection>() : nullptr;
            if (obj && !spriteDic)
                engine::Log::Error(file + ": SpriteManager spriteDic \"" + at + "\" has no SpriteCollection");
        });
    }
    const auto& atlas = engine::SpriteAtlas::Shared();
    textures.clear();
    for (size_t p = 0; p < atlas.pages().size(); ++p) {
        std::string stem = std::filesystem::path(atlas.pages()[p].file).stem().string();
        // No "textures" key takes every page, while a key that is not a list takes none. Names are
        // matched without folder or extension, and `page` keeps the atlas index: listing only the
        // second page gives one texture with page 1.
        bool listed = !props.contains("textures");
        if (!listed && props["textures"].is_array())
            for (const auto& n : props["textures"]) listed = listed || (n.is_string() && n == stem);
        if (listed) textures.push_back({stem, static_cast<int>(p)});
    }
}

void SpriteManager::OnCreate() {
    Instance = this;
    if (!spriteDic) spriteDic = gameObject()->GetComponent<SpriteCollection>();
}

void SpriteManager::OnDestroy() {
    // If another manager has since taken over Instance, destroying this one leaves it in place.
    if (Instance == this) Instance = nullptr;
}
