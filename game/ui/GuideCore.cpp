/*
 * Keeps the tutorials' shared state and the page tables of the image guides. Starting a guide or a
 * step stores its state and end callback first and then calls an open hook, so a panel opened by
 * it finds the new values. The hooks are optional, which lets the state change with no panel
 * installed. AbandonOpeGuide is the early way out of the operation tutorial and also serves a step
 * whose row is missing.
 */
#include "game/ui/GuideCore.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "game/enemies/Config.h"
#include "game/profile/UserData.h"
#include "game/tables/ProgressionRows.h"
#include "game/tables/Table.h"

namespace {
// Every ";" splits, so an empty cell is one empty name (it reaches nobody).
std::vector<std::string> SplitEvents(const std::string& cell) {
    // "a;b" gives "a" and "b"; "a;" gives "a" and an empty name, because the search resumes at the
    // end of the text, where substr still returns an empty string.
    std::vector<std::string> out;
    size_t from = 0;
    for (;;) {
        const size_t at = cell.find(';', from);
        out.push_back(cell.substr(from, at == std::string::npos ? std::string::npos : at - from));
        if (at == std::string::npos) return out;
        from = at + 1;
    }
}
}  // namespace

OperationGuideInfo::OperationGuideInfo(const OperationGuide& row)
    : guideId(row.id),
      nextStepId(row.nextStep),
      hasRole(row.hasRole),
      isPause(row.isPause),
      desId(row.desId),
      tipId(row.tipId),
      maskType(row.maskType),
      highLightNodeName(row.highLightNodeName),
      beforeEvents(SplitEvents(row.beforeEvent)),
      afterEvents(SplitEvents(row.afterEvent)),
      waitTime(row.waitTime),
      maskClickForward(row.maskClickForward) {}

int32_t GuideCore::CurGuideIndex = 0;
int32_t GuideCore::EndGuideIndex = 0;
// The field shares the enum's name, so inside GuideCore the type has to be written ::GuideId. Here
// the plain name works because a name before :: is looked up among types and namespaces only.
GuideId GuideCore::GuideId = GuideId::ShopGeneGuide;
const std::vector<int32_t> GuideCore::NotShowCommonGuideBg{5, 7, 8, 10, 11, 13, 14};
// The pages whose GuideInfoId entry is empty. They are also the ones in ShowNoteGuide, with a
// nonzero GuideNoteId and a position in GuideNotePos, so a page that moves from one kind to the
// other needs all of these changed.
const std::vector<int32_t> GuideCore::NotShowCommonGuideInfo{5, 10, 11, 13, 14};
const std::vector<int32_t> GuideCore::ShowNoteGuide{5, 10, 11, 13, 14};
GuideCore::Action GuideCore::EndListener;
OperationGuideInfo GuideCore::OpeGuideInfo;
bool GuideCore::IsOpeGuideStart = false;
bool GuideCore::IsOpeAttackGuidePause = false;
GuideCore::Action GuideCore::OpenGuidePanel;
GuideCore::Action GuideCore::OpenOperationGuidePanel;
GuideCore::Action GuideCore::CloseOperationGuidePanel;

// Fields are id, type, first page and last page, both inclusive. SetImageGuide uses the GuideId
// value as the position, so the order must match the enum. The ranges join up from 0 to 14, and
// each page table below needs 15 entries.
const std::vector<GuideStep> GuideCore::GuideSteps{
    {0, 0, 0, 6}, {1, 0, 7, 7}, {2, 0, 8, 8}, {3, 1, 9, 11}, {4, 0, 12, 14},
};

const std::vector<std::string> GuideCore::ImgGuideBgName{
    "img_yindao1_0", "img_yindao1_0", "img_yindao1_0", "img_yindao1_0", "img_yindao1_0",
    "img_yindao1_0", "img_yindao1_0", "img_yindao2",   "img_yindao3",   "img_yindao1_0",
    "img_yindao1_0", "img_yindao1_0", "",              "",              "",
};

