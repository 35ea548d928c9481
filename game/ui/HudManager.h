// The panel registry: one instance per panel name, in registration order,
// created on first show and afterwards only shown and hidden. Owns every
// registered panel; callers reach them by name and never keep them.
#pragma once
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "game/ui/HudBase.h"

class HudManager {
public:
    static HudManager& Instance();

    // Snapshot of the registry taken at each Open; Destory also drops from it.
    std::vector<HudBase*> hudlist;
    // The registry, in registration order.
    std::vector<std::pair<std::string, std::unique_ptr<HudBase>>> hudpool;

    void Register(const std::string& name, std::unique_ptr<HudBase> hud);
    // Open: closes every other shown panel, then shows this one.
    void Show(const std::string& name);
    // Shows exactly the listed panels, walking the registry in order.
    void Show(const std::vector<std::string>& names);
    // AddOpen: over whatever is shown.
    void AddShow(const std::string& name);
    // Creates the panel if needed, then shows it.
    void Show(HudBase* hud);
    HudBase* Get(const std::string& name) const;
    void Close(const std::string& name);
    void Destory(const std::string& name);

    // Names of the shown panels, in registration order.
    void ShownNames(std::vector<std::string>& out) const;
    // Drops every panel and its scene object (tests, shutdown).
    void Clear();

private:
    HudManager() { hudpool.reserve(40); hudlist.reserve(40); }
};
