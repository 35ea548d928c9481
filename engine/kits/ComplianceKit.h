// Local stand-in for a store's play-time compliance check: after a short
// check it answers a result code through KitQueue on the main thread. The
// first check answers KitSettings::complianceCode (500 admits), later ones
// admit, so a "check again" code does not loop for ever. Keeps whether the
// player is in the game; never logs the player's identifier in the clear.
#pragma once
#include <functional>
#include <string>

namespace engine {

struct ComplianceOptions {
    std::string clientId;
    bool useTimeLimit = true;
    bool usePaymentLimit = false;
    bool showSwitchAccount = false;
};

class ComplianceKit {
public:
    static constexpr int kAdmitted = 500;

    using ResultCallback = std::function<void(int code)>;
    using ErrorCallback = std::function<void(const std::string& message)>;

    static ComplianceKit& Instance();

    void Init(const ComplianceOptions& options, ResultCallback onResult, ErrorCallback onError);
    bool initialised() const { return m_initialised; }
    void StartCheck(bool storeLogin, const std::string& userId);
    void EnterGame();
    void LeaveGame();
    bool inGame() const { return m_inGame; }
    int checks() const { return m_checks; }
    void Reset();

private:
    bool m_initialised = false;
    bool m_inGame = false;
    int m_checks = 0;
    ResultCallback m_onResult;
    ErrorCallback m_onError;
};

}  // namespace engine
