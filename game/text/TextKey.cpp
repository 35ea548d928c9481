/*
 * Turns a key from template data into a live text or image binding. Load reads the key first, then
 * OnCreate builds the binding with it.
 */
#include "game/text/TextKey.h"

#include <nlohmann/json.hpp>

#include "engine/scene/LoadContext.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/text/LanguageImg.h"
#include "game/text/LanguageText.h"

void TextKey::Load(const nlohmann::json& props, engine::LoadContext& ctx) {
    // A template without a key keeps the current value, 0 by default.
    key = engine::json::GetInt(props, "key", key);
    if (!gameObject()->GetComponent<engine::Text>()) ctx.Error("TextKey needs a Text on the same object");
}

void TextKey::OnCreate() {
    // The guard keeps a repeated call from registering a second binding.
    if (!binding) binding = LanguageText::Create(gameObject()->GetComponent<engine::Text>(), key);
}

void ImgKey::Load(const nlohmann::json& props, engine::LoadContext& ctx) {
    key = engine::json::GetInt(props, "key", key);
    if (!gameObject()->GetComponent<engine::Image>()) ctx.Error("ImgKey needs an Image on the same object");
}

void ImgKey::OnCreate() {
    if (!binding) binding = LanguageImg::Create(gameObject()->GetComponent<engine::Image>(), key);
}
