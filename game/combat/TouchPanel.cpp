/*
 * Turns raw touches, controller and mouse input into static movement and aim axes and the
 * PlayerCtrl fire flags. BindElement looks up the template's parts and layout, Show subscribes
 * Step to the frame dispatcher and Close takes it off again. Step first lets UpdateJoy assign
 * fingers and run the move and fire handlers, which only store positions, colours and alphas;
 * ApplyVisuals then copies most of that state to the bound elements. Two coordinate systems meet
 * here, screen pixels for touches and the aim stick, and panel units for the layout and the
 * movement stick. The aiming mode lives in FireCore, and skill charges come through CombatHooks.
 */
#include "game/combat/TouchPanel.h"

#include <algorithm>
#include <cmath>

#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/combat/CombatHooks.h"
#include "game/combat/FireCore.h"
#include "game/combat/JoystickCore.h"
#include "game/combat/PlayerCtrl.h"
#include "game/combat/SkillCore.h"
#include "game/framework/FrameDispatcher.h"
#include "game/framework/GMsg.h"
#include "game/framework/Msger.h"

using engine::Input;
using engine::Vec2;

// Static, so readers need no panel instance. Clear has to zero them by hand, because assigning a
// fresh panel leaves statics untouched.
float TouchPanel::hdir = 0;
float TouchPanel::vdir = 0;
float TouchPanel::rhdir = 0;
float TouchPanel::rvdir = 0;
bool TouchPanel::firstLevelEver = false;

TouchPanel& TouchPanel::Instance() {
    static TouchPanel panel;
    return panel;
}

// ---------------------------------------------------------------- geometry

float TouchPanel::PanelScale() const {
    // Only the height sets the scale: a 2560x1440 screen gives 1440 / 720 = 2 pixels per unit. A
    // screen with no height yet gives 1, so the divisions by this scale stay valid.
    const Vec2 screen = Input::screenSize();
    return screen.y > 0 ? screen.y / TouchLayout::kReferenceHeight : 1.0f;
}

Vec2 TouchPanel::PanelSize() const {
    const Vec2 screen = Input::screenSize();
    const float s = PanelScale();
    // The height is fixed and the width follows the aspect: 2560x1440 gives 1280x720 units. 1280
    // also stands in while the screen has no width.
    return {screen.x > 0 ? screen.x / s : 1280.0f, TouchLayout::kReferenceHeight};
}

Vec2 TouchPanel::ScreenToPanel(Vec2 screen) const { return screen / PanelScale(); }

void TouchPanel::RefreshGeometry() {
    const Vec2 size = PanelSize();
    // Derived afresh from layout and screen size. With the defaults on a 2560x1440 screen,
    // maxoffset is 80 units, the stick centre measured from the panel's middle is (350-640,
    // 300-360) = (-290, -60), and the aim base in pixels is (1030/1280*2560, 250/720*1440) =
    // (2060, 500).
    maxoffset = 0.25f * layout.moveBgHeight;
    leftJoyStickCenterPos = layout.stickCenter - size * 0.5f;
    const Vec2 screen = Input::screenSize();
    const float lx = -layout.atkFromRight.x, ly = layout.atkFromRight.y;
    AtkBasePostion = {(size.x + lx) / size.x * screen.x, ly / size.y * screen.y};
}

// ---------------------------------------------------------------- panel life

void TouchPanel::BindElement(engine::SceneObject* root) {
    // The root must be stored before anything else, since Element searches below it. With a null
    // root the lookups find nothing, the handles stay empty and the layout keeps its current
    // values.
    m_Root = root ? root->ref() : engine::ObjectRef();
    ReadLayout();
    auto ref = [this](const char* name) {
        engine::SceneObject* o = Element(name);
        return o ? o->ref() : engine::ObjectRef();
    };
    // These handles are kept because ApplyVisuals needs them each frame, and Element walks the
    // whole subtree on each call.
    m_MoveBtn = ref("move_btn");
    m_MoveBg = ref("move_bg");
    m_MoveDir = ref("move_dir");
    m_AtkImg = ref("atkimg");
    m_PadBg = ref("btnatkbg");
    m_Tip = ref("txtTip");
    BindSkillPowers();
    isCtrJoystick = false;
    leftFingerID = -1;
    // Comes after ReadLayout, whose values it converts.
    RefreshGeometry();
    m_Bound = true;
}

