/*
 * Keeps the panels as name and owner pairs searched from the front, and takes each through Init,
 * Show, Close and OnDestroy. Every way of showing a panel ends in Show(HudBase*), which builds it
 * on demand. A panel being removed leaves both hudpool and hudlist before its OnDestroy runs, so
 * code called from there can no longer find it by name.
 */
#include "game/ui/HudManager.h"

#include <algorithm>

#include "engine/core/Log.h"

HudManager& HudManager::Instance() {
    static HudManager s;
    return s;
}

// A null panel is ignored. A second registration under the same name replaces the first and goes
// to the end of the order, not to the old place.
void HudManager::Register(const std::string& name, std::unique_ptr<HudBase> hud) {
    if (!hud) return;
    auto it = std::find_if(hudpool.begin(), hudpool.end(), [&](const auto& e) { return e.first == name; });
    if (it != hudpool.end()) {
        // The old panel goes with its scene object, or its canvas would stay
        // on screen with no owner.
        std::unique_ptr<HudBase> old = std::move(it->second);
        hudpool.erase(it);
        hudlist.erase(std::remove(hudlist.begin(), hudlist.end(), old.get()), hudlist.end());
        old->OnDestroy();
        engine::Log::Error("HudManager Register " + name +
                           ", has registered. please check remove on out game module.");
    }
    hud->name = name;
    hudpool.emplace_back(name, std::move(hud));
}

HudBase* HudManager::Get(const std::string& name) const {
    for (const auto& e : hudpool)
        if (e.first == name) return e.second.get();
    return nullptr;
}

void HudManager::Show(HudBase* hud) {
    if (!hud) return;
    if (hud->NotInit()) hud->Init();
    // A panel whose template failed to build has no elements to fill.
    if (hud->NotInit()) return;
    hud->Show();
}

void HudManager::Show(const std::string& name) {
    // The walk uses a copy of the pointers because a Close that changes hudpool would invalidate
    // an iterator over it.
    hudlist.clear();
    for (const auto& e : hudpool) hudlist.push_back(e.second.get());
    HudBase* target = nullptr;
    // By index and re-checked: a Close may destroy panels while we walk.
    for (size_t i = 0; i < hudlist.size(); ++i) {
        HudBase* h = hudlist[i];
        if (h->name == name) {
            target = h;
            continue;
        }
        if (!h->NotInit() && h->isShow) h->Close();
    }
    if (!target) engine::Log::Warning("HudManager Show " + name + ", not registered");
    // A panel closed after the target was found may have destroyed it. Destory takes the pointer
    // out of hudlist, so a target missing there must not be touched.
    if (target && std::find(hudlist.begin(), hudlist.end(), target) != hudlist.end()) Show(target);
}

// With A and B shown and the list B, C, this closes A, calls Show on B again and shows C. Names
// that are not registered are passed over silently.
void HudManager::Show(const std::vector<std::string>& names) {
    std::vector<HudBase*> walk;
    walk.reserve(hudpool.size());
    for (const auto& e : hudpool) walk.push_back(e.second.get());
    for (HudBase* h : walk) {
        if (std::find(names.begin(), names.end(), h->name) != names.end())
            Show(h);
        else if (!h->NotInit() && h->isShow)
            h->Close();
    }
}

void HudManager::AddShow(const std::string& name) {
    HudBase* h = Get(name);
    if (!h) {
        engine::Log::Warning("HudManager AddShow " + name + ", not registered");
        return;
    }
    Show(h);
}

void HudManager::Close(const std::string& name) {
    HudBase* h = Get(name);
    if (!h) {
        engine::Log::Error("Hud Manager Close hudtype: " + name + " , cannot find.");
        return;
    }
    if (!h->NotInit()) h->Close();
}

void HudManager::Destory(const std::string& name) {
    auto it = std::find_if(hudpool.begin(), hudpool.end(), [&](const auto& e) { return e.first == name; });
    if (it == hudpool.end()) {
        engine::Log::Warning("HudManager Destory " + name);
        return;
    }
    // The local owner keeps the panel alive until OnDestroy has returned.
    std::unique_ptr<HudBase> hud = std::move(it->second);
    hudpool.erase(it);
    hudlist.erase(std::remove(hudlist.begin(), hudlist.end(), hud.get()), hudlist.end());
    hud->OnDestroy();
}

// Appends to the list without clearing it first.
void HudManager::ShownNames(std::vector<std::string>& out) const {
    for (const auto& e : hudpool)
        if (!e.second->NotInit() && e.second->isShow) out.push_back(e.first);
}

void HudManager::Clear() {
    hudlist.clear();
    // Moved to a local first, so an OnDestroy that asks the registry finds it empty. The panels
    // are freed only after every OnDestroy has run.
    auto pool = std::move(hudpool);
    hudpool.clear();
    for (auto& e : pool) e.second->OnDestroy();
}
