/*
 * Plays the operation tutorial one step at a time from GuideCore::OpeGuideInfo, the step record
 * the methods here share. ShowCurGuide sets the texts and mask, sends the step's opening events
 * and shortly afterwards allows advancing. EnterNextStep, reached from the button, a message or a
 * key, then waits the step's time, sends its closing events and loads the next row, finishes or
 * pauses. The delays go through Later, so they can be cancelled together.
 */
#include "game/ui/OperationGuidePanel.h"

#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "game/audio/GameSound.h"
#include "game/framework/FrameDispatcher.h"
#include "game/framework/GMsg.h"
#include "game/framework/Msger.h"
#include "game/framework/TimeUtil.h"
#include "game/tables/ProgressionRows.h"
#include "game/tables/Table.h"
#include "game/ui/GuideCore.h"
#include "game/ui/GuideText.h"
#include "game/ui/HudCore.h"
#include "game/ui/HudTag.h"
#include "game/ui/HudView.h"

using engine::Vec2;
using engine::Vec4;

// The message listener lasts as long as the panel rather than as long as it is shown, so it is
// removed here and not in Close.
OperationGuidePanel::~OperationGuidePanel() {
    if (m_Bound) Msger::RemoveListener(GMsg::EnterNextOperationGuide, this, &OperationGuidePanel::EnterNextStep);
}

void OperationGuidePanel::OnDestroy() {
    FrameDispatcher::Instance()->RemoveUpdate(this, &OperationGuidePanel::Step);
    // The delayed actions capture this panel, so they have to be stopped before it goes away.
    for (const engine::Tween& t : m_Pending) t.Kill();
    m_Pending.clear();
    HudBase::OnDestroy();
}

void OperationGuidePanel::BindElement() {
    m_ImgCircleMaskBg = Find<HoleDimImage>("imgCircleMaskBg");
    m_ImgRectMaskBg = Find<HoleDimImage>("imgRectMaskBg");
    m_ImgCommonMaskBg = Find<engine::Image>("imgCommonMaskBg");
    m_CircleHoleMask = Find<CircleHoleMask>("circleHoleMask");
    m_RectHoleMask = Find<RectHoleMask>("rectHoleMask");
    if (engine::SceneObject* o = Find("imgCharacter")) m_Dialogue = o->ref();
    m_TxtTip = Find<engine::Text>("txtTip");
    m_TxtDialogue = Find<engine::Text>("txtDialogue");
    m_BtnNextStep = Find<engine::Button>("btnNextStep");
    BindEvent();
}

void OperationGuidePanel::BindEvent() {
    if (auto* b = m_BtnNextStep.Get()) b->onClick.AddListener([this] { EnterNextStep(); });
    // Once for the panel's life: a trigger may come while the panel is closed
    // (and is then dropped by the step flag).
    if (!m_Bound) Msger::AddListener(GMsg::EnterNextOperationGuide, this, &OperationGuidePanel::EnterNextStep);
    m_Bound = true;
}

void OperationGuidePanel::Show() {
    HudBase::Show();
    // Step is registered while the panel is open; Close and OnDestroy both take it off again.
    FrameDispatcher::Instance()->AddUpdate(this, &OperationGuidePanel::Step);
    ShowCurGuide();
}

void OperationGuidePanel::Close() {
    FrameDispatcher::Instance()->RemoveUpdate(this, &OperationGuidePanel::Step);
    HudBase::Close();
}

void OperationGuidePanel::Later(double seconds, std::function<void()> action) {
    // Finished handles are dropped as new ones come; a step has at most two.
    std::erase_if(m_Pending, [](const engine::Tween& t) { return !t.IsActive(); });
    // The handle is kept so that Abandon and OnDestroy can cancel the action before it fires.
    m_Pending.push_back(TimeUtil::DelayInvoke(std::move(action), float(seconds)));
}

void OperationGuidePanel::ShowCurGuide() {
    // Advancing is blocked while the step is set up and for 0.1 seconds after, so the tap that
    // ended the last step does not skip this one too. Triggers arriving in that time are dropped,
    // not queued.
    m_CanEnterNextStep = false;
    SetDialogue();
    SetMask();
    BeforeEventTrigger();
    Later(0.1, [this] { m_CanEnterNextStep = true; });
}

