// One skill button's display on the touch panel: the charge fill, the count
// of stored charges, the cool-down mask and the short ready pulse. Holds only
// weak references into the panel's template, so a destroyed panel leaves it
// harmless. Never fires a skill by itself: ClickSkill asks SkillCore.
#pragma once
#include <cstdint>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/scene/ObjectRef.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class SkillPower {
public:
    // obj is the "skillpower" + i group; its children "skillvalue" and
    // "skilltext" are the charge fill and the count (either may be missing).
    explicit SkillPower(engine::SceneObject* obj);
    // Its tweens call back into it, so it stays where it was built and its
    // owner calls Release before dropping it (not the destructor: the panel
    // may outlive the tween pool at exit).
    SkillPower(const SkillPower&) = delete;
    SkillPower& operator=(const SkillPower&) = delete;

    void Bind(engine::Button* button, int32_t id);
    void BindCDAnim(engine::Animator* a);
    void BindFX(engine::SceneObject* fx);
    void BindMask(engine::Image* mask);

    void ClickSkill();
    // Fill, count and whether the button can be pressed.
    void SetValue(float value, int32_t count);
    // Starts a cool-down display of `time` seconds unless a longer one runs.
    void CheckCD(float time);
    void BeginMaskTween();
    // The ready pulse, only while a charge is stored.
    void ShowCDFX();
    void Reset();
    // Stops its tweens and hides the ready pulse.
    void Release();

    engine::ObjectRef gameObject;
    engine::Transform* transform = nullptr;
    engine::ComponentRef<engine::Image> skillvalue;
    engine::ComponentRef<engine::Text> skilltext;
    engine::ComponentRef<engine::Button> btn;
    int32_t skillid = 0;
    engine::ComponentRef<engine::Animator> skillcd;
    engine::ObjectRef cdFX;
    engine::ComponentRef<engine::Image> skillMask;
    static const std::vector<int32_t> keyCodes;
    float cdshowtime = 0;
    float cdtime = 0;

    // What the display shows, readable without a template.
    bool enabled() const { return m_enabled; }
    int32_t count() const { return m_count; }
    float fill() const { return m_fill; }
    float maskFill() const;
    bool cdRunning() const;

private:
    void HideFX();
    bool m_enabled = false;
    bool m_hasValue = false;
    int32_t m_count = 0;
    float m_fill = 0;
    float m_mask = 0;
    int32_t m_lastText = -1;
    engine::Tween m_maskTween, m_fxDelay, m_pulse, m_pulseFade;
};