void TouchPanel::InitListener() {
    // Show calls this for each level; the flag keeps the handlers from being registered twice.
    if (m_Listening) return;
    m_Listening = true;
    Msger::AddListener(GMsg::FireSkiil, this, &TouchPanel::FireSkill);
    Msger::AddListener(GMsg::RefreshSkill, this, &TouchPanel::RefreshSkill);
    Msger::AddListener(GMsg::SycnFiringMode, this, &TouchPanel::ShowFireMode);
}

void TouchPanel::Show() {
    // After Clear the root handle is empty, so unless BindElement was called with a new root this
    // binds without a template.
    if (!m_Bound) BindElement(m_Root.Get());
    InitListener();
    shown = true;
    JoyCenter_ResetPos();
    SetActive("JoyEdge", true);
    FrameDispatcher::Instance()->AddUpdate(this, &TouchPanel::Step);
    for (auto& sp : skillPowers) sp->Reset();
    RefreshSkill();
    // Must be set before ShowFireMode, which uses tipShown to decide whether the hint appears in
    // manual aim.
    tipShown = firstLevelEver;
    ShowFireMode();
}

void TouchPanel::Close() {
    shown = false;
    SetActive("joy_interact", false);
    FrameDispatcher::Instance()->RemoveUpdate(this, &TouchPanel::Step);
}

void TouchPanel::Step() {
    // Raised again by CheckAtkEdge in the same frame if a finger is in the fire zone, so it never
    // carries over from the last frame.
    atkbool = false;
    UpdateJoy();
    // The keys and the controller's stick walk the hero as the touch stick does.
    const Vec2 keys = JoystickCore::DesktopAxes();
    // Only the tutorial is told here; hdir and vdir keep what the touch stick wrote.
    if (keys.x != 0 || keys.y != 0) EnterNextGuideStep(GuideSteps::moveJoyStickGuide_1, GuideSteps::moveJoyStickGuide_2);
    ApplyVisuals();
}

// The template, when there is one, says where the controls sit.
void TouchPanel::ReadLayout() {
    auto rect = [this](const char* name) { return engine::RectTransform::Of(Element(name)); };
    auto zone = [](engine::RectTransform* r, engine::UiRect& out) {
        // The anchors are already fractions of the parent, so min and max become origin and size:
        // (0.5, 0) to (1, 0.62) gives x 0.5, y 0, width 0.5, height 0.62. A missing element leaves
        // the zone as it was.
        if (r) out = {r->anchorMin().x, r->anchorMin().y, r->anchorMax().x - r->anchorMin().x, r->anchorMax().y - r->anchorMin().y};
    };
    zone(rect("JoyEdge"), layout.joyEdge);
    zone(rect("AtkEdge"), layout.atkEdge);
    if (engine::RectTransform* r = rect("JoyStick")) layout.stickCenter = r->anchoredPosition();
    if (engine::RectTransform* r = rect("move_bg")) layout.moveBgHeight = r->sizeDelta().y;
    // The sign of x is flipped because the layout stores a positive distance from the right edge:
    // an anchored x of -250 becomes 250.
    if (engine::RectTransform* r = rect("btnatk")) layout.atkFromRight = {-r->anchoredPosition().x, r->anchoredPosition().y};
}

void TouchPanel::ApplyVisuals() {
    // Positions and alphas are pushed once per frame, after input is settled, so handlers may
    // change them several times in a step. Elements that are absent are skipped.
    if (auto* r = engine::RectTransform::Of(m_MoveBtn.Get())) r->SetAnchoredPosition(targetPos_Movebtn);
    if (engine::SceneObject* o = m_MoveDir.Get()) o->transform().SetLocalScale(move_dir_scale);
    // The aim knob travels in screen pixels; the panel draws in its own units.
    if (auto* r = engine::RectTransform::Of(m_AtkImg.Get())) r->SetAnchoredPosition(targetPos_Center / PanelScale());
    if (engine::SceneObject* o = m_PadBg.Get())
        if (auto* g = o->GetComponent<engine::Graphic>()) g->SetAlpha(padAlpha);
    if (engine::SceneObject* o = m_Tip.Get())
        if (auto* g = o->GetComponent<engine::Graphic>()) g->SetAlpha(tipAlpha);
}