void OperationGuidePanel::SetDialogue() {
    const OperationGuideInfo& info = GuideCore::OpeGuideInfo;
    if (engine::SceneObject* o = m_Dialogue.Get()) o->SetActive(info.hasRole);
    // An id of -1 keeps the previous dialogue: after a step with id 12, a step with -1 still shows
    // text 12. The id is remembered so the text can be written again when the input device
    // changes.
    if (info.desId != -1) m_ShownDesId = info.desId;
    // Step compares this with the device in use and rewrites the texts when they differ.
    m_TextDevice = engine::Input::lastDevice();
    if (auto* t = m_TxtDialogue.Get(); t && m_ShownDesId != -1) t->SetText(GuideText(m_ShownDesId));
    if (auto* t = m_TxtTip.Get()) t->SetText(GuideText(info.tipId));
}

void OperationGuidePanel::SetMask() {
    // Type 0 dims the whole screen, 1 cuts a circle, and other values cut a rectangle.
    if (GuideCore::OpeGuideInfo.maskType == 0)
        SetMaskGameObject(0);
    else
        SetHoleMask();
}

// Names missing from the layout are ignored.
void OperationGuidePanel::SetActive(const char* element, bool on) {
    auto it = nodedic.find(element);
    if (engine::SceneObject* o = it == nodedic.end() ? nullptr : it->second.Get()) o->SetActive(on);
}

// Takes 0 for the plain dimmer, 1 for the circle and 2 for the rectangle, and switches the other
// two off, so masks from an earlier step do not pile up. The next-step button follows the step's
// own setting.
void OperationGuidePanel::SetMaskGameObject(int32_t t) {
    SetActive("rectHoleMask", t == 2);
    SetActive("imgRectMaskBg", t == 2);
    SetActive("circleHoleMask", t == 1);
    SetActive("imgCircleMaskBg", t == 1);
    SetActive("imgCommonMaskBg", t == 0);
    SetActive("btnNextStep", GuideCore::OpeGuideInfo.maskClickForward);
}

void OperationGuidePanel::SetHoleMask() {
    const OperationGuideInfo& info = GuideCore::OpeGuideInfo;
    engine::SceneObject* self = gameObject();
    // The search starts at this panel's parent, because the element to highlight lies outside the
    // panel.
    engine::SceneObject* common = self ? self->parent() : nullptr;
    engine::SceneObject* target = common ? common->FindChild(info.highLightNodeName) : nullptr;
    engine::RectTransform* rt = engine::RectTransform::Of(target);
    engine::RectTransform* mine = engine::RectTransform::Of(self);
    if (!rt || !mine) {
        // Nothing to cut a hole around: dim plainly rather than leave the
        // player under a mask with no way through.
        engine::Log::Error("tutorial step " + std::to_string(info.guideId) + ": no element \"" +
                           info.highLightNodeName + "\" to highlight");
        SetMaskGameObject(0);
        // Must come after SetMaskGameObject, which would otherwise set the button from the step
        // and might leave the player stuck.
        SetActive("btnNextStep", true);
        return;
    }
    // Overlay canvases place world units on screen pixels; the hole is taken
    // from the element's corners in this panel's canvas, so panels of another
    // scale still get a hole of the element's size on screen.
    const auto corners = rt->GetWorldCorners();
    const Vec2 a = mine->WorldToLocal(Vec2(corners[0])), c = mine->WorldToLocal(Vec2(corners[2]));
    // Corners 0 and 2 are opposite, so their mean is the centre, and abs makes the half size
    // independent of their order. Local corners (-50, 20) and (150, 80) give centre (50, 50) and
    // half size (100, 30).
    const Vec2 centre = (a + c) * 0.5f, half = glm::abs(c - a) * 0.5f;
    std::vector<Vec4> points{Vec4(centre.x, centre.y, 0, 0)};
    std::vector<Vec2> centres{centre};
    // A circle takes half the element's width as its radius and ignores the height; a rectangle is
    // passed as half width and half height.
    if (info.maskType == 1)
        SetMaskCircleHole(points, centres, {half.x});
    else
        SetMaskRectHole(points, centres, {Vec4(half.x, half.y, 0, 0)});
}

void OperationGuidePanel::SetMaskCircleHole(std::vector<Vec4> vec4Points, std::vector<Vec2> vec2Points,
                                            std::vector<float> radiuses) {
    SetMaskGameObject(1);
    if (auto* img = m_ImgCircleMaskBg.Get()) img->SetCircles(vec4Points, radiuses);
    // The image above draws the hole and this mask gets the same shape with the click setting. The
    // vectors are moved here, at their last use, since the image needs the radii first.
    if (auto* m = m_CircleHoleMask.Get())
        m->Init(std::move(vec2Points), std::move(radiuses), canvas.Get(), GuideCore::OpeGuideInfo.maskClickForward);
}

