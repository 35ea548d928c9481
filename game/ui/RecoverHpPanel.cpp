/*
 * Pays the heal by setting current health to base plus added health, replacing whatever was left
 * rather than adding to it.
 */
#include "game/ui/RecoverHpPanel.h"

#include "game/framework/GMsg.h"
#include "game/framework/Msger.h"
#include "game/profile/UserData.h"

void RecoverHpPanel::Pay() {
    UserData* u = UserData::instance;
    if (!u) return;
    u->SetCurrentHp(u->BaseHp() + u->AddHp());
    u->UpdateHpValue();
    Msger::Broadcast(GMsg::Refreshpinfo);
    u->SetBaseAtkAndAddAtk();
    u->SetAtkSpeed();
}
