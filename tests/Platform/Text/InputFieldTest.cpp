#include "Core/HeadlessFixture.h"
#include "Platform/Input/Input.h"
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
        TextBackend::SetCurrent(std::make_unique<FixedTextBackend>());
        GameObject* canvas = MakeCanvas();
        GameObject* object = GameObject::Create("NameInput", canvas);
        object->GetRect().SetSizeDelta({400, 80});
        object->AddComponent<Image>();
        field = object->AddComponent<InputField>();
        GameObject* label = GameObject::Create("Text", object);
        label->GetRect().SetSizeDelta({400, 80});
        shown = label->AddComponent<Text>();
        shown->SetRaycastTarget(false);
        field->SetTextComponent(shown);
        GameObject* elsewhere = GameObject::Create("Panel", canvas);
        elsewhere->GetRect().SetSizeDelta({200, 200});
        elsewhere->GetRect().SetAnchoredPosition({0, -600});
        elsewhere->AddComponent<Image>();
        field->OnSelect().Add([this] { ++selects; });
        field->OnEndEdit().Add([this](const std::string& iText) { ends.push_back(iText); });
        Frames(1);
    }
    void TearDown() override {
        TextBackend::SetCurrent(nullptr);
        HeadlessFixture::TearDown();
    }
    void Press(Vec2 iAt) {
        Input::InjectDown(iAt);
        Frames(1);
        Input::InjectUp(iAt);
        Frames(1);
    }
    static SDL_Event TextEvent(const char* iUtf8) {
        SDL_Event event{};
        event.type = SDL_TEXTINPUT;
        std::strncpy(event.text.text, iUtf8, sizeof(event.text.text) - 1);
        return event;
    }
    static SDL_Event Key(SDL_Keycode iKey) {
        SDL_Event event{};
        event.type = SDL_KEYDOWN;
        event.key.keysym.sym = iKey;
        return event;
    }

    InputField* field = nullptr;
    Text* shown = nullptr;
    int selects = 0;
    std::vector<std::string> ends;
};

TEST_F(InputFieldTest, PressSelectsTypeAndEnterEnds) {
    EXPECT_FALSE(InputField::HandleSdlEvent(TextEvent("x"))) << "nothing has the keyboard yet";
    Press({540, 1080});
    EXPECT_TRUE(field->IsFocused());
    EXPECT_EQ(selects, 1);
    EXPECT_TRUE(InputField::HandleSdlEvent(TextEvent("Ада")));
    EXPECT_TRUE(InputField::HandleSdlEvent(TextEvent("日本")));
    EXPECT_TRUE(InputField::HandleSdlEvent(Key(SDLK_BACKSPACE)));
    EXPECT_EQ(field->GetText(), "Ада日");
    EXPECT_TRUE(ends.empty());
    EXPECT_TRUE(InputField::HandleSdlEvent(Key(SDLK_RETURN)));
    EXPECT_FALSE(field->IsFocused());
    EXPECT_EQ(ends, (std::vector<std::string>{"Ада日"}));
    EXPECT_EQ(shown->GetText(), "Ада日");
}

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
    EXPECT_EQ(ends, (std::vector<std::string>{"Old"}));
}

TEST_F(InputFieldTest, CharacterLimitAndWhatCanBeTyped) {
    field->SetCharacterLimit(5);
    field->ActivateInputField();
    field->TypeText("ab\ncd\t\x01" "efgh");
    EXPECT_EQ(field->GetText(), "abcde") << "control characters and line breaks are dropped, the limit counts";
    field->SetText("日本語です、こんにちは");
    EXPECT_EQ(field->GetText(), "日本語です");
    field->SetCharacterLimit(2);
    EXPECT_EQ(field->GetText(), "日本");
    field->SetCharacterLimit(0);
    field->SetText("no limit at all");
    EXPECT_EQ(field->GetText(), "no limit at all");
}

TEST_F(InputFieldTest, MarkupIsShownAsTyped) {
    field->SetText("<size=999>Big</size>");
    EXPECT_FALSE(shown->GetRichText());
    EXPECT_FLOAT_EQ(shown->PreferredWidth(), 20.0f * 20);
}

TEST_F(InputFieldTest, AnotherFieldTakingTheKeyboardEndsThisEdit) {
    GameObject* other = GameObject::Create("Other", field->GetGameObject()->Parent());
    auto* second = other->AddComponent<InputField>();
    field->ActivateInputField();
    field->TypeText("A");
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

}  // namespace
}  // namespace Platform
