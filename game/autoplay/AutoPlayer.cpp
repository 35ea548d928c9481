/*
 * Plays the game by injecting touches and keys, one decision pass per Frame. Each pass first
 * releases last frame's tap and skill key and updates the counters and the stall watch, then
 * offers the frame to the tutorial, to the shown panels and last to the fight; the first that
 * claims it ends the pass. In a fight, Steer turns the living enemies into threats and a goal, its
 * direction goes to the stick finger, and the same threat list later decides on skills. Start must
 * come before Frame has an effect, and Stop lifts the stick and fire fingers and drops the
 * listeners.
 */
#include "game/autoplay/AutoPlayer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Screen.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/autoplay/AutoPanels.h"
#include "game/combat/FireCore.h"
#include "game/combat/PlayerCtrl.h"
#include "game/combat/TouchPanel.h"
#include "game/enemies/EnemyManager.h"
#include "game/enemies/EnemyObj.h"
#include "game/enemies/LevelSmoething.h"
#include "game/framework/BaseObj.h"
#include "game/framework/GMsg.h"
#include "game/framework/Msger.h"
#include "game/profile/UserData.h"
#include "game/ui/GuideCore.h"
#include "game/ui/HudCore.h"
#include "game/ui/PanelQuery.h"
#include "game/ui/RoguelikePanel.h"
#include "game/ui/WeaponTrialPanel.h"

using engine::Input;
using engine::TouchPhase;
using engine::Vec2;
using engine::Vec3;

namespace {
constexpr float kHeroRadius = 0.35f;
// Height of the ray in ProbeObstacle; a wall that does not cross this height does not count for
// steering or sight.
constexpr float kProbeHeight = 0.5f;
// Enemies this close together around the hero make a skill worth its charge.
constexpr float kCrowdRadius = 6;
constexpr int kCrowdCount = 5;
constexpr int kSkillGap = 60;
// Walking at a far enemy stops a little inside the gun's reach.
constexpr float kApproachFraction = 0.75f;
constexpr int kStuckFrames = 90;
constexpr int kDetourFrames = 60;
// Index i here is the same skill as skillCount[i] of the touch panel.
constexpr engine::KeyCode kSkillKeys[3] = {engine::KeyCode::Z, engine::KeyCode::X, engine::KeyCode::C};

using AutoSteer::Len;
Vec2 Ground(const Vec3& p) { return {p.x, p.z}; }

bool PanelShown(const std::string& name) {
    HudBase* hud = HudCore::Get(name);
    return hud && !hud->NotInit() && hud->isShow;
}

// A trial of a weapon the autoplayer cannot fight with would only lose the run.
bool VideoWorthIt(const std::string& panel) {
    // Other panels' videos pass unchecked. For the trial, a panel that cannot be fetched also
    // passes, since there is no weapon id to judge by.
    if (panel != "WeaponTrialPanel") return true;
    const auto* trial = HudCore::Get<WeaponTrialPanel>(panel);
    return !trial || AutoPanels::FightsWith(trial->m_TrialWponId);
}

Vec2 FractionToPixels(float fx, float fy) {
    // The y fraction is turned over because touches count from the opposite edge: 0.2 on a screen
    // 1000 pixels high becomes 800.
    return {fx * float(engine::Screen::Width()), (1 - fy) * float(engine::Screen::Height())};
}
}  // namespace

AutoPlayer& AutoPlayer::Instance() {
    static AutoPlayer player;
    return player;
}

void AutoPlayer::Start(const AutoplayOptions& options) {
    m_Options = options;
    m_Stats = {};
    m_Career.Clear();
    m_Career.SetRunLimit(options.runs);
    m_Career.SetShopping(options.shop);
    m_Threats.reserve(512);
    // One clock per answer, in the order of Answers(); AnswerPanels indexes both lists with the
    // same i, so the sizes must match.
    m_PanelSince.assign(AutoPanels::Answers().size(), -1);
    // A second Start without Stop resets options and counters but must not add the listeners
    // again, or each level and death could be counted twice.
    if (!m_Running) {
        Msger::AddListener(GMsg::PassLevel, this, &AutoPlayer::OnPassLevel);
        Msger::AddListener(GMsg::Playerdie, this, &AutoPlayer::OnPlayerDie);
    }
    m_Running = true;
    engine::Log::Info(std::string("autoplay: on, videos ") + (options.watchVideos ? "accepted" : "declined"));
}

