#include "game/text/LanguageText.h"

#include <memory>

#include "game/text/LocalizeCore.h"

LanguageText* LanguageText::Create(engine::Text* text, int32_t key, std::function<void()> action) {
    auto made = std::make_unique<LanguageText>();
    made->_Text = text;
    made->key = key;
    made->action = std::move(action);
    LanguageText* t = LocalizeCore::AddText(std::move(made));
    t->Refresh();
    return t;
}

void LanguageText::ChangeKey(int32_t id) {
    key = id;
    Refresh();
}

void LanguageText::Refresh() {
    engine::Text* t = _Text.Get();
    // The label's panel is gone: its callback would reach a dead panel too.
    if (!t) return;
    t->SetText(LocalizeCore::Get(key));
    if (action) action();
}