// ---------------------------------------------------------------- touches

void TouchPanel::UpdateJoy() {
    RefreshGeometry();
    // Fingers are assigned anew each frame from their present position, not remembered. A finger
    // that slides out of its zone lets go of that control, and one that slides from the movement
    // zone into the fire zone starts to fire.
    leftFingerID = rightFingerID = -1;
    leftTouchPos = rightTouchPos = Vec2(0);
    const int n = Input::touchCount();
    for (int i = 0; i < n; ++i) {
        const engine::Touch& t = Input::GetTouch(i);
        if (t.phase == engine::TouchPhase::Ended || t.phase == engine::TouchPhase::Cancelled) {
            // A lifted finger is forgotten here; otherwise a later touch with the same id would
            // still count as blocked.
            std::erase(m_GuideBlocked, t.fingerId);
            continue;
        }
        // A finger that came down on the tutorial's dimming stays its own
        // until it lifts, wherever it slides.
        if (t.phase == engine::TouchPhase::Began && CombatCalls::GuideBlocksTouch(t.position))
            m_GuideBlocked.push_back(t.fingerId);
        if (std::find(m_GuideBlocked.begin(), m_GuideBlocked.end(), t.fingerId) != m_GuideBlocked.end()) continue;
        // The first free finger in the zone wins. CheckEdge also raises isCtrJoystick, so it must
        // be asked only while the stick has no finger. A second finger falls through to the fire
        // zone test.
        if (leftFingerID < 0 && CheckEdge(t.position)) {
            leftFingerID = t.fingerId;
            leftTouchPos = t.position;
        } else if (rightFingerID < 0 && CheckAtkEdge(t.position)) {
            rightFingerID = t.fingerId;
            rightTouchPos = t.position;
        }
    }
    if (leftFingerID < 0)
        JoyCenter_ResetPos();
    else
        MoveAction(leftTouchPos);
    // A finger on the pad outranks the desktop controls, which are polled only without one. Firing
    // stops only when neither holds it.
    if (rightFingerID >= 0)
        AtkAction(rightTouchPos);
    else if (!DesktopFire())
        ExitAtk();
}

static bool InZone(const engine::UiRect& zone, Vec2 panelSize, Vec2 p) {
    // Zones are fractions, so they are scaled to panel units first: the default fire zone on a
    // 1280x720 panel starts at x 640, is 640 wide and 446.4 tall.
    const engine::UiRect r{zone.x * panelSize.x, zone.y * panelSize.y, zone.width * panelSize.x,
                           zone.height * panelSize.y};
    return r.Contains(p);
}

// More than a test: a hit marks the stick as in use, which is what later allows JoyCenter_ResetPos
// to do its work.
bool TouchPanel::CheckEdge(Vec2 pos) {
    if (!InZone(layout.joyEdge, PanelSize(), ScreenToPanel(pos))) return false;
    isCtrJoystick = true;
    return true;
}

bool TouchPanel::CheckAtkEdge(Vec2 pos) {
    if (!InZone(layout.atkEdge, PanelSize(), ScreenToPanel(pos))) return false;
    atkbool = true;
    return true;
}

// ---------------------------------------------------------------- movement stick

void TouchPanel::MoveAction(Vec2 pos) {
    // While the tutorial runs, the stick answers only on its two movement steps. On other steps it
    // is put back to rest, which also clears the flag CheckEdge has just raised.
    const int32_t step = CombatCalls::GuideStepId();
    if (CombatCalls::GuideRunning() && step != GuideSteps::moveJoyStickGuide_1 &&
        step != GuideSteps::moveJoyStickGuide_2)
        JoyCenter_ResetPos();
    else
        JoyCenter_Move(pos);
}

