/*
 * Plays one guide with two cursors: GuideCore::CurGuideIndex picks the page and m_GudieInfoIndex
 * the text line on it. Show subscribes Step to the frame updates and lays out the current page,
 * and clicks and keys both advance through OnClickNextStep until Close ends the guide. The page
 * tables in GuideCore are parallel lists read with the same page number. The page index and
 * GuideId must be set before Show, because it reads them at once.
 */
#include "game/ui/GuidePanel.h"

#include <algorithm>

#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "game/audio/GameSound.h"
#include "game/framework/FrameDispatcher.h"
#include "game/profile/UserData.h"
#include "game/text/LocalizeCore.h"
#include "game/ui/GuideCore.h"
#include "game/ui/GuideText.h"
#include "game/ui/HudTag.h"
#include "game/ui/HudView.h"

namespace {
constexpr float kSheetSize = 64;
constexpr float kPictureRise = 80;  // pictures sit above the text line

bool In(const std::vector<int32_t>& list, int32_t p) { return std::find(list.begin(), list.end(), p) != list.end(); }

template <typename T>
const T* At(const std::vector<T>& v, int32_t i) {
    // A page beyond a table's end gives null, so a table may be shorter than the run of pages:
    // index 3 in a table of 3 means "no entry".
    return i >= 0 && size_t(i) < v.size() ? &v[size_t(i)] : nullptr;
}

void SetShown(const engine::ObjectRef& r, bool on) {
    if (engine::SceneObject* o = r.Get()) o->SetActive(on);
}
}  // namespace

GuidePanel::~GuidePanel() = default;

void GuidePanel::OnDestroy() {
    // The panel can be destroyed while still shown, without Close having run, so the subscription
    // is dropped here too; otherwise the dispatcher would keep a dead panel.
    FrameDispatcher::Instance()->RemoveUpdate(this, &GuidePanel::Step);
    HudBase::OnDestroy();
}

void GuidePanel::BindElement() {
    // One object serves twice: its image darkens the screen and its button receives the tap.
    m_BtnNextStep = Find<engine::Button>("imgMask");
    m_ImgMask = Find<engine::Image>("imgMask");
    m_TxtGuideInfo = Find<engine::Text>("txtGuideInfo");
    m_TxtGuideNote = Find<engine::Text>("txtGuideNote");
    m_TxtTip = Find<engine::Text>("txtTip");
    m_ImgGuideBg = Find<engine::Image>("imgGuideBg");
    if (engine::SceneObject* o = Find("imgCharacter")) m_GuideCharacter = o->ref();
    if (engine::SceneObject* o = Find("imgInfoBg")) m_GuideInfoBg = o->ref();
    // Emptied first because Init can run again after the root was destroyed, and old slots would
    // otherwise come before the new ones. Children without an Image are skipped, so slot j is the
    // j-th picture and pairs with entry j of the page's ImgName list.
    m_ImgGuides.clear();
    if (engine::SceneObject* content = Find("guideContent"))
        for (engine::SceneObject* c : content->children())
            if (auto* img = c->GetComponent<engine::Image>()) m_ImgGuides.emplace_back(img);
}

void GuidePanel::InitListener() {
    if (auto* b = m_BtnNextStep.Get()) b->onClick.AddListener([this] { OnClickNextStep(); });
}

void GuidePanel::Show() {
    HudBase::Show();
    FrameDispatcher::Instance()->AddUpdate(this, &GuidePanel::Step);
    RefreshGuideStep();
}

void GuidePanel::RefreshGuideStep() {
    const int32_t p = GuideCore::CurGuideIndex;
    const auto* ids = At(GuideCore::GuideInfoId, p);
    // A page without an entry gets an empty list. Its first click moves the line cursor from 0 to
    // 1, which is not below 0, and so goes straight on to the next page.
    m_GuideInfoId = ids ? *ids : std::vector<int32_t>{};
    m_GudieInfoIndex = 0;
    // The first two lists name exceptions, so these parts show unless the page is listed; the note
    // works the other way round and shows only when listed.
    showGuideBg = !In(GuideCore::NotShowCommonGuideBg, p);
    showGuideInfo = !In(GuideCore::NotShowCommonGuideInfo, p);
    showGuideNote = In(GuideCore::ShowNoteGuide, p);
    const bool operation = GuideCore::GuideId == GuideId::OperationGuide;
    bool sheet = false;
    if (auto* bg = m_ImgGuideBg.Get()) {
        const auto* name = At(GuideCore::ImgGuideBgName, p);
        // Set before the size is measured below, since the choice between sheet and picture
        // depends on this page's sprite.
        bg->SetSprite(name ? *name : std::string());
        bg->gameObject()->SetActive(!operation && name && !name->empty());
        // A small sprite is a dimming sheet laid over the whole screen, so the
        // shop shows through and the pointers ring its live buttons; a
        // picture keeps its own size in the middle.
        sheet = bg->preferredWidth() <= kSheetSize;
        if (auto* rt = bg->rectTransform()) {
            // Anchors 0 and 1 with no extra size stretch the sheet over its parent; both anchors
            // at 0.5 pin the picture to the middle at its preferred size.
            rt->SetAnchorMin(sheet ? engine::Vec2(0) : engine::Vec2(0.5f));
            rt->SetAnchorMax(sheet ? engine::Vec2(1) : engine::Vec2(0.5f));
            rt->SetSizeDelta(sheet ? engine::Vec2(0) : bg->preferredSize());
            rt->SetAnchoredPosition(engine::Vec2(0, sheet ? 0 : kPictureRise));
        }
    }
    // Only the alpha changes, as this object also carries the button. It is about 0.49 for the
    // operation guide, 0 under a sheet that does the dimming itself, and 0.75 around a picture.
    if (auto* mask = m_ImgMask.Get()) mask->color = {0, 0, 0, operation ? 125.0f / 255.0f : (sheet ? 0.0f : 0.75f)};
    // All slots are hidden first, because this page may use fewer pictures than the one before.
    for (auto& slot : m_ImgGuides)
        if (auto* img = slot.Get()) img->gameObject()->SetActive(false);
    const auto* names = At(GuideCore::ImgName, p);
    const auto* poses = At(GuideCore::ImgPos, p);
    // Stops at the shorter of the two lists: three names with two slots fill two slots.
    for (size_t j = 0; names && j < names->size() && j < m_ImgGuides.size(); ++j) {
        engine::Image* img = m_ImgGuides[j].Get();
        if (!img) continue;
        img->gameObject()->SetActive(true);
        img->SetSprite((*names)[j]);
        // Follows SetSprite because the native size comes from the new sprite.
        img->SetNativeSize();
        if (auto* rt = img->rectTransform(); rt && poses && j < poses->size())
            rt->SetAnchoredPosition({(*poses)[j].x, (*poses)[j].y});
    }
    RefreshGuideInfo();
    SetGuideElement();
}

