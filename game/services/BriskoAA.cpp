/*
 * Runs the gate as a chain of kit callbacks: CheckLogin looks for a session, Login asks for one,
 * CheckUser fetches the open id and starts the compliance check, and OnComplianceResult acts on
 * the code. isOprating is held from the start of a login or check until its answer, so each step
 * must release it before calling the next. Otherwise that step returns at its guard and the chain
 * stops.
 */
#include "game/services/BriskoAA.h"

#include "engine/core/Log.h"
#include "engine/kits/ComplianceKit.h"
#include "engine/kits/KitSettings.h"
#include "engine/kits/LoginKit.h"
#include "engine/scene/ObjectRef.h"
#include "game/services/AACore.h"
#include "game/services/ADCore.h"
#include "game/services/GConfig.h"
#include "game/ui/HudCore.h"
#include "game/ui/HudTag.h"

BriskoAA* BriskoAA::Instance = nullptr;

namespace {

// Kit answers may arrive after the bridge is gone (a scene change, a test
// tear-down): they go through a handle that is checked first.
template <typename F>
auto Guarded(BriskoAA* self, F fn) {
    engine::ComponentRef<BriskoAA> ref(self);
    // Captures only the handle and the step, never the raw pointer; an answer for a destroyed
    // bridge is dropped without a trace.
    return [ref, fn](auto&&... args) {
        if (BriskoAA* b = ref.Get()) fn(*b, args...);
    };
}

}  // namespace

void BriskoAA::OnCreate() { Instance = this; }

void BriskoAA::Wait() { HudCore::Show(HudTag::WaitPanel, HudOpenType::AddOpen); }

void BriskoAA::OnStart() {
    // The settings must be loaded by now: both kits get this identifier, and it is empty if its
    // value was missing or malformed.
    gameIdentifier = GConfig::brisko_identifier;
    engine::LoginKit::Instance().Init(gameIdentifier);
    engine::ComplianceOptions opt;
    opt.clientId = gameIdentifier;
    opt.useTimeLimit = useTimeLimit;
    opt.usePaymentLimit = usePaymentLimit;
    opt.showSwitchAccount = showSwitchAccount;
    // Both handlers are registered before CheckLogin, because that chain ends in StartCheck, whose
    // outcome comes back through them.
    engine::ComplianceKit::Instance().Init(
        opt, Guarded(this, [](BriskoAA& b, int code) { b.OnComplianceResult(code); }),
        Guarded(this, [](BriskoAA& b, const std::string& m) { b.OnComplianceError(m); }));
    CheckLogin();
}

void BriskoAA::OnDestroy() {
    engine::ComplianceKit::Instance().LeaveGame();
    if (Instance == this) Instance = nullptr;
}

void BriskoAA::CheckLogin() {
    // A known login skips the token request and goes straight to the profile.
    if (isLoginIn) {
        CheckUser();
        return;
    }
    engine::LoginKit::Instance().GetAccessToken(
        Guarded(this, [](BriskoAA& b, bool ok, const std::string&, const engine::LoginError& e) {
            if (ok) {
                engine::Log::Info(b.debugInfo + "已登录");
                b.isLoginIn = true;
                b.CheckUser();
                return;
            }
            engine::Log::Info(b.debugInfo + "当前未登录  message:" + e.message);
            b.Login();
        }));
}

void BriskoAA::Login() {
    Wait();
    // Tested after Wait, so a repeated call still asks for the overlay but starts no second login.
    if (isOprating) return;
    isOprating = true;
    engine::LoginKit::Instance().Login(
        Guarded(this, [](BriskoAA& b, bool ok, const std::string& token, const engine::LoginError& e) {
            if (ok) {
                b.isLoginIn = true;
                // Released before CheckUser, which takes the flag again for its own request.
                b.isOprating = false;
                b.CheckUser();
                engine::Log::Info(b.debugInfo + "Brisko 登录成功 profile: " + engine::MaskSecret(token));
                return;
            }
            // Released first because CheckLogin leads back here when there is still no session; a
            // cancel or an error therefore opens the login again.
            b.isOprating = false;
            engine::Log::Info(b.debugInfo + " encounter exception:" + std::to_string(e.code) + " message:" + e.message);
            if (e.code == engine::LoginKit::kCancelled) engine::Log::Info(b.debugInfo + "登录取消");
            b.CheckLogin();
        }));
}

void BriskoAA::CheckUser() {
    Wait();
    if (isOprating) return;
    // Stays set past the profile answer, through the whole compliance check; OnComplianceResult or
    // OnComplianceError releases it.
    isOprating = true;
    engine::LoginKit::Instance().FetchProfile(Guarded(this, [](BriskoAA& b, bool ok, const std::string& openId) {
        if (!ok) {
            // Logged out meanwhile: back to the login, which asks again.
            b.isOprating = false;
            // Must be cleared before CheckLogin, which would otherwise take the login as valid and
            // fetch the same failing profile again.
            b.isLoginIn = false;
            b.CheckLogin();
            return;
        }
        b.userIdentifier = openId;
        // The host keeps a copy of the id for code that reads it there.
        if (AACore* host = AACore::Instance) host->m_UserId = openId;
        engine::Log::Info(b.debugInfo + "实名认证开始");
        engine::ComplianceKit::Instance().StartCheck(b.useStoreLogin, b.userIdentifier);
    }));
}

void BriskoAA::OnComplianceResult(int code) {
    switch (code) {
        case 500:
            isConfirmAntiAddic = true;
            isOprating = false;
            engine::ComplianceKit::Instance().EnterGame();
            HudCore::CloseHud(HudTag::WaitPanel);
            // Videos become available only from here; a repeated 500 is harmless because
            // ADCore::Init returns once it has run.
            if (ADCore* ad = ADCore::Instance) ad->Init();
            break;
        case 1000:
        case 1030:
        case 1095:
            // These codes end the attempt: nothing is retried from here.
            isOprating = false;
            // The stand-in kit has no screen of its own to tell the player.
            if (AACore* host = AACore::Instance) host->ShowClosePanel();
            break;
        case 1001:
        case 9002:
            // Without this release CheckUser would return at its guard and the check would never
            // be repeated.
            isOprating = false;
            CheckUser();
            break;
        default:
            break;
    }
    engine::Log::Info(debugInfo + " compliance result " + std::to_string(code));
}

void BriskoAA::OnComplianceError(const std::string& message) {
    isOprating = false;
    engine::Log::Warning(debugInfo + " compliance error: " + message);
}
