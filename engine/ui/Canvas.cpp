#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/platform/Screen.h"
#include "engine/scene/LoadContext.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {
std::vector<Canvas*>& Registry() {
    // Never destroyed: components leave it from their destructors, and the
    // scene world (a static too) may be torn down after this list would be.
    static auto* list = new std::vector<Canvas*>();
    return *list;
}
uint64_t g_enableCounter = 0;
}  // namespace

float CanvasScaler::ComputeScale(float w, float h) const {
    if (mode == Mode::ConstantPixelSize) return scaleFactor > 0 ? scaleFactor : 1;
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || w <= 0 || h <= 0) return 1;
    // Blend in log space so matching halfway between width and height treats
    // a screen twice as wide and half as tall as the reference evenly.
    const float lw = std::log2(w / referenceResolution.x);
    const float lh = std::log2(h / referenceResolution.y);
    const float t = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    return std::exp2(lw + (lh - lw) * t);
}

void CanvasScaler::Load(const nlohmann::json& props, LoadContext&) {
    const std::string m = json::GetString(props, "mode", "ScaleWithScreenSize");
    mode = m == "ConstantPixelSize" ? Mode::ConstantPixelSize : Mode::ScaleWithScreenSize;
    referenceResolution = json::GetVec2(props, "referenceResolution", referenceResolution);
    matchWidthOrHeight = json::GetFloat(props, "matchWidthOrHeight", matchWidthOrHeight);
    scaleFactor = json::GetFloat(props, "scaleFactor", scaleFactor);
}

bool Canvas::isRootCanvas() const {
    for (SceneObject* p = gameObject()->parent(); p; p = p->parent())
        if (p->GetComponent<Canvas>()) return false;
    return true;
}

void Canvas::FitScreen(int screenWidth, int screenHeight) {
    if (!isRootCanvas() || renderMode == CanvasRenderMode::World) return;
    const float w = static_cast<float>(std::max(1, screenWidth));
    const float h = static_cast<float>(std::max(1, screenHeight));
    const CanvasScaler* scaler = gameObject()->GetComponent<CanvasScaler>();
    m_scale = scaler ? scaler->ComputeScale(w, h) : 1.0f;
    RectTransform* rt = RectTransform::Of(gameObject());
    if (!rt) rt = gameObject()->AddComponent<RectTransform>();
    rt->SetAnchors(Vec2(0.5f), Vec2(0.5f));
    rt->SetPivot(Vec2(0.5f));
    rt->SetSizeDelta(Vec2(w, h) / m_scale);
    Transform& t = transform();
    // The canvas may sit under a plain persistent root; undo whatever
    // placement that parent has so the canvas lands on the screen. Only
    // touched on a change: every widget's world matrix hangs off this one.
    const Vec3 centre(w * 0.5f, h * 0.5f, 0);
    if (t.rotation() != Quat(1, 0, 0, 0)) t.SetRotation(Quat(1, 0, 0, 0));
    if (glm::any(glm::greaterThan(glm::abs(t.position() - centre), Vec3(1e-4f)))) t.SetPosition(centre);
    const Transform* parent = t.parent();
    const Vec3 ps = parent ? parent->lossyScale() : Vec3(1);
    const Vec3 scale(m_scale / (ps.x != 0 ? ps.x : 1), m_scale / (ps.y != 0 ? ps.y : 1), 1.0f / (ps.z != 0 ? ps.z : 1));
    if (t.localScale() != scale) t.SetLocalScale(scale);
}

void Canvas::SortedRootCanvases(std::vector<Canvas*>& out) {
    out.clear();
    for (Canvas* c : Registry())
        if (c->isActiveAndEnabled() && c->isRootCanvas()) out.push_back(c);
    // Insertion sort: a handful of canvases, and unlike stable_sort it needs
    // no scratch buffer, so a frame allocates nothing here.
    const auto before = [](const Canvas* a, const Canvas* b) {
        if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
        return a->m_enableSerial < b->m_enableSerial;
    };
    for (size_t i = 1; i < out.size(); ++i)
        for (size_t j = i; j > 0 && before(out[j], out[j - 1]); --j) std::swap(out[j], out[j - 1]);
}

const std::vector<Canvas*>& Canvas::Enabled() { return Registry(); }

void Canvas::Load(const nlohmann::json& props, LoadContext&) {
    const std::string mode = json::GetString(props, "renderMode", "Overlay");
    renderMode = mode == "Camera" ? CanvasRenderMode::Camera
                 : mode == "World" ? CanvasRenderMode::World
                                   : CanvasRenderMode::Overlay;
    sortingOrder = json::GetInt(props, "sortingOrder", sortingOrder);
    planeDistance = json::GetFloat(props, "planeDistance", planeDistance);
}

void Canvas::OnEnable() {
    auto& r = Registry();
    if (std::find(r.begin(), r.end(), this) == r.end()) r.push_back(this);
    // Keep the first enabling's place: re-showing a panel must not lift it
    // above panels with the same sorting order.
    if (m_enableSerial == 0) m_enableSerial = ++g_enableCounter;
    // Lay out at once: a panel reads its elements' sizes right after it is
    // built, before any frame has run.
    m_layoutDirty = true;
    if (isRootCanvas()) UiLayout::LayoutCanvas(*this);
}

void Canvas::OnDisable() {
    auto& r = Registry();
    r.erase(std::remove(r.begin(), r.end(), this), r.end());
}

Canvas::~Canvas() { OnDisable(); }

}  // namespace engine