void OperationGuidePanel::SetMaskRectHole(std::vector<Vec4> vec4Points, std::vector<Vec2> vec2Points,
                                          std::vector<Vec4> rectWHs) {
    SetMaskGameObject(2);
    if (auto* img = m_ImgRectMaskBg.Get()) img->SetRects(vec4Points, rectWHs);
    // As with the circle, moved only once the image has read the sizes.
    if (auto* m = m_RectHoleMask.Get())
        m->Init(std::move(vec2Points), std::move(rectWHs), canvas.Get(), GuideCore::OpeGuideInfo.maskClickForward);
}

void OperationGuidePanel::BeforeEventTrigger() {
    // A copy: a listener may move the tutorial on (the firing-mode choice).
    const std::vector<std::string> events = GuideCore::OpeGuideInfo.beforeEvents;
    for (const std::string& e : events) Msger::Broadcast(e);
}

void OperationGuidePanel::AfterEventTrigger() {
    // Copied for the same reason as the opening events: a listener that replaces the step would
    // destroy the list during the loop.
    const std::vector<std::string> events = GuideCore::OpeGuideInfo.afterEvents;
    for (const std::string& e : events) Msger::Broadcast(e);
}

void OperationGuidePanel::EnterNextStep() {
    if (!m_CanEnterNextStep) return;
    // Cleared on the first accepted trigger, so a double tap cannot schedule the change twice. It
    // stays off until the next step is shown.
    m_CanEnterNextStep = false;
    const OperationGuideInfo& info = GuideCore::OpeGuideInfo;
    // Tested before the pause flag, so a last step that is also marked as a pause ends the
    // tutorial.
    if (info.nextStepId == -1) {
        GameSound::SystemButton();
        ExitGuide();
    } else if (info.isPause) {
        GameSound::SystemButton();
        PauseGuide();
    } else {
        // When the wait is over, the next id is read again from GuideCore rather than captured, so
        // a change made by the closing events counts.
        Later(info.waitTime, [this] {
            AfterEventTrigger();
            const OperationGuide* row = OperationGuideTable::Find(GuideCore::OpeGuideInfo.nextStepId);
            if (!row) {
                GuideCore::SetOpeGuideInfo(GuideCore::OpeGuideInfo.nextStepId, nullptr);  // logs and ends
                return;
            }
            // Replaced before ShowCurGuide, which reads the new step from here.
            GuideCore::OpeGuideInfo = OperationGuideInfo(*row);
            ShowCurGuide();
        });
    }
}

void OperationGuidePanel::ExitGuide() {
    Later(GuideCore::OpeGuideInfo.waitTime, [this] {
        AfterEventTrigger();
        // The flag is cleared before the panel closes, so code reacting to the close already sees
        // the tutorial as over.
        GuideCore::IsOpeGuideStart = false;
        engine::Log::Info("operation tutorial finished");
        HudCore::CloseHud(name);
    });
}

void OperationGuidePanel::PauseGuide() {
    Later(GuideCore::OpeGuideInfo.waitTime, [this] {
        AfterEventTrigger();
        // Unlike ExitGuide, this leaves IsOpeGuideStart alone and raises the pause flag instead.
        GuideCore::IsOpeAttackGuidePause = true;
        HudCore::CloseHud(name);
    });
}

// Stops the tutorial without sending the closing events or changing GuideCore's flags. The delays
// are cancelled first, so no waiting step can appear after the close.
void OperationGuidePanel::Abandon() {
    for (const engine::Tween& t : m_Pending) t.Kill();
    m_Pending.clear();
    m_CanEnterNextStep = false;
    if (isShow) HudCore::CloseHud(name);
}

void OperationGuidePanel::Step() {
    if (!isShow) return;
    if (engine::Input::lastDevice() != m_TextDevice) SetDialogue();
    const bool tapAdvances = GuideCore::OpeGuideInfo.maskClickForward;
    using engine::Input;
    // The keys stand in for a tap, so they count just on steps that a tap may advance.
    // EnterNextStep still applies its own block.
    if (tapAdvances && (Input::GetKeyDown(engine::KeyCode::Return) || Input::GetKeyDown(engine::KeyCode::KeypadEnter) ||
                        Input::GetKeyDown(engine::KeyCode::PadA)))
        EnterNextStep();
}

void InstallOperationGuidePanel() {
    // Registers a way to create the panel, not a panel; each call of the function makes a new one
    // and hands over ownership.
    HudView::RegisterPanel(HudTag::OperationGuidePanel, [] { return std::make_unique<OperationGuidePanel>(); });
}
