// Shared set-up for interface tests: an empty world, a 1920x1080 screen (one
// unit = one pixel) and helpers to build widgets and tap at points.
#pragma once
#include <gtest/gtest.h>

#include "engine/app/Engine.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/platform/Screen.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"

namespace uitest {
using namespace engine;

// The middle of the 1920x1080 screen.
const Vec2 kCentre{960, 540};

class UiTest : public ::testing::Test {
public:
    void SetUp() override {
        World::Get().Reset();
        Time::Reset();
        Input::Reset();
        EventSystem::Reset();
        EventSystem::SetDragThreshold(10);
        Screen::SetSize(1920, 1080);
        Input::SetScreenSize(1920, 1080);
    }
    void TearDown() override {
        World::Get().Reset();
        Input::Reset();
        EventSystem::Reset();
    }

public:
    static SceneObject* MakeCanvas(const char* name, int sortingOrder = 0) {
        SceneObject* o = SceneObject::Create(name);
        o->AddComponent<RectTransform>();
        o->AddComponent<CanvasScaler>();
        Canvas* c = o->AddComponent<Canvas>();
        c->sortingOrder = sortingOrder;
        UiLayout::LayoutCanvas(*c);
        return o;
    }

    // A rectangle at a fixed size and anchored position (centre anchors).
    static SceneObject* MakeRect(const char* name, SceneObject* parent, Vec2 pos, Vec2 size) {
        SceneObject* o = SceneObject::Create(name, parent);
        RectTransform* rt = o->AddComponent<RectTransform>();
        rt->SetSizeDelta(size);
        rt->SetAnchoredPosition(pos);
        return o;
    }

    static Image* MakeImage(const char* name, SceneObject* parent, Vec2 pos, Vec2 size) {
        return MakeRect(name, parent, pos, size)->AddComponent<Image>();
    }

    // One frame of input: the touch moves to `p` in `phase`, then events run.
    static void Frame(int finger, TouchPhase phase, Vec2 p) {
        Input::BeginFrame();
        Input::InjectTouch(finger, phase, p);
        EventSystem::Process();
    }
    static void Idle() {
        Input::BeginFrame();
        EventSystem::Process();
    }
    static void Tap(Vec2 p, int finger = 3) {
        Frame(finger, TouchPhase::Began, p);
        Frame(finger, TouchPhase::Ended, p);
        Idle();
    }
};

}  // namespace uitest