void AutoPlayer::Stop() {
    if (!m_Running) return;
    LiftFingers();
    Msger::RemoveListener(GMsg::PassLevel, this, &AutoPlayer::OnPassLevel);
    Msger::RemoveListener(GMsg::Playerdie, this, &AutoPlayer::OnPlayerDie);
    m_Running = false;
}

void AutoPlayer::OnPassLevel() {
    ++m_Stats.levelsPassed;
    m_Career.OnPassLevel();
}
void AutoPlayer::OnPlayerDie() {
    ++m_Stats.deaths;
    m_Career.OnPlayerDie();
}

// ---------------------------------------------------------------- the frame

void AutoPlayer::Frame() {
    if (!m_Running) return;
    ++m_Frame;
    // A tap and a skill key last one frame: down on one, up on the next.
    if (m_TapDown) {
        Input::InjectTouch(kTapFinger, TouchPhase::Ended, m_TapAt);
        m_TapDown = false;
    }
    if (m_KeyDown >= 0) {
        Input::InjectKey(kSkillKeys[m_KeyDown], false);
        m_KeyDown = -1;
    }
    m_Stats.bestLevel = std::max(m_Stats.bestLevel, LevelSmoething::_level);
    // A new hero at the first level with nothing killed yet is a new run.
    if (PlayerCtrl::playcontarl != m_LastHero) {
        // The absence of a hero is stored as well, so a new hero counts as new even if it gets the
        // address of the last one.
        m_LastHero = PlayerCtrl::playcontarl;
        if (m_LastHero && LevelSmoething::_level == 0 && PlayerCtrl::killenemy == 0) ++m_Stats.runs;
    }
    // Back at the menu a run has ended: the shop comes before the next start.
    m_Career.Frame(PanelShown("InitPanel"));
    // Runs ahead of the early returns below, so that a run held up by a panel or a tutorial step
    // is still noticed as stuck.
    WatchProgress();
    // Comes before the panels because OperationGuidePanel is modal there and would claim the frame
    // before the stick or fire pad could be worked.
    if (FollowTutorial()) return;
    if (AnswerPanels()) {
        LiftFingers();
        return;
    }
    Fight();
}

// ---------------------------------------------------------------- panels

bool AutoPlayer::TryTap(const std::string& panel, const std::string& element) {
    // Returns true when the element is found, even if the tap itself has to wait; callers then
    // stop looking for a lesser choice. m_LastTap changes just when a tap really goes out.
    std::string path = panel + "/" + element;
    // "parent/#k": the k-th child of a container whose children have no fixed names.
    const size_t hash = element.find("/#");
    // For "itemContent/#0" the part before the mark names the container and the digits after "/#"
    // give k = 0; the path is then rebuilt with that child's actual name. A container with too few
    // children counts as not found.
    if (hash != std::string::npos) {
        HudBase* hud = HudCore::Get(panel);
        engine::SceneObject* root = hud ? hud->gameObject() : nullptr;
        engine::SceneObject* parent = root ? root->FindChild(element.substr(0, hash)) : nullptr;
        const size_t k = size_t(std::atoi(element.c_str() + hash + 2));
        if (!parent || k >= parent->childCount()) return false;
        path = panel + "/" + element.substr(0, hash) + "/" + parent->children()[k]->name();
    }
    float fx = 0, fy = 0;
    std::string why;
    if (!PanelQuery::FindElement(path, fx, fy, why)) return false;
    if (m_Frame - m_LastTap < kTapGap) return true;  // the answer is there; wait for the gap
    m_TapAt = FractionToPixels(fx, fy);
    Input::InjectTouch(kTapFinger, TouchPhase::Began, m_TapAt);
    m_TapDown = true;
    m_LastTap = m_Frame;
    ++m_Stats.taps;
    engine::Log::Info("autoplay: tap " + path);
    return true;
}

