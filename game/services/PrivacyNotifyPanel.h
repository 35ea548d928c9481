// The first-start consent ("PrivacyNotifyPanel"): the privacy text with a
// link to the policy, "disagree and quit" and "agree". Agreeing records
// AgreePrivacy in the profile, saves, broadcasts "AgreePrivacy" and starts
// the services. The main menu opens it while the profile has not agreed.
#pragma once
#include <string>

#include "engine/scene/ObjectRef.h"
#include "game/ui/HudBase.h"

class HyperlinkText;

class PrivacyNotifyPanel : public HudBase {
public:
    std::string mLink0, mName0;        // another edition's privacy policy
    std::string mLink1, mName1;        // another edition's user agreement
    std::string mLinkQvrt, mNameQvrt;  // this game's privacy policy

    void BindElement() override;
    void InitListener() override;
    void Show() override;

    void OnClickLeft();
    void OnClickRight();

    // Text 413 with its "%s" replaced by the link markup; a text without
    // "%s" gets the link after it.
    static std::string NotifyMarkup(const std::string& text, const std::string& link, const std::string& name);

    engine::ComponentRef<HyperlinkText> textNotify;

private:
    bool m_bound = false;
};
