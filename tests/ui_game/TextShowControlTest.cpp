/*
 * Checks how TextShowControl writes a string into a Text label over time: its speed, its treatment
 * of blanks and indents, and pausing. Each test starts the writing with Play and, where timing
 * matters, advances it with Run, then compares the label with the count expected from the speed.
 */
#include "PanelFixture.h"
#include "engine/audio/AudioClip.h"
#include "engine/text/Utf8.h"
#include "engine/ui/Text.h"
#include "game/framework/TextShowControl.h"

using namespace panels_test;

namespace {

class Typewriter : public PanelTest {
protected:
    void SetUp() override {
        PanelTest::SetUp();
        engine::SceneObject* o = engine::SceneObject::Create("typer");
        label = o->AddComponent<engine::Text>();
        typer = o->AddComponent<TextShowControl>();
        typer->m_Conetnt = label;
        typer->m_CallBack = [this] { ++done; };
    }
    // Counts characters, not bytes: one wide space is three bytes in UTF-8.
    size_t Shown() const { return engine::Utf8::Length(label->text()); }
    engine::Text* label = nullptr;
    TextShowControl* typer = nullptr;
    int done = 0;
};

TEST_F(Typewriter, AVoiceClipSetsTheSpeedSoTheTextEndsWithIt) {
    const std::string forty = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmn";
    ASSERT_EQ(forty.size(), 40u);
    // 40 characters over the clip's 2 s make 20 a second, so about 20 show after 1 s and 30 after
    // 1.5 s.
    typer->Play(forty, std::make_shared<engine::AudioClip>("voice", "", 2.0));
    EXPECT_FLOAT_EQ(typer->m_ShowSpeed, 20);
    Run(1.0f);
    EXPECT_NEAR(double(Shown()), 20, 1.5) << label->text();
    Run(0.5f);
    EXPECT_NEAR(double(Shown()), 30, 1.5);
    Run(0.6f);
    EXPECT_EQ(label->text(), forty);
    Run(1.5f);
    EXPECT_EQ(done, 1) << "the callback comes once, after the writing";
    EXPECT_EQ(typer->m_AudioSource, nullptr) << "the voice's source goes when it is done";
}

TEST_F(Typewriter, BlanksAreShownAtOnceAndSpacesBecomeWideSpaces) {
    // At one character a second, three frames would show nothing if blanks had to wait their turn.
    typer->m_ShowSpeed = 1;
    typer->Play(" \n \n  ");
    Run(3.0f / 60);
    EXPECT_EQ(engine::Utf8::Decode(label->text()),
              (std::vector<char32_t>{U'\u3000', U'\n', U'\u3000', U'\n', U'\u3000', U'\u3000'}));
}

TEST_F(Typewriter, IndentGoesBeforeTheTextAndAfterEveryBreak) {
    typer->m_TextIndent = 2;
    // The speed plays no part in the check, since m_Text_Char is read before any frame runs.
    typer->m_ShowSpeed = 1000;
    typer->Play("ab\ncd");
    EXPECT_EQ(typer->m_Text_Char, (std::vector<char32_t>{U'\u3000', U'\u3000', U'a', U'b', U'\n', U'\u3000',
                                                        U'\u3000', U'c', U'd'}));
}

TEST_F(Typewriter, PauseHoldsTheCursorAndRecoveryGoesOn) {
    typer->m_ShowSpeed = 10;
    // 40 characters at 10 a second need 4 s, so the single second of writing here cannot reach the
    // callback.
    typer->Play("0123456789012345678901234567890123456789");
    Run(0.5f);
    typer->Pause();
    const size_t held = Shown();
    Run(1.0f);
    EXPECT_EQ(Shown(), held);
    typer->Recovery();
    Run(0.5f);
    EXPECT_GT(Shown(), held + 3);
    EXPECT_EQ(done, 0);
}

}  // namespace