bool AutoPlayer::TapDraftCard() {
    auto* draft = HudCore::Get<RoguelikePanel>("RoguelikePanel");
    if (!draft) return false;
    // Slots without a card stay null, which PickCard passes over, so the returned index is still
    // the slot number used in the "Item" name.
    std::vector<const RougueLike*> dealt(size_t(kRogueSlotCount), nullptr);
    for (int32_t i = 0; i < kRogueSlotCount; ++i) dealt[size_t(i)] = draft->Dealt(i);
    const int32_t slot = AutoPanels::PickCard(dealt);
    if (slot < 0) return false;
    // TryTap also returns true while it waits for the gap, so a pick is counted by the change of
    // m_LastTap; otherwise one card could be counted on many frames.
    const int64_t before = m_LastTap;
    if (!TryTap("RoguelikePanel", "Item" + std::to_string(slot))) return false;
    if (m_LastTap != before) ++m_Stats.picks;
    return true;
}

// True while a screen that stops play is shown (answered or not).
bool AutoPlayer::AnswerPanels() {
    // Waiting for a loading screen is not a decision.
    if (PanelShown("LoadPanel")) return true;
    // Has to come before the ordinary answers, as theirs for the pause menu is to resume, which
    // would undo the way home. If GiveUp finds nothing to tap, the normal answers get their turn.
    if (m_GivingUp && GiveUp()) return true;
    const std::vector<PanelAnswer>& answers = AutoPanels::Answers();
    for (size_t i = 0; i < answers.size(); ++i)
        m_PanelSince[i] = PanelShown(answers[i].panel) ? (m_PanelSince[i] < 0 ? m_Frame : m_PanelSince[i]) : -1;
    // The clocks of all panels were brought up to date in a loop of their own, because this one
    // returns early and would leave those further down stale.
    for (size_t i = 0; i < answers.size(); ++i) {
        const PanelAnswer& a = answers[i];
        if (m_PanelSince[i] < 0) continue;
        // A panel first seen at frame 100 is answered from frame 115 on; until then a modal one
        // holds the frame and the others let the loop go on.
        if (m_Frame - m_PanelSince[i] < kPanelSettle) {
            if (a.modal) return true;
            continue;
        }
        bool answered = false;
        // The draft has no fixed element to tap: its lists in Answers() are empty and the slot is
        // chosen by card rank.
        if (a.panel == "RoguelikePanel") {
            answered = TapDraftCard();
        } else {
            for (const std::string& e : AutoPanels::Choices(a, m_Options.watchVideos && VideoWorthIt(a.panel)))
                if (TryTap(a.panel, e)) {
                    answered = true;
                    break;
                }
        }
        // A modal panel keeps the frame even when nothing on it could be tapped, so the hero is
        // not steered beneath it. A panel that is not modal takes the frame just when it had
        // something to answer.
        if (a.modal) return true;
        if (answered) return true;
    }
    return false;
}

// Home through the pause menu; done once the settlement is up.
bool AutoPlayer::GiveUp() {
    if (PanelShown("DeadPanel") || PanelShown("InitPanel")) {
        // The taps on the way home count as progress and clear the stall text, so the flag itself
        // has to last until one of these screens shows.
        m_GivingUp = false;
        return false;
    }
    // Tried from the last screen of the way back to the first, so each call works on the furthest
    // one reached and does not press the settings button again under an open menu.
    return TryTap("CloseGameTipsPanel", "btn2") || TryTap("MunePanel", "btnhome") || TryTap("MainPanel", "settingbtn");
}

// ---------------------------------------------------------------- tutorial

