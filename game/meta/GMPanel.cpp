/*
 * Gives developers buttons that change the profile, the run settings and the chest draw directly.
 * InitListener ties each button to its handler by object name, and handlers that need a number
 * read it through InputText and a parser, so a missing field or bad text ends as 0. The level,
 * attack and invulnerability buttons write to Config, so their effect outlasts the panel.
 */
#include "game/meta/GMPanel.h"

#include <charconv>
#include <limits>

#include "engine/app/Engine.h"
#include "engine/core/Log.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/ui/Button.h"
#include "game/audio/GameSound.h"
#include "game/combat/PlayerCtrl.h"
#include "game/enemies/Config.h"
#include "game/meta/ChestCore.h"
#include "game/meta/MetaViews.h"
#include "game/meta/SignInCore.h"
#include "game/profile/UserData.h"
#include "game/tables/Table.h"
#include "game/text/LocalizeCore.h"
#include "game/ui/HudCore.h"
#include "game/ui/HudTag.h"

namespace {
constexpr int32_t kGodOn = 2230, kGodOff = 2231;

// The whole text must be a number that fits T: "12" gives 12, while "", "12a" and an overflow give
// 0. "-5" works for the signed type and gives 0 for the unsigned one.
template <class T>
T Parse(const std::string& text) {
    T v = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    return ec == std::errc() && end == text.data() + text.size() ? v : T(0);
}
}  // namespace

int32_t GMPanel::ParseSigned(const std::string& text) { return Parse<int32_t>(text); }
uint32_t GMPanel::ParseUnsigned(const std::string& text) { return Parse<uint32_t>(text); }

void GMPanel::BindElement() {
    if (engine::SceneObject* c = Find("commandList")) commandList = c->ref();
    txtGod = engine::ComponentRef<engine::Text>(Find<engine::Text>("txtGod"));
}

void GMPanel::InitListener() {
    // A second binding would run each handler twice per click, and btnGod would switch on and
    // straight off again.
    if (m_bound) return;
    m_bound = true;
    auto bind = [this](const char* name, void (GMPanel::*fn)()) {
        // Buttons absent from the layout are skipped.
        if (auto* b = Find<engine::Button>(name)) b->onClick.AddListener([this, fn] {
                GameSound::SystemButton();
                (this->*fn)();
            });
    };
    bind("btnClear", &GMPanel::OnClickClear);
    bind("btnAddCoin", &GMPanel::OnClickAddCoin);
    bind("btnAddDiamond", &GMPanel::OnClickAddDiamond);
    bind("btnExpand", &GMPanel::OnClickExpand);
    bind("btnTempCommand", &GMPanel::OnClickTempCommand);
    bind("btnGod", &GMPanel::OnClickGod);
    bind("btnSetLevel", &GMPanel::OnClickSetLevel);
    bind("btnSetAttackAdd", &GMPanel::OnClickSetAttackAdd);
    bind("btnSetSignInOffset", &GMPanel::OnClickSetSignInOffset);
}

void GMPanel::Show() {
    HudBase::Show();
    // The command list starts folded at each opening, and the label is read again from Config.
    MetaViews::SetShown(commandList.Get(), false);
    RefreshGodLabel();
}

void GMPanel::Close() {
    MetaViews::SetShown(commandList.Get(), false);
    HudBase::Close();
}

std::string GMPanel::InputText(const char* field) {
    auto* f = Find<engine::InputField>(field);
    return f ? f->text() : std::string();
}

void GMPanel::RefreshGodLabel() { MetaViews::SetText(txtGod.Get(), LocalizeCore::Get(Config::isGod ? kGodOn : kGodOff)); }

void GMPanel::OnClickClear() {
    engine::Log::Info("debug panel: every stored value deleted");
    // There is no confirmation step: the store is emptied at once and the game is told to quit.
    engine::KeyValueStore::Instance().DeleteAll();
    engine::Engine::Quit(0);
}

void GMPanel::OnClickAddCoin() {
    // The sign is kept, so "-100" reaches AddGold as a negative amount.
    if (UserData* u = UserData::instance) u->AddGold(ParseSigned(InputText("inputCoinValue")));
}

void GMPanel::OnClickAddDiamond() {
    if (UserData* u = UserData::instance) u->AddDiamond(ParseSigned(InputText("inputDiamondValue")));
}

void GMPanel::OnClickExpand() {
    if (engine::SceneObject* c = commandList.Get()) c->SetActive(!c->activeSelf());
}

void GMPanel::OnClickTempCommand() {
    // Draws without a drop: ChestCore stays not busy, so no chest falls and no end action is
    // waiting when the panel closes.
    ChestCore::Instance().SetChestData();
    HudCore::Show(HudTag::ChestPanel, HudOpenType::AddOpen);
}

void GMPanel::OnClickGod() {
    Config::isGod = !Config::isGod;
    RefreshGodLabel();
}

void GMPanel::OnClickSetLevel() { SetLevel(ParseUnsigned(InputText("inputLevel"))); }

void GMPanel::SetLevel(uint32_t n) {
    // With n = 3, Basic rows 0 to 2 are added as passed and the run starts at LevelMG index 3, the
    // fourth row.
    const auto& basics = BasicTable::list;
    for (size_t i = 0; i < n && i < basics.size(); ++i) PlayerCtrl::m_PassLevel.push_back(&basics[i]);
    // Past the last level the jump goes to the last one there is.
    const size_t levels = LevelMGTable::list.size();
    if (levels == 0) return;
    // The table is not empty here, so levels - 1 cannot wrap. With 10 levels, n = 50 picks index
    // 9.
    const size_t pick = std::min<size_t>(n, levels - 1);
    const LevelMG& row = LevelMGTable::list[pick];
    // Map numbers in the table start at 1 and mapIndex at 0; a map of 0 also gives index 0.
    Config::mapIndex = std::max(0, row.Map - 1);
    Config::levelIndex = int32_t(pick);
}

void GMPanel::OnClickSetAttackAdd() {
    const uint32_t v = ParseUnsigned(InputText("inputAttackAdd"));
    // Capped before the cast, as a larger value would not fit the signed field: 3000000000 becomes
    // 2147483647.
    Config::attackAdd = int32_t(std::min<uint32_t>(v, uint32_t(std::numeric_limits<int32_t>::max())));
}

// Sets a fixed shift of one day; pressing again does not add another.
void GMPanel::OnClickSetSignInOffset() { SignInCore::testOffsetDay = 1; }
