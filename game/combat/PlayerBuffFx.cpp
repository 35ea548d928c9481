/*
 * Loads parallel Chinese and English sprite lists and shows them through one reused pop-up object.
 * Init has to run first; PlayLevelUp and PlayBuff then choose a sprite by the current language and
 * hand it to Pop, which records it, moves the object and restarts its animation. Clear forgets the
 * references but does not destroy the object.
 */
#include "game/combat/PlayerBuffFx.h"

#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Template.h"
#include "engine/sprite/SpriteAtlas.h"
#include "game/framework/GameEnter.h"
#include "game/profile/SettingCore.h"

engine::ComponentRef<engine::Animator> PlayerBuffFx::animator;
engine::ObjectRef PlayerBuffFx::gameObject;
engine::ObjectRef PlayerBuffFx::renderer;
std::vector<const engine::Sprite*> PlayerBuffFx::sprites_en;
std::vector<const engine::Sprite*> PlayerBuffFx::sprites_zh;
const engine::Sprite* PlayerBuffFx::sprite_en_levelup = nullptr;
const engine::Sprite* PlayerBuffFx::sprite_zh_levelup = nullptr;
const engine::Sprite* PlayerBuffFx::shownSprite = nullptr;
int32_t PlayerBuffFx::playCount = 0;

namespace {
const engine::Sprite* Load(const std::string& name) { return engine::SpriteAtlas::Shared().Find(name); }

// The sprite and the count are recorded before the object is checked, so both change even when
// there is no pop-up to show.
void Pop(const engine::Sprite* sprite, const engine::Vec3& pos) {
    PlayerBuffFx::shownSprite = sprite;
    PlayerBuffFx::playCount += 1;
    engine::SceneObject* o = PlayerBuffFx::gameObject.Get();
    if (!o) return;
    o->transform().SetPosition(pos);
    o->SetActive(true);
    if (engine::Animator* a = PlayerBuffFx::animator.Get()) a->Play("fire", 0, 0);
}
}  // namespace

void PlayerBuffFx::Init() {
    sprites_en.clear();
    sprites_zh.clear();
    sprites_en.reserve(15);
    sprites_zh.reserve(15);
    for (int k = 1; k <= 15; ++k) {
        // Names count from 1 and ids from 0, so id 0 is "img_item_en_1". Whatever Find returns is
        // stored, null included, which keeps both lists at 15 entries and in step.
        sprites_en.push_back(Load("img_item_en_" + std::to_string(k)));
        sprites_zh.push_back(Load("img_item_zh_" + std::to_string(k)));
    }
    sprite_en_levelup = Load("img_LevelUp_en");
    sprite_zh_levelup = Load("img_LevelUp_zh");
    engine::SceneObject* o = nullptr;
    if (engine::Template* t = engine::Templates::Load("fx/playbufftext")) o = engine::Templates::Instantiate(*t, GameEnter::gamebase);
    if (!o) {
        engine::Log::Info("no level-up pop-up template \"fx/playbufftext\"; level-ups show no pop-up");
        return;
    }
    gameObject = o->ref();
    if (engine::SceneObject* text = o->FindChild("bufftext")) renderer = text->ref();
    animator = o->GetComponent<engine::Animator>();
}

void PlayerBuffFx::PlayLevelUp(const engine::Vec3& pos) {
    Pop(SettingCore::langetype == 0 ? sprite_zh_levelup : sprite_en_levelup, pos);
}

// Only ids 0 to 14 find an entry; before Init the lists are empty and any id is ignored.
void PlayerBuffFx::PlayBuff(int32_t id, const engine::Vec3& pos) {
    const auto& list = SettingCore::langetype == 0 ? sprites_zh : sprites_en;
    if (id < 0 || size_t(id) >= list.size()) return;
    Pop(list[size_t(id)], pos);
}

void PlayerBuffFx::Clear() {
    animator = {};
    gameObject = {};
    renderer = {};
    sprites_en.clear();
    sprites_zh.clear();
    sprite_en_levelup = sprite_zh_levelup = shownSprite = nullptr;
    playCount = 0;
}
