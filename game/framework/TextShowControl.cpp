/*
 * Prepares a text as a list of characters and reveals it from a routine that advances a fractional
 * cursor each physics step. Play builds the list, matches the speed to a voice clip if there is
 * one, and restarts the routine. Write moves the cursor, and Rebuild turns its position into the
 * label's text. When the text and the voice are both finished, the callback runs.
 */
#include "game/framework/TextShowControl.h"

#include <nlohmann/json.hpp>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Time.h"
#include "engine/scene/LoadContext.h"
#include "engine/scene/SceneObject.h"
#include "engine/text/Utf8.h"

namespace {
bool IsBlank(char32_t c) { return c == U'\n' || c == U'\r' || c == U' ' || c == TextShowControl::kWideSpace; }
}  // namespace

void TextShowControl::Load(const nlohmann::json& props, engine::LoadContext& ctx) {
    // Clamped before the cast, as -1 would otherwise become an indent of over four billion
    // characters.
    m_TextIndent = static_cast<uint32_t>(std::max(0, engine::json::GetInt(props, "m_TextIndent", 0)));
    m_Text = engine::json::GetString(props, "m_Text", m_Text);
    m_Enable = engine::json::GetBool(props, "m_Enable", m_Enable);
    m_ShowSpeed = engine::json::GetFloat(props, "m_ShowSpeed", m_ShowSpeed);
    const std::string clip = engine::json::GetString(props, "m_AudioClip");
    if (!clip.empty()) m_AudioClip = engine::AudioSystem::LoadClip(clip);
    const std::string label = engine::json::GetString(props, "m_Conetnt");
    if (!label.empty())
        ctx.ResolveObject(label, [this](engine::SceneObject* o) {
            m_Conetnt = o ? o->GetComponent<engine::Text>() : nullptr;
        });
    const std::string scroll = engine::json::GetString(props, "m_ScrollRect");
    if (!scroll.empty())
        ctx.ResolveObject(scroll, [this](engine::SceneObject* o) {
            m_ScrollRect = o ? o->GetComponent<engine::ScrollRect>() : nullptr;
        });
}

void TextShowControl::OnEnable() {
    if (m_Enable) Play();
}

void TextShowControl::OnDestroy() { Stop(); }

void TextShowControl::Play(const std::string& text) {
    m_Text = text;
    // Dropped so that the previous text's voice does not set the pace for this one.
    m_AudioClip.reset();
    Play();
}

void TextShowControl::Play(const std::string& text, engine::AudioClipPtr clip) {
    m_Text = text;
    m_AudioClip = std::move(clip);
    Play();
}

void TextShowControl::Play() {
    suspend = false;
    const std::vector<char32_t> src = engine::Utf8::Decode(m_Text);
    m_Text_Char.clear();
    m_Text_Char.reserve(src.size() + m_TextIndent * 4);
    // The indent opens the text and follows each line break. With an indent of 2, "a b" and "c" on
    // two lines become 9 characters: 2 wide spaces, a, wide space, b, the break, 2 wide spaces, c.
    m_Text_Char.insert(m_Text_Char.end(), m_TextIndent, kWideSpace);
    for (char32_t c : src) {
        m_Text_Char.push_back(c == U' ' ? kWideSpace : c);
        if (c == U'\n') m_Text_Char.insert(m_Text_Char.end(), m_TextIndent, kWideSpace);
    }
    if (m_AudioClip) {
        if (!m_AudioSource) m_AudioSource = std::make_unique<engine::AudioSource>();
        m_AudioSource->SetClip(m_AudioClip);
        // Characters per second: 60 characters over a 12 second clip give 5. A clip of no length
        // would divide by zero, so it leaves the speed alone.
        if (m_AudioClip->length() > 0)
            m_ShowSpeed = static_cast<float>(double(m_Text_Char.size()) / m_AudioClip->length());
    }
    // On an inactive object the text is only prepared, and nothing is written until Play runs
    // again.
    if (gameObject()->activeInHierarchy()) {
        // Ends a run in progress, so two routines never write to the same label. The stopped run
        // does not call back.
        Stop();
        m_routine = engine::Routines::Start(Write(), gameObject()->ref());
    }
}

void TextShowControl::Stop() {
    if (m_routine) engine::Routines::Stop(m_routine);
    m_routine = 0;
}

bool TextShowControl::writing() const { return m_routine && engine::Routines::IsRunning(m_routine); }

// Builds the shown text from the start each time and may push the cursor forward. With "ab cd" and
// the cursor at 1.2, a and b show, the space lifts the cursor to 2.2 and shows too, and c waits
// until the cursor reaches 3.
void TextShowControl::Rebuild(float& cursor) {
    m_shown.clear();
    for (size_t i = 0; i < m_Text_Char.size(); ++i) {
        const char32_t ch = m_Text_Char[i];
        if (cursor >= float(i)) {
            engine::Utf8::Append(m_shown, ch);
        } else if (IsBlank(ch)) {
            // Blanks cost no time: the cursor steps over them.
            cursor += 1;
            engine::Utf8::Append(m_shown, ch);
        } else {
            break;
        }
    }
    if (engine::Text* label = m_Conetnt.Get()) label->SetText(m_shown);
}

engine::Routine TextShowControl::Write() {
    float cursor = 0;
    if (engine::Text* label = m_Conetnt.Get()) label->SetText({});
    co_await engine::Wait::PhysicsStep();
    if (m_AudioSource) m_AudioSource->Play();
    // Character i appears once the cursor reaches i, so the last of 3 shows at 2 and the loop goes
    // on until the cursor has passed 3.
    while (cursor <= float(m_Text_Char.size())) {
        // While suspended the routine keeps waking, but the cursor stands still.
        if (!suspend) {
            cursor += engine::Time::fixedDeltaTime * m_ShowSpeed;
            Rebuild(cursor);
            engine::ScrollRect* scroll = m_ScrollRect.Get();
            engine::Text* label = m_Conetnt.Get();
            if (scroll && label && scroll->content()) {
                engine::RectTransform* content = scroll->content();
                const float h = label->preferredHeight();
                // The content grows with the text written so far, so the scroll range matches what
                // is visible.
                content->SetSizeWithCurrentAnchors(false, h);
                engine::RectTransform* view = scroll->viewport();
                // Once the text is taller than the view, the bar is put back to 0 on every step,
                // which overrides any scrolling by the reader while the text is being written.
                if (view && h > view->rect().height)
                    if (engine::Scrollbar* bar = scroll->verticalScrollbar()) bar->SetValue(0);
            }
        }
        co_await engine::Wait::PhysicsStep();
    }
    while (m_AudioSource && m_AudioSource->IsPlaying()) co_await engine::Wait::PhysicsStep();
    // The source is released only after the voice has ended; the next Play with a clip makes a new
    // one.
    m_AudioSource.reset();
    co_await engine::Wait::PhysicsStep();
    // Cleared before the callback, which may call Play: Stop would otherwise try to stop the very
    // routine that is running it. writing() is already false by then.
    m_routine = 0;
    if (m_CallBack) m_CallBack();
}
