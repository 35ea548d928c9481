// The static face of the panel registry that the rest of the game calls:
// open, close, look up and destroy panels by name. Holds nothing itself.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "game/ui/HudBase.h"
#include "game/ui/HudOpenType.h"

struct HudCore {
    static void Register(const std::string& name, std::unique_ptr<HudBase> hud);
    static void Show(const std::string& hudType, HudOpenType hudOpenType);
    static void Show(const std::vector<std::string>& huds);
    // The registered panel or null; never creates it.
    static HudBase* Get(const std::string& hudType);
    template <typename T>
    static T* Get(const std::string& hudType) {
        return dynamic_cast<T*>(Get(hudType));
    }
    static void CloseHud(const std::string& hudType);
    static void CloseHud(const std::vector<std::string>& huds);
    static void DestoryHub(const std::string& hudType);
    static void Refresh();
    static void Refresh(const std::string& key);
    static void HudRote();
    static void UnloadAssets(const std::vector<std::string>&) {}
};
