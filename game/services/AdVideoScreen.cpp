/*
 * Follows whichever video engine::VideoAdKit reports as showing. OnCreate looks up the canvas,
 * countdown and spinner by child path and wires the skip button; OnUpdate then polls the kit each
 * frame, so no start or end event is needed. A child that is absent just leaves its part undrawn.
 */
#include "game/services/AdVideoScreen.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/kits/VideoAdKit.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"

void AdVideoScreen::OnCreate() {
    engine::SceneObject* root = gameObject();
    if (auto* c = root->GetComponent<engine::Canvas>()) m_Canvas = engine::ComponentRef<engine::Canvas>(c);
    if (engine::SceneObject* t = root->FindChild("frame/countdown"))
        if (auto* text = t->GetComponent<engine::Text>()) m_Countdown = engine::ComponentRef<engine::Text>(text);
    if (engine::SceneObject* s = root->FindChild("frame/spinner")) m_Spinner = s->ref();
    if (engine::SceneObject* b = root->FindChild("btnSkip"))
        if (auto* btn = b->GetComponent<engine::Button>())
            btn->onClick.AddListener([] {
                // Asks again at the moment of the tap, so a tap after the video has ended does
                // nothing.
                if (auto ad = engine::VideoAdKit::Showing()) ad->Skip();
            });
    if (engine::Canvas* c = m_Canvas.Get()) c->SetEnabled(false);
}

void AdVideoScreen::OnUpdate() {
    auto ad = engine::VideoAdKit::Showing();
    if (engine::Canvas* c = m_Canvas.Get())
        if (c->enabled() != bool(ad)) c->SetEnabled(bool(ad));
    if (!ad) {
        // No real countdown reaches -1, so the next video writes its first number even if it
        // equals the last one shown.
        m_Shown = -1;
        return;
    }
    // Rounds up: 4.2 seconds left shows 5, and 0 appears only once nothing remains.
    const int left = int(std::ceil(ad->remaining()));
    if (left != m_Shown) {
        m_Shown = left;
        if (engine::Text* t = m_Countdown.Get()) t->SetText(std::to_string(left));
    }
    // Turns on real time: the settlement may be running the game clock ten
    // times faster, or a panel may have stopped it.
    if (engine::SceneObject* s = m_Spinner.Get())
        s->transform().SetLocalEulerAngles(engine::Vec3(0, 0, float(std::fmod(engine::Time::unscaledTime * -180.0, 360.0))));
}