// A tutorial step that waits for a control, not a tap: do what its text asks.
bool AutoPlayer::FollowTutorial() {
    if (!PanelShown("OperationGuidePanel") || PanelShown("ChooseFiringModePanel") || !LevelSmoething::IsGamePlay)
        return false;
    const OperationGuideInfo& step = GuideCore::OpeGuideInfo;
    // Such a step moves on by a tap, so it is left to AnswerPanels and its btnNextStep.
    if (step.maskClickForward) return false;
    switch (step.guideId) {
        case GuideCore::moveJoyStickGuide_1:
        case GuideCore::moveJoyStickGuide_2:
            HoldFire(false);
            HoldStick(Vec2(0, 1));
            return true;
        case GuideCore::attackJoyStickGuide:
            LiftFingers();
            DragAim();
            return true;
        case GuideCore::attackAutoAimGuide:
            LiftFingers();
            HoldFire(true);
            return true;
        default:
            return false;
    }
}

void AutoPlayer::DragAim() {
    Vec2 pad;
    if (!ControlPoint("btnatk", pad)) return;
    // The finger lands on the pad and is then moved 60 by 20 pixels away, which gives the drag a
    // direction. Setting m_FireDown below lets HoldFire(false) release it later.
    const Vec2 at = pad + Vec2(60, 20);
    if (!Input::FindTouch(kFireFinger)) Input::InjectTouch(kFireFinger, TouchPhase::Began, pad);
    Input::InjectTouch(kFireFinger, TouchPhase::Moved, at);
    m_FireDown = true;
}

// ---------------------------------------------------------------- fighting

bool AutoPlayer::ControlPoint(const char* element, Vec2& px) const {
    float fx = 0, fy = 0;
    std::string why;
    if (!PanelQuery::FindElement(std::string("TouchPanel/") + element, fx, fy, why)) return false;
    px = FractionToPixels(fx, fy);
    return true;
}

void AutoPlayer::Fight() {
    TouchPanel& touch = TouchPanel::Instance();
    const bool alive = PlayerCtrl::playcontarl && !PlayerCtrl::m_PlayerDie && UserData::instance &&
                       UserData::instance->CurrentHp() > 0;
    // With no living hero, no touch panel or a paused game the fingers come up, so that no held
    // stick or fire carries over into the next phase.
    if (!alive || !touch.shown || !LevelSmoething::IsGamePlay) {
        LiftFingers();
        return;
    }
    // Auto-aim is the one mode in which holding the pad is enough.
    if (FireCore::FireMode != FireMode::AutoAim) {
        // Leaves the rest of the fight until the mode reads AutoAim; TryTap spaces the presses, so
        // the button gets time to take effect between them.
        LiftFingers();
        TryTap("TouchPanel", "btnAlternateFire");
        return;
    }
    const Vec3 hero3 = PlayerCtrl::GetRealPos();
    const Vec2 hero = Ground(hero3);
    const float range = UserData::instance->CurrentAtkRange();

    // Pushed against something and not moving: walk off to one side a while.
    if (m_Frame - m_PosCheckFrame >= kStuckFrames) {
        // Stuck means that a direction was held, yet the hero is less than 0.3 from where he stood
        // at least 90 frames ago. A detour still running is left to finish first.
        if (Len(m_Heading) > 0 && Len(hero - m_LastPos) < 0.3f && m_DetourUntil < m_Frame) {
            // A quarter turn of the heading: (0, 1) gives (-1, 0). The side with more free length
            // within 6 units wins, the left one on a tie.
            const Vec2 left{-m_Heading.y, m_Heading.x};
            m_Detour = ProbeObstacle(hero, left, 6) >= ProbeObstacle(hero, -left, 6) ? left : -left;
            // On a route round walls, walk the route itself for a while.
            if (m_Route != Vec2(0)) m_Detour = m_Route;
            m_DetourUntil = m_Frame + kDetourFrames;
        }
        m_LastPos = hero;
        m_PosCheckFrame = m_Frame;
    }
    // Steer is called even while a detour overrides its direction, because it also refills
    // m_Threats, which PressSkills counts below.
    Vec2 dir = Steer(hero, range).dir;
    if (m_DetourUntil >= m_Frame) dir = m_Detour;
    // Kept after the detour is applied: the next Steer takes it as the previous direction, and the
    // stuck test asks whether it is non-zero.
    m_Heading = dir;
    HoldStick(dir);

    // Firing starts a little beyond the gun's reach: with a range of 10, an enemy at 10.5 already
    // counts.
    bool inRange = false;
    for (const EnemyObj* e : EnemyManager::enemieslist)
        if (e && e->isalive() && e->transform && glm::length(e->transform->position() - hero3) <= range * 1.05f) {
            inRange = true;
            break;
        }
    HoldFire(inRange);
    PressSkills(hero);
}

