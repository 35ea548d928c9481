// A one-line text entry: tapping it takes the keyboard (SDL text input, so
// Chinese input methods work), typed UTF-8 is appended, Backspace removes a
// whole character, Enter or tapping elsewhere ends the edit. Owns the text
// and shows it through a Text label and a placeholder it points at.
#pragma once
#include <string>

#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class Text;

class InputField : public Selectable {
public:
    enum class ContentType { Standard, IntegerNumber, DecimalNumber };
    ContentType contentType = ContentType::Standard;
    int characterLimit = 0;  // code points; 0 = no limit
    UiEvent<const std::string&> onValueChanged;
    UiEvent<const std::string&> onEndEdit;

    const std::string& text() const { return m_text; }
    // Filtered and cut like typed text; listeners hear real changes.
    void SetText(const std::string& text, bool notify = true);
    bool isFocused() const { return m_focused; }
    void ActivateInputField();
    void DeactivateInputField();

    void SetTextComponent(Text* t);
    void SetPlaceholder(Graphic* g);

    uint32_t HandledPointerEvents() const override {
        return Selectable::HandledPointerEvents() | kPointerClick | kSelect | kDeselect | kUpdateSelected;
    }
    void OnPointerClick(PointerEventData&) override;
    void OnSelect(PointerEventData&) override;
    void OnDeselect(PointerEventData&) override;
    void OnUpdateSelected(PointerEventData&) override;
    void OnUpdate() override;
    void OnDisable() override;
    void Load(const nlohmann::json& props, LoadContext& ctx) override;

private:
    std::string Filter(const std::string& incoming, const std::string& current) const;
    void Refresh();
    std::string m_text;
    ComponentRef<Text> m_label;
    ComponentRef<Graphic> m_placeholder;
    bool m_focused = false;
    float m_blink = 0;
};

}  // namespace engine
