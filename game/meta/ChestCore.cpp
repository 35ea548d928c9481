/*
 * Takes one chest at a time through a fall, a short wait, a panel and an end action. DropChest
 * starts the fall, whose completion calls Landed; Landed schedules OpenPanel, which draws the
 * contents and shows the panel; GetChestEnd tidies up and runs the stored action. StopRewardChest
 * ends the same run without that action. m_Busy covers the whole run and bars a second drop or a
 * second ending, while the pause and resume messages freeze and release whichever tween is active.
 */
#include "game/meta/ChestCore.h"

#include <memory>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Template.h"
#include "engine/scene/World.h"
#include "engine/tween/TweenManager.h"
#include "game/combat/PlayerCtrl.h"
#include "game/combat/playcontarl.h"
#include "game/framework/GMsg.h"
#include "game/framework/GameEnter.h"
#include "game/framework/GameHooks.h"
#include "game/framework/Msger.h"
#include "game/framework/TimeUtil.h"
#include "game/tables/Table.h"
#include "game/ui/HudCore.h"
#include "game/ui/HudOpenType.h"
#include "game/ui/HudTag.h"
#include "game/ui/RunEndLinks.h"

namespace {
// Held by pointer so that Reset can destroy the instance; the next Instance call builds a new one
// from the tables.
std::unique_ptr<ChestCore>& Slot() {
    static std::unique_ptr<ChestCore> s;
    return s;
}

constexpr const char* kChestTemplate = "itembox/treasurebox_01";

// With no hook installed, the game counts as in play.
bool InPlay() { return !GameHooks::IsGamePlay || GameHooks::IsGamePlay(); }

// The hero's facing, flattened so the chest lands level with the hero. Without a hero, or with one
// facing straight up or down, it is +Z, which avoids normalizing a zero vector.
engine::Vec3 HeroForward() {
    if (::playcontarl* p = PlayerCtrl::playcontarl) {
        engine::Vec3 f = p->gameObject()->transform().forward();
        f.y = 0;
        if (glm::length(f) > 1e-4f) return glm::normalize(f);
    }
    return engine::Vec3(0, 0, 1);
}
}  // namespace

ChestCore& ChestCore::Instance() {
    if (!Slot()) Slot().reset(new ChestCore());
    return *Slot();
}

void ChestCore::Reset() { Slot().reset(); }

ChestCore::ChestCore() {
    float sum = 0;
    // Stores running sums in percent: probabilities 0.5, 0.3 and 0.2 become 50, 80 and 100. They
    // are built only here, so the award tables must be loaded before the first Instance call.
    for (const Award1& r : Award1Table::list) m_ChestIncidence.push_back(sum += float(r.Probability * 100));
    sum = 0;
    for (const Award2& r : Award2Table::list) m_ChestItemIncidence.push_back(sum += float(r.Probability * 100));
    Msger::AddListener(GMsg::VantoPause, this, &ChestCore::TweenPause);
    Msger::AddListener(GMsg::VantoResume, this, &ChestCore::TweenResume);
}

ChestCore::~ChestCore() {
    // The listeners and both tweens call back into this object, so they have to go before it does.
    Msger::RemoveListener(GMsg::VantoPause, this, &ChestCore::TweenPause);
    Msger::RemoveListener(GMsg::VantoResume, this, &ChestCore::TweenResume);
    m_TweenChestMove.Kill();
    m_TweenDelayInvoke.Kill();
}

// ------------------------------------------------------------------ drawing

void ChestCore::SetChestData() {
    m_ChestItemType.clear();
    m_ChestItemId.clear();
    m_ChestItemValue.clear();
    m_RewardItemId.clear();
    m_RewardItemValue.clear();
    float r = engine::Random::Range(0.0f, 100.0f);
    // The first bound above the draw wins: with bounds 50, 80 and 100, a draw of 60 takes the
    // second row.
    for (size_t i = 0; i < m_ChestIncidence.size() && i < Award1Table::list.size(); ++i)
        if (m_ChestIncidence[i] > r) {
            m_ChestId = Award1Table::list[i].Id;
            m_ChestItemNum = Award1Table::list[i].ItemNum;
            break;
        }
    // Each item is drawn independently, so the same pack can come up more than once.
    for (int32_t n = 0; n < m_ChestItemNum; ++n) {
        r = engine::Random::Range(0.0f, 100.0f);
        for (size_t i = 0; i < m_ChestItemIncidence.size() && i < Award2Table::list.size(); ++i) {
            if (m_ChestItemIncidence[i] <= r) continue;
            const Award2& item = Award2Table::list[i];
            m_ChestItemId.push_back(item.Id);
            m_ChestItemType.push_back(item.Type);
            m_ChestItemValue.push_back(item.Quantity);
            // Adds packs of one currency together; m_RewardItemId holds the item's type, not its
            // id. Coin packs of 100 and 200 with a diamond pack of 5 give two entries, 300 and 5.
            size_t k = 0;
            while (k < m_RewardItemId.size() && m_RewardItemId[k] != item.Type) ++k;
            if (k == m_RewardItemId.size()) {
                m_RewardItemId.push_back(item.Type);
                m_RewardItemValue.push_back(item.Quantity);
            } else {
                m_RewardItemValue[k] += item.Quantity;
            }
            break;
        }
    }
}