void TouchPanel::JoyCenter_Move(Vec2 fingerPos) {
    // The finger is moved to the panel's middle as origin, the same origin leftJoyStickCenterPos
    // uses.
    const Vec2 local = ScreenToPanel(fingerPos) - PanelSize() * 0.5f;
    const Vec2 offset = local - leftJoyStickCenterPos;
    const float m = std::sqrt(offset.x * offset.x + offset.y * offset.y);
    targetPos_Movebtn = (m > maxoffset && m > 0) ? offset * (maxoffset / m) : offset;
    const Vec2 dir = m > 0 ? offset / m : Vec2(0);
    // The axes grow with the distance up to maxoffset and then hold at length 1. With maxoffset
    // 80, an offset of (24, 32) is 40 long, so k is 0.5 and the axes are (0.3, 0.4); at (120, 160)
    // the knob stops at (48, 64) and the axes are (0.6, 0.8).
    const float k = maxoffset > 0 ? std::min(m / maxoffset, 1.0f) : 0.0f;
    hdir = dir.x * k;
    vdir = dir.y * k;
    // The marker is mirrored by the sign of x. At exactly 0 it keeps its last scale, so a straight
    // vertical push does not flip it.
    if (hdir > 0) move_dir_scale = {1, 1, 1};
    if (hdir < 0) move_dir_scale = {-1, 1, 1};
    SetJoyColorA(true);
    EnterNextGuideStep(GuideSteps::moveJoyStickGuide_1, GuideSteps::moveJoyStickGuide_2);
}

void TouchPanel::JoyCenter_ResetPos() {
    // Called on each frame without a movement finger, so the flag makes the reset run once per
    // release.
    if (!isCtrJoystick) return;
    targetPos_Movebtn = Vec2(0);
    isCtrJoystick = false;
    move_dir_scale = {0, 0, 0};
    hdir = vdir = 0;
    SetJoyColorA(false);
}

void TouchPanel::SetJoyColorA(bool isUsing) {
    stickColor = isUsing ? colorUsing : colorNoUsing;
    for (const engine::ObjectRef* r : {&m_MoveBg, &m_MoveBtn})
        if (engine::SceneObject* o = r->Get())
            if (auto* g = o->GetComponent<engine::Graphic>()) g->color = stickColor;
}

// ---------------------------------------------------------------- fire control

void TouchPanel::AtkAction(Vec2 pos) {
    // The mode is read again each frame, so a switch while the finger is down changes the handler
    // at once.
    if (FireCore::FireMode == FireMode::AutoAim)
        OnAtk(pos);
    else
        OnDragAtk(pos);
}

void TouchPanel::OnAtk(Vec2) {
    padAlpha = 1;
    PlayerCtrl::OnFire = true;
    PlayerCtrl::FingerDown = true;
    EnterNextGuideStep(GuideSteps::attackAutoAimGuide, 0);
}

void TouchPanel::OnDragAtk(Vec2 data) {
    // Records that the player has dragged the aim stick; ExitAtk then retires the hint.
    dragTimes = 1;
    padAlpha = 1;
    tipAlpha = 0;
    PlayerCtrl::FingerDown = PlayerCtrl::OnFire = true;
    joyCenterMove(data);
}

void TouchPanel::joyCenterMove(Vec2 pos) {
    // Stays in screen pixels, as both the finger and AtkBasePostion do. A drag of (30, 40) is 50
    // long and becomes (48, 64), so the published aim is (0.6, 0.8); a tiny one of (4, 4) stays
    // and gives (0.05, 0.05).
    const Vec2 offset = pos - AtkBasePostion;
    const float sq = offset.x * offset.x + offset.y * offset.y;
    // Squared length against the radius itself: past about 9 pixels only the
    // direction of the drag counts.
    targetPos_Center = sq <= kAimRadius ? offset : offset * (kAimRadius / std::sqrt(sq));
    rhdir = targetPos_Center.x / kAimRadius;
    rvdir = targetPos_Center.y / kAimRadius;
    if (FireCore::FireMode == FireMode::ManualAim) EnterNextGuideStep(GuideSteps::attackJoyStickGuide, 0);
}

void TouchPanel::ExitAtk() {
    // Runs on each idle frame; without this check it would keep clearing the aim and hiding the
    // hint.
    if (!PlayerCtrl::OnFire) return;
    rightFingerID = -1;
    padAlpha = 0.3f;
    tipAlpha = 0.5f;
    PlayerCtrl::FingerDown = PlayerCtrl::OnFire = false;
    rhdir = rvdir = 0;
    targetPos_Center = Vec2(0);
    if (dragTimes > 0) {
        // Clearing tipShown as well keeps the hint hidden when the player switches to auto aim and
        // back.
        tipShown = false;
        SetActive("txtTip", false);
    }
}

