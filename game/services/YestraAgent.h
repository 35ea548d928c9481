// The analytics bridge inside the "sdkPrefab/Yestra" template: starts the
// analytics kit with the configured key and channel, and names the events
// the game could send. The key is a setting, never logged in the clear.
#pragma once
#include <string>

#include "engine/scene/Component.h"

class YestraAgent : public engine::Component {
public:
    static YestraAgent* Instance;

    std::string appKey = "000000000000000000000000";
    std::string channelId = "Daxo";

    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

    static void OnGameStart();
    static void OnDiamAd(int count);
    static void OnGoldAd(int count);
    static void OnSignAd();
    static void TryWeapon(int index);
    static void AdsHp();
    static void AdsCrit();
    static void AdsAtk();
    static void AdsVip(int type);
    static void Rev();
    static void AdsTalent();
    static void AdsValue();
    static void AdsRogue();
    static void EventStartLevel(int level);
    static void EventPassLevel(int level);
};
