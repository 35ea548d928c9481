// Typewriter text: writes its label out character by character at a set
// speed (or so that it ends with a voice clip), spaces and line breaks for
// free, then calls back. Owns the prepared characters and, while writing, the
// voice's audio source; never owns the label.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/Component.h"
#include "engine/scene/ObjectRef.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Routine.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

class TextShowControl : public engine::Component {
public:
    static constexpr char32_t kWideSpace = U'\u3000';

    uint32_t m_TextIndent = 0;
    std::string m_Text;
    bool m_Enable = false;
    engine::ComponentRef<engine::Text> m_Conetnt;
    float m_ShowSpeed = 1;
    engine::AudioClipPtr m_AudioClip;
    std::function<void()> m_CallBack = [] {};
    engine::ComponentRef<engine::ScrollRect> m_ScrollRect;
    std::vector<char32_t> m_Text_Char;
    bool suspend = false;
    std::unique_ptr<engine::AudioSource> m_AudioSource;

    void Play();
    void Play(const std::string& text);
    void Play(const std::string& text, engine::AudioClipPtr clip);
    void Pause() { suspend = true; }
    void Recovery() { suspend = false; }
    void Stop();
    bool writing() const;

    // {"m_TextIndent", "m_Text", "m_Enable", "m_Conetnt": path, "m_ShowSpeed",
    //  "m_AudioClip": "sound/...", "m_ScrollRect": path}
    void Load(const nlohmann::json& props, engine::LoadContext& ctx) override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    engine::Routine Write();
    void Rebuild(float& cursor);
    engine::RoutineId m_routine = 0;
    std::string m_shown;
};