SteerResult AutoPlayer::Steer(Vec2 hero, float attackRange) {
    // Besides its result, this leaves the threat list and m_Route behind for Fight, so a call from
    // elsewhere changes both.
    m_Threats.clear();
    const EnemyObj* nearest = nullptr;
    float nearestDist = 1e30f;
    for (const EnemyObj* e : EnemyManager::enemieslist) {
        if (!e || !e->isalive() || !e->transform) continue;
        SteerThreat t;
        t.pos = Ground(e->transform->position());
        t.reach = float(e->AtkRange);
        // Shooters hurt more, but their reach passes the gun's: running from
        // one only keeps it alive, so it pushes harder, not from farther.
        if (e->atktype == 2) t.weight = 1.6f;
        // The factors multiply: a shooter that is also a boss weighs 1.6 * 2.5 = 4.
        if (e->isboss || e->isPlayerBoss) t.weight *= 2.5f;
        const float d = Len(t.pos - hero);
        if (d < nearestDist) {
            nearestDist = d;
            nearest = e;
        }
        m_Threats.push_back(t);
    }
    m_Route = Vec2(0);
    SteerInput in;
    in.hero = hero;
    in.threats = &m_Threats;
    in.previous = m_Heading;
    // Out of the gun's reach, or behind a wall, nothing gets killed: close
    // in on the nearest, round the walls when it cannot be seen.
    if (nearest && nearestDist > 1e-3f) {
        const Vec2 to = Ground(nearest->transform->position());
        // Three cases follow. A hidden enemy with a known route pulls toward the waypoint; a
        // hidden one without a route, or one beyond three quarters of the range, pulls straight; a
        // visible one nearer than that sets no goal. With a range of 8 the straight pull ends at
        // 6.
        const bool hidden = Hidden(hero, to);
        Vec2 waypoint;
        if (hidden && Nav().NextWaypoint(hero, to, waypoint) && Len(waypoint - hero) > 1e-3f) {
            in.goal = (waypoint - hero) / Len(waypoint - hero);
            in.goalGain = 3;
            m_Route = in.goal;
        } else if (hidden || nearestDist > kApproachFraction * attackRange)
            in.goal = (to - hero) / nearestDist;
    }
    return AutoSteer::Choose(in, &AutoPlayer::ProbeObstacle);
}

bool AutoPlayer::Hidden(Vec2 from, Vec2 to) {
    // The half unit of slack outweighs the 0.35 radius that the probe takes off. At distance 10, a
    // wall at 10.1 reads 9.75 and the enemy counts as seen; a wall at 9 reads 8.65 and hides him.
    const float d = Len(to - from);
    return d > 1e-3f && ProbeObstacle(from, (to - from) / d, d) < d - 0.5f;
}

AutoNav& AutoPlayer::Nav() {
    // The hero's address stands for the map: a different hero means a new grid, while the same one
    // keeps it however often this is called.
    if (m_NavHero == PlayerCtrl::playcontarl && m_Nav.built()) return m_Nav;
    m_NavHero = PlayerCtrl::playcontarl;
    // The map reaches past its spawn points by a wall or two.
    Vec2 lo = Ground(PlayerCtrl::GetRealPos()), hi = lo;
    for (const Vec3& p : EnemyManager::spawnpos) {
        lo = glm::min(lo, Ground(p));
        hi = glm::max(hi, Ground(p));
    }
    // Spawn points and a hero between x = 0 and x = 40 give a grid from -10 to 50, which is 60
    // cells of size 1.
    lo -= Vec2(10);
    hi += Vec2(10);
    std::vector<engine::Collider*> found;
    m_Nav.Build(lo, hi, 1.0f, [&found](Vec2 c, float half) {
        // The box is widened by the hero's radius, here 0.5 + 0.35 = 0.85, so a cell is free just
        // when his body fits with its centre anywhere in it.
        const float h = half + kHeroRadius;
        engine::Physics::OverlapBox(Vec3(c.x, 0.9f, c.y), Vec3(h, 0.5f, h), engine::Quat(1, 0, 0, 0), found);
        for (engine::Collider* col : found)
            if (col->gameObject() && col->gameObject()->CompareTag(ObjTag::Collide)) return true;
        return false;
    }, [](Vec2 a, Vec2 b) {
        // The same probe the steering trusts, so a route never asks it to walk into a wall.
        const float d = Len(b - a);
        // Asking for the radius on top of d leaves room to stand at the far centre. For a step of
        // length 1, a wall closer than 1.35 closes the edge.
        return d <= 0 || ProbeObstacle(a, (b - a) / d, d + kHeroRadius) >= d;
    });
    return m_Nav;
}

