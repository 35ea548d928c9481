/*
 * Shows load progress, switches between the plain and the door layer, and slides the doors with
 * linear tweens. LoadLevelScene shuts the doors and reports through its callback, and CloseBg
 * opens them again; CloseLoad is the ending without doors. Both endings set up the level, reset
 * the spawner, hide the panel and then broadcast CurtainLifted, which MainPanel waits for to show
 * its held notices.
 */
#include "game/ui/LoadPanel.h"

#include "engine/core/Random.h"
#include "engine/tween/Ease.h"
#include "engine/tween/SceneTweens.h"
#include "engine/ui/Text.h"
#include "game/framework/GMsg.h"
#include "game/framework/Msger.h"
#include "game/framework/TimeUtil.h"
#include "game/text/LanguageImg.h"
#include "game/text/LanguageText.h"
#include "game/ui/ElementRefs.h"
#include "game/ui/HudCore.h"

namespace {
engine::Tween MoveX(const engine::ObjectRef& o, float x, float seconds) {
    engine::SceneObject* obj = o.Get();
    // A missing object gives an empty delay of the same length, so an OnComplete chained to the
    // result still fires and the door sequence goes on.
    if (!obj) return engine::TweenManager::DelayedCall(seconds, [] {});
    return engine::Tweens::LocalMoveX(obj->transform(), x, seconds).SetEase(engine::Ease::Linear);
}
engine::Tween MoveY(const engine::ObjectRef& o, float y, float seconds) {
    engine::SceneObject* obj = o.Get();
    if (!obj) return engine::TweenManager::DelayedCall(seconds, [] {});
    return engine::Tweens::LocalMoveY(obj->transform(), y, seconds).SetEase(engine::Ease::Linear);
}
void SetX(const engine::ObjectRef& o, float x) {
    if (engine::SceneObject* obj = o.Get()) {
        engine::Vec3 p = obj->transform().localPosition();
        p.x = x;
        obj->transform().SetLocalPosition(p);
    }
}
using ElementRefs::RefOf;
using ElementRefs::SetActive;
}  // namespace

void LoadPanel::BindElement() {
    loadvalue = Find<engine::Image>("loadvalue");
    m_LeftBg = RefOf(Find("leftbg2"));
    m_RightBg = RefOf(Find("rightbg2"));
    m_Bg = RefOf(Find("LoadBg"));
    m_LoadPanel = RefOf(Find("Image_bg"));
    m_TopBg = RefOf(Find("lefttitle"));
    TitleText = LanguageText::Create(Find<engine::Text>("titleText"), 365);
    GameName = LanguageImg::Create(Find<engine::Image>("imgGameName"), 227);
}

void LoadPanel::Show() {
    // A close still waiting out its 0.2 seconds would otherwise hide the panel just shown.
    KillDelayedClose();
    HudBase::Show();
    if (TitleText) TitleText->ChangeKey(engine::Random::Range(365, 370));
}

void LoadPanel::Close() {
    RefreshValue(1);
    // A second Close restarts the wait: calls at 10.0 and 10.1 seconds hide the panel once, at
    // 10.3.
    KillDelayedClose();
    m_delayedClose = TimeUtil::DelayInvoke([this] { HudBase::Close(); }, 0.2f);
}

void LoadPanel::KillDelayedClose() {
    if (m_delayedClose.IsActive()) m_delayedClose.Kill();
    m_delayedClose = {};
}

void LoadPanel::ShowOver() { HudCore::Show(name, HudOpenType::AddOpen); }

void LoadPanel::ShowAlone() { HudCore::Show(name, HudOpenType::Open); }

void LoadPanel::ShowLoadPanel() {
    SetActive(m_LoadPanel, true);
    SetActive(m_Bg, false);
}

void LoadPanel::ShowLoadLevel() {
    SetActive(m_LoadPanel, false);
    SetActive(m_Bg, true);
}

void LoadPanel::RefreshValue(float v) {
    if (engine::Image* bar = loadvalue.Get()) bar->fillAmount = v;
}

// Puts the doors at -1000 at once, holds them there for 0.01 seconds, then slides both to 0 in one
// second, so doorsClosed runs after about 1.01 seconds. The right door alone carries the
// completions, which keeps the callback to one call.
void LoadPanel::LoadLevelScene(std::function<void()> doorsClosed) {
    SetX(m_LeftBg, kDoorOpen);
    SetX(m_RightBg, kDoorOpen);
    MoveX(m_LeftBg, kDoorOpen, 0.01f);
    MoveY(m_TopBg, kTitleShown, 0.01f);
    // The lambda is mutable so the callback can be moved on to the second stage; in a const lambda
    // it would be copied.
    MoveX(m_RightBg, kDoorOpen, 0.01f).OnComplete([this, done = std::move(doorsClosed)]() mutable {
        MoveX(m_LeftBg, 0, kCloseSeconds);
        MoveX(m_RightBg, 0, kCloseSeconds).OnComplete([done = std::move(done)] {
            if (done) done();
        });
    });
}

void LoadPanel::CloseBg() {
    // The level is set up while the doors still cover it; the spawner's reset waits until they
    // have opened, 1.5 seconds later.
    if (GameHooks::LevelSceneInitScene) GameHooks::LevelSceneInitScene();
    MoveX(m_LeftBg, kDoorOpen, kOpenSeconds);
    MoveY(m_TopBg, kTitleHidden, kOpenSeconds);
    MoveX(m_RightBg, kDoorOpen, kOpenSeconds).OnComplete([this] {
        if (GameHooks::EnemyManagerLevelReset) GameHooks::EnemyManagerLevelReset(true, true);
        // Calls the base directly, since this class's own Close would add its 0.2 second wait and
        // the broadcast would come before the panel is hidden.
        HudBase::Close();
        Msger::Broadcast(GMsg::CurtainLifted);
    });
}

// With no doors to wait for, the steps of CloseBg run in the same order within one call.
void LoadPanel::CloseLoad() {
    if (GameHooks::LevelSceneInitScene) GameHooks::LevelSceneInitScene();
    if (GameHooks::EnemyManagerLevelReset) GameHooks::EnemyManagerLevelReset(true, true);
    HudBase::Close();
    Msger::Broadcast(GMsg::CurtainLifted);
}
