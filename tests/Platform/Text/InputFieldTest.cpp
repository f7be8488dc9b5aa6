/*
 * Drives a single-line input field through focus, typing, cursor keys, composition, paste and
 * caret drawing, without a window. The fixture builds one field with a label under a canvas and
 * records its select, end-edit and value-changed events for the tests to compare. Input arrives by
 * simulated presses, by hand-built SDL events given to the static handler, or by direct calls on
 * the field. The keyboard belongs to one field at a time, so a test has to focus the field before
 * typing has an effect. The fixed text backend gives every character the same size, which makes
 * caret positions plain arithmetic.
 */
#include "Core/HeadlessFixture.h"
#include "Platform/Core/Time.h"
#include "Platform/Input/Clipboard.h"
#include "Platform/Input/Input.h"
#include "Platform/Render/SoftwareTarget.h"
#include "Platform/Text/FixedTextBackend.h"
#include "Platform/Text/TextBackend.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/InputField.h"
#include "Platform/UI/Text.h"

#include <SDL.h>

#include <cstring>
#include <memory>

namespace Platform {
namespace {

using PlatformTest::HeadlessFixture;

// A name field at the screen centre (400 x 80) and a panel elsewhere to press on.
class InputFieldTest : public HeadlessFixture {
protected:
    void SetUp() override {
        HeadlessFixture::SetUp();
        // Installed before the label exists, so that text is measured with fixed character sizes
        // and not with real fonts.
        TextBackend::SetCurrent(std::make_unique<FixedTextBackend>());
        GameObject* canvas = MakeCanvas();
        GameObject* object = GameObject::Create("NameInput", canvas);
        object->GetRect().SetSizeDelta({400, 80});
        object->AddComponent<Image>();
        field = object->AddComponent<InputField>();
        GameObject* label = GameObject::Create("Text", object);
        label->GetRect().SetSizeDelta({400, 80});
        shown = label->AddComponent<Text>();
        // The label covers the whole field. With its raycast off, a press at the centre meets the
        // field's own Image instead.
        shown->SetRaycastTarget(false);
        field->SetTextComponent(shown);
        GameObject* elsewhere = GameObject::Create("Panel", canvas);
        elsewhere->GetRect().SetSizeDelta({200, 200});
        // The canvas centre is (540, 1080), so the panel's centre lies at (540, 480), well clear
        // of the field, which spans y 1040 to 1120.
        elsewhere->GetRect().SetAnchoredPosition({0, -600});
        elsewhere->AddComponent<Image>();
        // The listeners write into the fixture. GoogleTest makes a new fixture object for each
        // test, so the counter and both lists start empty.
        field->OnSelect().Add([this] { ++selects; });
        field->OnEndEdit().Add([this](const std::string& iText) { ends.push_back(iText); });
        field->OnValueChanged().Add([this](const std::string& iText) { changes.push_back(iText); });
        Frames(1);
    }
    void TearDown() override {
        TextBackend::SetCurrent(nullptr);
        HeadlessFixture::TearDown();
    }
    // A click at a world position. Down and up get a frame of their own, so that the press is
    // handled before the release arrives.
    void Press(Vec2 iAt) {
        Input::InjectDown(iAt);
        Frames(1);
        Input::InjectUp(iAt);
        Frames(1);
    }
    static SDL_Event TextEvent(const char* iUtf8) {
        SDL_Event event{};
        event.type = SDL_TEXTINPUT;
        // The event starts zeroed and the copy stops one byte short of the buffer, so the text
        // stays terminated. Longer text would be cut by bytes, possibly inside a character, so
        // keep these strings short.
        std::strncpy(event.text.text, iUtf8, sizeof(event.text.text) - 1);
        return event;
    }
    static SDL_Event Key(SDL_Keycode iKey, uint16_t iMod = KMOD_NONE) {
        SDL_Event event{};
        event.type = SDL_KEYDOWN;
        event.key.keysym.sym = iKey;
        event.key.keysym.mod = iMod;
        return event;
    }
    static SDL_Event Editing(const char* iUtf8, int iCursor) {
        SDL_Event event{};
        event.type = SDL_TEXTEDITING;
        std::strncpy(event.edit.text, iUtf8, sizeof(event.edit.text) - 1);
        // The handler's cursor comes from start, counted in code points within the composition.
        // The length field stays zero.
        event.edit.start = iCursor;
        return event;
    }
    // Focused on iText with the caret at iCaret.
    void EditAt(const std::string& iText, int iCaret) {
        // Ends a running edit first, so that the activation below starts a new one. The caret is
        // set after activating because an edit begins with it at the end. Clearing the changes
        // last leaves just those the test itself causes; the ends list is kept.
        field->DeactivateInputField();
        field->SetText(iText);
        field->ActivateInputField();
        field->SetCaretPosition(iCaret);
        changes.clear();
    }
    // The caret bar's left edge and top in world pixels (the canvas scale is 1).
    Vec2 CaretCorner() const {
        // Needs a field that has been focused once, since the caret graphic is null until then.
        // World y grows upwards, so the top is the maximum.
        const Quad corners = field->CaretGraphic()->GetRect().WorldCorners();
        return {corners.Bounds().x, corners.Bounds().YMax()};
    }
    bool CaretVisible() const {
        return field->CaretGraphic() != nullptr && field->CaretGraphic()->GetGameObject()->ActiveInHierarchy();
    }