bool TouchPanel::DesktopFire() {
    const bool manual = FireCore::FireMode == FireMode::ManualAim;
    // The controller's right stick aims and fires in manual aim.
    const Vec2 aim = Input::controllerRightStick();
    // 0.09 is the square of a 0.3 dead zone. Past it the aim is normalised, so how far the stick
    // is tilted does not matter.
    if (manual && aim.x * aim.x + aim.y * aim.y > 0.09f) {
        const float len = std::sqrt(aim.x * aim.x + aim.y * aim.y);
        rhdir = aim.x / len;
        rvdir = aim.y / len;
        padAlpha = 1;
        PlayerCtrl::OnFire = PlayerCtrl::FingerDown = true;
        EnterNextGuideStep(GuideSteps::attackJoyStickGuide, 0);
        return true;
    }
    if (manual && Input::mousePresent() && Input::GetMouseButton(engine::MouseButton::Right)) {
        // The middle of the screen stands in for the hero when there is no camera to project his
        // position.
        Vec2 hero = Input::screenSize() * 0.5f;
        if (engine::Camera* cam = PlayerCtrl::Rendercamera.Get()) {
            const engine::Vec3 s = cam->WorldToScreenPoint(PlayerCtrl::GetRealPos());
            hero = {s.x, s.y};
        }
        const Vec2 d = Input::mousePosition() - hero;
        const float len = std::sqrt(d.x * d.x + d.y * d.y);
        // With the pointer exactly on the hero there is no direction, so the last aim stays and a
        // division by zero is avoided.
        if (len > 0) {
            rhdir = d.x / len;
            rvdir = d.y / len;
        }
        padAlpha = 1;
        PlayerCtrl::OnFire = PlayerCtrl::FingerDown = true;
        EnterNextGuideStep(GuideSteps::attackJoyStickGuide, 0);
        return true;
    }
    // Space, the right trigger or the right shoulder: fire at the automatic target.
    if (Input::GetKey(engine::KeyCode::Space) || Input::controllerTrigger(true) > 0.3f ||
        Input::GetKey(engine::KeyCode::PadRightShoulder)) {
        // The aim axes are left alone here. In manual aim this fires too, but does not advance the
        // tutorial, whose manual step wants the stick or the mouse.
        padAlpha = 1;
        PlayerCtrl::OnFire = PlayerCtrl::FingerDown = true;
        if (!manual) EnterNextGuideStep(GuideSteps::attackAutoAimGuide, 0);
        return true;
    }
    return false;
}

// ---------------------------------------------------------------- aiming mode

void TouchPanel::ShowFireMode() {
    if (FireCore::FireMode == FireMode::AutoAim)
        EnterAutoFireMode();
    else
        EnterManualFireMode();
}

void TouchPanel::EnterAutoFireMode() {
    FireCore::FireMode = FireMode::AutoAim;
    autoPadShown = true;
    SetActive("btnatk", false);
    SetActive("btnAutoFireAtk", true);
    // The hint is about dragging the aim stick.
    SetActive("txtTip", false);
}

void TouchPanel::EnterManualFireMode() {
    FireCore::FireMode = FireMode::ManualAim;
    autoPadShown = false;
    SetActive("btnatk", true);
    SetActive("btnAutoFireAtk", false);
    SetActive("txtTip", tipShown);
    // Tells listeners to drop the target marker, which belongs to automatic aim.
    Msger::Broadcast(GMsg::HideFireTargetSym);
}

void TouchPanel::AlternateFire() {
    // The tutorial has separate steps for the two modes, so the mode may not change under it.
    if (CombatCalls::GuideRunning()) return;
    if (FireCore::FireMode == FireMode::AutoAim)
        EnterManualFireMode();
    else
        EnterAutoFireMode();
}

// ---------------------------------------------------------------- skills and tutorial

