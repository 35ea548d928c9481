/*
 * Keeps a list of enabled cameras and turns any of them into a plain CameraView. OnEnable puts a
 * camera on the list; OnDisable and the destructor take it off, so main() can return its pointers
 * without checking them. View copies the settings, transform and Screen size afresh on each call,
 * so a resize or move needs no notice.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <vector>

#include "engine/platform/Screen.h"
#include "engine/scene/LoadContext.h"
#include "engine/scene/SceneObject.h"

namespace engine {

namespace {
std::vector<Camera*>& LiveCameras() {
    // Never destroyed: components leave it from their destructors, and the
    // scene world (a static too) may be torn down after this list would be.
    static auto* list = new std::vector<Camera*>();
    return *list;
}
// Does nothing for a camera not on the list, so OnDisable and the destructor may both call it.
void Forget(Camera* c) {
    auto& cams = LiveCameras();
    cams.erase(std::remove(cams.begin(), cams.end(), c), cams.end());
}
}  // namespace

// If several are marked main, the one enabled earliest wins.
Camera* Camera::main() {
    const auto& cams = LiveCameras();
    for (Camera* c : cams)
        if (c->isMain) return c;
    return cams.empty() ? nullptr : cams.front();
}

void Camera::OnEnable() {
    // Keeps one entry per camera even if enabled twice. A camera enabled again moves to the end,
    // behind the others in main()'s search.
    Forget(this);
    LiveCameras().push_back(this);
}
void Camera::OnDisable() { Forget(this); }
Camera::~Camera() { Forget(this); }

void Camera::Load(const nlohmann::json& props, LoadContext& ctx) {
    fieldOfView = json::GetFloat(props, "fov", fieldOfView);
    nearClip = json::GetFloat(props, "near", nearClip);
    farClip = json::GetFloat(props, "far", farClip);
    clearColor = json::GetColor(props, "clearColor", clearColor);
    clearColorBuffer = json::GetBool(props, "clear", clearColorBuffer);
    depth = json::GetInt(props, "depth", depth);
    isMain = json::GetBool(props, "main", isMain);
    // The fallback of -1 becomes a mask with all 32 bits set, which shows every layer. This runs
    // before hideLayers, which then takes layers out of the mask.
    if (props.contains("cullingMask")) cullingMask = uint32_t(json::GetInt(props, "cullingMask", -1));
    // "hideLayers": [8] reads better in a scene file than a bit mask.
    if (auto it = props.find("hideLayers"); it != props.end()) {
        if (!it->is_array()) ctx.Error("Camera: hideLayers must be a list of layer numbers");
        else
            for (const auto& l : *it) {
                // A bad entry is reported and skipped; the rest of the list still applies.
                if (l.is_number_integer() && l.get<int>() >= 0 && l.get<int>() < 32) cullingMask &= ~LayerBit(l.get<int>());
                else ctx.Error("Camera: hideLayers holds a value that is not a layer 0..31");
            }
    }
    // Leaves 0 < near < far after a bad pair. Near 5 with far 2 becomes 0.3 and 2; near 1 with far
    // -1 becomes 0.3 and 1.
    if (nearClip <= 0 || farClip <= nearClip) {
        ctx.Error("Camera: near must be > 0 and far beyond it");
        nearClip = 0.3f;
        farClip = std::max(farClip, 1.f);
    }
}

int Camera::pixelWidth() const { return Screen::Width(); }
int Camera::pixelHeight() const { return Screen::Height(); }

CameraView Camera::View() const {
    CameraView v;
    v.position = transform().position();
    v.rotation = transform().rotation();
    v.fovY = fieldOfView;
    v.nearPlane = nearClip;
    v.farPlane = farClip;
    v.pixelWidth = pixelWidth();
    v.pixelHeight = pixelHeight();
    v.clearColor = clearColor;
    v.clearColorBuffer = clearColorBuffer;
    v.cullingMask = cullingMask;
    return v;
}

}  // namespace engine