// The ray runs one radius further than asked and the radius is taken off the hit: a wall at 3
// gives 2.65, one at 0.2 gives 0, and no wall gives maxDist. It is static so that
// AutoSteer::Choose can take it as a plain function.
float AutoPlayer::ProbeObstacle(Vec2 origin, Vec2 dir, float maxDist) {
    // Enemies and the hero in the way are not walls; they move.
    const auto wall = [](const engine::Collider& c) { return c.gameObject() && c.gameObject()->CompareTag(ObjTag::Collide); };
    engine::RayHit hit;
    if (engine::Physics::RayCastWhere(Vec3(origin.x, kProbeHeight, origin.y), Vec3(dir.x, 0, dir.y),
                                      maxDist + kHeroRadius, hit, wall))
        return std::max(0.0f, hit.distance - kHeroRadius);
    return maxDist;
}

void AutoPlayer::HoldStick(Vec2 dir) {
    Vec2 centre;
    TouchPanel& touch = TouchPanel::Instance();
    // When the stick element cannot be found, its centre comes from the panel's layout, scaled to
    // pixels.
    if (!ControlPoint("JoyStick", centre)) centre = touch.layout.stickCenter * touch.PanelScale();
    // Full travel: the stick's output is proportional up to its rim.
    const Vec2 at = centre + dir * (touch.maxoffset * touch.PanelScale());
    // The finger goes down once and afterwards sends a move just when its point changes, so a
    // steady direction injects nothing.
    if (!m_StickDown) {
        Input::InjectTouch(kStickFinger, TouchPhase::Began, at);
        m_StickDown = true;
    } else if (at != m_StickAt) {
        Input::InjectTouch(kStickFinger, TouchPhase::Moved, at);
    }
    m_StickAt = at;
}

void AutoPlayer::HoldFire(bool on) {
    Vec2 pad;
    // Acts on changes alone, so it can be called every frame. If the pad is not found, m_FireDown
    // stays false and the next call tries again.
    if (on && !m_FireDown && ControlPoint("btnAutoFireAtk", pad)) {
        Input::InjectTouch(kFireFinger, TouchPhase::Began, pad);
        m_FireDown = true;
    } else if (!on && m_FireDown) {
        const engine::Touch* t = Input::FindTouch(kFireFinger);
        // The finger is lifted where it last was, which after DragAim is not the pad itself.
        Input::InjectTouch(kFireFinger, TouchPhase::Ended, t ? t->position : Vec2(0));
        m_FireDown = false;
    }
}

void AutoPlayer::LiftFingers() {
    if (m_StickDown) {
        Input::InjectTouch(kStickFinger, TouchPhase::Ended, m_StickAt);
        m_StickDown = false;
    }
    HoldFire(false);
    // A zero heading tells the stuck test in Fight that the hero stands still on purpose. The tap
    // finger is left alone, since Frame lifts it.
    m_Heading = Vec2(0);
}

