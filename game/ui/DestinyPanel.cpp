/*
 * Turns videos into stat blessings for the run. A tap on one blessing asks for a video for that
 * one alone, Pay covers all three, and both roads end in Grant followed by one Refreshpinfo
 * broadcast.
 */
#include "game/ui/DestinyPanel.h"

#include "engine/ui/Button.h"
#include "game/audio/GameSound.h"
#include "game/framework/GMsg.h"
#include "game/framework/Msger.h"
#include "game/profile/UserData.h"

void DestinyPanel::BindElement() { VideoOfferPanel::BindElement(); }

void DestinyPanel::InitListener() {
    VideoOfferPanel::InitListener();
    const std::pair<const char*, Blessing> buttons[] = {
        {"btnGetHpBuff", Blessing::Hp}, {"btnGetAtkBuff", Blessing::Atk}, {"btnGetCritBuff", Blessing::Crit}};
    for (auto [name, b] : buttons)
        if (auto* btn = Find<engine::Button>(name)) btn->onClick.AddListener([this, b = b] { OnClickBlessing(b); });
}

void DestinyPanel::OnClickBlessing(Blessing b) {
    GameSound::SystemButton();
    // With the toggle on, it no longer matters which blessing was tapped: the panel-wide video
    // runs instead.
    if (ToggleOn()) {
        WatchAD();
        return;
    }
    WatchADFor([b] {
        Grant(b);
        Msger::Broadcast(GMsg::Refreshpinfo);
    });
}

void DestinyPanel::Pay() {
    Grant(Blessing::Hp);
    Grant(Blessing::Atk);
    Grant(Blessing::Crit);
    Msger::Broadcast(GMsg::Refreshpinfo);
}

void DestinyPanel::Grant(Blessing b) {
    UserData* u = UserData::instance;
    if (!u) return;
    switch (b) {
        case Blessing::Hp:
            // The cast drops the fraction: 104 x 1.2 = 124.8 becomes 124. Current health is read
            // back from the base, so the base must be raised first.
            u->SetBaseHp(float(int64_t(u->BaseHp() * 1.2)));
            u->SetCurrentHp(u->BaseHp());
            u->UpdateHpValue();
            break;
        case Blessing::Atk:
            u->SetBaseAtk(int64_t(double(u->BaseAtk()) * 1.2));
            u->SetBaseAtkAndAddAtk();
            break;
        case Blessing::Crit: u->SetBaseCrit(u->BaseCrit() + 0.2f); break;
    }
}