// ------------------------------------------------------------------ the fall

void ChestCore::DropChest(std::function<void()> endAction) {
    if (m_Busy) {
        engine::Log::Warning("a chest is already under way; the second drop is ignored");
        return;
    }
    m_Busy = true;
    m_ChestEndAction = std::move(endAction);
    engine::SceneObject* chest = m_ChestGo.Get();
    // The chest is hidden between runs, not destroyed, so a new one is made only when the handle
    // no longer finds it.
    if (!chest) {
        chest = engine::Templates::Instantiate(kChestTemplate, GameEnter::gamebase);
        if (chest) m_ChestGo = chest->ref();
        if (!chest) engine::Log::Warning(std::string("no chest template ") + kChestTemplate + "; the chest opens unseen");
    }
    if (!chest) {
        // With no chest to show, only the fall is skipped; the wait, the panel and the end action
        // still follow.
        Landed();
        return;
    }
    chest->SetActive(true);
    // One unit ahead of the hero, fixed at the moment of the drop: a hero who moves on does not
    // shift the landing point.
    const engine::Vec3 ground = PlayerCtrl::GetRealPos() + HeroForward();
    engine::Transform* t = &chest->transform();
    t->SetPosition(ground + engine::Vec3(0, kFallHeight, 0));
    // The setters use the raw transform pointer, so the tween is tied to the chest's id along with
    // a test that the object is still in the world.
    m_TweenChestMove = engine::TweenManager::To([t] { return t->position(); },
                                                [t](const engine::Vec3& v) { t->SetPosition(v); }, ground,
                                                kFallSeconds)
                           .SetEase(engine::Ease::InCubic)
                           .SetTarget(chest->id(),
                                      [](engine::TweenTargetId id) { return engine::World::Get().FindById(id) != nullptr; })
                           .OnComplete([this] { Landed(); });
    // A tween started during a pause has missed the pause message, so it is frozen here and
    // TweenResume releases it.
    if (!InPlay()) m_TweenChestMove.SetTimeScale(0);
}

void ChestCore::Landed() {
    m_TweenChestMove = {};
    m_TweenDelayInvoke = TimeUtil::DelayInvoke([this] { OpenPanel(); }, kLandedWait);
    // The wait is a new tween, so it needs the same freeze as the fall.
    if (!InPlay()) m_TweenDelayInvoke.SetTimeScale(0);
}

void ChestCore::OpenPanel() {
    m_TweenDelayInvoke = {};
    // Drawn before the panel is shown, so that the panel finds this chest's lists and not the
    // previous ones.
    SetChestData();
    HudCore::Show(HudTag::ChestPanel, HudOpenType::AddOpen);
    // Without a panel to close, the level must still go on.
    const HudBase* panel = HudCore::Get(HudTag::ChestPanel);
    if (!panel || !panel->isShow) {
        engine::Log::Warning("no ChestPanel to open; the level goes on without its chest");
        GetChestEnd();
    }
}

void ChestCore::SetChestDropPos(const engine::Vec3& pos, bool lastBoss) {
    if (lastBoss) m_CreatChestPos = pos;
}

void ChestCore::TweenPause() {
    if (m_TweenChestMove.IsActive()) m_TweenChestMove.SetTimeScale(0);
    if (m_TweenDelayInvoke.IsActive()) m_TweenDelayInvoke.SetTimeScale(0);
}

void ChestCore::TweenResume() {
    if (m_TweenChestMove.IsActive()) m_TweenChestMove.SetTimeScale(1);
    if (m_TweenDelayInvoke.IsActive()) m_TweenDelayInvoke.SetTimeScale(1);
}

// ------------------------------------------------------------------ the end

void ChestCore::GetChestEnd() {
    // Lets the end action run only once per drop. A panel opened without a drop, as GMPanel does,
    // also stops here.
    if (!m_Busy) return;
    m_Busy = false;
    RunPause::ResumeAfter(HudTag::ChestPanel);
    if (engine::SceneObject* chest = m_ChestGo.Get()) chest->SetActive(false);
    m_TweenChestMove.Kill();
    m_TweenDelayInvoke.Kill();
    m_TweenChestMove = m_TweenDelayInvoke = {};
    // Forgotten before it runs: the level it starts may drop the next chest.
    std::function<void()> end = std::move(m_ChestEndAction);
    // A moved-from std::function has an unspecified state, so it is emptied explicitly.
    m_ChestEndAction = nullptr;
    if (end) end();
}

void ChestCore::StopRewardChest() {
    m_TweenChestMove.Kill();
    m_TweenDelayInvoke.Kill();
    m_TweenChestMove = m_TweenDelayInvoke = {};
    if (engine::SceneObject* chest = m_ChestGo.Get()) chest->SetActive(false);
    m_ChestEndAction = nullptr;
    // m_Busy and the action are cleared before the panel closes, so a GetChestEnd call coming from
    // that close returns at once and the level does not carry on.
    const bool wasBusy = m_Busy;
    m_Busy = false;
    if (wasBusy) HudCore::CloseHud(HudTag::ChestPanel);
}
