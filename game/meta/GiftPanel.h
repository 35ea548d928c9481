// The gift-code panel ("GiftPanel"): an input field, confirm and close. A
// matching code pays its reward once per profile (claim flag "1" under the
// code text in the profile's string store); a used or unknown code gets a
// one-button notice. Owns the loaded code list; never logs what was typed.
#pragma once
#include <optional>
#include <string>

#include "engine/ui/InputField.h"
#include "game/meta/GiftCodes.h"
#include "game/ui/HudBase.h"

class GiftPanel : public HudBase {
public:
    void BindElement() override;
    void InitListener() override;
    void Show() override;

    void OnClickConfirm();
    // The confirmation for `typed` (tests and the confirm button).
    void Redeem(const std::string& typed);

    engine::ComponentRef<engine::InputField> InputField;

private:
    // Grants the reward, or shows its "already owned" notice.
    void RunReward(const GiftCode& code);
    std::optional<GiftCodes> m_GiftCodes;
    bool m_bound = false;
};