    InputField* field = nullptr;
    Text* shown = nullptr;
    int selects = 0;
    std::vector<std::string> ends;
    std::vector<std::string> changes;
};

TEST_F(InputFieldTest, PressSelectsTypeAndEnterEnds) {
    EXPECT_FALSE(InputField::HandleSdlEvent(TextEvent("x"))) << "nothing has the keyboard yet";
    Press({540, 1080});
    EXPECT_TRUE(field->IsFocused());
    EXPECT_EQ(selects, 1);
    EXPECT_TRUE(InputField::HandleSdlEvent(TextEvent("Ада")));
    EXPECT_TRUE(InputField::HandleSdlEvent(TextEvent("日本")));
    // Backspace removes a whole code point, not a byte: 日本 loses 本 and its three bytes, and 日
    // stays intact.
    EXPECT_TRUE(InputField::HandleSdlEvent(Key(SDLK_BACKSPACE)));
    EXPECT_EQ(field->GetText(), "Ада日");
    EXPECT_TRUE(ends.empty());
    EXPECT_TRUE(InputField::HandleSdlEvent(Key(SDLK_RETURN)));
    EXPECT_FALSE(field->IsFocused());
    EXPECT_EQ(ends, (std::vector<std::string>{"Ада日"}));
    EXPECT_EQ(shown->GetText(), "Ада日");
}

// No Enter here: the press on the panel takes the keyboard away, and that reports the typed text
// once, just as submitting does.
TEST_F(InputFieldTest, PressingElsewhereEndsTheEdit) {
    Press({540, 1080});
    field->TypeText("Bo");
    Press({540, 480});
    EXPECT_FALSE(field->IsFocused());
    EXPECT_EQ(ends, (std::vector<std::string>{"Bo"}));
}

TEST_F(InputFieldTest, EscapeEndsWithTheTextItHadBefore) {
    field->SetText("Old");
    field->ActivateInputField();
    field->TypeText("er");
    InputField::HandleSdlEvent(Key(SDLK_ESCAPE));
    EXPECT_EQ(field->GetText(), "Old");
    // The end event carries the restored text, not the abandoned "Older", so listeners don't see
    // the cancelled typing as a result.
    EXPECT_EQ(ends, (std::vector<std::string>{"Old"}));

    // A field that fills itself when selected goes back to that text.
    field->OnSelect().Add([this] { field->SetText("Filled"); });
    // The select listener replaces "Old" during activation. Escape must then return to "Filled",
    // so the text to restore has to take in what listeners set on select.
    field->ActivateInputField();
    field->TypeText("!");
    EXPECT_EQ(field->GetText(), "Filled!");
    InputField::HandleSdlEvent(Key(SDLK_ESCAPE));
    EXPECT_EQ(field->GetText(), "Filled");
}

TEST_F(InputFieldTest, CharacterLimitAndWhatCanBeTyped) {
    field->SetCharacterLimit(5);
    field->ActivateInputField();
    // The literal is split after \x01 because a hex escape takes in every hex digit that follows,
    // and e and f are hex digits. Dropped characters don't use up the limit: a, b, c, d and e fill
    // the five places.
    field->TypeText("ab\ncd\t\x01" "efgh");
    EXPECT_EQ(field->GetText(), "abcde") << "control characters and line breaks are dropped, the limit counts";
    field->SetText("日本語です、こんにちは");
    EXPECT_EQ(field->GetText(), "日本語です");
    // Lowering the limit trims the text already there at once, counted in code points. Zero means
    // no limit.
    field->SetCharacterLimit(2);
    EXPECT_EQ(field->GetText(), "日本");
    field->SetCharacterLimit(0);
    field->SetText("no limit at all");
    EXPECT_EQ(field->GetText(), "no limit at all");
}

TEST_F(InputFieldTest, MarkupIsShownAsTyped) {
    field->SetText("<size=999>Big</size>");
    EXPECT_FALSE(shown->GetRichText());
    // The markup has 20 characters, 10 in the opening tag, 3 in the word and 7 in the closing tag,
    // at 20 units each. Parsed as a tag it would measure differently.
    EXPECT_FLOAT_EQ(shown->PreferredWidth(), 20.0f * 20);
}

TEST_F(InputFieldTest, AnotherFieldTakingTheKeyboardEndsThisEdit) {
    GameObject* other = GameObject::Create("Other", field->GetGameObject()->Parent());
    auto* second = other->AddComponent<InputField>();
    field->ActivateInputField();
    field->TypeText("A");
    // Activating the second field ends the first one's edit and reports "A". Typing afterwards
    // must reach the second field alone.
    second->ActivateInputField();
    EXPECT_EQ(InputField::Focused(), second);
    EXPECT_EQ(ends, (std::vector<std::string>{"A"}));
    second->TypeText("B");
    EXPECT_EQ(field->GetText(), "A");
    EXPECT_EQ(second->GetText(), "B");
}

TEST_F(InputFieldTest, TypingWithoutTheKeyboardDoesNothing) {
    field->TypeText("ignored");
    EXPECT_EQ(field->GetText(), "");
    field->GetGameObject()->SetActive(false);
    field->ActivateInputField();
    EXPECT_FALSE(field->IsFocused());
}

TEST_F(InputFieldTest, CompositionShowsAtTheCaretUntilItIsCommitted) {
    EditAt("ab", 1);
    EXPECT_TRUE(InputField::HandleSdlEvent(Editing("n", 1)));
    EXPECT_TRUE(InputField::HandleSdlEvent(Editing("ni", 2)));
    EXPECT_EQ(field->CompositionText(), "ni");
    EXPECT_EQ(field->CompositionCursor(), 2);
    EXPECT_EQ(field->GetText(), "ab") << "a composition is not the field's text";
    // The label shows the text with the composition put in at the caret: "a" + "ni" + "b". Text,
    // caret and change list stay as they were until the commit.
    EXPECT_EQ(shown->GetText(), "anib") << "it shows at the caret";
    EXPECT_EQ(field->CaretPosition(), 1);
    EXPECT_TRUE(changes.empty());

    field->Compose("你", 1);
    EXPECT_EQ(shown->GetText(), "a你b");
    EXPECT_TRUE(InputField::HandleSdlEvent(TextEvent("你")));
    EXPECT_EQ(field->GetText(), "a你b");
    EXPECT_EQ(field->CompositionText(), "");
    EXPECT_EQ(field->CaretPosition(), 2) << "after the committed character";
    // One change for the whole input: the earlier composition steps raised none, and the commit
    // reports the finished text.
    EXPECT_EQ(changes, (std::vector<std::string>{"a你b"}));

    field->Compose("hao", 3);
    field->Compose("", 0);
    EXPECT_EQ(field->CompositionText(), "") << "an empty composition ends it";
    EXPECT_EQ(shown->GetText(), "a你b");

    // The input method owns the editing keys while it composes; Escape drops the composition only.
    field->Compose("hao", 2);
    // True means the key was taken, not that it edited. Backspace leaves the text alone and Return
    // does not submit.
    EXPECT_TRUE(InputField::HandleSdlEvent(Key(SDLK_BACKSPACE)));
    EXPECT_TRUE(InputField::HandleSdlEvent(Key(SDLK_RETURN)));
    EXPECT_TRUE(field->IsFocused());
    EXPECT_EQ(field->GetText(), "a你b");
    EXPECT_TRUE(InputField::HandleSdlEvent(Key(SDLK_ESCAPE)));
    EXPECT_EQ(field->CompositionText(), "");
    EXPECT_TRUE(field->IsFocused());
    EXPECT_EQ(shown->GetText(), "a你b");

    // Losing the keyboard drops it too.
    field->Compose("ma", 2);
    field->Submit();
    // A single entry without "ma": the unfinished composition is not committed on submit, and
    // neither Return nor Escape above ended the edit.
    EXPECT_EQ(ends, (std::vector<std::string>{"a你b"}));
    EXPECT_EQ(field->CompositionText(), "");
    EXPECT_EQ(shown->GetText(), "a你b");
    field->Compose("ignored", 1);
    EXPECT_EQ(field->CompositionText(), "") << "no keyboard, no composition";
}

TEST_F(InputFieldTest, PlaceholderStaysHiddenWhileComposing) {
    GameObject* hint = GameObject::Create("Placeholder", field->GetGameObject());
    auto* placeholder = hint->AddComponent<Text>();
    field->SetPlaceholder(placeholder);
    field->ActivateInputField();
    EXPECT_TRUE(placeholder->Enabled());
    // The field's text is still empty here, so the placeholder has to depend on the composition as
    // well, or both would be drawn over each other.
    field->Compose("ka", 2);
    EXPECT_FALSE(placeholder->Enabled());
    field->Compose("", 0);
    EXPECT_TRUE(placeholder->Enabled());
}

// Keys on "日本語です" (five code points, three bytes each), the edit starting with the caret at the end.
TEST_F(InputFieldTest, CursorKeysAndDeletesWorkOnCodePoints) {
    struct Case {
        const char* name;
        std::vector<SDL_Keycode> keys;
        std::string text;
        int caret;
    };
    // Expected text and caret after the keys, with the caret starting at 5. Two lefts bring it to
    // 3: Backspace then removes 語 before it and leaves 2, while Delete removes で after it and
    // stays at 3. Surplus steps at an end are not remembered: six lefts stop at 0, so one right
    // gives 1.
    const Case cases[] = {
        {"backspace in the middle", {SDLK_LEFT, SDLK_LEFT, SDLK_BACKSPACE}, "日本です", 2},
        {"delete in the middle", {SDLK_LEFT, SDLK_LEFT, SDLK_DELETE}, "日本語す", 3},
        {"delete at the start", {SDLK_HOME, SDLK_DELETE}, "本語です", 0},
        {"backspace at the start", {SDLK_HOME, SDLK_BACKSPACE}, "日本語です", 0},
        {"delete at the end", {SDLK_DELETE}, "日本語です", 5},
        {"right stops at the end", {SDLK_HOME, SDLK_RIGHT, SDLK_RIGHT, SDLK_RIGHT, SDLK_RIGHT, SDLK_RIGHT, SDLK_RIGHT}, "日本語です", 5},
        {"left stops at the start", {SDLK_LEFT, SDLK_LEFT, SDLK_LEFT, SDLK_LEFT, SDLK_LEFT, SDLK_LEFT, SDLK_RIGHT}, "日本語です", 1},
        {"end after home", {SDLK_HOME, SDLK_END, SDLK_BACKSPACE}, "日本語で", 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        field->DeactivateInputField();
        field->SetText("日本語です");
        field->ActivateInputField();
        ASSERT_EQ(field->CaretPosition(), 5) << "an edit begins at the end";
        // Keys with nothing to do, such as Delete at the end, still count as handled.
        for (SDL_Keycode key : c.keys) EXPECT_TRUE(InputField::HandleSdlEvent(Key(key)));
        EXPECT_EQ(field->GetText(), c.text);
        EXPECT_EQ(field->CaretPosition(), c.caret);
    }
}

TEST_F(InputFieldTest, TypingInsertsAtTheCaretAndTheLimitKeepsWhatIsThere) {
    EditAt("日本", 1);
    field->TypeText("の");
    EXPECT_EQ(field->GetText(), "日の本");
    EXPECT_EQ(field->CaretPosition(), 2);
    field->SetCaretPosition(0);
    field->TypeText("「");
    field->SetCaretPosition(99);
    EXPECT_EQ(field->CaretPosition(), 4) << "clamped to the text";
    field->TypeText("」");
    EXPECT_EQ(field->GetText(), "「日の本」");

    // At the limit, typing in the middle takes what fits and never pushes the end out.
    field->SetCharacterLimit(4);
    // The text had five characters with the caret at 5. The limit cuts the last one, so the caret
    // must come back to 4.
    EXPECT_EQ(field->GetText(), "「日の本");
    EXPECT_EQ(field->CaretPosition(), 4) << "a shorter text brings the caret back";
    EditAt("ab", 1);
    // Two characters under a limit of four leave room for two: x and y go in, z is dropped, and b
    // stays at the end.
    field->TypeText("xyz");
    EXPECT_EQ(field->GetText(), "axyb");
    EXPECT_EQ(field->CaretPosition(), 3);
    field->Compose("你好", 2);
    field->TypeText("你好");
    EXPECT_EQ(field->GetText(), "axyb") << "a full field takes no commit";
    EXPECT_EQ(field->CompositionText(), "");
}

TEST_F(InputFieldTest, PasteInsertsTheClipboardWithoutLineBreaks) {
    Clipboard::UseMemory(true);
    // The literal is split because 5 is a hex digit and would join the \x01 escape. Five digits
    // survive the filter, so the caret moves from 1 to 6.
    Clipboard::SetText("12\r\n3\t4\x01" "5\n");
    EditAt("ab", 1);
    EXPECT_TRUE(InputField::HandleSdlEvent(Key(SDLK_v, KMOD_LCTRL)));
    EXPECT_EQ(field->GetText(), "a12345b");
    EXPECT_EQ(field->CaretPosition(), 6);
    EXPECT_EQ(changes, (std::vector<std::string>{"a12345b"}));

    field->SetCharacterLimit(5);
    // A limit of five with two characters present leaves room for three of the five digits, and
    // the caret ends at 1 + 3.
    EditAt("ab", 1);
    EXPECT_TRUE(InputField::HandleSdlEvent(Key(SDLK_INSERT, KMOD_LSHIFT)));
    EXPECT_EQ(field->GetText(), "a123b") << "what fits under the limit";
    EXPECT_EQ(field->CaretPosition(), 4);

    EXPECT_FALSE(InputField::HandleSdlEvent(Key(SDLK_v))) << "a plain v comes as text input";
    EXPECT_FALSE(InputField::HandleSdlEvent(Key(SDLK_INSERT)));
    EXPECT_EQ(field->GetText(), "a123b");

    // The field is full at five characters, so the limit is lifted before the next paste.
    field->SetCharacterLimit(0);
    Clipboard::SetText("日本");
    field->Compose("ka", 1);
    field->Paste();
    EXPECT_EQ(field->GetText(), "a123日本b");
    EXPECT_EQ(field->CompositionText(), "") << "a paste replaces a composition";
    field->DeactivateInputField();
    field->Paste();
    EXPECT_EQ(field->GetText(), "a123日本b") << "no keyboard, no paste";
}

TEST_F(InputFieldTest, ClipboardKeepsTextInMemoryHeadless) {
    EXPECT_TRUE(Clipboard::UsesMemory()) << "no window";
    EXPECT_FALSE(Clipboard::HasText());
    Clipboard::SetText("日本");
    EXPECT_TRUE(Clipboard::HasText());
    EXPECT_EQ(Clipboard::GetText(), "日本");
    App::ResetForTesting();
    EXPECT_EQ(Clipboard::GetText(), "") << "a reset empties it";
}

// The text's box is 400 x 80 at the screen centre (left edge 340, top 1120) and every character
// 20 x 40 units.
TEST_F(InputFieldTest, CaretIsABarAfterTheCharacterAtTheCaret) {
    EXPECT_EQ(field->CaretGraphic(), nullptr) << "made on the first focus";
    field->ActivateInputField();
    ASSERT_NE(field->CaretGraphic(), nullptr);
    EXPECT_TRUE(CaretVisible());
    EXPECT_FALSE(field->CaretGraphic()->RaycastTarget());
    // The bar is centred on the gap between characters, so its left edge lies half its width to
    // the left of that gap.
    const float w = field->CaretWidth();
    EXPECT_NEAR(CaretCorner().x, 340 - w / 2, 1e-3f) << "an empty text: at its start";
    EXPECT_NEAR(CaretCorner().y, 1120, 1e-3f);
    EXPECT_NEAR(field->CaretGraphic()->GetRect().Height(), 40, 1e-3f) << "as tall as the line";

    field->TypeText("Ад");
    const float afterTwo = CaretCorner().x;
    EXPECT_NEAR(afterTwo, 340 + 40 - w / 2, 1e-3f);
    field->TypeText("日");
    EXPECT_GT(CaretCorner().x, afterTwo) << "typing moves it right";
    EXPECT_NEAR(CaretCorner().x, 340 + 60 - w / 2, 1e-3f);
    EXPECT_EQ(shown->GetText(), "Ад日") << "the text never holds the caret";
    InputField::HandleSdlEvent(Key(SDLK_LEFT));
    EXPECT_NEAR(CaretCorner().x, 340 + 40 - w / 2, 1e-3f);
    // The caret stands after two characters and the composition's cursor is one further: three
    // times 20 is 60.
    field->Compose("ka", 1);
    EXPECT_NEAR(CaretCorner().x, 340 + 60 - w / 2, 1e-3f) << "at the composition's cursor";

    // Centred text: the caret follows the glyphs where alignment put them.
    field->Compose("", 0);
    shown->SetAlignment(TextAnchor::MiddleCenter);
    field->SetCaretPosition(3);
    Frames(1);
    EXPECT_NEAR(CaretCorner().x, 540 + 30 - w / 2, 1e-3f);
    EXPECT_NEAR(CaretCorner().y, 1100, 1e-3f);

    field->SetCaretWidth(6);
    field->SetCaretColor(Color(1, 0, 0));
    EXPECT_NEAR(field->CaretGraphic()->GetRect().Width(), 6, 1e-3f);
    EXPECT_EQ(field->CaretGraphic()->GetColor(), Color(1, 0, 0));
    field->DeactivateInputField();
    EXPECT_FALSE(CaretVisible()) << "hidden without the keyboard";
}

TEST_F(InputFieldTest, CaretBlinksOnUnscaledTimeAndShowsAfterEveryEdit) {
    Time::SetTimeScale(0.0f);
    field->ActivateInputField();
    Frames(1);
    std::vector<bool> seen;
    // The samples lie 30 frames apart, half a second, so each falls in the opposite half of the
    // blink. With the time scale at zero, scaled time would leave the caret unchanged.
    for (int i = 0; i < 4; ++i) {
        seen.push_back(CaretVisible());
        Frames(30);
    }
    EXPECT_EQ(seen, (std::vector<bool>{true, false, true, false})) << "half a second on, half off";
    field->TypeText("a");
    EXPECT_TRUE(CaretVisible()) << "an edit shows it at once";
    Frames(20);
    EXPECT_TRUE(CaretVisible());
    // By the last check 40 frames have passed since the typing, beyond the 30 the caret stays lit.
    // It is visible because Home started the blink again.
    InputField::HandleSdlEvent(Key(SDLK_HOME));
    Frames(20);
    EXPECT_TRUE(CaretVisible()) << "so does moving it";
}

TEST_F(InputFieldTest, CaretAndCompositionAreDrawnBesideTheText) {
    field->GetComponent<Image>()->SetColor(Color::Black());
    shown->SetColor(Color::White());
    field->SetCaretColor(Color(1, 0, 0));
    field->ActivateInputField();
    field->TypeText("ab");
    field->Compose("cd", 2);
    Frames(1);
    SoftwareTarget target(1080, 2160, 1.0f);
    target.RenderScene(Color::Black());
    // Screen rows go down from the top: the line spans rows 1040..1080.
    const Color caret = target.PixelAt(340 + 80, 1060);
    EXPECT_GT(caret.r, 0.9f);
    EXPECT_LT(caret.g, 0.1f) << "the caret after the composition's cursor";
    // The bottom rows of the line, below the glyphs' boxes (rows 1048..1072).
    const auto lit = [&](int iX) {
        int count = 0;
        for (int y = 1074; y < 1080; ++y) count += target.PixelAt(iX, y).g > 0.9f ? 1 : 0;
        return count;
    };
    // Offset 50 falls in "c", the third character, and offset 10 in "a".
    EXPECT_GE(lit(340 + 50), 2) << "the composition is underlined in the text's colour";
    EXPECT_EQ(lit(340 + 10), 0) << "the committed text is not";
}

}  // namespace
}  // namespace Platform