void TouchPanel::BindSkillPowers() {
    // Old entries are released before the vector destroys them, since binding can happen again
    // with another template.
    for (auto& sp : skillPowers) sp->Release();
    skillPowers.clear();
    skillPowers.reserve(3);
    for (int32_t i = 0; i < 3; ++i) {
        const std::string n = std::to_string(i);
        engine::SceneObject* group = Element(("skillpower" + n).c_str());
        // A slot without its group is skipped, so a position in skillPowers need not equal the
        // slot number. RefreshSkill therefore goes by skillid.
        if (!group) continue;
        auto sp = std::make_unique<SkillPower>(group);
        engine::SceneObject* b = Element(("skill" + n).c_str());
        sp->Bind(b ? b->GetComponent<engine::Button>() : nullptr, i);
        if (engine::SceneObject* m = Element(("skillmask" + n).c_str())) {
            sp->BindCDAnim(m->GetComponent<engine::Animator>());
            sp->BindMask(m->GetComponent<engine::Image>());
        }
        sp->BindFX(Element(("skillFXLoadPoint" + n).c_str()));
        skillPowers.push_back(std::move(sp));
    }
}

void TouchPanel::FireSkill() {
    RefreshSkill();
    // The rage skill has no button and shows no cool-down.
    const int32_t fired = SkillCore::FireSkill;
    if (fired == SkillCore::kRageSkill) return;
    for (auto& sp : skillPowers) {
        const SkillData* d = SkillCore::Get(sp->skillid);
        if (!d) continue;
        // The skill just fired gets its own cdTime and the others the bcdTime from their own rows.
        // Skills without a row are left as they are.
        sp->CheckCD(sp->skillid == fired ? d->cdTime : d->bcdTime);
    }
}

void TouchPanel::RefreshSkill() {
    for (int32_t i = 0; i < 3; ++i) {
        // The hooks are optional; without them the charge shows as zero.
        skillSlider[i] = CombatHooks::SkillSlider ? CombatHooks::SkillSlider(i) : 0.0f;
        skillCount[i] = CombatHooks::SkillCount ? CombatHooks::SkillCount(i) : 0;
    }
    for (auto& sp : skillPowers) {
        const int32_t i = sp->skillid;
        if (i >= 0 && i < 3) sp->SetValue(skillSlider[i], skillCount[i]);
    }
}

void TouchPanel::PressSkill(int32_t i) {
    // Without a count hook nothing fires, because no stored charge can be confirmed.
    if (CombatHooks::SkillCount && CombatHooks::SkillCount(i) >= 1) CombatCalls::SkillFire(i);
}

void TouchPanel::EnterNextGuideStep(int32_t id1, int32_t id2) {
    if (!CombatCalls::GuideRunning()) return;
    const int32_t step = CombatCalls::GuideStepId();
    // Callers may repeat this every frame, as it broadcasts only while the current step is one of
    // the two ids. Callers with a single step pass 0 for the second.
    if (step == id1 || step == id2) Msger::Broadcast(GMsg::EnterNextOperationGuide);
}

// ---------------------------------------------------------------- reset and elements

void TouchPanel::Clear() {
    // Close and the listener removal must come before the assignment below, which resets the flags
    // that tell what is still registered.
    if (shown) Close();
    if (m_Listening) {
        Msger::RemoveListener(GMsg::FireSkiil, this, &TouchPanel::FireSkill);
        Msger::RemoveListener(GMsg::RefreshSkill, this, &TouchPanel::RefreshSkill);
        Msger::RemoveListener(GMsg::SycnFiringMode, this, &TouchPanel::ShowFireMode);
    }
    for (auto& sp : skillPowers) sp->Release();
    // The layout outlives the reset; bindings, handles and skill buttons do not, so a template has
    // to be bound again.
    TouchLayout keep = layout;
    *this = TouchPanel();
    layout = keep;
    hdir = vdir = rhdir = rvdir = 0;
    firstLevelEver = false;
}

engine::SceneObject* TouchPanel::Element(const char* name) const {
    engine::SceneObject* root = m_Root.Get();
    if (!root) return nullptr;
    // The buffer is a member so repeated lookups can reuse its storage. The first match in
    // traversal order wins, so names should be unique within the template.
    std::vector<engine::SceneObject*>& all = m_Scratch;
    all.clear();
    root->CollectSubtree(all);
    for (engine::SceneObject* o : all)
        if (o->name() == name) return o;
    return nullptr;
}

void TouchPanel::SetActive(const char* name, bool on) {
    if (engine::SceneObject* o = Element(name)) o->SetActive(on);
}
