/*
 * Answers login questions from two entries in the key-value store, an open id and a session. Login
 * reuses or creates the open id and then writes a new session; the other queries read whatever is
 * stored when their queued callback runs, not when they were called. LogOut removes the session
 * alone, so the next login finds the same open id.
 */
#include "engine/kits/LoginKit.h"

#include <random>

#include "engine/core/Log.h"
#include "engine/kits/KitQueue.h"
#include "engine/kits/KitSettings.h"
#include "engine/storage/KeyValueStore.h"

namespace engine {
namespace {

constexpr float kAnswerSeconds = 0.2f;

// Hex digits from the OS, not from the game's seeded generator: a seeded run
// must see the same game whatever account it logs into.
std::string FreshId(size_t digits) {
    static const char* hex = "0123456789abcdef";
    std::random_device rd;
    std::string s;
    // Each digit carries four bits, so 32 digits hold 128 bits.
    for (size_t i = 0; i < digits; ++i) s += hex[rd() % 16];
    return s;
}

bool Stored(const char* key, std::string& out) {
    auto v = KeyValueStore::Instance().GetString(key);
    // An empty value counts as absent, and the output is left untouched on failure.
    if (!v || v->empty()) return false;
    out = *v;
    return true;
}

}  // namespace

LoginKit& LoginKit::Instance() {
    static LoginKit kit;
    return kit;
}

void LoginKit::Init(const std::string& clientId) {
    m_initialised = !clientId.empty();
    m_cancelsLeft = KitSettings::Current().loginCancels;
    Log::Info(std::string("login kit: ") + (m_initialised ? "ready for client " : "no client identifier ") +
              MaskSecret(clientId));
}

void LoginKit::GetAccessToken(TokenCallback done) {
    if (!done) return;
    if (!m_initialised) {
        // Even a refusal known at once goes through the queue, so the caller is never called back
        // before this method returns.
        KitQueue::Post(0, [done] { done(false, {}, {kNotInitialised, "kit not initialised"}); });
        return;
    }
    KitQueue::Post(kAnswerSeconds, [done] {
        std::string session;
        if (Stored(kSessionKey, session)) done(true, session, {});
        else done(false, {}, {kNotInitialised + 1, "no player is logged in"});
    });
}

void LoginKit::Login(TokenCallback done) {
    if (!done) return;
    if (!m_initialised) {
        KitQueue::Post(0, [done] { done(false, {}, {kNotInitialised, "kit not initialised"}); });
        return;
    }
    ++m_logins;
    if (m_cancelsLeft > 0) {
        // Used up at the call, not at the answer: with one cancel left, two quick logins get one
        // cancel and one normal login.
        --m_cancelsLeft;
        KitQueue::Post(kAnswerSeconds, [done] { done(false, {}, {kCancelled, "the player cancelled the login"}); });
        return;
    }
    KitQueue::Post(kAnswerSeconds, [done] {
        std::string openId, session;
        if (!Stored(kOpenIdKey, openId)) {
            openId = FreshId(32);
            KeyValueStore::Instance().SetString(kOpenIdKey, openId);
        }
        session = FreshId(40);
        // GetAccessToken relies on the stored session, so a token that could not be saved is
        // reported as a failure.
        if (!KeyValueStore::Instance().SetString(kSessionKey, session)) {
            done(false, {}, {80003, "the session could not be stored"});
            return;
        }
        done(true, session, {});
    });
}

void LoginKit::FetchProfile(ProfileCallback done) {
    if (!done) return;
    KitQueue::Post(kAnswerSeconds, [done] {
        std::string openId, session;
        if (Stored(kSessionKey, session) && Stored(kOpenIdKey, openId)) done(true, openId);
        else done(false, {});
    });
}

void LoginKit::LogOut() { KeyValueStore::Instance().DeleteKey(kSessionKey); }

// Clears memory only; the stored open id and session survive.
void LoginKit::Reset() {
    m_initialised = false;
    m_cancelsLeft = 0;
    m_logins = 0;
}

}  // namespace engine
