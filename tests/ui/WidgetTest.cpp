/*
 * Puts a toggle, a slider, a text field and a button through injected taps, drags and typing, then
 * checks their values, what they show and which listener calls they made. Widgets sit at the
 * screen's centre, so a tap at kCentre reaches them.
 */
#include "UiFixture.h"
#include "engine/text/Utf8.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace uitest {
namespace {

TEST_F(UiTest, ToggleFlipsOnClickAndShowsItsCheck) {
    SceneObject* c = MakeCanvas("c");
    Toggle* t = MakeImage("tgl", c, {0, 0}, {100, 100})->gameObject()->AddComponent<Toggle>();
    Image* check = MakeImage("check", t->gameObject(), {0, 0}, {50, 50});
    // The check lies over the very point that is tapped. With raycastTarget off it lets the tap
    // through to the toggle.
    check->raycastTarget = false;
    t->SetGraphic(check);
    std::vector<bool> heard;
    t->onValueChanged.AddListener([&](bool on) { heard.push_back(on); });
    EXPECT_FALSE(check->enabled());
    Tap(kCentre);
    EXPECT_TRUE(t->isOn());
    EXPECT_TRUE(check->enabled());
    t->SetIsOn(true);  // no change, no call
    // The second argument keeps this change from the listeners. The next tap therefore switches on
    // again, and `heard` holds two trues with no false between them.
    t->SetIsOn(false, false);
    Tap(kCentre);
    EXPECT_EQ(heard, (std::vector<bool>{true, true}));
}

TEST_F(UiTest, SliderTakesItsValueFromThePointer) {
    SceneObject* c = MakeCanvas("c");
    Slider* s = MakeImage("slider", c, {0, 0}, {400, 40})->gameObject()->AddComponent<Slider>();
    SceneObject* fill = SceneObject::Create("fill", s->gameObject());
    RectTransform* frt = fill->AddComponent<RectTransform>();
    frt->SetSizeDelta(Vec2(0));
    s->SetFillRect(frt);
    s->SetRange(0, 10);
    std::vector<float> heard;
    s->onValueChanged.AddListener([&](float v) { heard.push_back(v); });

    // The slider is 400 wide and centred at 960, so it starts at x = 760. A press 100 px in is a
    // quarter of the way, and a quarter of 0 to 10 is 2.5.
    Frame(1, TouchPhase::Began, {760 + 100, 540});
    EXPECT_NEAR(s->value(), 2.5f, 1e-4);
    Frame(1, TouchPhase::Moved, {760 + 300, 540});
    Frame(1, TouchPhase::Moved, {2000, 540});
    EXPECT_NEAR(s->value(), 10, 1e-4) << "dragging past the end clamps";
    Frame(1, TouchPhase::Ended, {2000, 540});
    EXPECT_NEAR(frt->rect().width, 400, 1e-3) << "the fill follows the value";
    // The calls carry 2.5, 7.5 and 10. The release repeats 10, which is no change and is not
    // reported.
    EXPECT_EQ(heard.size(), 3u);

    s->wholeNumbers = true;
    s->SetValue(3.6f);
    EXPECT_EQ(s->value(), 4);
    s->SetValue(std::nanf(""));
    EXPECT_EQ(s->value(), 0) << "a broken value falls back to the minimum";
}

class InputFieldTest : public UiTest {
protected:
    InputField* field = nullptr;
    Text* label = nullptr;
    Text* placeholder = nullptr;
    void SetUp() override {
        // The base set-up has to come first: it empties the world and sets the screen size that
        // the canvas is laid out for.
        UiTest::SetUp();
        SceneObject* c = MakeCanvas("c");
        field = MakeImage("field", c, {0, 0}, {400, 60})->gameObject()->AddComponent<InputField>();
        label = MakeRect("label", field->gameObject(), {0, 0}, {380, 50})->AddComponent<Text>();
        placeholder = MakeRect("ph", field->gameObject(), {0, 0}, {380, 50})->AddComponent<Text>();
        field->SetTextComponent(label);
        field->SetPlaceholder(placeholder);
    }
    // Sends one frame of keyboard input. The keys are let go after the events have run, so none is
    // still held when the next call presses it.
    void Type(const std::string& text, bool backspace = false, bool enter = false) {
        Input::BeginFrame();
        if (!text.empty()) Input::InjectText(text);
        if (backspace) Input::InjectKey(KeyCode::Backspace, true);
        if (enter) Input::InjectKey(KeyCode::Return, true);
        EventSystem::Process();
        Input::InjectKey(KeyCode::Backspace, false);
        Input::InjectKey(KeyCode::Return, false);
    }
};

TEST_F(InputFieldTest, TypingAppendsUtf8AndBackspaceRemovesOneCharacter) {
    std::vector<std::string> ends;
    field->onEndEdit.AddListener([&](const std::string& s) { ends.push_back(s); });
    EXPECT_TRUE(placeholder->enabled());
    Tap(kCentre);
    ASSERT_TRUE(field->isFocused());
    EXPECT_TRUE(Input::textInputActive());
    EXPECT_FALSE(placeholder->enabled());
    Type("Gift");
    // This character takes three bytes in UTF-8, so the backspace below has to remove three bytes
    // at once.
    Type("码");
    EXPECT_EQ(field->text(), "Gift码");
    Type("", true);
    EXPECT_EQ(field->text(), "Gift") << "a whole Chinese character goes, not one byte";
    Type(" X ");
    EXPECT_EQ(field->text(), "Gift X ") << "kept exactly, blanks and case included";
    Type("", false, true);
    EXPECT_FALSE(field->isFocused());
    EXPECT_FALSE(Input::textInputActive());
    EXPECT_EQ(ends, std::vector<std::string>{"Gift X "});
    EXPECT_EQ(label->text(), "Gift X ") << "no caret once editing ended";
}

TEST_F(InputFieldTest, TappingElsewhereEndsTheEdit) {
    Tap(kCentre);
    Type("abc");
    // The field covers x 760 to 1160 and y 510 to 570, so this tap misses it and takes the focus
    // away.
    Tap({10, 10});
    EXPECT_FALSE(field->isFocused());
    Type("zzz");
    EXPECT_EQ(field->text(), "abc");
}

TEST_F(InputFieldTest, LimitsAndNumberFieldsFilterInput) {
    // The limit counts characters, not bytes: the four kept here take twelve bytes, and "Start" no
    // longer fits.
    field->characterLimit = 4;
    Tap(kCentre);
    Type("开始游戏Start");
    EXPECT_EQ(field->text(), "开始游戏");
    // A limit of 0 means none; the five characters of "-1235" below would not fit in 4.
    field->characterLimit = 0;
    field->contentType = InputField::ContentType::IntegerNumber;
    field->SetText("");
    Type("-12a3.5\n");
    EXPECT_EQ(field->text(), "-1235");
    field->contentType = InputField::ContentType::DecimalNumber;
    // Text set from code is filtered like typed text: the first decimal point stays, the second is
    // dropped.
    field->SetText("1.5.2");
    EXPECT_EQ(field->text(), "1.52");
}

TEST_F(UiTest, ButtonListenerCanReplaceItselfWhileFiring) {
    SceneObject* c = MakeCanvas("c");
    Button* b = MakeImage("b", c, {0, 0}, {100, 100})->gameObject()->AddComponent<Button>();
    int first = 0, second = 0;
    b->onClick.AddListener([&] {
        ++first;
        // The list is emptied and refilled while one of its own calls is still running. The new
        // listener must wait for the next tap, so two taps give one call each.
        b->onClick.RemoveAllListeners();
        b->onClick.AddListener([&] { ++second; });
    });
    Tap(kCentre);
    Tap(kCentre);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
}

}  // namespace
}  // namespace uitest
