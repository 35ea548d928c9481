// Local stand-in for a store's account login: one player account on this
// machine, its open id kept in the key-value store, so a player is already
// logged in from the second start on. Answers arrive later, through
// KitQueue, on the main thread. Never shows an interface of its own and
// never logs the open id or the session in the clear.
#pragma once
#include <functional>
#include <string>

namespace engine {

struct LoginError {
    int code = 0;  // 80002: the player cancelled
    std::string message;
};

class LoginKit {
public:
    static constexpr int kCancelled = 80002;
    static constexpr int kNotInitialised = 80001;

    using TokenCallback = std::function<void(bool ok, const std::string& token, const LoginError& error)>;
    using ProfileCallback = std::function<void(bool ok, const std::string& openId)>;

    static LoginKit& Instance();

    void Init(const std::string& clientId);
    bool initialised() const { return m_initialised; }
    // Login screens asked for (tests).
    int logins() const { return m_logins; }
    // The session of a player already logged in; fails when nobody is.
    void GetAccessToken(TokenCallback done);
    // Creates the local account on first use; may answer "cancelled" (see
    // KitSettings::loginCancels).
    void Login(TokenCallback done);
    void FetchProfile(ProfileCallback done);
    // Forgets the account (a "log out"; tests).
    void LogOut();
    // Back to a kit that was never initialised (tests).
    void Reset();

    static constexpr const char* kOpenIdKey = "kit.login.openid";
    static constexpr const char* kSessionKey = "kit.login.session";

private:
    bool m_initialised = false;
    int m_cancelsLeft = 0;
    int m_logins = 0;
};

}  // namespace engine
