/*
 * Binds an image to a text id by using the looked-up text as a sprite name, and repeats that
 * lookup on each refresh.
 */
#include "game/text/LanguageImg.h"

#include <memory>
#include <optional>

#include "game/framework/SpriteManager.h"
#include "game/text/LocalizeCore.h"

LanguageImg* LanguageImg::Create(engine::Image* image, int32_t key, std::function<void()> action) {
    auto made = std::make_unique<LanguageImg>();
    made->img = image;
    made->key = key;
    made->action = std::move(action);
    // Ownership moves to the registry here, so the returned pointer is the one to use from now on.
    LanguageImg* i = LocalizeCore::AddImg(std::move(made));
    i->Refresh();
    return i;
}

void LanguageImg::ChangeKey(int32_t id) {
    key = id;
    Refresh();
}

void LanguageImg::Refresh() {
    engine::Image* image = img.Get();
    if (!image) return;
    const std::string name = LocalizeCore::Get(key);
    // Without a manager the sprite counts as missing.
    const engine::Sprite* sprite = SpriteManager::Instance ? SpriteManager::Instance->LoadSprite(name) : nullptr;
    if (sprite) {
        image->SetSprite(name);
        image->SetNativeSize();
    } else {
        image->SetSprite(std::nullopt);
    }
    if (action) action();
}
