#include "game/ui/FocusPause.h"

#include <nlohmann/json.hpp>

#include "engine/audio/AudioSystem.h"
#include "engine/input/Input.h"
#include "game/enemies/LevelSmoething.h"
#include "game/framework/Snapshot.h"
#include "game/ui/HudCore.h"
#include "game/ui/HudTag.h"
#include "game/ui/MainPanel.h"

namespace FocusPause {

void Install() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    engine::Input::AddPauseHandler(&OnAppPause);
    Snapshot::AddProvider({"app"}, &AddSnapshot);
}

void OnAppPause(bool paused) {
    engine::AudioSystem::SetMuted(paused);
    if (!paused || !LevelSmoething::IsGamePlay) return;
    // Through the HUD's own path, so a dead hero or a falling chest (which
    // lock the pause button) are respected as for a tap.
    if (auto* hud = HudCore::Get<MainPanel>(HudTag::MainPanel); hud && hud->isShow) hud->ShowMunePanel();
}

void AddSnapshot(nlohmann::json& s) {
    s["app"] = {{"paused", engine::Input::appPaused()}, {"muted", engine::AudioSystem::muted()}};
}

}  // namespace FocusPause
