// The in-run controls: the movement stick and the fire pad or aim stick,
// the aiming-mode switch and the hooks of the operation tutorial. Each frame
// it assigns the screen's touches to the two controls by their zones and
// publishes the axes and fire flags. Works on its own geometry, so it runs
// with or without the panel framework; on the desktop a held Space fires and
// in manual aim a held right mouse button aims from the hero to the pointer.
// Never moves the hero; the controller reads what it publishes.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/ObjectRef.h"
#include "engine/ui/RectTransform.h"
#include "game/combat/SkillPower.h"

namespace engine {
class SceneObject;
}

// Where the controls sit, in panel units: the panel is kReferenceHeight tall
// and as wide as the screen's aspect makes it; x from the left, y from the
// bottom. Zones with a negative x are measured from the right edge.
struct TouchLayout {
    static constexpr float kReferenceHeight = 720;
    engine::Vec2 stickCenter{350, 300};
    float moveBgHeight = 320;  // knob travel is a quarter of it
    // The aim stick centre: x from the right edge, y from the bottom.
    engine::Vec2 atkFromRight{250, 250};
    // Movement zone (left side) and fire zone (right side), below the HUD strip.
    engine::UiRect joyEdge{0, 0, 0.5f, 0.62f};  // fractions of the panel
    engine::UiRect atkEdge{0.5f, 0, 0.5f, 0.62f};
};

class TouchPanel {
public:
    static inline const std::string hudname = "TouchPanel";
    static float hdir, vdir;
    static float rhdir, rvdir;
    // The aim knob travel in screen pixels.
    static constexpr float kAimRadius = 80;
    // Set by the level set-up on the first level ever: the fire-pad hint shows.
    static bool firstLevelEver;

    // The one panel of the run (created on first use).
    static TouchPanel& Instance();

    TouchLayout layout;
    engine::Vec2 joyStartFingerPos{0};
    engine::Vec2 targetPos_Joy{0};
    engine::Vec2 targetPos_Movebtn{0};
    engine::Vec3 joyStickInitPos{0};
    int32_t leftFingerID = -1, rightFingerID = -1;
    bool isCtrJoystick = false;
    std::string joyEdgeTag = "Respawn";
    float maxoffset = 80;
    engine::Vec4 colorNoUsing{1, 1, 1, 0.8f};
    engine::Vec4 colorUsing{1, 1, 1, 1};
    engine::Vec4 stickColor{1, 1, 1, 0.8f};
    float padAlpha = 0.3f;  // "btnatkbg"
    float tipAlpha = 0.5f;  // "txtTip"
    bool tipShown = false;
    int32_t dragTimes = 0;
    engine::Vec2 leftTouchPos{0}, rightTouchPos{0};
    engine::Vec2 leftJoyStickCenterPos{0};
    engine::Vec2 AtkBasePostion{0};
    engine::Vec2 targetPos_Center{0};
    bool atkbool = false;
    engine::Vec3 move_dir_scale{0, 0, 0};
    bool autoPadShown = true;  // "btnAutoFireAtk" shown, "btnatk" hidden
    bool shown = false;

    // Panel life: binding once, then show and close per level.
    void BindElement(engine::SceneObject* root = nullptr);
    void InitListener();
    void Show();
    void Close();
    // The frame step while shown.
    void Step();

    void UpdateJoy();
    bool CheckEdge(engine::Vec2 pos);
    bool CheckAtkEdge(engine::Vec2 pos);
    void MoveAction(engine::Vec2 pos);
    void AtkAction(engine::Vec2 pos);
    void JoyCenter_Move(engine::Vec2 fingerPos);
    void JoyCenter_ResetPos();
    void SetJoyColorA(bool isUsing);
    void OnAtk(engine::Vec2 data);
    void OnDragAtk(engine::Vec2 data);
    void joyCenterMove(engine::Vec2 pos);
    void ExitAtk();
    void Clear();

    void ShowFireMode();
    void EnterAutoFireMode();
    void EnterManualFireMode();
    void AlternateFire();
    void FireSkill();
    void RefreshSkill();
    void EnterNextGuideStep(int32_t id1, int32_t id2);
    // A skill key or button: fires when a charge is stored.
    static void PressSkill(int32_t i);

    // Geometry at the current screen size.
    float PanelScale() const;  // screen pixels per panel unit
    engine::Vec2 PanelSize() const;
    engine::Vec2 ScreenToPanel(engine::Vec2 screen) const;

    // Skill charge display (filled by RefreshSkill).
    float skillSlider[3]{0, 0, 0};
    int32_t skillCount[3]{0, 0, 0};
    // The skill buttons of the bound template (none without one).
    std::vector<std::unique_ptr<SkillPower>> skillPowers;

    // The layout at the current screen size (the screen may change size).
    void RefreshGeometry();

private:
    bool DesktopFire();
    // A named element of the bound template; null without one.
    engine::SceneObject* Element(const char* name) const;
    void SetActive(const char* name, bool on);
    void ReadLayout();
    void BindSkillPowers();
    void ApplyVisuals();
    bool m_Bound = false;
    bool m_Listening = false;
    // Template parts drawn each frame (empty without a template).
    engine::ObjectRef m_MoveBtn, m_MoveBg, m_MoveDir, m_AtkImg, m_PadBg, m_Tip;
    engine::ObjectRef m_Root;
    std::vector<int32_t> m_GuideBlocked;  // fingers the tutorial's dimming took
    mutable std::vector<engine::SceneObject*> m_Scratch;
};

// Tutorial step ids the controls advance.
namespace GuideSteps {
inline constexpr int32_t moveJoyStickGuide_1 = 6;
inline constexpr int32_t moveJoyStickGuide_2 = 7;
inline constexpr int32_t attackJoyStickGuide = 8;
inline constexpr int32_t attackAutoAimGuide = 9;
}  // namespace GuideSteps
