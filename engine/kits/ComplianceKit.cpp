/*
 * Keeps one pair of callbacks and a check counter, and answers every check through the delayed
 * queue. Init has to come first with a non-empty client identifier, or StartCheck takes the error
 * path.
 */
#include "engine/kits/ComplianceKit.h"

#include "engine/core/Log.h"
#include "engine/kits/KitQueue.h"
#include "engine/kits/KitSettings.h"

namespace engine {

ComplianceKit& ComplianceKit::Instance() {
    static ComplianceKit kit;
    return kit;
}

void ComplianceKit::Init(const ComplianceOptions& options, ResultCallback onResult, ErrorCallback onError) {
    m_initialised = !options.clientId.empty();
    m_onResult = std::move(onResult);
    m_onError = std::move(onError);
    m_checks = 0;
    Log::Info(std::string("compliance kit: ") + (m_initialised ? "ready" : "no client identifier") +
              (options.useTimeLimit ? ", play-time limits on" : ", play-time limits off"));
}

void ComplianceKit::StartCheck(bool storeLogin, const std::string& userId) {
    // The kit may be reset or re-initialised before the answer is due; the
    // answer goes to whoever is listening then.
    if (!m_initialised || userId.empty()) {
        // The reason is settled now and carried by value; a missing Init is named before an empty
        // player.
        const std::string why = !m_initialised ? "kit not initialised" : "no player to check";
        KitQueue::Post(0, [this, why] {
            if (m_onError) m_onError(why);
        });
        return;
    }
    // The code is fixed at the call, while the callback is looked up on delivery. With 1030
    // configured, the first check after Init answers 1030 and the second 500.
    const int code = m_checks == 0 ? KitSettings::Current().complianceCode : kAdmitted;
    ++m_checks;
    Log::Info("compliance kit: checking player " + MaskSecret(userId) + (storeLogin ? " (store account)" : ""));
    KitQueue::Post(KitSettings::Current().complianceSeconds, [this, code] {
        if (m_onResult) m_onResult(code);
    });
}

void ComplianceKit::EnterGame() { m_inGame = true; }

void ComplianceKit::LeaveGame() { m_inGame = false; }

void ComplianceKit::Reset() {
    m_initialised = m_inGame = false;
    m_checks = 0;
    // Answers already queued stay there but find no callback to run.
    m_onResult = nullptr;
    m_onError = nullptr;
}

}  // namespace engine