void GuidePanel::RefreshGuideInfo() {
    // Remembers which device the tip was worded for; Step compares against it to notice a change.
    m_TipDevice = engine::Input::lastDevice();
    if (auto* t = m_TxtTip.Get()) t->SetText(GuideText(GuideCore::kTipText));
    // The empty test has to come first: with no lines the clamp would give index -1. Otherwise the
    // clamp keeps the cursor on the last line at most.
    if (!m_GuideInfoId.empty())
        if (auto* t = m_TxtGuideInfo.Get())
            t->SetText(LocalizeCore::Get(m_GuideInfoId[size_t(std::min<int32_t>(m_GudieInfoIndex, int32_t(m_GuideInfoId.size()) - 1))]));
    if (!showGuideNote) return;
    const int32_t p = GuideCore::CurGuideIndex;
    if (auto* t = m_TxtGuideNote.Get()) {
        const int32_t* id = At(GuideCore::GuideNoteId, p);
        // Id 0 stands for "no note" and clears the text instead of being looked up.
        t->SetText(id && *id != 0 ? LocalizeCore::Get(*id) : std::string());
        const auto* pos = At(GuideCore::GuideNotePos, p);
        if (auto* rt = engine::RectTransform::Of(t->gameObject()); rt && pos) rt->SetAnchoredPosition({pos->x, pos->y});
    }
}

// The character and the text's backdrop follow showGuideBg, not showGuideInfo, so a page can hide
// them and still show its line of text.
void GuidePanel::SetGuideElement() {
    SetShown(m_GuideCharacter, showGuideBg);
    SetShown(m_GuideInfoBg, showGuideBg);
    if (auto* t = m_TxtGuideInfo.Get()) t->gameObject()->SetActive(showGuideInfo);
    if (auto* t = m_TxtGuideNote.Get()) t->gameObject()->SetActive(showGuideNote);
}

void GuidePanel::OnClickNextStep() {
    // Stops a late click on a closed panel from moving the shared page index.
    if (!isShow) return;
    GameSound::SystemButton();
    // With two lines, the first click goes from 0 to 1 and shows the second line; the next reaches
    // 2 and falls through to the page change.
    ++m_GudieInfoIndex;
    if (m_GudieInfoIndex < int32_t(m_GuideInfoId.size())) {
        RefreshGuideInfo();
        return;
    }
    // EndGuideIndex is the last page shown, not one past it: a guide that starts at 4 and ends at
    // 5 shows both.
    if (GuideCore::CurGuideIndex >= GuideCore::EndGuideIndex) {
        Close();
        return;
    }
    ++GuideCore::CurGuideIndex;
    RefreshGuideStep();
}

void GuidePanel::Close() {
    // Closing a panel that is not shown must not run the end action or mark a guide as seen.
    if (!isShow) {
        HudBase::Close();
        return;
    }
    FrameDispatcher::Instance()->RemoveUpdate(this, &GuidePanel::Step);
    if (GuideCore::EndListener) {
        // Cleared first: the action may open the next guide.
        GuideCore::Action end = std::move(GuideCore::EndListener);
        // A moved-from callable need not be empty, so it is reset explicitly; otherwise a later
        // Close could run it again.
        GuideCore::EndListener = nullptr;
        end();
    }
    if (UserData* u = UserData::instance) {
        const size_t i = size_t(GuideCore::GuideId);
        // Grows the list just far enough and fills gaps with false: with 2 flags stored and guide
        // 4 finished, it becomes 5 long and only entry 4 is newly set.
        if (u->m_ShowedGuide.size() <= i) u->m_ShowedGuide.resize(i + 1, false);
        u->m_ShowedGuide[i] = true;
        u->SaveData();
    }
    HudBase::Close();
}

void GuidePanel::Step() {
    if (!isShow) return;
    using engine::Input;
    // The text is rewritten only when the device differs from the remembered one, not on each
    // frame.
    if (Input::lastDevice() != m_TipDevice)
        if (auto* t = m_TxtTip.Get()) {
            m_TipDevice = Input::lastDevice();
            t->SetText(GuideText(GuideCore::kTipText));
        }
    // Keys take the same path as a tap, so sound, line order and closing stay identical.
    if (Input::GetKeyDown(engine::KeyCode::Return) || Input::GetKeyDown(engine::KeyCode::KeypadEnter) ||
        Input::GetKeyDown(engine::KeyCode::PadA))
        OnClickNextStep();
}

void InstallGuidePanel() {
    // Registers a factory, not a panel; nothing is built here.
    HudView::RegisterPanel(HudTag::GuidePanel, [] { return std::make_unique<GuidePanel>(); });
}
