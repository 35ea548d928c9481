// The sign-in calendar ("SignInPanel"): six day views in two rows and the
// seventh, larger view, each drawn collected, open today or waiting; a tap
// on today's view starts the collection in SignInCore. Owns its day views;
// the rules and the profile writes stay in SignInCore.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/scene/ObjectRef.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"
#include "game/ui/HudBase.h"

struct Daily;

class SignInItem {
public:
    virtual ~SignInItem() = default;

    int32_t m_DayIndex = 0;
    const Daily* reward = nullptr;

    virtual void BindElement(engine::SceneObject* item, int32_t index);
    virtual void SetTextAndImage();
    virtual void Init();
    virtual void SignedIn();
    virtual void TodaySignIn();
    virtual void WaitToSignIn();
    virtual void OnClickSignIn();

    engine::SceneObject* gameObject() const { return m_item.Get(); }

protected:
    // The reward's line under the icon.
    std::string SetRewardInfo() const;
    engine::SceneObject* Element(const char* name) const;

    engine::ObjectRef m_item;
    engine::ComponentRef<engine::Button> m_button;
};

class SignInSeventhItem : public SignInItem {
public:
    void BindElement(engine::SceneObject* item, int32_t index) override;
    void SetTextAndImage() override;
};

class SignInPanel : public HudBase {
public:
    void BindElement() override;
    void InitListener() override;
    void Show() override;

    // Redraws every day view from the profile.
    void Refresh();

    std::vector<std::unique_ptr<SignInItem>> m_SignInItems;
    int32_t m_OpenCount = 0;
    engine::ComponentRef<engine::Toggle> tglWatchAD;

private:
    bool m_bound = false;
};
