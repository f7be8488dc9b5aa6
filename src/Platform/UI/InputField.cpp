#include "Platform/UI/InputField.h"

#include "Platform/Core/GameObject.h"
#include "Platform/Core/Time.h"
#include "Platform/Input/Input.h"
#include "Platform/Text/Utf8.h"
#include "Platform/UI/Text.h"

#include <cmath>

namespace Platform {
namespace {

Handle<InputField>& FocusSlot() {
    static Handle<InputField> focused;
    return focused;
}

bool IsTypeable(char32_t c) { return c >= 0x20 && c != 0x7F && !(c >= 0x80 && c < 0xA0) && c != 0x2028 && c != 0x2029; }

}  // namespace

InputField::InputField() : PointerHandler(MaskOf(PointerEventType::Down)) {}

void InputField::SetText(std::string iText) {
    if (characterLimit_ > 0) {
        iText = Utf8::Truncate(iText, static_cast<size_t>(characterLimit_));
    }
    if (iText == text_) {
        return;
    }
    text_ = std::move(iText);
    Refresh();
    onValueChanged_.Invoke(text_);
}

void InputField::SetCharacterLimit(int iLimit) {
    characterLimit_ = iLimit > 0 ? iLimit : 0;
    SetText(text_);
}

void InputField::SetTextComponent(Text* iText) {
    textComponent_ = Handle<Text>(iText);
    if (iText != nullptr) {
        iText->SetRichText(false);
    }
    Refresh();
}

void InputField::SetPlaceholder(Text* iPlaceholder) {
    placeholder_ = Handle<Text>(iPlaceholder);
    Refresh();
}

bool InputField::IsFocused() const { return FocusSlot().Get() == this; }

InputField* InputField::Focused() { return FocusSlot().Get(); }

void InputField::ActivateInputField() {
    if (IsFocused() || !IsActiveAndEnabled()) {
        return;
    }
    if (InputField* previous = Focused()) {
        previous->EndEdit();
    }
    FocusSlot() = Handle<InputField>(this);
    textAtSelect_ = text_;
    pointerWasDown_ = Input::IsPointerDown();
    if (SDL_WasInit(SDL_INIT_VIDEO) != 0) {
        SDL_StartTextInput();
    }
    Refresh();
    onSelect_.Invoke();
}

void InputField::DeactivateInputField() {
    if (IsFocused()) {
        EndEdit();
    }
}

void InputField::EndEdit() {
    FocusSlot().Reset();
    if (SDL_WasInit(SDL_INIT_VIDEO) != 0) {
        SDL_StopTextInput();
    }
    caretShown_ = false;
    Refresh();
    onEndEdit_.Invoke(text_);
}

void InputField::TypeText(std::string_view iUtf8) {
    if (!IsFocused()) {
        return;
    }
    std::u32string typed;
    for (char32_t c : Utf8::Decode(iUtf8)) {
        if (IsTypeable(c)) {
            typed.push_back(c);
        }
    }
    SetText(text_ + Utf8::Encode(typed));
}

void InputField::Backspace() {
    if (!IsFocused() || text_.empty()) {
        return;
    }
    std::u32string chars = Utf8::Decode(text_);
    chars.pop_back();
    SetText(Utf8::Encode(chars));
}

void InputField::Submit() { DeactivateInputField(); }

void InputField::Cancel() {
    if (!IsFocused()) {
        return;
    }
    SetText(textAtSelect_);
    EndEdit();
}

bool InputField::HandleSdlEvent(const SDL_Event& iEvent) {
    InputField* field = Focused();
    if (field == nullptr) {
        return false;
    }
    if (iEvent.type == SDL_TEXTINPUT) {
        field->TypeText(iEvent.text.text);
        return true;
    }
    if (iEvent.type == SDL_KEYDOWN) {
        switch (iEvent.key.keysym.sym) {
            case SDLK_BACKSPACE: field->Backspace(); return true;
            case SDLK_RETURN:
            case SDLK_KP_ENTER: field->Submit(); return true;
            case SDLK_ESCAPE: field->Cancel(); return true;
            default: return false;
        }
    }
    return false;
}

void InputField::OnPointerDown(const PointerEvent&) { ActivateInputField(); }

void InputField::Update() {
    if (!IsFocused()) {
        return;
    }
    // A press that lands outside the field ends the edit.
    const bool down = Input::IsPointerDown();
    if (down && !pointerWasDown_) {
        GameObject* hit = Input::Raycast(Input::PointerPosition());
        if (hit == nullptr || (hit != GetGameObject() && !hit->IsChildOf(GetGameObject()))) {
            pointerWasDown_ = down;
            EndEdit();
            return;
        }
    }
    pointerWasDown_ = down;
    const bool caret = std::fmod(Time::UnscaledTime(), 1.0f) < 0.5f;
    if (caret != caretShown_) {
        caretShown_ = caret;
        Refresh();
    }
}

void InputField::OnDisable() { DeactivateInputField(); }

void InputField::Refresh() {
    if (Text* text = textComponent_.Get()) {
        text->SetText(IsFocused() && caretShown_ ? text_ + "|" : text_);
    }
    if (Text* placeholder = placeholder_.Get()) {
        if (placeholder->GetGameObject() != nullptr) {
            placeholder->SetEnabled(text_.empty());
        }
    }
}

}  // namespace Platform
