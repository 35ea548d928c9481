/*
 * Turns one frame's touches and mouse state into callbacks on interface widgets. Process drives
 * it: it refreshes the layout, then for each pointer records the position, finds the top graphic,
 * updates hover and runs press, drag or release by touch phase. A hit is only a starting point:
 * OwnerOf climbs from it to the nearest object that handles the event, and Send delivers there.
 * Drag and click targets are fixed at press time in PointerState, so a drag keeps its target
 * wherever the pointer goes.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Mask.h"

namespace engine::EventSystem {
namespace {

struct PointerState {
    PointerEventData data;
    ObjectRef hovered;      // owner of the enter handler under the pointer
    ObjectRef clickTarget;  // owner of the click handler hit at press time
    ObjectRef dragTarget;   // owner of the drag handler hit at press time
    bool pressed = false;
    bool seen = false;      // touched this frame
    Vec2 lastPosition{0, 0};
};

// Lives between frames, except `canvases`: both raycasts refill that list before reading it, and
// keeping it here reuses its memory.
struct State {
    std::vector<PointerState> pointers;
    std::vector<Canvas*> canvases;
    float threshold = 10;
    ObjectRef selected;
    State() {
        pointers.reserve(12);
        canvases.reserve(64);
    }
};

State& S() {
    static State s;
    return s;
}

// Reverse drawing order below `obj`: later siblings are drawn over earlier
// ones and children over their parent, so they are tested first.
// `parent` is the parent's rectangle, handed down so no test climbs the chain.
Graphic* HitBelow(SceneObject* obj, Vec2 p, std::vector<Graphic*>* all, const UiRect& parent) {
    if (!obj->activeInHierarchy()) return nullptr;
    Canvas* nested;
    RectTransform* rt;
    Mask* mask;
    obj->GetComponents(nested, rt, mask);
    // A disabled nested canvas hides its whole subtree from hits, as an inactive object does.
    if (nested && !nested->enabled()) return nullptr;
    const UiRect own = rt ? rt->RectIn(parent) : UiRect{};
    if (mask && mask->isActiveAndEnabled()) {
        // A point outside the mask rules out the subtree and this object's own graphics in one
        // step.
        if (rt && !rt->ContainsWorldPoint(p, own)) return nullptr;
    }
    const auto& kids = obj->children();
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
        if (Graphic* g = HitBelow(*it, p, all, own); g && !all) return g;
    }
    for (const auto& c : obj->components()) {
        auto* g = ComponentCast<Graphic>(c.get());
        if (!g || !g->raycastTarget || !g->isActiveAndEnabled()) continue;
        if (!g->HitTest(p, own)) continue;
        if (!all) return g;
        all->push_back(g);
        // One object gives at most one hit, however many graphics it has.
        break;
    }
    return nullptr;
}

// Any overlap with `bit` is enough, so kPointerEnter | kPointerExit finds a handler of either.
PointerHandler* HandlerOn(SceneObject* obj, uint32_t bit) {
    if (!obj) return nullptr;
    for (const auto& c : obj->components()) {
        if (!c->isActiveAndEnabled()) continue;
        if (auto* h = ComponentCast<PointerHandler>(c.get()); h && (h->HandledPointerEvents() & bit)) return h;
    }
    return nullptr;
}

// Looks the handler up again at delivery, with a single event bit. An owner found through a
// combined mask is thus not sent an event it doesn't handle, and a target that no longer resolves
// is skipped.
template <typename Fn>
void Send(const ObjectRef& target, uint32_t bit, Fn&& fn) {
    if (PointerHandler* h = HandlerOn(target.Get(), bit)) fn(*h);
}

ObjectRef OwnerOf(SceneObject* hit, uint32_t bit) {
    SceneObject* owner = nullptr;
    FindHandler(hit, bit, &owner);
    return owner ? owner->ref() : ObjectRef();
}

// Compares owners rather than graphics, so moving from a button's label to its background sends
// nothing while both lead to the same handler. The old owner gets its exit before the new one gets
// its enter.
void UpdateHover(PointerState& ps, SceneObject* hit) {
    const ObjectRef now = OwnerOf(hit, kPointerEnter | kPointerExit);
    if (now == ps.hovered && ps.hovered.IsAlive() == now.IsAlive()) return;
    const ObjectRef old = ps.hovered;
    ps.hovered = now;
    Send(old, kPointerExit, [&](PointerHandler& h) { h.OnPointerExit(ps.data); });
    Send(now, kPointerEnter, [&](PointerHandler& h) { h.OnPointerEnter(ps.data); });
}

void Press(PointerState& ps, SceneObject* hit) {
    PointerEventData& d = ps.data;
    d.pressPosition = d.position;
    // Advance has just measured delta from this pointer's last place, which for a new finger is
    // (0, 0): landing at (400, 300) would otherwise count as a move of that size.
    d.delta = Vec2(0);
    d.rawPointerPress = hit ? hit->ref() : ObjectRef();
    d.eligibleForClick = true;
    d.dragging = false;
    d.clickTime = static_cast<float>(Time::unscaledTime);
    ps.pressed = true;

    const ObjectRef selectOwner = OwnerOf(hit, kSelect | kDeselect);
    // A press where nothing handles selection gives an empty owner and so clears the selection.
    if (!(selectOwner == S().selected) || !S().selected.IsAlive()) SetSelected(selectOwner.Get());

    const ObjectRef down = OwnerOf(hit, kPointerDown);
    ps.clickTarget = OwnerOf(hit, kPointerClick);
    d.pointerPress = down.IsAlive() ? down : ps.clickTarget;
    Send(down, kPointerDown, [&](PointerHandler& h) { h.OnPointerDown(d); });

    ps.dragTarget = OwnerOf(hit, kBeginDrag | kDrag);
    d.pointerDrag = ps.dragTarget;
    Send(ps.dragTarget, kInitializePotentialDrag, [&](PointerHandler& h) { h.OnInitializePotentialDrag(d); });
}

void DragStep(PointerState& ps) {
    PointerEventData& d = ps.data;
    if (!ps.dragTarget.IsAlive()) return;
    if (!d.dragging) {
        const Vec2 moved = d.position - d.pressPosition;
        // Compares squares to avoid a root. With a threshold of 10, a move of (6, 8) gives 100 and
        // starts the drag; (6, 7) gives 85 and waits. Distance runs from the press point, so slow
        // movement adds up over frames.
        if (glm::dot(moved, moved) < S().threshold * S().threshold) return;
        d.dragging = true;
        Send(ps.dragTarget, kBeginDrag, [&](PointerHandler& h) { h.OnBeginDrag(d); });
        // Dragging something other than what took the press (a list under a
        // button) releases the press and rules the click out.
        if (!(d.pointerPress == ps.dragTarget)) {
            Send(d.pointerPress, kPointerUp, [&](PointerHandler& h) { h.OnPointerUp(d); });
            d.pointerPress = ObjectRef();
            d.eligibleForClick = false;
        }
    }
    if (d.delta != Vec2(0)) Send(ps.dragTarget, kDrag, [&](PointerHandler& h) { h.OnDrag(d); });
}

// Handlers see a fixed order: up, click, drop, end drag, with the pointer's fields cleared only
// after the last. A cancelled release still sends up and end drag, but no click or drop.
void Release(PointerState& ps, SceneObject* hit, bool cancelled) {
    PointerEventData& d = ps.data;
    Send(d.pointerPress, kPointerUp, [&](PointerHandler& h) { h.OnPointerUp(d); });
    // The release must lead to the same owner as the press; sliding off a button and letting go
    // sends no click.
    if (!cancelled && d.eligibleForClick && ps.clickTarget.IsAlive() && OwnerOf(hit, kPointerClick) == ps.clickTarget)
        Send(ps.clickTarget, kPointerClick, [&](PointerHandler& h) { h.OnPointerClick(d); });
    if (d.dragging) {
        if (!cancelled) {
            const ObjectRef drop = OwnerOf(hit, kDrop);
            Send(drop, kDrop, [&](PointerHandler& h) { h.OnDrop(d); });
        }
        Send(ps.dragTarget, kEndDrag, [&](PointerHandler& h) { h.OnEndDrag(d); });
    }
    ps.pressed = false;
    d.dragging = false;
    d.eligibleForClick = false;
    d.pointerPress = d.pointerDrag = ObjectRef();
    ps.clickTarget = ps.dragTarget = ObjectRef();
}

// Entries stay after a finger lifts and are reused by id. Adding one can move the vector's
// storage, so don't hold the reference across another call.
PointerState& StateFor(int id) {
    for (PointerState& ps : S().pointers)
        if (ps.data.pointerId == id) return ps;
    PointerState ps;
    ps.data.pointerId = id;
    S().pointers.push_back(ps);
    return S().pointers.back();
}

void Advance(PointerState& ps, Vec2 pos) {
    ps.data.delta = pos - ps.lastPosition;
    ps.data.position = pos;
    ps.lastPosition = pos;
    ps.seen = true;
}

}  // namespace

// Clamped because DragStep squares it: -5 would act like 5.
void SetDragThreshold(float pixels) { S().threshold = std::max(0.0f, pixels); }
float dragThreshold() { return S().threshold; }

void RaycastAll(Vec2 p, std::vector<Graphic*>& out) {
    out.clear();
    Canvas::SortedRootCanvases(S().canvases);
    // The list is in drawing order, so hits walk it backwards. Nested canvases are not in it;
    // HitBelow reaches them through their root.
    for (auto it = S().canvases.rbegin(); it != S().canvases.rend(); ++it) {
        SceneObject* root = (*it)->gameObject();
        HitBelow(root, p, &out, RectTransform::RectAbove(root));
    }
}

Graphic* RaycastTop(Vec2 p) {
    Canvas::SortedRootCanvases(S().canvases);
    for (auto it = S().canvases.rbegin(); it != S().canvases.rend(); ++it)
        if (Graphic* g = HitBelow((*it)->gameObject(), p, nullptr, RectTransform::RectAbove((*it)->gameObject())))
            return g;
    return nullptr;
}

bool IsPointerOverUi(Vec2 p) { return RaycastTop(p) != nullptr; }

PointerHandler* FindHandler(SceneObject* obj, uint32_t bit, SceneObject** owner) {
    for (SceneObject* o = obj; o; o = o->parent()) {
        if (PointerHandler* h = HandlerOn(o, bit)) {
            if (owner) *owner = o;
            return h;
        }
    }
    if (owner) *owner = nullptr;
    return nullptr;
}

SceneObject* currentSelected() { return S().selected.Get(); }

// Selecting the live object that is already selected does nothing. `selected` changes before the
// callbacks, so currentSelected() already gives the new object inside OnDeselect.
void SetSelected(SceneObject* obj) {
    const ObjectRef next = obj ? obj->ref() : ObjectRef();
    if (next == S().selected && next.IsAlive()) return;
    PointerEventData d;
    const ObjectRef old = S().selected;
    S().selected = next;
    Send(old, kDeselect, [&](PointerHandler& h) { h.OnDeselect(d); });
    Send(next, kSelect, [&](PointerHandler& h) { h.OnSelect(d); });
}

void Process() {
    // Hit tests need this frame's rects; with no pointer there is nothing to test.
    if (Input::touchCount() > 0 || Input::mousePresent()) UiLayout::LayoutAll();
    State& s = S();
    for (PointerState& ps : s.pointers) ps.seen = false;

    for (int i = 0; i < Input::touchCount(); ++i) {
        const Touch& t = Input::GetTouch(i);
        PointerState& ps = StateFor(t.fingerId);
        Advance(ps, t.position);
        Graphic* g = RaycastTop(t.position);
        SceneObject* hit = g ? g->gameObject() : nullptr;
        ps.data.pointerEnter = hit ? hit->ref() : ObjectRef();
        UpdateHover(ps, hit);
        switch (t.phase) {
            case TouchPhase::Began:
                // A new touch on a pointer still marked pressed first cancels the old press, so
                // that target gets its up and end drag.
                if (ps.pressed) Release(ps, hit, true);
                Press(ps, hit);
                break;
            case TouchPhase::Moved:
            case TouchPhase::Stationary:
                if (ps.pressed) DragStep(ps);
                break;
            case TouchPhase::Ended:
            case TouchPhase::Cancelled:
                if (ps.pressed) {
                    // Movement in the last frame still counts: a quick flick that crosses the
                    // threshold only as it ends becomes a drag before it is released.
                    DragStep(ps);
                    Release(ps, hit, t.phase == TouchPhase::Cancelled);
                }
                // A lifted finger hovers nothing; the mouse keeps hovering below.
                if (t.fingerId != Input::kMouseFingerId || !Input::mousePresent()) UpdateHover(ps, nullptr);
                break;
        }
    }

    // The mouse with no button held still hovers and scrolls.
    if (Input::mousePresent() && !Input::FindTouch(Input::kMouseFingerId)) {
        PointerState& ps = StateFor(Input::kMouseFingerId);
        Advance(ps, Input::mousePosition());
        Graphic* g = RaycastTop(ps.data.position);
        SceneObject* hit = g ? g->gameObject() : nullptr;
        ps.data.pointerEnter = hit ? hit->ref() : ObjectRef();
        UpdateHover(ps, hit);
    }
    if (Input::mouseScrollDelta() != Vec2(0) && Input::mousePresent()) {
        PointerState& ps = StateFor(Input::kMouseFingerId);
        ps.data.scrollDelta = Input::mouseScrollDelta();
        Graphic* g = RaycastTop(Input::mousePosition());
        const ObjectRef target = OwnerOf(g ? g->gameObject() : nullptr, kScroll);
        Send(target, kScroll, [&](PointerHandler& h) { h.OnScroll(ps.data); });
        ps.data.scrollDelta = Vec2(0);
    }

    // Pointers that vanished without an end (focus loss) let go of everything.
    for (PointerState& ps : s.pointers) {
        if (ps.seen) continue;
        if (ps.pressed) Release(ps, nullptr, true);
        UpdateHover(ps, nullptr);
    }

    // Runs after the pointers, so an object selected by this frame's press is updated in the same
    // frame. Only the object itself is asked, not its parents.
    if (SceneObject* sel = s.selected.Get()) {
        PointerEventData d;
        if (PointerHandler* h = HandlerOn(sel, kUpdateSelected)) h->OnUpdateSelected(d);
    }
}

// Forgets without telling: no exit, up or deselect is sent. The drag threshold is kept.
void Reset() {
    State& s = S();
    s.pointers.clear();
    s.selected = ObjectRef();
}

}  // namespace engine::EventSystem
