// The achievements list ("TaskPanel"): one item per Achievement row with its
// title, description, grade skin and progress bar, and the count of reached
// achievements per grade. Owns its item views; the counters live in the
// profile's TaskData and are only read here (a missing key is added at 0).
#pragma once
#include <cstdint>
#include <vector>

#include "engine/scene/ObjectRef.h"
#include "engine/ui/Text.h"
#include "game/ui/HudBase.h"

struct Achievement;

class TaskPanelItem {
public:
    int32_t m_Id = 0;
    const Achievement* m_AchTable = nullptr;

    void Bind(engine::SceneObject* item, int32_t id);
    void Init();
    // Progress text and bar from the counter.
    void Refresh();
    engine::SceneObject* gameObject() const { return m_item.Get(); }

private:
    engine::ObjectRef m_item;
};

class TaskPanel : public HudBase {
public:
    static TaskPanel* instance;
    ~TaskPanel() override;

    void BindElement() override;
    void InitListener() override;
    void OnShow() override;

    void RefreshRightTaskCount();

    std::vector<TaskPanelItem> m_TaskPanelItem;
    int32_t m_Task1 = 0, m_Task2 = 0, m_Task3 = 0;
    engine::ComponentRef<engine::Text> GoldText, DiaText;
};
