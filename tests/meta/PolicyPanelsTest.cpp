/*
 * Checks the policy and privacy screens: which addresses reach the system opener, what the panels
 * show, how link markup is parsed and in what order the first start shows its pop-ups. Tests on
 * PolicyTest swap the launcher, so an opened link ends up in g_launched as an argument list and
 * starts no program. They also share the fresh profile and the in-memory store of the base
 * fixture. The plain tests for markup, permissions and the panel registry open no panel.
 */
#include "MetaFixture.h"

#include <algorithm>

#include "engine/platform/App.h"
#include "engine/resources/Resources.h"
#include "game/framework/GMsg.h"
#include "game/meta/InitPanel.h"
#include "game/services/BrowerCore.h"
#include "game/services/HyperlinkText.h"
#include "game/services/PermissionManager.h"
#include "game/services/PolicyLinks.h"
#include "game/services/PolicyPanels.h"
#include "game/services/PrivacyNotifyPanel.h"

namespace {
// One argument list per launch, oldest first. It lives outside the fixture because Capture is a
// free function; PolicyTest::SetUp empties it before each test.
std::vector<std::vector<std::string>> g_launched;
bool Capture(const std::vector<std::string>& argv) {
    g_launched.push_back(argv);
    return true;
}
}  // namespace

class PolicyTest : public MetaTest {
protected:
    void SetUp() override {
        MetaTest::SetUp();
        g_launched.clear();
        engine::App::SetLauncher(&Capture);
    }
    void TearDown() override {
        // Removed before the base tear-down, so later tests do not record into g_launched.
        engine::App::SetLauncher(nullptr);
        MetaTest::TearDown();
    }
    // False when the element is missing, and also when it or one of its parents is inactive.
    bool Active(HudBase& p, const char* element) {
        engine::SceneObject* o = p.Find(element);
        return o && o->activeInHierarchy();
    }
};

TEST_F(PolicyTest, OnlyWebAddressesReachTheSystemOpenerAsOneArgument) {
    EXPECT_TRUE(BrowerCore::OpenUrl("https://laststreet.example.org/privacy"));
    EXPECT_TRUE(BrowerCore::OpenUrl("http://example.org/a?b=c"));
    // Refused here: other schemes, no scheme, no host, a space or line break in the address, shell
    // text, and a leading dash that the opener could read as an option.
    for (const char* bad : {"file:///etc/passwd", "javascript:alert(1)", "ftp://example.org", "example.org",
                            "https://", "https://a b", "https://a\nb", "$(reboot)", "; rm -rf /", "-e https://x"})
        EXPECT_FALSE(BrowerCore::OpenUrl(bad)) << bad;
    // Two launches in total, so none of the refused strings reached the launcher.
    ASSERT_EQ(g_launched.size(), 2u);
    // The address is an argument of its own and not part of a shell line, so its characters are
    // never interpreted by a shell.
    EXPECT_EQ(g_launched[0], (std::vector<std::string>{"xdg-open", "https://laststreet.example.org/privacy"}));
}

TEST_F(PolicyTest, ThePrivacyMenuShowsTwoButtonsAndOpensThePolicy) {
    PrivacyPanel* p = Open<PrivacyPanel>(HudTag::PrivacyPanel);
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(Active(*p, "btn_privacy"));
    EXPECT_TRUE(Active(*p, "btn_close"));
    for (const char* hidden : {"btn_information", "btn_sdks", "btn_authority", "btn_collection", "btn_agreement"})
        EXPECT_FALSE(Active(*p, hidden)) << hidden;
    p->Find<engine::Button>("btn_privacy")->onClick.Invoke();
    ASSERT_EQ(g_launched.size(), 1u);
    // Element 1 is the address after the program name; rfind with position 0 tests whether the
    // string starts with the scheme.
    EXPECT_EQ(g_launched[0][1].rfind("https://", 0), 0u);
}

TEST_F(PolicyTest, TheInformationSheetSaysWhetherThePlayerIsVerified) {
    InformationPanel* p = Open<InformationPanel>(HudTag::InformationPanel);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->Find<engine::Text>("text_certifieds")->text(), LocalizeCore::Get(30));
}

TEST_F(PolicyTest, TheAgeNoticeBreaksItsLines) {
    CadpaPanel* p = Open<CadpaPanel>(HudTag::CadpaPanel);
    ASSERT_NE(p, nullptr);
    const std::string shown = p->Find<engine::Text>("text_info")->text();
    // The ### marker must be gone from the shown text, and a real line break must be present.
    EXPECT_EQ(shown.find("###"), std::string::npos);
    EXPECT_NE(shown.find("\r\n"), std::string::npos);
}

TEST_F(PolicyTest, AcceptingThePrivacyNoticeIsRecordedOnceAndSaved) {
    // Static so that the lambda can count without a capture; the unary plus turns it into a plain
    // function pointer. It is set to 0 separately because a static keeps its value when the test
    // is repeated in one process.
    static int told = 0;
    told = 0;
    Msger::AddListener(GMsg::AgreePrivacy, +[] { ++told; });
    PrivacyNotifyPanel* p = Open<PrivacyNotifyPanel>(HudTag::PrivacyNotifyPanel);
    ASSERT_NE(p, nullptr);
    HyperlinkText* h = p->textNotify.Get();
    ASSERT_NE(h, nullptr);
    ASSERT_EQ(h->links().size(), 1u) << "the consent text links the privacy policy";
    EXPECT_EQ(h->links()[0].link, PolicyLinks::Get("privacy_policy"));
    EXPECT_EQ(h->outputText().find("<a"), std::string::npos) << "markup is not shown";
    // The accepting button. One press has to set the flag, save the profile, send the message and
    // close the panel.
    p->OnClickRight();
    EXPECT_TRUE(u->AgreePrivacy());
    EXPECT_EQ(Stored()["AgreePrivacy"], true);
    EXPECT_EQ(told, 1);
    EXPECT_FALSE(Shown(HudTag::PrivacyNotifyPanel));
}

