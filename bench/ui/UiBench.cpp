// Per-frame cost of the interface on the CPU: laying out and batching a
// panel of 200 widgets (rows of icon + label in a masked list), and how
// many heap allocations a steady frame makes (should be none).
#include <benchmark/benchmark.h>

#include <string>

#include "engine/platform/Screen.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/text/Font.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Mask.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBatcher.h"
#include "bench/common/FrameAllocations.h"

using namespace engine;

namespace {

RectTransform* Rect(SceneObject* o, Vec2 anchorMin, Vec2 anchorMax, Vec2 size, Vec2 pos) {
    RectTransform* rt = o->AddComponent<RectTransform>();
    rt->SetAnchorMin(anchorMin);
    rt->SetAnchorMax(anchorMax);
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(pos);
    return rt;
}

// 100 rows, each an icon image and a label: 200 widgets, plus the list.
SceneObject* BuildPanel(bool outline) {
    SceneObject* root = SceneObject::Create("ShopPanel");
    Rect(root, Vec2(0.5f), Vec2(0.5f), Vec2(1920, 1080), Vec2(0));
    root->AddComponent<CanvasScaler>();
    root->AddComponent<Canvas>();
    SceneObject* view = SceneObject::Create("view", root);
    Rect(view, Vec2(0.5f), Vec2(0.5f), Vec2(900, 900), Vec2(0));
    view->AddComponent<Image>()->color = Vec4(0, 0, 0, 0.6f);
    view->AddComponent<Mask>();
    SceneObject* content = SceneObject::Create("content", view);
    Rect(content, Vec2(0, 1), Vec2(1, 1), Vec2(0, 100), Vec2(0));
    content->AddComponent<VerticalLayoutGroup>()->spacing = 6;
    content->AddComponent<ContentSizeFitter>()->verticalFit = ContentSizeFitter::Fit::PreferredSize;
    for (int i = 0; i < 100; ++i) {
        SceneObject* row = SceneObject::Create("row", content);
        Rect(row, Vec2(0.5f), Vec2(0.5f), Vec2(880, 90), Vec2(0));
        SceneObject* icon = SceneObject::Create("icon", row);
        Rect(icon, Vec2(0, 0.5f), Vec2(0, 0.5f), Vec2(80, 80), Vec2(50, 0));
        icon->AddComponent<Image>()->color = Vec4(1, 0.6f, 0.1f, 1);
        icon->AddComponent<Button>();
        SceneObject* label = SceneObject::Create("label", row);
        Rect(label, Vec2(0, 0), Vec2(1, 1), Vec2(-120, 0), Vec2(60, 0));
        Text* t = label->AddComponent<Text>();
        t->SetText("第" + std::to_string(i + 1) + "关 僵尸来袭 Wave " + std::to_string(i + 1));
        t->EditStyle().size = 32;
        t->EditStyle().vAlign = VAlign::Middle;
        t->EditStyle().outlineWidth = outline ? 2.0f : 0.0f;
    }
    return root;
}

// The layout passes over canvases where nothing changed; a frame that
// changes something lays its canvas out in full.
void LayoutAsIfChanged() {
    for (Canvas* c : Canvas::Enabled()) c->MarkLayoutDirty();
    UiLayout::LayoutAll();
}

void BM_LayoutAndBatch200Widgets(benchmark::State& state) {
    World::Get().Reset();
    Screen::SetSize(1280, 720);
    if (!Text::font()) {
        state.SkipWithError("no UI font installed");
        return;
    }
    BuildPanel(state.range(0) != 0);
    UiBatcher batcher;
    UiDrawList list;
    // Warm up: glyphs rasterised, buffers grown.
    for (int i = 0; i < 3; ++i) {
        UiLayout::LayoutAll();
        batcher.Build(list);
    }
    FrameAllocations allocs;
    for (auto _ : state) {
        allocs.Measure([&] {
            LayoutAsIfChanged();
            batcher.Build(list);
        });
        benchmark::DoNotOptimize(list.vertices.data());
    }
    allocs.Report(state);
    state.counters["quads"] = list.quadCount();
    state.counters["draws"] = static_cast<double>(list.commands.size());
    World::Get().Reset();
}
// Arg: 1 = labels outlined (eight copies of every glyph), 0 = plain labels.
BENCHMARK(BM_LayoutAndBatch200Widgets)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

void BM_LayoutOnly200Widgets(benchmark::State& state) {
    World::Get().Reset();
    Screen::SetSize(1280, 720);
    if (!Text::font()) {
        state.SkipWithError("no UI font installed");
        return;
    }
    BuildPanel(true);
    for (int i = 0; i < 3; ++i) UiLayout::LayoutAll();
    const bool changed = state.range(0) != 0;
    FrameAllocations allocs;
    for (auto _ : state) allocs.Measure(changed ? LayoutAsIfChanged : UiLayout::LayoutAll);
    allocs.Report(state);
    World::Get().Reset();
}
// Arg: 1 = something changed every frame (a full pass), 0 = an unchanged panel.
BENCHMARK(BM_LayoutOnly200Widgets)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

}  // namespace