const std::vector<std::vector<std::string>> GuideCore::ImgName{
    {}, {"img_yindao1_1"}, {"img_yindao1_2"}, {"img_yindao1_3"}, {"img_yindao1_4"},
    {"img_yindao1_5"}, {"propertylock2"}, {}, {}, {},
    {"btn_2nd_vip50_2"}, {"btn_2nd_vip50_3"}, {}, {"btn_move0", "btn_move1"}, {"btn_atk0", "btn_atk2"},
};

// Runs parallel to ImgName, image by image: on page 13 btn_move0 goes with the first position and
// btn_move1 with the second.
const std::vector<std::vector<engine::Vec3>> GuideCore::ImgPos{
    {}, {{516, -13, 0}}, {{856, 377, 0}}, {{678, 370, 0}}, {{331, 373, 0}},
    {{515, -433, 0}}, {{556, 373, 0}}, {}, {}, {},
    {{798, -417, 0}}, {{798, -417, 0}}, {}, {{-745, -259, 0}, {-737, -344, 0}}, {{668, -259, 0}, {732, -214, 0}},
};

const std::vector<std::vector<int32_t>> GuideCore::GuideInfoId{
    {352}, {353}, {354}, {355}, {356}, {}, {358}, {359}, {360}, {372}, {}, {}, {362}, {}, {},
};

const std::vector<engine::Vec3> GuideCore::GuideNotePos{
    {}, {}, {}, {}, {}, {523, -198, 0}, {}, {}, {}, {}, {679, -162, 0}, {679, -162, 0}, {}, {-740, 128, 0},
    {675, 128, 0},
};

const std::vector<int32_t> GuideCore::GuideNoteId{0, 0, 0, 0, 0, 357, 0, 0, 0, 0, 378, 378, 0, 363, 364};

void GuideCore::SetImageGuide(::GuideId id, Action end) {
    const size_t i = size_t(id);
    // The cast turns a negative id into a huge one, so this single test covers both ends; a
    // rejected id leaves the current guide's state alone.
    if (i >= GuideSteps.size()) return;
    GuideId = id;
    EndListener = std::move(end);
    CurGuideIndex = GuideSteps[i].startIndex;
    EndGuideIndex = GuideSteps[i].endIndex;
    if (OpenGuidePanel) OpenGuidePanel();
}

void GuideCore::SetOpeGuideInfo(int32_t id, Action end) {
    const OperationGuide* row = OperationGuideTable::Find(id);
    if (!row) {
        engine::Log::Error("config/Table_OperationGuide has no step " + std::to_string(id) + ": the tutorial ends here");
        AbandonOpeGuide();
        return;
    }
    OpeGuideInfo = OperationGuideInfo(*row);
    IsOpeGuideStart = true;
    EndListener = std::move(end);
    if (OpenOperationGuidePanel) OpenOperationGuidePanel();
}

bool GuideCore::Showed(::GuideId id) {
    const UserData* u = UserData::instance;
    const size_t i = size_t(id);
    // No profile, or a saved list too short for this guide, counts as not yet seen: with three
    // flags, id 3 gives false.
    return u && i < u->m_ShowedGuide.size() && u->m_ShowedGuide[i];
}

void GuideCore::AbandonOpeGuide() {
    // Taken before the flags are cleared. The close hook runs either way, but enemy movement is
    // touched only if a tutorial was under way.
    const bool wasRunning = IsOpeGuideStart || IsOpeAttackGuidePause;
    IsOpeGuideStart = false;
    IsOpeAttackGuidePause = false;
    if (CloseOperationGuidePanel) CloseOperationGuidePanel();
    // A step may have held the enemies still; the next level must not inherit it.
    if (wasRunning) Config::canEnemyMove = true;
    if (wasRunning) engine::Log::Info("operation tutorial left at step " + std::to_string(OpeGuideInfo.guideId));
}

// The three panel hooks keep their values, so installed panels stay connected.
void GuideCore::Reset() {
    CurGuideIndex = EndGuideIndex = 0;
    GuideId = ::GuideId::ShopGeneGuide;
    EndListener = nullptr;
    OpeGuideInfo = OperationGuideInfo();
    IsOpeGuideStart = IsOpeAttackGuidePause = false;
}
