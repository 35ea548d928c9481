/*
 * Keeps one focused button for keyboard and pad play and draws a ring of four bars around it. Each
 * frame Step reads the input, picks the top panel, gathers its usable buttons and toggles, and
 * keeps the old focus or chooses a new one. After that it moves the focus, places the ring and
 * finally presses or goes back. The state behind S() holds references that are looked up again on
 * use, so a panel may vanish between frames without leaving a dangling pointer.
 */
#include "game/ui/MenuFocus.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"
#include "game/enemies/LevelSmoething.h"
#include "game/framework/FrameDispatcher.h"
#include "game/framework/GameEnter.h"
#include "game/framework/Snapshot.h"
#include "game/ui/HudManager.h"
#include "game/ui/HudTag.h"
#include "game/ui/MainPanel.h"

namespace MenuFocus {
namespace {

using engine::Input;
using engine::KeyCode;
using engine::Vec2;

// Panels that lie under the fight itself: while a run plays, keys belong to
// the hero and Escape opens the pause menu instead.
constexpr const char* kPlayLayer[] = {HudTag::MainPanel, "TouchPanel", HudTag::HitTextPanel};
// What "back" presses on a panel, first found wins.
constexpr const char* kBackButtons[] = {"btnclose", "btnClose", "CloseBtn", "closebtn", "close",
                                        "btnback",  "btnBack",  "btnresume", "closebtn2", "btnPeloHome"};
// Where the focus starts on a panel: its main way on, when it has one (never
// a video offer, so a stray Enter does not start an advert).
constexpr const char* kFirstButtons[] = {"btnstart", "btnresume", "btnContinue", "btnGetReward", "btnPeloHome", "Item0"};
// The ring has to sort above the panel it marks; a panel with a higher order would cover it.
constexpr int kRingSorting = 3000;
constexpr float kRingThickness = 6, kRingMargin = 8;
constexpr float kStickOn = 0.6f, kStickFirstRepeat = 0.4f, kStickRepeat = 0.18f;

// The focus belongs to panel and focused together: Step drops it when the top panel's name no
// longer matches, even if the object is still alive.
struct State {
    std::string panel;
    engine::ObjectRef focused;
    engine::ObjectRef ring;
    std::array<engine::ComponentRef<engine::Image>, 4> bars;
    bool visible = false;
    Vec2 stickDir{0, 0};
    // Seconds the present direction has been held, and the held time at which the next step is
    // due.
    float stickHeld = 0, stickNext = 0;
};

State& S() {
    static State s;
    return s;
}

bool IsPlayLayer(const std::string& name) {
    for (const char* n : kPlayLayer)
        if (name == n) return true;
    return false;
}

// NotInit is tested first and canvas before its enabled state, so a panel that is not built yet
// simply counts as hidden.
bool Shown(const HudBase& h) { return !h.NotInit() && h.isShow && h.canvas && h.canvas->enabled(); }

// The shown panel drawn on top; the fight's own layer only while no run plays
// (the victory banner's button sits there).
HudBase* TopPanel() {
    HudBase* top = nullptr;
    int order = std::numeric_limits<int>::min();
    for (auto& [name, hud] : HudManager::Instance().hudpool) {
        if (!Shown(*hud)) continue;
        if (IsPlayLayer(name) && LevelSmoething::IsGamePlay) continue;
        // With equal sorting orders the panel visited later in hudpool wins. Starting from the
        // smallest int lets panels with negative orders take part.
        if (hud->canvas->sortingOrder >= order) {
            order = hud->canvas->sortingOrder;
            top = hud.get();
        }
    }
    return top;
}

// Accepts null, so callers can pass a failed lookup straight in. Corners 0 and 2 are opposite, and
// a control no more than one unit wide or high is refused, which keeps collapsed elements from
// taking the focus.
bool Usable(engine::Selectable* s) {
    if (!s || !s->enabled() || !s->interactable() || !s->gameObject()->activeInHierarchy()) return false;
    engine::RectTransform* rt = engine::RectTransform::Of(s->gameObject());
    if (!rt) return false;
    const auto c = rt->GetWorldCorners();
    return c[2].x - c[0].x > 1 && c[2].y - c[0].y > 1;
}

// Collects just the kinds Press can handle. The output is cleared before the early return, so a
// panel without a root gives an empty list, and its order matters because Step falls back to the
// first entry.
void Selectables(HudBase& hud, std::vector<engine::Selectable*>& out) {
    out.clear();
    engine::SceneObject* root = hud.gameObject();
    if (!root) return;
    std::vector<engine::Selectable*> all;
    root->GetComponentsInChildren(all);
    for (engine::Selectable* s : all)
        if ((dynamic_cast<engine::Button*>(s) || dynamic_cast<engine::Toggle*>(s)) && Usable(s)) out.push_back(s);
}

// Needs an object with a RectTransform; the callers pass objects that have been through Usable,
// which checks for one.
Vec2 Centre(engine::SceneObject* o) {
    const auto c = engine::RectTransform::Of(o)->GetWorldCorners();
    return {(c[0].x + c[2].x) * 0.5f, (c[0].y + c[2].y) * 0.5f};
}

void Press(engine::Selectable* s) {
    if (auto* b = dynamic_cast<engine::Button*>(s)) b->Press();
    else if (auto* t = dynamic_cast<engine::Toggle*>(s)) t->SetIsOn(!t->isOn());
}

// Gives null for an unknown name, a dead object or an unusable control, so callers can run through
// a list of names until one fits.
engine::Selectable* Named(HudBase& hud, const char* name) {
    auto it = hud.nodedic.find(name);
    engine::SceneObject* o = it == hud.nodedic.end() ? nullptr : it->second.Get();
    if (!o) return nullptr;
    auto* s = o->GetComponent<engine::Selectable>();
    return Usable(s) ? s : nullptr;
}

// The nearest button in that direction, favouring those straight ahead.
engine::Selectable* Neighbour(const std::vector<engine::Selectable*>& list, engine::Selectable* from, Vec2 dir) {
    const Vec2 origin = Centre(from->gameObject());
    engine::Selectable* best = nullptr;
    float bestScore = std::numeric_limits<float>::max();
    for (engine::Selectable* s : list) {
        if (s == from) continue;
        const Vec2 d = Centre(s->gameObject()) - origin;
        // The dot product measures distance along the direction, the cross product below the
        // sideways offset, which counts double. Going right, a button at (100, 40) scores 100 + 80
        // = 180 and loses to one at (150, 0) with 150.
        const float along = d.x * dir.x + d.y * dir.y;
        // Leaves out buttons behind or level with the origin, so a move never goes backwards.
        if (along <= 1) continue;
        const float across = std::fabs(d.x * dir.y - d.y * dir.x);
        const float score = along + 2 * across;
        if (score < bestScore) {
            bestScore = score;
            best = s;
        }
    }
    return best;
}

// Returns one axis at a time with y pointing up; when several keys are down, the first test that
// matches wins. Arrows also answer to key repeat, the pad's buttons to a fresh press alone.
Vec2 KeyDirection() {
    auto down = [](KeyCode a, KeyCode b) { return Input::GetKeyDown(a) || Input::GetKeyRepeat(a) || Input::GetKeyDown(b); };
    if (down(KeyCode::UpArrow, KeyCode::PadUp)) return {0, 1};
    if (down(KeyCode::DownArrow, KeyCode::PadDown)) return {0, -1};
    if (down(KeyCode::LeftArrow, KeyCode::PadLeft)) return {-1, 0};
    if (down(KeyCode::RightArrow, KeyCode::PadRight)) return {1, 0};
    return {0, 0};
}

// The stick steps once when pushed, then repeats while held.
Vec2 StickDirection() {
    State& s = S();
    const Vec2 v = Input::controllerStick();
    Vec2 dir{0, 0};
    // The larger axis wins and a tie goes to the vertical one: (0.7, 0.65) becomes (1, 0).
    if (std::fabs(v.x) >= kStickOn || std::fabs(v.y) >= kStickOn)
        dir = std::fabs(v.x) > std::fabs(v.y) ? Vec2(v.x > 0 ? 1.f : -1.f, 0) : Vec2(0, v.y > 0 ? 1.f : -1.f);
    // A new direction steps at once and restarts the wait. Returning to the centre also lands
    // here, so pushing the same way again counts as a new step.
    if (dir == Vec2(0, 0) || dir != s.stickDir) {
        s.stickDir = dir;
        s.stickHeld = 0;
        s.stickNext = kStickFirstRepeat;
        return dir;
    }
    // Unscaled time lets the repeat run on while game time is stopped.
    s.stickHeld += engine::Time::unscaledDeltaTime;
    if (s.stickHeld < s.stickNext) return {0, 0};
    // Counted from the last due time rather than from now, so uneven frames do not stretch the
    // rhythm.
    s.stickNext += kStickRepeat;
    return dir;
}

// Does nothing while the ring is alive, and builds a new one if the old was destroyed in the
// meantime.
void BuildRing() {
    State& s = S();
    if (s.ring.IsAlive()) return;
    engine::SceneObject* ring = engine::SceneObject::Create("MenuFocusRing", GameEnter::gamebase);
    ring->AddComponent<engine::RectTransform>();
    auto* scaler = ring->AddComponent<engine::CanvasScaler>();
    scaler->mode = engine::CanvasScaler::Mode::ConstantPixelSize;
    ring->AddComponent<engine::Canvas>()->sortingOrder = kRingSorting;
    for (auto& bar : s.bars) {
        engine::SceneObject* o = engine::SceneObject::Create("bar", ring);
        auto* rt = o->AddComponent<engine::RectTransform>();
        // Anchored to the lower left corner, because PlaceRing works out positions measured from
        // there.
        rt->SetAnchors({0, 0}, {0, 0});
        auto* img = o->AddComponent<engine::Image>();
        // The bars lie over the button, so they must not catch the clicks meant for it.
        img->raycastTarget = false;
        img->color = {1.0f, 0.82f, 0.2f, 1};
        bar = img;
    }
    s.ring = ring->ref();
}

// A null target or a hidden focus switches the ring off. Otherwise it is laid out anew on each
// call, which lets it follow a panel that moves or resizes.
void PlaceRing(engine::SceneObject* target) {
    State& s = S();
    engine::SceneObject* ring = s.ring.Get();
    if (!ring) return;
    const bool on = s.visible && target;
    if (ring->activeSelf() != on) ring->SetActive(on);
    if (!on) return;
    const auto c = engine::RectTransform::Of(target)->GetWorldCorners();
    // The lower bound keeps the divisions below away from zero.
    const float scale = std::max(0.01f, ring->GetComponent<engine::Canvas>()->scaleFactor());
    // Turns world corners into ring canvas units and adds the margin. Corners (200, 100) and (400,
    // 160) at scale 2 become (92, 42) and (208, 88).
    const Vec2 lo = Vec2(c[0].x, c[0].y) / scale - Vec2(kRingMargin), hi = Vec2(c[2].x, c[2].y) / scale + Vec2(kRingMargin);
    const Vec2 size = hi - lo;
    // A slow pulse, so the focus reads as alive rather than as a frame.
    const float alpha = 0.85f + 0.15f * std::sin(float(engine::Time::unscaledTime) * 5.0f);
    // Centre and size of the bottom, top, left and right bar, in the order of State::bars.
    const std::array<std::pair<Vec2, Vec2>, 4> rects = {{{{lo.x + size.x * 0.5f, lo.y}, {size.x, kRingThickness}},
                                                         {{lo.x + size.x * 0.5f, hi.y}, {size.x, kRingThickness}},
                                                         {{lo.x, lo.y + size.y * 0.5f}, {kRingThickness, size.y}},
                                                         {{hi.x, lo.y + size.y * 0.5f}, {kRingThickness, size.y}}}};
    for (size_t i = 0; i < 4; ++i) {
        engine::Image* img = s.bars[i].Get();
        if (!img) continue;
        auto* rt = engine::RectTransform::Of(img->gameObject());
        rt->SetSizeDelta(rects[i].second);
        rt->SetAnchoredPosition(rects[i].first);
        img->SetAlpha(alpha);
    }
}

bool TouchBegan() {
    for (int i = 0; i < Input::touchCount(); ++i)
        if (Input::GetTouch(i).phase == engine::TouchPhase::Began) return true;
    return Input::GetMouseButtonDown(engine::MouseButton::Left);
}

// In a run with nothing over the fight: Escape or Start opens the pause menu
// through the HUD's own path (it knows when pausing is locked).
void PauseFromPlay() {
    auto* hud = dynamic_cast<MainPanel*>(HudManager::Instance().Get(HudTag::MainPanel));
    if (hud && Shown(*hud) && LevelSmoething::IsGamePlay) hud->ShowMunePanel();
}

}  // namespace

void Install() {
    FrameDispatcher::Instance()->AddUpdate(&Step);
    static bool snapshot = false;
    // The static flag outlives Reset, so the provider is added once per process.
    if (!snapshot) Snapshot::AddProvider({"focus"}, &AddSnapshot);
    snapshot = true;
}

void Step() {
    State& s = S();
    // While text is being typed, Backspace and Enter belong to the text field; Escape and the pad
    // keep working.
    const bool typing = Input::textInputActive();
    const bool back = Input::GetKeyDown(KeyCode::Escape) || Input::GetKeyDown(KeyCode::PadB) ||
                      (!typing && Input::GetKeyDown(KeyCode::Backspace));
    const bool start = Input::GetKeyDown(KeyCode::PadStart);
    const bool press = Input::GetKeyDown(KeyCode::PadA) ||
                       (!typing && (Input::GetKeyDown(KeyCode::Return) || Input::GetKeyDown(KeyCode::KeypadEnter)));
    Vec2 dir = KeyDirection();
    // Read before any early return, since the call itself advances the repeat timer and notices
    // the stick being released.
    const Vec2 stick = StickDirection();
    // A touch hides the ring but keeps the focus, so the next key shows it where it was.
    if (TouchBegan()) s.visible = false;

    HudBase* top = TopPanel();
    // The tutorials read Enter and A themselves; a ring round their
    // whole-screen tap would only hide the picture.
    const bool ownKeys = top && (top->name == HudTag::OperationGuidePanel || top->name == HudTag::GuidePanel);
    if (!top || ownKeys) {
        // Forgetting the panel makes the next one start from its preferred button.
        s.panel.clear();
        s.focused = {};
        PlaceRing(nullptr);
        if (back || start) PauseFromPlay();
        return;
    }
    std::vector<engine::Selectable*> list;
    Selectables(*top, list);
    engine::SceneObject* current = s.focused.Get();
    engine::Selectable* focused = nullptr;
    // The old focus survives only on the same panel and while its control is still usable.
    // Otherwise the preferred names are tried, then the first control in the list.
    if (s.panel == top->name && current)
        for (engine::Selectable* sel : list)
            if (sel->gameObject() == current) focused = sel;
    for (const char* n : kFirstButtons) {
        if (focused) break;
        focused = Named(*top, n);
    }
    if (!focused && !list.empty()) focused = list.front();
    s.panel = top->name;
    s.focused = focused ? focused->gameObject()->ref() : engine::ObjectRef();

    if (dir == Vec2(0, 0)) dir = stick;
    const bool used = back || start || press || dir != Vec2(0, 0);
    if (used && !s.visible) {
        // The first key only shows where the focus is.
        s.visible = true;
        BuildRing();
        // Back and Start act even on this first use, while a press or a direction is spent on
        // revealing the ring.
        if (!back && !start) {
            PlaceRing(focused ? focused->gameObject() : nullptr);
            return;
        }
    }
    // Without a neighbour on that side the focus stays put; it does not wrap round.
    if (focused && dir != Vec2(0, 0))
        if (engine::Selectable* next = Neighbour(list, focused, dir)) {
            focused = next;
            s.focused = next->gameObject()->ref();
        }
    PlaceRing(focused ? focused->gameObject() : nullptr);
    if (press && focused) {
        // The handler may close or rebuild the panel, so the ring is placed beforehand and nothing
        // here touches the list afterwards.
        Press(focused);
        return;
    }
    // Start counts as back on the pause menu alone, so the button that opened it also closes it.
    if (back || (start && top->name == HudTag::MunePanel)) {
        for (const char* n : kBackButtons)
            if (engine::Selectable* b = Named(*top, n)) {
                Press(b);
                return;
            }
    }
}

std::string FocusedPath() {
    const State& s = S();
    engine::SceneObject* o = s.focused.Get();
    return o ? s.panel + "/" + o->name() : std::string();
}

bool RingVisible() { return S().visible && S().focused.IsAlive(); }

void AddSnapshot(nlohmann::json& s) { s["focus"] = {{"element", FocusedPath()}, {"visible", RingVisible()}}; }

void Reset() {
    State& s = S();
    // Destroyed before the state is overwritten, which would drop the reference to it.
    engine::SceneObject::Destroy(s.ring.Get());
    s = State();
}

}  // namespace MenuFocus