TEST(HyperlinkText, MarkupShowsOnlyTheNameAndRemembersItsRange) {
    std::vector<HyperlinkInfo> links;
    const std::string shown =
        HyperlinkText::Parse("读 " + HyperlinkText::Markup("https://a.example/p", "隐私") + " 和 <a href=x>y</a>", links);
    EXPECT_EQ(shown, "读 [隐私] 和 y");
    ASSERT_EQ(links.size(), 2u);
    EXPECT_EQ(links[0].link, "https://a.example/p");
    // The first character is 0 and the space 1, so the opening bracket is 2. Two characters and
    // the closing bracket follow, which puts the end, one past the bracket, at 6. Counted in UTF-8
    // bytes the start would be 4.
    EXPECT_EQ(links[0].startIndex, 2) << "code points, not bytes";
    EXPECT_EQ(links[0].endIndex, 6);
    EXPECT_EQ(links[1].link, "x");
    // A blank inside the address means the tag is no link, so the text comes back unchanged. The
    // list still holds the two links from above, and Parse has to empty it.
    EXPECT_EQ(HyperlinkText::Parse("<a href=has space>n</a>", links), "<a href=has space>n</a>") << "not a link";
    EXPECT_TRUE(links.empty());
}

TEST(PrivacyNotify, TheLinkTakesThePlaceOfTheMarkerOrFollowsTheText) {
    EXPECT_EQ(PrivacyNotifyPanel::NotifyMarkup("read %s now", "https://p", "P"), "read <a href=https://p>[P]</a> now");
    // Without a %s the link is appended after one space.
    EXPECT_EQ(PrivacyNotifyPanel::NotifyMarkup("read it", "https://p", "P"), "read it <a href=https://p>[P]</a>");
}

TEST(Permissions, TheDesktopNeedsNoneAndSaysSo) {
    EXPECT_TRUE(PermissionManager::CheckPermission());
    static bool said = false;
    said = false;
    engine::Log::SetSink([](engine::LogLevel, std::string_view l) {
        if (l.find("none needed") != std::string_view::npos) said = true;
    });
    PermissionManager::GetPermission();
    engine::Log::SetSink(nullptr);
    EXPECT_TRUE(said);
}

// Every panel name the registry knows has its template in the content.
TEST(PanelRegistry, EveryPanelNameHasATemplate) {
    // This test has no fixture, so it points the resource lookup at the content itself.
    engine::Paths::SetContentDir(LS_CONTENT_DIR);
    // Panels of screens still being built elsewhere; this list only shrinks.
    const std::vector<std::string> stillMissing = {};
    const auto names = HudView::PanelOrder();
    // A name added to or dropped from the registry fails here until the count is changed too.
    EXPECT_EQ(names.size(), 36u);
    for (const char* name : names) {
        const bool has = engine::Resources::Exists(std::string("prefab/") + name, ".json");
        const bool excused = std::find(stillMissing.begin(), stillMissing.end(), name) != stillMissing.end();
        if (excused)
            EXPECT_FALSE(has) << name << " has a template now: take it off the missing list";
        else
            EXPECT_TRUE(has) << "no template prefab/" << name << ".json";
    }
}

TEST_F(PolicyTest, AFreshProfileAnswersThePrivacyNoticeBeforeTheSignIn) {
    // All three panels are registered before the menu is shown, because showing the menu is
    // expected to open the other two.
    HudCore::Register(HudTag::InitPanel, std::make_unique<InitPanel>());
    HudCore::Register(HudTag::PrivacyNotifyPanel, std::make_unique<PrivacyNotifyPanel>());
    HudCore::Register(HudTag::SignInPanel, std::make_unique<SignInPanel>());
    HudCore::Show(HudTag::InitPanel, HudOpenType::Open);
    EXPECT_TRUE(Shown(HudTag::PrivacyNotifyPanel));
    EXPECT_FALSE(Shown(HudTag::SignInPanel)) << "one pop-up at a time on the first start";
    auto* menu = HudCore::Get<InitPanel>(HudTag::InitPanel);
    EXPECT_TRUE(menu->signInBadge.Get()->activeSelf()) << "today's step is open";
    HudCore::Get<PrivacyNotifyPanel>(HudTag::PrivacyNotifyPanel)->OnClickRight();
    EXPECT_TRUE(Shown(HudTag::SignInPanel)) << "the calendar follows the consent";
    CollectPlain();
    EXPECT_FALSE(menu->signInBadge.Get()->activeSelf()) << "the badge goes when the step is collected";
    // The next start: no notice, and no calendar until tomorrow.
    HudCore::CloseHud(HudTag::SignInPanel);
    // Showing the menu again on the same day stands for the next start: the consent is recorded
    // and today's step is collected, so neither pop-up has a reason to open.
    HudCore::Show(HudTag::InitPanel, HudOpenType::Open);
    EXPECT_FALSE(Shown(HudTag::PrivacyNotifyPanel));
    EXPECT_FALSE(Shown(HudTag::SignInPanel));
}
