/*
 * Finds template elements by path and applies one change to them: a text, a sprite, visibility or
 * a click action. Lookups go through At, and the typed finders add the component fetch, so a null
 * root, an absent object or an absent component all end as a null pointer, which the setters test
 * before acting. No state is kept between calls.
 */
#include "game/meta/ShopWidgets.h"

#include <cstdio>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/audio/GameSound.h"
#include "game/text/LocalizeCore.h"
#include "game/ui/UiStyle.h"

namespace ShopUi {

namespace {
// Depth-first: a match nested inside an earlier sibling wins over a direct child that comes later.
engine::SceneObject* Descendant(engine::SceneObject* o, const std::string& name) {
    for (engine::SceneObject* c : o->children()) {
        if (c->name() == name) return c;
        if (engine::SceneObject* d = Descendant(c, name)) return d;
    }
    return nullptr;
}
}  // namespace

engine::SceneObject* At(engine::SceneObject* root, const std::string& path) {
    if (!root) return nullptr;
    if (path.empty()) return root;
    if (engine::SceneObject* o = root->FindChild(path)) return o;
    // The first name may sit deeper, inside a frame or a row.
    const size_t slash = path.find('/');
    // Without a slash, substr takes the whole path. For "row/icon" the first "row" found is kept
    // and "icon" is looked up beneath it; no other "row" is tried if that fails, so duplicate
    // names can hide an element.
    engine::SceneObject* first = Descendant(root, path.substr(0, slash));
    if (!first || slash == std::string::npos) return first;
    return At(first, path.substr(slash + 1));
}

engine::Text* TextAt(engine::SceneObject* root, const std::string& path) {
    engine::SceneObject* o = At(root, path);
    return o ? o->GetComponent<engine::Text>() : nullptr;
}

engine::Image* ImageAt(engine::SceneObject* root, const std::string& path) {
    engine::SceneObject* o = At(root, path);
    return o ? o->GetComponent<engine::Image>() : nullptr;
}

engine::Button* ButtonAt(engine::SceneObject* root, const std::string& path) {
    engine::SceneObject* o = At(root, path);
    return o ? o->GetComponent<engine::Button>() : nullptr;
}

void SetActive(engine::SceneObject* root, const std::string& path, bool on) {
    if (engine::SceneObject* o = At(root, path)) o->SetActive(on);
}

void SetText(engine::SceneObject* root, const std::string& path, const std::string& text) {
    if (engine::Text* t = TextAt(root, path)) t->SetText(text);
}

void SetLanguage(engine::SceneObject* root, const std::string& path, int32_t languageId) {
    SetText(root, path, LocalizeCore::Get(languageId));
}

void SetSprite(engine::SceneObject* root, const std::string& path, const std::string& sprite) {
    if (engine::Image* i = ImageAt(root, path)) i->SetSprite(sprite);
}

void SetColor(engine::Text* text, const char* hex) {
    if (text) text->color = UiSkin::Color(hex, engine::Vec4{1, 1, 1, 1});
}

engine::Button* OnClick(engine::SceneObject* root, const std::string& path, std::function<void()> action) {
    engine::Button* b = ButtonAt(root, path);
    if (!b) return nullptr;
    // Clearing first lets a button be bound again without one click running the action twice.
    b->onClick.RemoveAllListeners();
    b->onClick.AddListener([action = std::move(action)] {
        GameSound::SystemButton();
        if (action) action();
    });
    return b;
}

// The result is built apart from the input, so an inserted percent sign is not replaced again: "+%
// damage" with 0.125 gives "+12.50% damage".
std::string FillPercent(const std::string& text, double amount) {
    char number[32];
    std::snprintf(number, sizeof number, "%.2f%%", amount * 100);
    std::string out;
    for (char c : text) {
        if (c == '%')
            out += number;
        else
            out += c;
    }
    return out;
}

}  // namespace ShopUi
