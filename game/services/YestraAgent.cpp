/*
 * Passes named game events to the analytics kit. OnCreate takes the key and channel from the
 * loaded settings, OnStart starts the kit with them, and the static senders build an event name
 * from their argument. The senders do nothing while no agent exists, so callers need no check of
 * their own.
 */
#include "game/services/YestraAgent.h"

#include "engine/kits/AnalyticsKit.h"
#include "engine/scene/SceneObject.h"
#include "game/services/GConfig.h"

YestraAgent* YestraAgent::Instance = nullptr;

namespace {
void Send(const std::string& name) {
    if (YestraAgent::Instance) engine::AnalyticsKit::Instance().Event(name);
}
}  // namespace

void YestraAgent::OnCreate() {
    Instance = this;
    // The setting replaces the header's default even when it is empty, and OnStart then leaves the
    // kit unstarted. An empty channel falls back to "Brisko" instead.
    appKey = GConfig::qvrt_yestra_appkey;
    channelId = GConfig::qvrt_yestra_channelId.empty() ? "Brisko" : GConfig::qvrt_yestra_channelId;
    // Keeps the agent, and with it Instance, alive when a scene change removes other objects.
    gameObject()->KeepAcrossSceneLoads();
}

void YestraAgent::OnStart() {
    // The stand-in kit is local; a phone build would start its service here too.
    if (appKey.empty()) return;
    engine::AnalyticsKit::Instance().Start(appKey, channelId);
    engine::AnalyticsKit::Instance().SetLogEnabled(false);
}

void YestraAgent::OnDestroy() {
    // Only the current agent clears the pointer; an older copy destroyed later must not unset a
    // newer one.
    if (Instance == this) Instance = nullptr;
}

void YestraAgent::OnGameStart() { Send("GameStart"); }
// The count sits inside the name: 50 sends "Ads_50diamond".
void YestraAgent::OnDiamAd(int count) { Send("Ads_" + std::to_string(count) + "diamond"); }
void YestraAgent::OnGoldAd(int count) { Send("Ads_" + std::to_string(count) + "gold"); }
void YestraAgent::OnSignAd() { Send("Ads_daily"); }
void YestraAgent::TryWeapon(int index) { Send("Ads_try_" + std::to_string(index)); }
void YestraAgent::AdsHp() { Send("Ads_Hp"); }
void YestraAgent::AdsCrit() { Send("Ads_Crit"); }
void YestraAgent::AdsAtk() { Send("Ads_ATK"); }
// No separator before the number: type 2 sends "Ads_VIP2".
void YestraAgent::AdsVip(int type) { Send("Ads_VIP" + std::to_string(type)); }
void YestraAgent::Rev() { Send("Ads_rebirth"); }
void YestraAgent::AdsTalent() { Send("Act_abilityRandom"); }
void YestraAgent::AdsValue() { Send("Act_valueRandom"); }
void YestraAgent::AdsRogue() { Send("Ads_random"); }
// Uses the kit's level call instead of Event, so it bypasses Send and repeats the instance check.
// Level 5 gives "Level_5" here and in EventPassLevel, so start and finish carry the same name.
void YestraAgent::EventStartLevel(int level) {
    if (Instance) engine::AnalyticsKit::Instance().LevelStart("Level_" + std::to_string(level));
}
void YestraAgent::EventPassLevel(int level) {
    if (Instance) engine::AnalyticsKit::Instance().LevelFinish("Level_" + std::to_string(level));
}
