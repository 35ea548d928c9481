/*
 * Passes panel requests on to the HudManager singleton by name and turns two of the calls into
 * Msger broadcasts. The open type decides whether a panel replaces the shown ones or is added over
 * them.
 */
#include "game/ui/HudCore.h"

#include "game/framework/Msger.h"
#include "game/ui/HudManager.h"

void HudCore::Register(const std::string& name, std::unique_ptr<HudBase> hud) {
    HudManager::Instance().Register(name, std::move(hud));
}

void HudCore::Show(const std::string& hudType, HudOpenType hudOpenType) {
    if (hudOpenType == HudOpenType::Open)
        HudManager::Instance().Show(hudType);
    else
        HudManager::Instance().AddShow(hudType);
}

void HudCore::Show(const std::vector<std::string>& huds) { HudManager::Instance().Show(huds); }

HudBase* HudCore::Get(const std::string& hudType) { return HudManager::Instance().Get(hudType); }

void HudCore::CloseHud(const std::string& hudType) { HudManager::Instance().Close(hudType); }

// Closes in list order; an unregistered name only logs an error in HudManager::Close, and the rest
// still close.
void HudCore::CloseHud(const std::vector<std::string>& huds) {
    for (const auto& h : huds) CloseHud(h);
}

void HudCore::DestoryHub(const std::string& hudType) { HudManager::Instance().Destory(hudType); }

void HudCore::Refresh() { Msger::Broadcast(HudMsg::HudRefresh); }

// Reaches one panel directly, shown or not; an unregistered name does nothing.
void HudCore::Refresh(const std::string& key) {
    if (HudBase* h = Get(key)) h->OnRefresh();
}

void HudCore::HudRote() { Msger::Broadcast(HudMsg::HudRote); }
