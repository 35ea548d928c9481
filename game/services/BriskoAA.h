// The bridge to the store's login and play-time compliance kits, inside the
// "sdkPrefab/Brisko_AA" template: logs the player in (asking again after a
// cancel), fetches the open id and runs the check; an admitted player gets
// the video service. isOprating keeps two logins or checks from overlapping.
// Never logs the session or the open id in the clear.
#pragma once
#include <string>

#include "engine/scene/Component.h"

class BriskoAA : public engine::Component {
public:
    static BriskoAA* Instance;

    std::string gameIdentifier;
    bool useTimeLimit = true;
    bool usePaymentLimit = false;
    bool showSwitchAccount = false;
    bool useStoreLogin = true;
    std::string userIdentifier = "玩家的唯一标识";
    std::string debugInfo = "BriskoAA";
    bool isLoginIn = false;
    bool isConfirmAntiAddic = false;
    bool isOprating = false;

    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

    void CheckLogin();
    void Login();
    void CheckUser();
    void OnComplianceResult(int code);
    void OnComplianceError(const std::string& message);

private:
    void Wait();
};