void AutoPlayer::PressSkills(Vec2 hero) {
    // Waits for the last key to be released and for 60 frames to pass. The count below reads
    // m_Threats, so Steer must have run earlier in the same frame.
    if (m_KeyDown >= 0 || m_Frame - m_LastSkill < kSkillGap) return;
    int crowd = 0;
    for (const SteerThreat& t : m_Threats)
        if (Len(t.pos - hero) <= kCrowdRadius) ++crowd;
    if (crowd < kCrowdCount) return;
    const TouchPanel& touch = TouchPanel::Instance();
    // The first skill with a charge is pressed and the loop ends there; m_KeyDown makes the next
    // Frame release the key.
    for (int i = 0; i < 3; ++i)
        if (touch.skillCount[i] >= 1) {
            Input::InjectKey(kSkillKeys[i], true);
            m_KeyDown = i;
            m_LastSkill = m_Frame;
            ++m_Stats.skills;
            return;
        }
}

// ---------------------------------------------------------------- progress

void AutoPlayer::WatchProgress() {
    // Folds the counters into one number that is compared for change alone. Two kills, 5 taps,
    // level 1 and 1 level passed give 2000006 + 5045 + 7 + 1 = 2005059. The starting key of -1
    // matches no real state, so the first call starts the clock.
    const int64_t key = int64_t(PlayerCtrl::killenemy) * 1000003 + int64_t(m_Stats.taps) * 1009 +
                        int64_t(LevelSmoething::_level) * 7 + m_Stats.levelsPassed;
    if (key != m_ProgressKey) {
        m_ProgressKey = key;
        m_ProgressTime = engine::Time::time;
        if (!m_Stats.stall.empty()) engine::Log::Info("autoplay: moving again after: " + m_Stats.stall);
        m_Stats.stall.clear();
        return;
    }
    // Placed before the return below, which leaves as soon as a stall has been reported. The 240
    // seconds run from the last progress, so this comes 150 seconds after the report at 90.
    if (!m_Stats.stall.empty() && !m_GivingUp && engine::Time::time - m_ProgressTime >= kGiveUpSeconds) {
        engine::Log::Warning("autoplay: giving the run up after " + std::to_string(int(kGiveUpSeconds)) + " s stuck");
        m_GivingUp = true;
        m_Career.MarkGivenUp();
        ++m_Stats.givenUp;
    }
    // The text doubles as a flag: while it is set, the same stall is not reported again, until
    // progress clears it.
    if (!m_Stats.stall.empty() || engine::Time::time - m_ProgressTime < kStallSeconds) return;
    std::string shown;
    for (const std::string& p : PanelQuery::ShownPanels()) shown += (shown.empty() ? "" : ",") + p;
    m_Stats.stall = "no kill, level or answer for " + std::to_string(int(kStallSeconds)) + " s; panels [" + shown +
                    "], play " + (LevelSmoething::IsGamePlay ? "on" : "paused") + ", enemies " +
                    std::to_string(EnemyManager::enemieslist.size()) + ", hero " +
                    (PlayerCtrl::playcontarl ? (PlayerCtrl::m_PlayerDie ? "dead" : "alive") : "absent");
    const Vec3 hero = PlayerCtrl::GetRealPos();
    // Used for both parts of the report; snprintf cuts a longer text to fit.
    char where[160];
    std::snprintf(where, sizeof where, " at (%.1f, %.1f)", hero.x, hero.z);
    m_Stats.stall += where;
    for (const EnemyObj* e : EnemyManager::enemieslist)
        if (e && e->transform) {
            const Vec3 p = e->transform->position();
            Vec2 waypoint;
            // This may be the first need of the grid, in which case it is built here.
            const bool route = Nav().NextWaypoint(Ground(hero), Ground(p), waypoint);
            std::snprintf(where, sizeof where, "; first enemy (kind %d) at (%.1f, %.1f) life %.0f%s%s, %s", e->_id, p.x, p.z,
                          e->life, e->isboss ? ", wave boss" : "", Hidden(Ground(hero), Ground(p)) ? ", behind a wall" : "",
                          route ? "a walk leads there" : (Nav().Blocked(Ground(p)) ? "standing where no walk leads" : "no walk leads there"));
            m_Stats.stall += where;
            break;
        }
    engine::Log::Warning("autoplay: stuck: " + m_Stats.stall);
}
