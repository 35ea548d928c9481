// Small steps the shop's pages repeat on their template elements: find by
// path under a page, set a text, a colour, a sprite, show or hide, bind a
// button with the click sound. Missing elements are skipped quietly; the
// panel's own lookup already warned when the page was built.
#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "engine/scene/SceneObject.h"

namespace engine {
class Button;
class Text;
class Image;
}  // namespace engine

namespace ShopUi {

// `path` under `root`; its first name is also looked for at any depth.
engine::SceneObject* At(engine::SceneObject* root, const std::string& path);
engine::Text* TextAt(engine::SceneObject* root, const std::string& path);
engine::Image* ImageAt(engine::SceneObject* root, const std::string& path);
engine::Button* ButtonAt(engine::SceneObject* root, const std::string& path);

void SetActive(engine::SceneObject* root, const std::string& path, bool on);
void SetText(engine::SceneObject* root, const std::string& path, const std::string& text);
void SetLanguage(engine::SceneObject* root, const std::string& path, int32_t languageId);
void SetSprite(engine::SceneObject* root, const std::string& path, const std::string& sprite);
// "#rrggbb" on a text's colour.
void SetColor(engine::Text* text, const char* hex);
// Replaces every listener: the button plays the click sound, then `action`.
engine::Button* OnClick(engine::SceneObject* root, const std::string& path, std::function<void()> action);

// Each "%" of a language text replaced by `amount` x 100 with two decimals and "%".
std::string FillPercent(const std::string& text, double amount);

}  // namespace ShopUi
