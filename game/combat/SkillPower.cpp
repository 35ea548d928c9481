#include "game/combat/SkillPower.h"

#include <algorithm>
#include <string>

#include "engine/core/Time.h"
#include "engine/tween/SceneTweens.h"
#include "engine/tween/TweenManager.h"
#include "game/combat/SkillCore.h"
#include "game/combat/TouchPanel.h"

// Z, X, C.
const std::vector<int32_t> SkillPower::keyCodes{122, 120, 99};

namespace {
// The ready pulse: the ring starts wide and bright and settles on the button.
constexpr float kPulseScale = 1.4f;
constexpr float kPulseTime = 0.35f;
constexpr float kPulseFade = 0.6f;

float Now() { return float(engine::Time::time); }
}  // namespace

SkillPower::SkillPower(engine::SceneObject* obj) {
    if (!obj) return;
    gameObject = obj->ref();
    transform = &obj->transform();
    if (engine::SceneObject* v = obj->FindChild("skillvalue")) skillvalue = v->GetComponent<engine::Image>();
    if (engine::SceneObject* t = obj->FindChild("skilltext")) skilltext = t->GetComponent<engine::Text>();
}

void SkillPower::Bind(engine::Button* button, int32_t id) {
    btn = button;
    skillid = id;
    if (engine::Button* b = btn.Get()) {
        b->SetInteractable(m_enabled);
        // The id, not this display: the button may outlive it. The Z/X/C keys
        // take the same way in (bound once at start-up).
        b->onClick.AddListener([id] { TouchPanel::PressSkill(id); });
    }
}

void SkillPower::BindCDAnim(engine::Animator* a) { skillcd = a; }

void SkillPower::BindFX(engine::SceneObject* fx) {
    cdFX = fx ? fx->ref() : engine::ObjectRef();
    HideFX();
}

void SkillPower::BindMask(engine::Image* mask) {
    skillMask = mask;
    if (engine::Image* m = skillMask.Get()) m->fillAmount = m_mask;
}

void SkillPower::ClickSkill() {
    if (m_enabled) SkillCore::SkillFire(skillid);
}

void SkillPower::SetValue(float value, int32_t count) {
    const bool was = m_enabled;
    m_fill = std::clamp(value, 0.0f, 1.0f);
    m_count = std::max(count, 0);
    m_enabled = count > 0;
    if (engine::Button* b = btn.Get()) b->SetInteractable(m_enabled);
    if (engine::Image* v = skillvalue.Get()) v->fillAmount = m_fill;
    if (engine::Text* t = skilltext.Get()) {
        // Only a changed count is written: the text is rebuilt on every set.
        if (m_lastText != m_count) t->SetText(std::to_string(m_count));
        m_lastText = m_count;
    }
    // A charge has just come in: pulse, unless a cool-down display is still
    // running (its end pulses instead). The first fill of a level stays quiet.
    if (m_hasValue && m_enabled && !was && !cdRunning()) ShowCDFX();
    if (!m_enabled) HideFX();
    m_hasValue = true;
}

bool SkillPower::cdRunning() const { return cdtime > 0 && cdtime - (Now() - cdshowtime) > 0; }

float SkillPower::maskFill() const {
    if (engine::Image* m = skillMask.Get()) return m->fillAmount;
    return m_mask;
}

void SkillPower::CheckCD(float time) {
    if (time <= 0) return;
    if (cdRunning() && cdtime - (Now() - cdshowtime) > time) return;
    cdshowtime = Now();
    cdtime = time;
    if (engine::Animator* a = skillcd.Get()) {
        a->speed = 1.0f / time;
        a->Play("fire", 0, 0);
    }
    HideFX();
    m_fxDelay.Kill();
    m_fxDelay = engine::TweenManager::DelayedCall(std::max(time - 0.1f, 0.0f), [this] { ShowCDFX(); });
    BeginMaskTween();
}

void SkillPower::BeginMaskTween() {
    m_maskTween.Kill();
    m_mask = 1;
    if (engine::Image* m = skillMask.Get()) m->fillAmount = 1;
    m_maskTween = engine::TweenManager::To(
                      [this] { return m_mask; },
                      [this](float f) {
                          m_mask = f;
                          if (engine::Image* m = skillMask.Get()) m->fillAmount = f;
                      },
                      0.0f, cdtime)
                      .SetEase(engine::Ease::Linear)  // the mask tells the time left
                      .OnComplete([this] { ShowCDFX(); });
}

void SkillPower::ShowCDFX() {
    if (!m_enabled) return;
    engine::SceneObject* fx = cdFX.Get();
    if (!fx) return;
    m_pulse.Kill();
    m_pulseFade.Kill();
    fx->SetActive(true);
    fx->transform().SetLocalScale(engine::Vec3(kPulseScale));
    m_pulse = engine::Tweens::ScaleTo(fx->transform(), 1.0f, kPulseTime);
    if (auto* g = fx->GetComponent<engine::Graphic>()) {
        g->color.w = 1;
        m_pulseFade = engine::Tweens::FadeTo(*g, 0.0f, kPulseFade);
    }
}

void SkillPower::HideFX() {
    m_pulse.Kill();
    m_pulseFade.Kill();
    if (engine::SceneObject* fx = cdFX.Get()) fx->SetActive(false);
}

void SkillPower::Release() {
    m_maskTween.Kill();
    m_fxDelay.Kill();
    HideFX();
}

void SkillPower::Reset() {
    Release();
    cdshowtime = 0;
    cdtime = 0;
    m_mask = 0;
    m_hasValue = false;
    if (engine::Image* m = skillMask.Get()) m->fillAmount = 0;
}
