/*
 * Keeps one line of UTF-8 text and edits it while the field has focus. Every route into the text
 * (typing, SetText, Load) passes through Filter, so the stored text already obeys the content type
 * and limit in force when it was added. A click or selection turns text input on, OnUpdateSelected
 * applies each frame's keys, and Return, deselection or disabling ends the edit. Refresh is the
 * one place that pushes state to the label and placeholder, so each change to the text, focus or
 * blink phase has to be followed by it.
 */
#include "engine/ui/InputField.h"

#include <nlohmann/json.hpp>

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/scene/LoadContext.h"
#include "engine/scene/SceneObject.h"
#include "engine/text/Utf8.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"

namespace engine {

// Returns the part of `incoming` that may follow `current`; nothing already stored is altered.
// With a limit of 3 and "ab" stored, "xyz" gives "x". For DecimalNumber, "1.2.3" on an empty field
// gives "1.23", because the second point is skipped and the rest goes on.
std::string InputField::Filter(const std::string& incoming, const std::string& current) const {
    std::string out;
    size_t count = Utf8::Length(current);
    bool hasPoint = current.find('.') != std::string::npos;
    size_t pos = 0;
    while (pos < incoming.size()) {
        const size_t start = pos;
        const char32_t c = Utf8::Next(incoming, pos);
        if (characterLimit > 0 && count >= static_cast<size_t>(characterLimit)) break;
        // Control characters (a pasted newline) never enter a one-line field.
        if (c < 0x20 || c == 0x7F) continue;
        if (contentType != ContentType::Standard) {
            // A minus counts only as the very first character of the whole text, not of each typed
            // piece, which is why the count starts from `current`.
            const bool sign = c == U'-' && count == 0;
            const bool digit = c >= U'0' && c <= U'9';
            const bool point = contentType == ContentType::DecimalNumber && c == U'.' && !hasPoint;
            if (!sign && !digit && !point) continue;
            hasPoint = hasPoint || point;
        }
        // Copies the character's original bytes, so a multi-byte character goes in whole while the
        // limit counts it as one.
        out.append(incoming, start, pos - start);
        ++count;
    }
    return out;
}

void InputField::SetText(const std::string& text, bool notify) {
    // Filtered against an empty string because the new text replaces the old one, so the full
    // limit is available.
    const std::string filtered = Filter(text, "");
    const bool changed = filtered != m_text;
    m_text = filtered;
    Refresh();
    if (changed && notify) onValueChanged.Invoke(m_text);
}

void InputField::SetTextComponent(Text* t) {
    m_label = t;
    Refresh();
}

void InputField::SetPlaceholder(Graphic* g) {
    m_placeholder = g;
    Refresh();
}

void InputField::Refresh() {
    if (Text* label = m_label.Get()) {
        // A blinking bar at the end shows where typing goes.
        const bool caret = m_focused && m_blink < 0.5f;
        label->SetText(caret ? m_text + "|" : m_text);
    }
    if (Graphic* ph = m_placeholder.Get()) ph->SetEnabled(m_text.empty() && !m_focused);
}

void InputField::ActivateInputField() {
    // Click and select both lead here, so the focus test keeps text input from being started
    // twice.
    if (!interactable() || m_focused) return;
    m_focused = true;
    m_blink = 0;
    Input::StartTextInput();
    Refresh();
}

void InputField::DeactivateInputField() {
    if (!m_focused) return;
    // Focus is cleared before the listeners run. A listener, or the deselect that follows Return,
    // can call this again and gets an early return, so onEndEdit fires once per edit.
    m_focused = false;
    Input::StopTextInput();
    Refresh();
    onEndEdit.Invoke(m_text);
}

void InputField::OnPointerClick(PointerEventData&) { ActivateInputField(); }
void InputField::OnSelect(PointerEventData&) { ActivateInputField(); }
void InputField::OnDeselect(PointerEventData&) { DeactivateInputField(); }

void InputField::OnUpdateSelected(PointerEventData&) {
    if (!m_focused) return;
    bool changed = false;
    // Typed text goes in before Backspace and Return are looked at, so letters arriving in the
    // same frame as Return are part of what onEndEdit reports.
    if (!Input::inputString().empty()) {
        const std::string add = Filter(Input::inputString(), m_text);
        if (!add.empty()) {
            m_text += add;
            changed = true;
        }
    }
    if (Input::GetKeyRepeat(KeyCode::Backspace) && !m_text.empty()) {
        m_text.resize(Utf8::DropLast(m_text));
        changed = true;
    }
    if (changed) {
        // Restarting the blink keeps the caret visible while the user types.
        m_blink = 0;
        Refresh();
        onValueChanged.Invoke(m_text);
    }
    if (Input::GetKeyDown(KeyCode::Return) || Input::GetKeyDown(KeyCode::KeypadEnter)) {
        DeactivateInputField();
        if (EventSystem::currentSelected() == gameObject()) EventSystem::SetSelected(nullptr);
    }
}

void InputField::OnUpdate() {
    if (!m_focused) return;
    const bool before = m_blink < 0.5f;
    // The phase runs over one second, with the caret shown in the first half. The label is
    // rewritten only when the phase crosses a half: 0.48 + 0.04 = 0.52 hides the caret, 0.98 +
    // 0.04 wraps to 0.02 and shows it.
    m_blink += Time::unscaledDeltaTime;
    if (m_blink >= 1.0f) m_blink -= 1.0f;
    if ((m_blink < 0.5f) != before) Refresh();
}

void InputField::OnDisable() {
    Selectable::OnDisable();
    // A field switched off in mid-edit must still release text input and report its text.
    DeactivateInputField();
}

void InputField::Load(const nlohmann::json& props, LoadContext& ctx) {
    Selectable::Load(props, ctx);
    const std::string t = json::GetString(props, "contentType", "Standard");
    contentType = t == "IntegerNumber" ? ContentType::IntegerNumber
                  : t == "DecimalNumber" ? ContentType::DecimalNumber
                                         : ContentType::Standard;
    characterLimit = json::GetInt(props, "characterLimit", characterLimit);
    // Type and limit are read above because Filter uses them. The text is stored directly, so
    // loading raises no onValueChanged; the label shows it once its reference resolves and
    // SetTextComponent refreshes.
    m_text = Filter(json::GetString(props, "text"), "");
    if (props.contains("textComponent"))
        ctx.ResolveObject(json::GetString(props, "textComponent"),
                          [this](SceneObject* o) { SetTextComponent(o ? o->GetComponent<Text>() : nullptr); });
    if (props.contains("placeholder"))
        ctx.ResolveObject(json::GetString(props, "placeholder"),
                          [this](SceneObject* o) { SetPlaceholder(o ? o->GetComponent<Graphic>() : nullptr); });
}

}  // namespace engine
